// The debug input source's descriptor and its wrap and unwrap functions; its operations are its rows.
#include "ZELSAXDbgInputSourceImpl.h"

#include "ZELError.h"

ZEL_DEFINE_CLASS(ZELSAXDbgInputSourceImpl, ZELBaseUnknown::MetaObject(), "ZELnull")

HRESULT WrapInputSource(const ZELISAXInputSource_var& real, ZELISAXInputSource_var& out)
{
    return ZELSAXDbgInputSourceImpl::WrapInto<ZELSAXDbgInputSourceImpl>(real, out, ZELWhenNull::GiveNull);
}

HRESULT UnwrapInputSource(const ZELISAXInputSource_var& source, ZELISAXInputSource_var& out)
{
    const ZELISAXInputSource_var held = source;  // before the reset: `source` may be `out`
    out = nullptr;
    if (!held) return S_OK;
    ZELISAXInputSourceDbg_var debug;
    const HRESULT hr = debug.__CastTo(held.GetPointer());
    if (FAILED(hr)) return ZELFail(hr, "the input source was not made by a debug factory");
    if (!debug) return hr;
    return debug->GetWrapped(out);
}
