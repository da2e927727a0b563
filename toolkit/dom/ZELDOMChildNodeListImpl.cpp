// The live list of a node's children.
#include "ZELDOMChildNodeListImpl.h"

#include "ZELDOMDocumentState.h"
#include "ZELDOMNodeFactory.h"
#include "ZELDOMTree.h"

// Reads a node's children straight from the tree, so changes show at once. Item goes through At,
// which resumes from the last position reached if the document version is unchanged; GetLength
// counts afresh and leaves that position alone.
ZEL_DEFINE_CLASS(ZELDOMChildNodeListImpl, ZELIDOMNodeList::MetaObject(), "ZELnull")

ZELDOMChildNodeListImpl::ZELDOMChildNodeListImpl(const ZELIDOMNode_var& parent) : parent_(parent)
{
    ZELDOMNodeCore* core = ZELDOMCoreOf(parent_);
    node_ = core ? core->Tree() : nullptr;
    state_ = core ? core->State() : nullptr;
}

ZELDOMChildNodeListImpl::~ZELDOMChildNodeListImpl() = default;

xmlNode* ZELDOMChildNodeListImpl::At(uint32_t index)
{
    std::lock_guard<std::mutex> lock(cacheMutex_);
    const uint64_t version = state_ ? state_->Version() : 0;
    uint32_t i = 0;
    xmlNode* n = ZELDOMTree::FirstChild(node_);
    // Links are followed forwards only: after index 4, index 5 takes one step, but index 2 starts
    // again at the first child. A new version discards the remembered node, which may have been
    // moved or freed.
    if (cached_ && version == version_ && cachedIndex_ <= index) {
        i = cachedIndex_;
        n = cachedNode_;
    }
    while (n && i < index) {
        n = ZELDOMTree::NextSibling(n);
        ++i;
    }
    // Running past the end keeps the earlier position.
    if (n) {
        cached_ = true;
        version_ = version;
        cachedIndex_ = i;
        cachedNode_ = n;
    }
    return n;
}

HRESULT ZELDOMChildNodeListImpl::GetLength(uint32_t& length)
{
    uint32_t count = 0;
    for (xmlNode* n = ZELDOMTree::FirstChild(node_); n; n = ZELDOMTree::NextSibling(n)) ++count;
    length = count;
    return S_OK;
}

HRESULT ZELDOMChildNodeListImpl::Item(uint32_t index, ZELIDOMNode_var& node)
{
    node = ZELDOMWrap(node_ ? At(index) : nullptr);
    return S_OK;
}
