// The debug SAX factory.
#include "ZELXMLDbgSAXFactoryImpl.h"

#include "ZELError.h"
#include "ZELSAXDbgInputSourceImpl.h"
#include "ZELSAXDbgXMLReaderImpl.h"
#include "ZELTracedCall.h"
#include "ZELValueDescribers.h"
#include "ZELXMLDbgInputStreamImpl.h"

ZEL_DEFINE_CLASS(ZELXMLDbgSAXFactoryImpl, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

namespace {

// The end of an input-source creation: the real source's line and its debug source
// into the caller's handle.
HRESULT HandOutSource(const TracedCall& call, HRESULT hr, const ZELISAXInputSource_var& real,
                      ZELISAXInputSource_var& source)
{
    if (FAILED(hr)) return call.Finish(hr);
    call.Output(2, DescribeHandle(real));
    return call.Finish(WrapInputSource(real, source));
}

}  // namespace

HRESULT ZELXMLDbgSAXFactoryImpl::CreateInputSourceFromFile(const ZELUnicodeString& fileName,
                                                           const ZELUnicodeString& option,
                                                           ZELISAXInputSource_var& source)
{
    ResetOuts(source);
    const ZELIXMLSAX2Factory_var real = real_;
    TracedCall call("ZELIXMLSAXFactory::CreateInputSourceFromFile", DescribeHandle(real));
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(fileName));
    call.Input(1, QuoteString(option));
    ZELISAXInputSource_var created;
    const HRESULT hr = real->CreateInputSourceFromFile(fileName, option, created);
    return HandOutSource(call, hr, created, source);
}

HRESULT ZELXMLDbgSAXFactoryImpl::CreateInputSourceFromMemoryBuffer(const ZELUnicodeString& text,
                                                                   const ZELUnicodeString& option,
                                                                   ZELISAXInputSource_var& source)
{
    ResetOuts(source);
    const ZELIXMLSAX2Factory_var real = real_;
    TracedCall call("ZELIXMLSAXFactory::CreateInputSourceFromMemoryBuffer", DescribeHandle(real));
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(text));
    call.Input(1, QuoteString(option));
    ZELISAXInputSource_var created;
    const HRESULT hr = real->CreateInputSourceFromMemoryBuffer(text, option, created);
    return HandOutSource(call, hr, created, source);
}

HRESULT ZELXMLDbgSAXFactoryImpl::CreateXMLReader(ZELISAXXMLReader_var& reader)
{
    ResetOuts(reader);
    const ZELIXMLSAX2Factory_var real = real_;
    TracedCall call("ZELIXMLSAXFactory::CreateXMLReader", DescribeHandle(real));
    if (!real) return call.NoRealObject();
    ZELISAXXMLReader_var created;
    const HRESULT hr = real->CreateXMLReader(created);
    if (FAILED(hr)) return call.Finish(hr);
    call.Output(0, DescribeHandle(created));
    if (!created) return call.Finish(ZELFail(E_FAIL, "the real SAX factory gave no reader"));
    return call.Finish(WrapXMLReader(created, reader));
}

HRESULT ZELXMLDbgSAXFactoryImpl::CreateInputSourceFromStream(const ZELIXMLInputStream_var& stream,
                                                             const ZELUnicodeString& option,
                                                             ZELISAXInputSource_var& source)
{
    ResetOuts(source);
    const ZELIXMLSAX2Factory_var real = real_;
    TracedCall call("ZELIXMLSAXFactory::CreateInputSourceFromStream", DescribeHandle(real));
    if (!real) return call.NoRealObject();
    call.Input(0, DescribeHandle(stream));
    call.Input(1, QuoteString(option));
    ZELIXMLInputStream_var traced;
    HRESULT hr = WrapInputStream(stream, traced);
    if (FAILED(hr)) return call.Finish(hr);
    ZELISAXInputSource_var created;
    hr = real->CreateInputSourceFromStream(traced, option, created);
    return HandOutSource(call, hr, created, source);
}

HRESULT ZELXMLDbgSAXFactoryImpl::SetRealFactory(const ZELBaseUnknown_var& factory)
{
    real_ = ZELIXMLSAX2Factory_var(factory);
    return S_OK;
}
