// The declaration handler wrapper's descriptor and its wrap function; its callbacks are its rows.
#include "ZELSAXDbgDeclHandlerWrapper.h"

ZEL_DEFINE_CLASS(ZELSAXDbgDeclHandlerWrapper, ZELBaseUnknown::MetaObject(), "ZELnull")

HRESULT WrapDeclHandler(const ZELISAXDeclHandler_var& handler, ZELISAXDeclHandler_var& out)
{
    return ZELSAXDbgDeclHandlerWrapper::WrapInto<ZELSAXDbgDeclHandlerWrapper>(handler, out, ZELWhenNull::GiveNull);
}
