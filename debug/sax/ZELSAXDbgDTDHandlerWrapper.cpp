// The DTD handler wrapper's descriptor and its wrap function; its callbacks are its rows.
#include "ZELSAXDbgDTDHandlerWrapper.h"

ZEL_DEFINE_CLASS(ZELSAXDbgDTDHandlerWrapper, ZELBaseUnknown::MetaObject(), "ZELnull")

HRESULT WrapDTDHandler(const ZELISAXDTDHandler_var& handler, ZELISAXDTDHandler_var& out)
{
    return ZELSAXDbgDTDHandlerWrapper::WrapInto<ZELSAXDbgDTDHandlerWrapper>(handler, out, ZELWhenNull::GiveNull);
}
