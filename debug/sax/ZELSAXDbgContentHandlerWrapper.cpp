// The wrapper of the client's content handler.
#include "ZELSAXDbgContentHandlerWrapper.h"

#include "ZELSAXDbgAttributesImpl.h"
#include "ZELSAXDbgLocatorImpl.h"
#include "ZELSAXWrapping.h"

ZEL_DEFINE_CLASS(ZELSAXDbgContentHandlerWrapper, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

ZELSAXDbgContentHandlerWrapper::~ZELSAXDbgContentHandlerWrapper() = default;

HRESULT WrapContentHandler(const ZELISAXContentHandler_var& handler, ZELISAXContentHandler_var& out)
{
    return WrapInto<ZELSAXDbgContentHandlerWrapper>(handler, out, S_OK);
}

HRESULT ZELSAXDbgContentHandlerWrapper::StartDocument()
{
    return TracedCallback("ZELISAXContentHandler::StartDocument", client_, &ZELISAXContentHandler::StartDocument);
}

HRESULT ZELSAXDbgContentHandlerWrapper::EndDocument()
{
    return TracedCallback("ZELISAXContentHandler::EndDocument", client_, &ZELISAXContentHandler::EndDocument);
}

HRESULT ZELSAXDbgContentHandlerWrapper::StartElement(const ZELUnicodeString& namespaceUri,
                                                     const ZELUnicodeString& localName,
                                                     const ZELUnicodeString& qualifiedName,
                                                     const ZELISAXAttributes_var& attributes)
{
    const ZELISAXContentHandler_var client = client_;
    TracedCall call("ZELISAXContentHandler::StartElement", client);
    if (!client) return call.NoClientObject();
    call.Input(0, QuoteString(namespaceUri));
    call.Input(1, QuoteString(localName));
    call.Input(2, QuoteString(qualifiedName));
    call.Input(3, DescribeAttributes(attributes));
    ZELISAXAttributes_var wrapped;
    HRESULT hr = WrapAttributes(attributes, wrapped);
    if (SUCCEEDED(hr)) hr = client->StartElement(namespaceUri, localName, qualifiedName, wrapped);
    return call.Finish(hr);
}

HRESULT ZELSAXDbgContentHandlerWrapper::EndElement(const ZELUnicodeString& namespaceUri,
                                                   const ZELUnicodeString& localName,
                                                   const ZELUnicodeString& qualifiedName)
{
    return TracedCallback("ZELISAXContentHandler::EndElement", client_, &ZELISAXContentHandler::EndElement,
                          In(namespaceUri, QuoteString), In(localName, QuoteString), In(qualifiedName, QuoteString));
}

HRESULT ZELSAXDbgContentHandlerWrapper::Characters(const ZELUnicodeString& characters)
{
    return TracedCallback("ZELISAXContentHandler::Characters", client_, &ZELISAXContentHandler::Characters,
                          In(characters, QuoteString));
}

HRESULT ZELSAXDbgContentHandlerWrapper::IgnorableWhiteSpace(const ZELUnicodeString& whiteSpace)
{
    return TracedCallback("ZELISAXContentHandler::IgnorableWhiteSpace", client_,
                          &ZELISAXContentHandler::IgnorableWhiteSpace, In(whiteSpace, QuoteString));
}

HRESULT ZELSAXDbgContentHandlerWrapper::ProcessingInstruction(const ZELUnicodeString& target,
                                                              const ZELUnicodeString& data)
{
    return TracedCallback("ZELISAXContentHandler::ProcessingInstruction", client_,
                          &ZELISAXContentHandler::ProcessingInstruction, In(target, QuoteString), In(data, QuoteString));
}

HRESULT ZELSAXDbgContentHandlerWrapper::SetDocumentLocator(const ZELISAXLocator_var& locator)
{
    const ZELISAXContentHandler_var client = client_;
    TracedCall call("ZELISAXContentHandler::SetDocumentLocator", client);
    if (!client) return call.NoClientObject();
    call.Input(0, DescribeHandle(locator));
    ZELISAXLocator_var wrapped;
    HRESULT hr = WrapLocator(locator, wrapped);
    if (SUCCEEDED(hr)) hr = client->SetDocumentLocator(wrapped);
    return call.Finish(hr);
}

HRESULT ZELSAXDbgContentHandlerWrapper::StartPrefixMapping(const ZELUnicodeString& prefix,
                                                           const ZELUnicodeString& namespaceUri)
{
    return TracedCallback("ZELISAXContentHandler::StartPrefixMapping", client_,
                          &ZELISAXContentHandler::StartPrefixMapping, In(prefix, QuoteString),
                          In(namespaceUri, QuoteString));
}

HRESULT ZELSAXDbgContentHandlerWrapper::EndPrefixMapping(const ZELUnicodeString& prefix)
{
    return TracedCallback("ZELISAXContentHandler::EndPrefixMapping", client_, &ZELISAXContentHandler::EndPrefixMapping,
                          In(prefix, QuoteString));
}

HRESULT ZELSAXDbgContentHandlerWrapper::SkippedEntity(const ZELUnicodeString& name)
{
    return TracedCallback("ZELISAXContentHandler::SkippedEntity", client_, &ZELISAXContentHandler::SkippedEntity,
                          In(name, QuoteString));
}

HRESULT ZELSAXDbgContentHandlerWrapper::GetWrapped(ZELISAXContentHandler_var& client)
{
    client = client_;
    return S_OK;
}
