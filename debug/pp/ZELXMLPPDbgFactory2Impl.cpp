#include "ZELXMLPPDbgFactory2Impl.h"

#include "ZELPendingForwarding.h"
#include "ZELValueDescribers.h"

ZEL_DEFINE_CLASS(ZELXMLPPDbgFactory2Impl, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

HRESULT ZELXMLPPDbgFactory2Impl::CreateOutputSourceFromFile(const ZELUnicodeString& path,
                                                            ZELIXMLPPOutputSource_var& source)
{
    ResetOuts(source);
    TracedCall call("ZELIXMLPPFactory::CreateOutputSourceFromFile", DescribeHandle(real_));
    if (!real_) return E_FAIL;
    call.Input(0, QuoteString(path));
    const HRESULT hr = real_->CreateOutputSourceFromFile(path, source);
    if (SUCCEEDED(hr)) call.Output(1, DescribeHandle(source));
    return hr;
}

HRESULT ZELXMLPPDbgFactory2Impl::CreateOutputSourceFromMemoryBuffer(ZELXMLPPMemoryBuffer& buffer,
                                                                    ZELIXMLPPOutputSource_var& source)
{
    ResetOuts(source);
    TracedCall call("ZELIXMLPPFactory::CreateOutputSourceFromMemoryBuffer", DescribeHandle(real_));
    if (!real_) return E_FAIL;
    call.Input(0, DescribeMemoryBuffer(buffer));
    const HRESULT hr = real_->CreateOutputSourceFromMemoryBuffer(buffer, source);
    if (SUCCEEDED(hr)) call.Output(1, DescribeHandle(source));
    return hr;
}

HRESULT ZELXMLPPDbgFactory2Impl::CreateXMLWriter(const ZELIXMLPPOutputSource_var&, ZELIXMLPPWriter_var& writer,
                                                 const ZELListValZELUnicodeString&,
                                                 const ZELListValZELUnicodeString&)
{
    ResetOuts(writer);
    TracedCall call("ZELIXMLPPFactory::CreateXMLWriter", DescribeHandle(real_));
    if (!real_) return E_FAIL;
    return RecordPendingForwarding("ZELIXMLPPFactory::CreateXMLWriter");
}

HRESULT ZELXMLPPDbgFactory2Impl::CreateReader(const ZELISAXInputSource_var&, ZELIXMLPPReader_var& reader,
                                              const ZELListValZELUnicodeString&,
                                              const ZELListValZELUnicodeString&, const ZELISAXEntityResolver_var&)
{
    ResetOuts(reader);
    TracedCall call("ZELIXMLPPFactory::CreateReader", DescribeHandle(real_));
    if (!real_) return call.NoRealObject();
    return RefusePendingForwarding(call, "ZELIXMLPPFactory::CreateReader");
}

HRESULT ZELXMLPPDbgFactory2Impl::SetRealFactory(const ZELBaseUnknown_var& factory)
{
    real_ = ZELIXMLPPFactory2_var(factory);
    return S_OK;
}
