// The debug SAX reader's descriptor, its wrap function and its two handler properties;
// its operations are its rows.
#include "ZELSAXDbgXMLReaderImpl.h"

#include "ZELSAXDebug.h"

ZEL_DEFINE_CLASS(ZELSAXDbgXMLReaderImpl, ZELBaseUnknown::MetaObject(), "ZELnull")

HRESULT WrapXMLReader(const ZELISAXXMLReader_var& real, ZELISAXXMLReader_var& out)
{
    return ZELSAXDbgXMLReaderImpl::WrapInto<ZELSAXDbgXMLReaderImpl>(real, out, ZELWhenNull::Refuse);
}

namespace {

// The client's handler behind the wrapper `installed`, through the wrapper's local
// interface Dbg (the query's failure for an object that is no such wrapper).
template <class Dbg, class Handler>
HRESULT ClientBehind(const ZELBaseUnknown_var& installed, ZELBaseUnknown_var& value)
{
    ZELVar<Dbg> wrapper;
    const HRESULT query = wrapper.__CastTo(installed.GetPointer());
    if (FAILED(query) || !wrapper) return query;
    ZELVar<Handler> client;
    const HRESULT given = wrapper->GetWrapped(client);
    value.AssignAddingReference(client.GetPointer());
    return given;
}

// A wrapper of `value` seen as Handler; a value that is none is passed as it is.
template <class Handler>
HRESULT WrapperOf(const ZELBaseUnknown_var& value, HRESULT (*wrap)(const ZELVar<Handler>&, ZELVar<Handler>&),
                  ZELBaseUnknown_var& passed)
{
    const ZELVar<Handler> handler(value);
    if (value && !handler) {
        passed = value;
        return S_OK;
    }
    ZELVar<Handler> wrapper;
    const HRESULT hr = wrap(handler, wrapper);
    passed.AssignAddingReference(wrapper.GetPointer());
    return hr;
}

}  // namespace

HRESULT ZELSAXDbgXMLReaderImpl::GetPropertyOf(ZELISAXXMLReader& real, const ZELUnicodeString& name,
                                              ZELBaseUnknown_var& value)
{
    const bool decl = name == ZELSAXXMLReaderOptions::DeclHandlerProperty;
    if (!decl && name != ZELSAXXMLReaderOptions::LexicalHandlerProperty) return real.GetProperty(name, value);
    ZELBaseUnknown_var installed;
    const HRESULT hr = real.GetProperty(name, installed);
    if (FAILED(hr) || !installed) return hr;
    const HRESULT given = decl ? ClientBehind<ZELISAXDeclHandlerDbg, ZELISAXDeclHandler>(installed, value)
                               : ClientBehind<ZELISAXLexicalHandlerDbg, ZELISAXLexicalHandler>(installed, value);
    return FAILED(given) ? given : hr;
}

HRESULT ZELSAXDbgXMLReaderImpl::SetPropertyOf(ZELISAXXMLReader& real, const ZELUnicodeString& name,
                                              const ZELBaseUnknown_var& value)
{
    ZELBaseUnknown_var passed = value;
    HRESULT hr = S_OK;
    if (name == ZELSAXXMLReaderOptions::DeclHandlerProperty)
        hr = WrapperOf<ZELISAXDeclHandler>(value, &WrapDeclHandler, passed);
    else if (name == ZELSAXXMLReaderOptions::LexicalHandlerProperty)
        hr = WrapperOf<ZELISAXLexicalHandler>(value, &WrapLexicalHandler, passed);
    return FAILED(hr) ? hr : real.SetProperty(name, passed);
}
