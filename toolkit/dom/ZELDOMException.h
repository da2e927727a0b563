// DOM exceptions as results. An operation that raises DOM exception `code` records
// "NAME: what happened" as the last error and fails with ZELDOMExceptionResult(code)
// (0x80A40000 | code, ZELDOMConstants.h).
#pragma once

#include <cstdint>

#include "ZELDOMConstants.h"
#include "ZELUnicodeString.h"

HRESULT ZELDOMFail(int32_t code, const char* message);
HRESULT ZELDOMFail(int32_t code, const ZELUnicodeString& message);
// "HIERARCHY_REQUEST_ERR" for 3; "" outside 1 to 15.
const char* ZELDOMExceptionName(int32_t code);
// E_POINTER with a message naming the missing argument.
HRESULT ZELDOMNullArgument(const char* what);
