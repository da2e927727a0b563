// The fixed node list's length and items.
#include "ZELDOMStaticNodeListImpl.h"

// Both calls answer from the vector filled at construction and never walk the tree.
ZEL_DEFINE_CLASS(ZELDOMStaticNodeListImpl, ZELIDOMNodeList::MetaObject(), "ZELnull")

ZELDOMStaticNodeListImpl::~ZELDOMStaticNodeListImpl() = default;

HRESULT ZELDOMStaticNodeListImpl::GetLength(uint32_t& length)
{
    length = static_cast<uint32_t>(nodes_.size());
    return S_OK;
}

HRESULT ZELDOMStaticNodeListImpl::Item(uint32_t index, ZELIDOMNode_var& node)
{
    // With two nodes, index 2 gives a null handle and still S_OK.
    ZELIDOMNode_var result = index < nodes_.size() ? nodes_[index] : ZELIDOMNode_var();
    node = std::move(result);
    return S_OK;
}
