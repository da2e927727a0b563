#include "ZELXMLDbgSAXFactoryImpl.h"

#include "ZELPendingForwarding.h"
#include "ZELValueDescribers.h"

ZEL_DEFINE_CLASS(ZELXMLDbgSAXFactoryImpl, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

HRESULT ZELXMLDbgSAXFactoryImpl::CreateInputSourceFromFile(const ZELUnicodeString& fileName,
                                                           const ZELUnicodeString& option,
                                                           ZELISAXInputSource_var& source)
{
    ResetOuts(source);
    TracedCall call("ZELIXMLSAXFactory::CreateInputSourceFromFile", DescribeHandle(real_));
    if (!real_) return call.NoRealObject();
    call.Input(0, QuoteString(fileName));
    call.Input(1, QuoteString(option));
    return RefusePendingForwarding(call, "ZELIXMLSAXFactory::CreateInputSourceFromFile");
}

HRESULT ZELXMLDbgSAXFactoryImpl::CreateInputSourceFromMemoryBuffer(const ZELUnicodeString& text,
                                                                   const ZELUnicodeString& option,
                                                                   ZELISAXInputSource_var& source)
{
    ResetOuts(source);
    TracedCall call("ZELIXMLSAXFactory::CreateInputSourceFromMemoryBuffer", DescribeHandle(real_));
    if (!real_) return call.NoRealObject();
    call.Input(0, QuoteString(text));
    call.Input(1, QuoteString(option));
    return RefusePendingForwarding(call, "ZELIXMLSAXFactory::CreateInputSourceFromMemoryBuffer");
}

HRESULT ZELXMLDbgSAXFactoryImpl::CreateXMLReader(ZELISAXXMLReader_var& reader)
{
    ResetOuts(reader);
    TracedCall call("ZELIXMLSAXFactory::CreateXMLReader", DescribeHandle(real_));
    if (!real_) return call.NoRealObject();
    return RefusePendingForwarding(call, "ZELIXMLSAXFactory::CreateXMLReader");
}

HRESULT ZELXMLDbgSAXFactoryImpl::CreateInputSourceFromStream(const ZELIXMLInputStream_var& stream,
                                                             const ZELUnicodeString& option,
                                                             ZELISAXInputSource_var& source)
{
    ResetOuts(source);
    TracedCall call("ZELIXMLSAXFactory::CreateInputSourceFromStream", DescribeHandle(real_));
    if (!real_) return call.NoRealObject();
    call.Input(0, DescribeHandle(stream));
    call.Input(1, QuoteString(option));
    return RefusePendingForwarding(call, "ZELIXMLSAXFactory::CreateInputSourceFromStream");
}

HRESULT ZELXMLDbgSAXFactoryImpl::SetRealFactory(const ZELBaseUnknown_var& factory)
{
    real_ = ZELIXMLSAX2Factory_var(factory);
    return S_OK;
}
