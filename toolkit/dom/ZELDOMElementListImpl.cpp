// The live list of the elements below a node that match a name.
#include "ZELDOMElementListImpl.h"

#include "ZELDOMDocumentState.h"
#include "ZELDOMNodeFactory.h"
#include "ZELDOMTree.h"

using namespace ZELDOMTree;

// Finds matching elements by walking the tree on demand and keeps no copy of them, so the list
// follows later changes. To avoid a walk from the root at every call, it remembers its length and
// the last position reached, both valid only for the document version they were taken at. Next
// does the walking and Matches the choosing. The mutex guards what is remembered, as several
// threads may read one list.
ZEL_DEFINE_CLASS(ZELDOMElementListImpl, ZELIDOMNodeList::MetaObject(), "ZELnull")

ZELDOMElementListImpl::ZELDOMElementListImpl(const ZELIDOMNode_var& root) : root_(root)
{
    ZELDOMNodeCore* core = ZELDOMCoreOf(root_);
    rootNode_ = core ? core->Tree() : nullptr;
    state_ = core ? core->State() : nullptr;
}

ZELDOMElementListImpl::~ZELDOMElementListImpl() = default;

ZELDOMElementListImpl* ZELDOMElementListImpl::ByName(const ZELIDOMNode_var& root, const ZELUnicodeString& name)
{
    auto* list = new ZELBarred<ZELDOMElementListImpl, ZELIDOMNodeList>(root);
    list->name_ = std::string(name.View());
    return list;
}

ZELDOMElementListImpl* ZELDOMElementListImpl::ByNS(const ZELIDOMNode_var& root, const ZELUnicodeString& namespaceURI,
                                                   const ZELUnicodeString& localName)
{
    auto* list = new ZELBarred<ZELDOMElementListImpl, ZELIDOMNodeList>(root);
    list->byNamespace_ = true;
    list->name_ = std::string(localName.View());
    list->namespace_ = std::string(namespaceURI.View());
    return list;
}

// By name, the qualified name must be equal, so "b" does not match "a:b". By namespace, the local
// name and the URI are compared, and "*" stands for any value of either. Level 1 elements have
// neither and never match, not even "*". An empty namespace matches elements without one.
bool ZELDOMElementListImpl::Matches(const xmlNode* node) const
{
    if (node->type != XML_ELEMENT_NODE) return false;
    if (!byNamespace_) return name_ == "*" || QualifiedName(node) == name_;
    if (state_ && state_->IsLevel1(node)) return false;
    if (name_ != "*" && name_ != Chars(node->name)) return false;
    if (namespace_ == "*") return true;
    const char* uri = (node->ns && node->ns->href) ? Chars(node->ns->href) : "";
    return namespace_ == uri;
}

// Starts after `from`, so a walk begun at the root never returns the root itself.
xmlNode* ZELDOMElementListImpl::Next(xmlNode* from) const
{
    for (xmlNode* n = Following(from, rootNode_); n; n = Following(n, rootNode_))
        if (Matches(n)) return n;
    return nullptr;
}

uint64_t ZELDOMElementListImpl::CurrentVersion() const { return state_ ? state_->Version() : 0; }

HRESULT ZELDOMElementListImpl::GetLength(uint32_t& length)
{
    std::lock_guard<std::mutex> lock(cacheMutex_);
    const uint64_t version = CurrentVersion();
    if (!lengthKnown_ || version != version_) {
        uint32_t count = 0;
        for (xmlNode* n = rootNode_ ? Next(rootNode_) : nullptr; n; n = Next(n)) ++count;
        // Must come before version_ is updated. Otherwise Item would find the versions equal and
        // go on from a node that may have been moved or freed.
        if (version != version_) cached_ = false;
        version_ = version;
        length_ = count;
        lengthKnown_ = true;
    }
    length = length_;
    return S_OK;
}

HRESULT ZELDOMElementListImpl::Item(uint32_t index, ZELIDOMNode_var& node)
{
    std::unique_lock<std::mutex> lock(cacheMutex_);
    const uint64_t version = CurrentVersion();
    if (version != version_) {
        cached_ = false;
        lengthKnown_ = false;
        version_ = version;
    }
    xmlNode* n = nullptr;
    uint32_t i = 0;
    // The walk only goes forward. After Item(5), Item(7) takes two steps from the remembered node,
    // but Item(3) starts again at the first match. A loop with rising indexes thus walks the tree
    // once.
    if (cached_ && cachedIndex_ <= index) {
        n = cachedNode_;
        i = cachedIndex_;
    } else if (rootNode_) {
        n = Next(rootNode_);
    }
    while (n && i < index) {
        n = Next(n);
        ++i;
    }
    // An index past the end leaves the remembered position as it was and hands a null node on,
    // still with S_OK.
    if (n) {
        cached_ = true;
        cachedIndex_ = i;
        cachedNode_ = n;
    }
    // What is remembered is no longer needed, so the lock is not held while the node object is
    // looked up or made.
    lock.unlock();
    node = ZELDOMWrap(n);
    return S_OK;
}
