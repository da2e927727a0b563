// The debug SAX reader.
#include "ZELSAXDbgXMLReaderImpl.h"

#include "ZELError.h"
#include "ZELSAXDbgContentHandlerWrapper.h"
#include "ZELSAXDbgDTDHandlerWrapper.h"
#include "ZELSAXDbgDeclHandlerWrapper.h"
#include "ZELSAXDbgEntityResolverWrapper.h"
#include "ZELSAXDbgErrorHandlerWrapper.h"
#include "ZELSAXDbgInputSourceImpl.h"
#include "ZELSAXDbgLexicalHandlerWrapper.h"
#include "ZELSAXWrapping.h"

ZEL_DEFINE_CLASS(ZELSAXDbgXMLReaderImpl, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

ZELSAXDbgXMLReaderImpl::~ZELSAXDbgXMLReaderImpl() = default;

HRESULT WrapXMLReader(const ZELISAXXMLReader_var& real, ZELISAXXMLReader_var& out)
{
    const HRESULT hr = WrapInto<ZELSAXDbgXMLReaderImpl>(real, out, E_FAIL);
    return SUCCEEDED(hr) && !out ? E_FAIL : hr;
}

namespace {

ZELUnicodeString Plain(const ZELUnicodeString& text) { return text; }

// The client's handler behind the wrapper `installed` that the real reader holds,
// through the wrapper's local interface Dbg; a handler that is no debug wrapper gives
// the query's failure, with a last error saying so.
template <class Dbg, class Installed, class Handler>
HRESULT ClientBehind(const ZELVar<Installed>& installed, ZELVar<Handler>& client)
{
    ZELVar<Dbg> debug;
    const HRESULT hr = debug.__CastTo(installed.GetPointer());
    if (FAILED(hr)) return ZELFail(hr, "the reader's handler was not installed by a debug reader");
    if (!debug) return hr;
    return debug->GetWrapped(client);
}

template <class Dbg, class Handler>
HRESULT TracedGetter(std::string_view title, const ZELISAXXMLReader_var& real,
                     HRESULT (ZELISAXXMLReader::*get)(ZELVar<Handler>&), ZELVar<Handler>& client)
{
    ResetOuts(client);
    TracedCall call(title, real);
    if (!real) return call.NoRealObject();
    ZELVar<Handler> installed;
    HRESULT hr = (real.GetPointer()->*get)(installed);
    if (FAILED(hr) || !installed) return call.Finish(hr);
    const HRESULT found = ClientBehind<Dbg>(installed, client);
    if (FAILED(found) || !client) return call.Finish(found);
    call.Output(0, DescribeHandle(client));
    return call.Finish(hr);
}

template <class Handler>
HRESULT TracedSetter(std::string_view title, const ZELISAXXMLReader_var& real,
                     HRESULT (ZELISAXXMLReader::*set)(const ZELVar<Handler>&),
                     HRESULT (*wrap)(const ZELVar<Handler>&, ZELVar<Handler>&), const ZELVar<Handler>& client)
{
    TracedCall call(title, real);
    if (!real) return call.NoRealObject();
    call.Input(0, DescribeHandle(client));
    ZELVar<Handler> wrapper;
    HRESULT hr = wrap(client, wrapper);
    if (SUCCEEDED(hr)) hr = (real.GetPointer()->*set)(wrapper);
    return call.Finish(hr);
}

// The wrapper of a handler property's value; a value without the handler's interface
// is passed on as it is, for the real reader to refuse.
template <class Handler>
HRESULT WrapPropertyValue(const ZELBaseUnknown_var& value, HRESULT (*wrap)(const ZELVar<Handler>&, ZELVar<Handler>&),
                          ZELBaseUnknown_var& passed)
{
    const ZELVar<Handler> handler(value);
    if (value && !handler) {
        passed = value;
        return S_OK;
    }
    ZELVar<Handler> wrapper;
    const HRESULT hr = wrap(handler, wrapper);
    passed = wrapper.GetPointer();
    return hr;
}

template <class Dbg, class Handler>
HRESULT ClientOfProperty(const ZELBaseUnknown_var& installed, ZELBaseUnknown_var& value)
{
    ZELVar<Handler> client;
    const HRESULT hr = ClientBehind<Dbg>(installed, client);
    value = client.GetPointer();
    return hr;
}

}  // namespace

HRESULT ZELSAXDbgXMLReaderImpl::Parse(const ZELUnicodeString& systemId)
{
    return TracedForward("ZELISAXXMLReader::Parse", real_,
                         static_cast<HRESULT (ZELISAXXMLReader::*)(const ZELUnicodeString&)>(&ZELISAXXMLReader::Parse),
                         In(systemId, QuoteString));
}

HRESULT ZELSAXDbgXMLReaderImpl::Parse(const ZELISAXInputSource_var& source)
{
    const ZELISAXXMLReader_var real = real_;
    TracedCall call("ZELISAXXMLReader::Parse", real);
    if (!real) return call.NoRealObject();
    ZELISAXInputSource_var realSource;
    HRESULT hr = UnwrapInputSource(source, realSource);
    if (FAILED(hr)) return call.Finish(hr);
    call.Input(0, DescribeHandle(realSource));
    return call.Finish(real->Parse(realSource));
}

HRESULT ZELSAXDbgXMLReaderImpl::GetContentHandler(ZELISAXContentHandler_var& handler)
{
    return TracedGetter<ZELISAXContentHandlerDbg>("ZELISAXXMLReader::GetContentHandler", real_,
                                                  &ZELISAXXMLReader::GetContentHandler, handler);
}

HRESULT ZELSAXDbgXMLReaderImpl::SetContentHandler(const ZELISAXContentHandler_var& handler)
{
    return TracedSetter("ZELISAXXMLReader::SetContentHandler", real_, &ZELISAXXMLReader::SetContentHandler,
                        &WrapContentHandler, handler);
}

HRESULT ZELSAXDbgXMLReaderImpl::GetDTDHandler(ZELISAXDTDHandler_var& handler)
{
    return TracedGetter<ZELISAXDTDHandlerDbg>("ZELISAXXMLReader::GetDTDHandler", real_,
                                              &ZELISAXXMLReader::GetDTDHandler, handler);
}

HRESULT ZELSAXDbgXMLReaderImpl::SetDTDHandler(const ZELISAXDTDHandler_var& handler)
{
    return TracedSetter("ZELISAXXMLReader::SetDTDHandler", real_, &ZELISAXXMLReader::SetDTDHandler, &WrapDTDHandler,
                        handler);
}

HRESULT ZELSAXDbgXMLReaderImpl::GetEntityResolver(ZELISAXEntityResolver_var& resolver)
{
    return TracedGetter<ZELISAXEntityResolverDbg>("ZELISAXXMLReader::GetEntityResolver", real_,
                                                  &ZELISAXXMLReader::GetEntityResolver, resolver);
}

HRESULT ZELSAXDbgXMLReaderImpl::SetEntityResolver(const ZELISAXEntityResolver_var& resolver)
{
    return TracedSetter("ZELISAXXMLReader::SetEntityResolver", real_, &ZELISAXXMLReader::SetEntityResolver,
                        &WrapEntityResolver, resolver);
}

HRESULT ZELSAXDbgXMLReaderImpl::GetErrorHandler(ZELISAXErrorHandler_var& handler)
{
    return TracedGetter<ZELISAXErrorHandlerDbg>("ZELISAXXMLReader::GetErrorHandler", real_,
                                                &ZELISAXXMLReader::GetErrorHandler, handler);
}

HRESULT ZELSAXDbgXMLReaderImpl::SetErrorHandler(const ZELISAXErrorHandler_var& handler)
{
    return TracedSetter("ZELISAXXMLReader::SetErrorHandler", real_, &ZELISAXXMLReader::SetErrorHandler,
                        &WrapErrorHandler, handler);
}

HRESULT ZELSAXDbgXMLReaderImpl::GetFeature(const ZELUnicodeString& name, bool& value)
{
    return TracedForward("ZELISAXXMLReader::GetFeature", real_, &ZELISAXXMLReader::GetFeature,
                         In(name, QuoteString), Out(value, DescribeBool<bool>));
}

HRESULT ZELSAXDbgXMLReaderImpl::SetFeature(const ZELUnicodeString& name, bool value)
{
    return TracedForward("ZELISAXXMLReader::SetFeature", real_, &ZELISAXXMLReader::SetFeature,
                         In(name, QuoteString), In(value, DescribeBool<bool>));
}

HRESULT ZELSAXDbgXMLReaderImpl::GetProperty(const ZELUnicodeString& name, ZELBaseUnknown_var& value)
{
    ResetOuts(value);
    const ZELISAXXMLReader_var real = real_;
    TracedCall call("ZELISAXXMLReader::GetProperty", real);
    if (!real) return call.NoRealObject();
    call.Input(0, Plain(name));
    const bool decl = name == ZELSAXXMLReaderOptions::DeclHandlerProperty;
    const bool lexical = name == ZELSAXXMLReaderOptions::LexicalHandlerProperty;
    HRESULT hr;
    if (decl || lexical) {
        ZELBaseUnknown_var installed;
        hr = real->GetProperty(name, installed);
        if (SUCCEEDED(hr) && installed) {
            const HRESULT found = decl ? ClientOfProperty<ZELISAXDeclHandlerDbg, ZELISAXDeclHandler>(installed, value)
                                       : ClientOfProperty<ZELISAXLexicalHandlerDbg, ZELISAXLexicalHandler>(installed, value);
            if (FAILED(found)) return call.Finish(found);
        }
    } else {
        hr = real->GetProperty(name, value);
    }
    if (SUCCEEDED(hr)) call.Output(1, DescribeHandle(value));
    return call.Finish(hr);
}

HRESULT ZELSAXDbgXMLReaderImpl::SetProperty(const ZELUnicodeString& name, const ZELBaseUnknown_var& value)
{
    const ZELISAXXMLReader_var real = real_;
    TracedCall call("ZELISAXXMLReader::SetProperty", real);
    if (!real) return call.NoRealObject();
    call.Input(0, Plain(name));
    call.Input(1, DescribeHandle(value));
    ZELBaseUnknown_var passed;
    HRESULT hr = S_OK;
    if (name == ZELSAXXMLReaderOptions::DeclHandlerProperty)
        hr = WrapPropertyValue(value, &WrapDeclHandler, passed);
    else if (name == ZELSAXXMLReaderOptions::LexicalHandlerProperty)
        hr = WrapPropertyValue(value, &WrapLexicalHandler, passed);
    else
        passed = value;
    if (SUCCEEDED(hr)) hr = real->SetProperty(name, passed);
    return call.Finish(hr);
}

HRESULT ZELSAXDbgXMLReaderImpl::PreloadSchema(const ZELUnicodeString& schemaName, const ZELISAXInputSource_var& source)
{
    const ZELISAXXMLReader_var real = real_;
    TracedCall call("ZELIXMLSchemaLoader::PreloadSchema", real);
    if (!real) return call.NoRealObject();
    call.Input(0, Plain(schemaName));
    const ZELIXMLSchemaLoader_var loader(real);
    if (!loader) return call.Finish(ZELFail(E_FAIL, "the real reader offers no schema loader"));
    ZELISAXInputSource_var realSource;
    HRESULT hr = UnwrapInputSource(source, realSource);
    if (FAILED(hr)) return call.Finish(hr);
    call.Input(1, DescribeHandle(realSource));
    return call.Finish(loader->PreloadSchema(schemaName, realSource));
}

HRESULT ZELSAXDbgXMLReaderImpl::ClearSchemaCache()
{
    const ZELISAXXMLReader_var real = real_;
    TracedCall call("ZELIXMLSchemaLoader::ClearSchemaCache", real);
    if (!real) return call.NoRealObject();
    const ZELIXMLSchemaLoader_var loader(real);
    if (!loader) return call.Finish(ZELFail(E_FAIL, "the real reader offers no schema loader"));
    return call.Finish(loader->ClearSchemaCache());
}
