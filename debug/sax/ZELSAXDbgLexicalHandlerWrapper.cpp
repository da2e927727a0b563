// The lexical handler wrapper's descriptor and its wrap function; its callbacks are its rows.
#include "ZELSAXDbgLexicalHandlerWrapper.h"

ZEL_DEFINE_CLASS(ZELSAXDbgLexicalHandlerWrapper, ZELBaseUnknown::MetaObject(), "ZELnull")

HRESULT WrapLexicalHandler(const ZELISAXLexicalHandler_var& handler, ZELISAXLexicalHandler_var& out)
{
    return ZELSAXDbgLexicalHandlerWrapper::WrapInto<ZELSAXDbgLexicalHandlerWrapper>(handler, out,
                                                                                     ZELWhenNull::GiveNull);
}
