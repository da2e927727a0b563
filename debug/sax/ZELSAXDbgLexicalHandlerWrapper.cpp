// The wrapper of the client's lexical handler.
#include "ZELSAXDbgLexicalHandlerWrapper.h"

#include "ZELSAXWrapping.h"

ZEL_DEFINE_CLASS(ZELSAXDbgLexicalHandlerWrapper, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

ZELSAXDbgLexicalHandlerWrapper::~ZELSAXDbgLexicalHandlerWrapper() = default;

HRESULT WrapLexicalHandler(const ZELISAXLexicalHandler_var& handler, ZELISAXLexicalHandler_var& out)
{
    return WrapInto<ZELSAXDbgLexicalHandlerWrapper>(handler, out, S_OK);
}

HRESULT ZELSAXDbgLexicalHandlerWrapper::Comment(const ZELUnicodeString& text)
{
    return TracedCallback("ZELISAXLexicalHandler::Comment", client_, &ZELISAXLexicalHandler::Comment,
                          In(text, QuoteString));
}

HRESULT ZELSAXDbgLexicalHandlerWrapper::EndCDATA()
{
    return TracedCallback("ZELISAXLexicalHandler::EndCDATA", client_, &ZELISAXLexicalHandler::EndCDATA);
}

HRESULT ZELSAXDbgLexicalHandlerWrapper::EndDTD()
{
    return TracedCallback("ZELISAXLexicalHandler::EndDTD", client_, &ZELISAXLexicalHandler::EndDTD);
}

HRESULT ZELSAXDbgLexicalHandlerWrapper::EndEntity(const ZELUnicodeString& name)
{
    return TracedCallback("ZELISAXLexicalHandler::EndEntity", client_, &ZELISAXLexicalHandler::EndEntity,
                          In(name, QuoteString));
}

HRESULT ZELSAXDbgLexicalHandlerWrapper::StartCDATA()
{
    return TracedCallback("ZELISAXLexicalHandler::StartCDATA", client_, &ZELISAXLexicalHandler::StartCDATA);
}

HRESULT ZELSAXDbgLexicalHandlerWrapper::StartDTD(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                                 const ZELUnicodeString& systemId)
{
    return TracedCallback("ZELISAXLexicalHandler::StartDTD", client_, &ZELISAXLexicalHandler::StartDTD,
                          In(name, QuoteString), In(publicId, QuoteString), In(systemId, QuoteString));
}

HRESULT ZELSAXDbgLexicalHandlerWrapper::StartEntity(const ZELUnicodeString& name)
{
    return TracedCallback("ZELISAXLexicalHandler::StartEntity", client_, &ZELISAXLexicalHandler::StartEntity,
                          In(name, QuoteString));
}

HRESULT ZELSAXDbgLexicalHandlerWrapper::GetWrapped(ZELISAXLexicalHandler_var& client)
{
    client = client_;
    return S_OK;
}
