// What the DOM area's handles are to the traced course: the rows of ZELDOMHandles.def,
// with the declarations of the wrap functions they name.
#pragma once

#include "ZELAreaRows.h"
#include "ZELDOM.h"
#include "ZELDOMDebug.h"
#include "ZELDOMNodeWrapping.h"

#include "ZELDOMHandles.def"
