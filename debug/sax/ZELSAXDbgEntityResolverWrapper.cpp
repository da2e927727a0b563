// The entity resolver wrapper's descriptor and its wrap function; its callback is its row.
#include "ZELSAXDbgEntityResolverWrapper.h"

ZEL_DEFINE_CLASS(ZELSAXDbgEntityResolverWrapper, ZELBaseUnknown::MetaObject(), "ZELnull")

HRESULT WrapEntityResolver(const ZELISAXEntityResolver_var& resolver, ZELISAXEntityResolver_var& out)
{
    return ZELSAXDbgEntityResolverWrapper::WrapInto<ZELSAXDbgEntityResolverWrapper>(resolver, out,
                                                                                     ZELWhenNull::GiveNull);
}
