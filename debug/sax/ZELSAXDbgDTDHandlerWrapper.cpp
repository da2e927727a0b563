// The wrapper of the client's DTD handler.
#include "ZELSAXDbgDTDHandlerWrapper.h"

#include "ZELSAXWrapping.h"

ZEL_DEFINE_CLASS(ZELSAXDbgDTDHandlerWrapper, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

ZELSAXDbgDTDHandlerWrapper::~ZELSAXDbgDTDHandlerWrapper() = default;

HRESULT WrapDTDHandler(const ZELISAXDTDHandler_var& handler, ZELISAXDTDHandler_var& out)
{
    return WrapInto<ZELSAXDbgDTDHandlerWrapper>(handler, out, S_OK);
}

HRESULT ZELSAXDbgDTDHandlerWrapper::NotationDecl(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                                 const ZELUnicodeString& systemId)
{
    return TracedCallback("ZELISAXDTDHandler::NotationDecl", client_, &ZELISAXDTDHandler::NotationDecl,
                          In(name, QuoteString), In(publicId, QuoteString), In(systemId, QuoteString));
}

HRESULT ZELSAXDbgDTDHandlerWrapper::UnparsedEntityDecl(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                                       const ZELUnicodeString& systemId,
                                                       const ZELUnicodeString& notationName)
{
    return TracedCallback("ZELISAXDTDHandler::UnparsedEntityDecl", client_, &ZELISAXDTDHandler::UnparsedEntityDecl,
                          In(name, QuoteString), In(publicId, QuoteString), In(systemId, QuoteString),
                          In(notationName, QuoteString));
}

HRESULT ZELSAXDbgDTDHandlerWrapper::GetWrapped(ZELISAXDTDHandler_var& client)
{
    client = client_;
    return S_OK;
}
