// The debug node list's descriptor and its wrap function; its operations are its rows.
#include "ZELDOMDbgNodeListImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgNodeListImpl, ZELIDOMNodeList::MetaObject(), "ZELnull")

// No real object stays no object: a wrapper around nothing would turn the client's
// null test into a different answer.
HRESULT WrapNodeList(const ZELIDOMNodeList_var& real, ZELIDOMNodeList_var& out)
{
    return ZELDOMDbgNodeListImpl::WrapInto<ZELDOMDbgNodeListImpl>(real, out, ZELWhenNull::GiveNull);
}
