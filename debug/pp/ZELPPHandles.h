// What the pull-parser area's handles are to the traced course: the rows of
// ZELPPHandles.def, with the declarations of the wrap functions they name.
#pragma once

#include "ZELAreaRows.h"
#include "ZELFactoryDebug.h"
#include "ZELPP.h"

#include "ZELPPHandles.def"
