// The class registry behind ZELCreateInstance: components register one creation
// function per class identifier.
#pragma once

#include "ZELBaseUnknown.h"
#include "ZELGuid.h"

// Creates a new object of the class and puts its face of `iid` into `out`.
typedef HRESULT (*ZELClassCreator)(const IID& iid, void** out);

// Registers (or replaces) the creator of a class; returns the creator it replaced.
ZELClassCreator ZELRegisterClass(const CLSID& clsid, ZELClassCreator creator);
void ZELUnregisterClass(const CLSID& clsid);

// Creates an object of a registered class. No aggregation: a non-null `outer` gives
// CLASS_E_NOAGGREGATION; an unknown class gives REGDB_E_CLASSNOTREG. `context` is unused.
HRESULT ZELCreateInstance(const CLSID& clsid, IUnknown* outer, int context, const IID& iid, void** out);
