// Putting a new debug wrapper around an object into the caller's handle, for the wrap
// functions of the SAX data objects and of the client's handlers. Prints nothing.
#pragma once

#include <new>

#include "ZELBaseUnknown.h"
#include "ZELVar.h"

// A new Wrapper around `object` into `out`, seen through out's interface (the wrapper's
// tie, or the wrapper itself for a BOA class), so that `out` holds the only reference.
// A null object leaves `out` null and gives `whenNull`; otherwise the result is the
// query's (E_OUTOFMEMORY when no wrapper can be made).
template <class Wrapper, class Itf>
HRESULT WrapInto(const ZELVar<Itf>& object, ZELVar<Itf>& out, HRESULT whenNull)
{
    const ZELVar<Itf> held = object;  // before the reset: `object` may be `out`
    out = nullptr;
    if (!held) return whenNull;
    Wrapper* wrapper = new (std::nothrow) Wrapper(held);
    if (!wrapper) return E_OUTOFMEMORY;
    const ZELBaseUnknown_var created = ZELBaseUnknown_var::Adopt(wrapper);
    return out.__CastTo(created.GetPointer());
}
