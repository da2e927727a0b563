// The error handler wrapper's descriptor and its wrap function; its callbacks are its rows.
#include "ZELSAXDbgErrorHandlerWrapper.h"

ZEL_DEFINE_CLASS(ZELSAXDbgErrorHandlerWrapper, ZELBaseUnknown::MetaObject(), "ZELnull")

HRESULT WrapErrorHandler(const ZELISAXErrorHandler_var& handler, ZELISAXErrorHandler_var& out)
{
    return ZELSAXDbgErrorHandlerWrapper::WrapInto<ZELSAXDbgErrorHandlerWrapper>(handler, out, ZELWhenNull::GiveNull);
}
