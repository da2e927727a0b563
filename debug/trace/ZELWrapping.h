// How a wrap function puts a new debug object around an object. Each area declares its
// wrap and unwrap functions in its table of handles (ZELAreaRows.h), and each is
// defined with its class, most of them as one ZELWrapInto. None prints: the calling
// operation traces the objects itself.
//
// A Wrap function puts a new debug object around `object` into `out`, which then
// holds the only reference to it; an Unwrap function gives back the object a debug
// object holds.
#pragma once

#include <type_traits>

#include "ZELBaseUnknown.h"
#include "ZELVar.h"

// What a wrap function does with a null object.
enum class ZELWhenNull {
    GiveNull,  // `out` null, S_OK
    Refuse,    // `out` null, E_FAIL
    WrapIt,    // a debug object around nothing, which fails every call
};

// A new Wrapper around `object` into `out`, through out's interface: the wrapper
// itself for a class derived from it (BOA), a query for a face of its ties. The
// result is S_OK, the query's failure, E_OUTOFMEMORY when no wrapper could be made,
// or what `whenNull` says; with WrapIt, E_FAIL when `out` is still null.
template <class Wrapper, class Itf, class OutItf>
HRESULT ZELWrapInto(const ZELVar<Itf>& object, ZELVar<OutItf>& out, ZELWhenNull whenNull)
{
    // `object` may be `out` itself, which the reset empties: then it is held here first.
    ZELVar<Itf> kept;
    if (static_cast<const void*>(&object) == static_cast<const void*>(&out)) kept = object;
    const ZELVar<Itf>& held = kept ? kept : object;
    out = nullptr;
    if (!held && whenNull != ZELWhenNull::WrapIt) return whenNull == ZELWhenNull::Refuse ? E_FAIL : S_OK;
    ZELVar<Wrapper> made = ZELMake<Wrapper>(held);
    if (!made) return whenNull == ZELWhenNull::WrapIt ? E_FAIL : E_OUTOFMEMORY;
    if constexpr (std::is_base_of_v<OutItf, Wrapper>) {
        out = ZELVar<OutItf>::Adopt(made.Detach());
        return S_OK;
    } else {
        const HRESULT query = out.__CastTo(made.GetPointer());
        if (out) return S_OK;
        return FAILED(query) ? query : E_NOINTERFACE;
    }
}
