// The debug DOM implementation's descriptor and its wrap function; its operations are its rows.
#include "ZELDOMDbgImplementationImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgImplementationImpl, ZELIDOMImplementation::MetaObject(), "ZELnull")

HRESULT WrapDOMImplementation(const ZELIDOMImplementation_var& real, ZELIDOMImplementation_var& out)
{
    return ZELDOMDbgImplementationImpl::WrapInto<ZELDOMDbgImplementationImpl>(real, out, ZELWhenNull::GiveNull);
}
