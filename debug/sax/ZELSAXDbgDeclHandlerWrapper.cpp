// The wrapper of the client's declaration handler.
#include "ZELSAXDbgDeclHandlerWrapper.h"

#include "ZELSAXWrapping.h"

ZEL_DEFINE_CLASS(ZELSAXDbgDeclHandlerWrapper, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

ZELSAXDbgDeclHandlerWrapper::~ZELSAXDbgDeclHandlerWrapper() = default;

HRESULT WrapDeclHandler(const ZELISAXDeclHandler_var& handler, ZELISAXDeclHandler_var& out)
{
    return WrapInto<ZELSAXDbgDeclHandlerWrapper>(handler, out, S_OK);
}

HRESULT ZELSAXDbgDeclHandlerWrapper::ElementDecl(const ZELUnicodeString& name, const ZELUnicodeString& model)
{
    return TracedCallback("ZELISAXDeclHandler::ElementDecl", client_, &ZELISAXDeclHandler::ElementDecl,
                          In(name, QuoteString), In(model, QuoteString));
}

HRESULT ZELSAXDbgDeclHandlerWrapper::AttributeDecl(const ZELUnicodeString& elementName,
                                                   const ZELUnicodeString& attributeName,
                                                   const ZELUnicodeString& type, const ZELUnicodeString& mode,
                                                   const ZELUnicodeString& value)
{
    return TracedCallback("ZELISAXDeclHandler::AttributeDecl", client_, &ZELISAXDeclHandler::AttributeDecl,
                          In(elementName, QuoteString), In(attributeName, QuoteString), In(type, QuoteString),
                          In(mode, QuoteString), In(value, QuoteString));
}

HRESULT ZELSAXDbgDeclHandlerWrapper::InternalEntityDecl(const ZELUnicodeString& name, const ZELUnicodeString& value)
{
    return TracedCallback("ZELISAXDeclHandler::InternalEntityDecl", client_, &ZELISAXDeclHandler::InternalEntityDecl,
                          In(name, QuoteString), In(value, QuoteString));
}

HRESULT ZELSAXDbgDeclHandlerWrapper::ExternalEntityDecl(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                                        const ZELUnicodeString& systemId)
{
    return TracedCallback("ZELISAXDeclHandler::ExternalEntityDecl", client_, &ZELISAXDeclHandler::ExternalEntityDecl,
                          In(name, QuoteString), In(publicId, QuoteString), In(systemId, QuoteString));
}

HRESULT ZELSAXDbgDeclHandlerWrapper::GetWrapped(ZELISAXDeclHandler_var& client)
{
    client = client_;
    return S_OK;
}
