// The node filter wrapper's descriptor and its wrap function; its callback is its row.
#include "ZELDOMDbgNodeFilterWrapper.h"

ZEL_DEFINE_CLASS(ZELDOMDbgNodeFilterWrapper, ZELBaseUnknown::MetaObject(), "ZELnull")

HRESULT WrapNodeFilter(const ZELIDOMNodeFilter_var& filter, ZELIDOMNodeFilter_var& out)
{
    return ZELDOMDbgNodeFilterWrapper::WrapInto<ZELDOMDbgNodeFilterWrapper>(filter, out, ZELWhenNull::GiveNull);
}
