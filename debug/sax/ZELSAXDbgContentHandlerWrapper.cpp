// The content handler wrapper's descriptor and its wrap function; its events are its rows.
#include "ZELSAXDbgContentHandlerWrapper.h"

ZEL_DEFINE_CLASS(ZELSAXDbgContentHandlerWrapper, ZELBaseUnknown::MetaObject(), "ZELnull")

HRESULT WrapContentHandler(const ZELISAXContentHandler_var& handler, ZELISAXContentHandler_var& out)
{
    return ZELSAXDbgContentHandlerWrapper::WrapInto<ZELSAXDbgContentHandlerWrapper>(handler, out,
                                                                                     ZELWhenNull::GiveNull);
}
