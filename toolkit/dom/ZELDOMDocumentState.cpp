// A document's record of Level 1 nodes, specified attributes, its namespace store and its removal listeners.
#include "ZELDOMDocumentState.h"

#include <algorithm>

#include "ZELDOMNamespaces.h"
#include "ZELDOMTree.h"

using ZELDOMTree::Chars;

// Keeps what libxml2's nodes have no room for, in sets keyed by address, along with the namespace
// store and the removal listeners. Only departures from a default are recorded, so an unknown item
// has the document's default level and an unknown attribute counts as specified. Stored namespaces
// are linked into the document's oldNs list and are freed with it. The mutex guards the listeners
// alone.
ZELDOMDocumentState::ZELDOMDocumentState(xmlDoc* doc, bool namespaceAware)
    : doc_(doc), namespaceAware_(namespaceAware)
{
    // libxml2's own entries (the xml namespace) count as stored too.
    for (xmlNs* ns = doc ? doc->oldNs : nullptr; ns; ns = ns->next) stored_.insert(ns);
}

bool ZELDOMDocumentState::IsLevel1(const void* item) const
{
    // In a namespace-aware document an element from CreateElement is in the set and so Level 1; in
    // any other document, being in the set means Level 2.
    const bool exception = levelExceptions_.count(item) != 0;
    return namespaceAware_ ? exception : !exception;
}

void ZELDOMDocumentState::SetLevel1(const void* item, bool level1)
{
    // The default is Level 2 in a namespace-aware document, Level 1 otherwise.
    if (level1 == namespaceAware_) levelExceptions_.insert(item);
    else levelExceptions_.erase(item);
}

void ZELDOMDocumentState::SetSpecified(const xmlAttr* attr, bool specified)
{
    if (specified) unspecified_.erase(attr);
    else unspecified_.insert(attr);
}

void ZELDOMDocumentState::Forget(const void* item)
{
    // Addresses are reused: without this, a new item allocated at the same place would inherit the
    // old one's records.
    levelExceptions_.erase(item);
    unspecified_.erase(item);
}

void ZELDOMDocumentState::AppendToStore(xmlNs* ns)
{
    ns->next = nullptr;
    if (!doc_->oldNs) {
        doc_->oldNs = ns;
    } else {
        xmlNs* last = doc_->oldNs;
        while (last->next) last = last->next;
        last->next = ns;
    }
    stored_.insert(ns);
}

xmlNs* ZELDOMDocumentState::Store(const xmlChar* prefix, const xmlChar* href)
{
    // The tags keep null apart from text: a null prefix gives "d", while the prefix d gives "p:d".
    std::pair<std::string, std::string> key(prefix ? std::string("p:") + Chars(prefix) : std::string("d"),
                                            href ? std::string("h:") + Chars(href) : std::string("u"));
    auto it = storeIndex_.find(key);
    if (it != storeIndex_.end()) return it->second;
    xmlNs* ns = ZELDOMNamespaces::Allocate(prefix, href);
    if (!ns) return nullptr;
    AppendToStore(ns);
    storeIndex_.emplace(std::move(key), ns);
    return ns;
}

void ZELDOMDocumentState::KeepInStore(xmlNs* ns) { AppendToStore(ns); }

void ZELDOMDocumentState::AddRemovalListener(ZELDOMRemovalListener* listener)
{
    std::lock_guard<std::mutex> lock(listenersMutex_);
    listeners_.push_back(listener);
}

void ZELDOMDocumentState::RemoveRemovalListener(ZELDOMRemovalListener* listener)
{
    std::lock_guard<std::mutex> lock(listenersMutex_);
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void ZELDOMDocumentState::WillRemove(xmlNode* node)
{
    // A listener may remove itself while it is told; work on a copy, told unlocked.
    std::vector<ZELDOMRemovalListener*> listeners;
    {
        // std::mutex is not recursive, so a listener calling RemoveRemovalListener while this lock
        // was held could deadlock.
        std::lock_guard<std::mutex> lock(listenersMutex_);
        if (listeners_.empty()) return;
        listeners = listeners_;
    }
    for (ZELDOMRemovalListener* listener : listeners) listener->WillRemove(node);
}
