// What the handles of the builder, XPath and XSLT area are to the traced course: the
// rows of ZELXMLHandles.def, with the declarations of the wrap functions they name.
#pragma once

#include "ZELAreaRows.h"
#include "ZELBuilder.h"
#include "ZELFactoryDebug.h"
#include "ZELXPath.h"
#include "ZELXSLT.h"

#include "ZELXMLHandles.def"
