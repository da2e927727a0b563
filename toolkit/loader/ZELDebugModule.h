// Finding the debug module and asking it for a debug entry object.
#pragma once

#include "ZELBaseUnknown.h"
#include "ZELGuid.h"

// Creates the debug module's object of class `clsid` and puts its face `iid` in
// `out`. The module is loaded once per process and stays loaded. Failures are
// reported on standard error and recorded as the last error.
HRESULT ZELCreateDebugObject(const CLSID& clsid, const IID& iid, void** out);

// The path the module is loaded from: ZELXML_DEBUG_MODULE, or the toolkit library's
// own directory.
const char* ZELDebugModulePath();
