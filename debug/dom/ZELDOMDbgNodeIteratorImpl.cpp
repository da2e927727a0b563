// The debug node iterator's descriptor and its wrap function; its operations are its rows.
#include "ZELDOMDbgNodeIteratorImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgNodeIteratorImpl, ZELIDOMNodeIterator::MetaObject(), "ZELnull")

HRESULT WrapNodeIterator(const ZELIDOMNodeIterator_var& real, ZELIDOMNodeIterator_var& out)
{
    return ZELDOMDbgNodeIteratorImpl::WrapInto<ZELDOMDbgNodeIteratorImpl>(real, out, ZELWhenNull::WrapIt);
}
