// What the SAX area's handles are to the traced course: the rows of ZELSAXHandles.def,
// with the declarations of the wrap functions they name.
#pragma once

#include "ZELAreaRows.h"
#include "ZELFactoryDebug.h"
#include "ZELSAX.h"
#include "ZELSAXDebug.h"

#include "ZELSAXHandles.def"
