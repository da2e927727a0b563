// The debug locator's descriptor and its wrap function; its operations are its rows.
#include "ZELSAXDbgLocatorImpl.h"

ZEL_DEFINE_CLASS(ZELSAXDbgLocatorImpl, ZELISAXLocator::MetaObject(), "ZELnull")

HRESULT WrapLocator(const ZELISAXLocator_var& real, ZELISAXLocator_var& out)
{
    return ZELSAXDbgLocatorImpl::WrapInto<ZELSAXDbgLocatorImpl>(real, out, ZELWhenNull::Refuse);
}
