// The result code of XPath failures: an expression that does not compile, cannot be
// evaluated, or gives something other than a node-set. The last error says which.
#pragma once

#include "ZELTypes.h"

#define ZEL_E_XPATH ZEL_HR(0x80A50010u)
