#include "ZELSAXDbgInputSourceImpl.h"

#include "ZELError.h"
#include "ZELSAXWrapping.h"

ZEL_DEFINE_CLASS(ZELSAXDbgInputSourceImpl, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

ZELSAXDbgInputSourceImpl::~ZELSAXDbgInputSourceImpl() = default;

HRESULT WrapInputSource(const ZELISAXInputSource_var& real, ZELISAXInputSource_var& out)
{
    return WrapInto<ZELSAXDbgInputSourceImpl>(real, out, S_OK);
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

HRESULT ZELSAXDbgInputSourceImpl::GetEncoding(ZELUnicodeString& encoding)
{
    return TracedForward("ZELISAXInputSource::GetEncoding", real_, &ZELISAXInputSource::GetEncoding,
                         Out(encoding, QuoteString));
}

HRESULT ZELSAXDbgInputSourceImpl::SetEncoding(const ZELUnicodeString& encoding)
{
    return TracedForward("ZELISAXInputSource::SetEncoding", real_, &ZELISAXInputSource::SetEncoding,
                         In(encoding, QuoteString));
}

HRESULT ZELSAXDbgInputSourceImpl::GetPublicId(ZELUnicodeString& publicId)
{
    return TracedForward("ZELISAXInputSource::GetPublicId", real_, &ZELISAXInputSource::GetPublicId,
                         Out(publicId, QuoteString));
}

HRESULT ZELSAXDbgInputSourceImpl::SetPublicId(const ZELUnicodeString& publicId)
{
    return TracedForward("ZELISAXInputSource::SetPublicId", real_, &ZELISAXInputSource::SetPublicId,
                         In(publicId, QuoteString));
}

HRESULT ZELSAXDbgInputSourceImpl::GetSystemId(ZELUnicodeString& systemId)
{
    return TracedForward("ZELISAXInputSource::GetSystemId", real_, &ZELISAXInputSource::GetSystemId,
                         Out(systemId, QuoteString));
}

HRESULT ZELSAXDbgInputSourceImpl::SetSystemId(const ZELUnicodeString& systemId)
{
    return TracedForward("ZELISAXInputSource::SetSystemId", real_, &ZELISAXInputSource::SetSystemId,
                         In(systemId, QuoteString));
}

HRESULT ZELSAXDbgInputSourceImpl::GetWrapped(ZELISAXInputSource_var& real)
{
    real = real_;
    return S_OK;
}
