// The debug named node map's descriptor and its wrap function; its operations are its rows.
#include "ZELDOMDbgNamedNodeMapImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgNamedNodeMapImpl, ZELIDOMNamedNodeMap::MetaObject(), "ZELnull")

// No real object stays no object: a text node has no attribute map, and a wrapper
// around nothing would answer the client's null test differently.
HRESULT WrapNamedNodeMap(const ZELIDOMNamedNodeMap_var& real, ZELIDOMNamedNodeMap_var& out)
{
    return ZELDOMDbgNamedNodeMapImpl::WrapInto<ZELDOMDbgNamedNodeMapImpl>(real, out, ZELWhenNull::GiveNull);
}
