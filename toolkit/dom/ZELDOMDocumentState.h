// What a document knows about its nodes beyond libxml2's tree.
//
// - Which nodes were made by a DOM Level 1 method (CreateElement, CreateAttribute):
//   they have no namespace URI, prefix or local name. In a document parsed without
//   namespace awareness every node is such a node, unless made by a Level 2 method.
// - Which attributes the parser added from a DTD default (Specified is false).
// - The node objects, in its registry (ZELDOMNodeRegistry.h), which owns them.
// - The namespace store: namespace structures that nodes refer to without a
//   declaration in scope (nodes made by CreateElementNS, nodes moved out from under
//   their declarations, declarations removed from their element). They live in
//   libxml2's doc->oldNs list and are freed with the document, never before, so no
//   node's namespace pointer can dangle.
// - A version that changes with every tree change, for live lists to know whether
//   what they remember still holds.
// - The node iterators that must hear of removals.
//
// Entries for a node are forgotten when the node is freed (Forget), before libxml2 can
// reuse its address.
//
// Threads: what readers of the document use (the level and specified entries, the
// version, the registry, the iterators' list) may be read on several threads at once;
// the rest changes only with the document, one thread at a time.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ZELDOMNodeRegistry.h"

// Told of every subtree about to leave its parent, while it is still in place.
class ZELDOMRemovalListener {
public:
    virtual void WillRemove(xmlNode* node) = 0;

protected:
    ~ZELDOMRemovalListener() = default;
};

class ZELDOMDocumentState {
public:
    ZELDOMDocumentState(xmlDoc* doc, bool namespaceAware);
    ZELDOMDocumentState(const ZELDOMDocumentState&) = delete;
    ZELDOMDocumentState& operator=(const ZELDOMDocumentState&) = delete;

    bool NamespaceAware() const { return namespaceAware_; }

    bool IsLevel1(const void* item) const;
    void SetLevel1(const void* item, bool level1);

    bool IsSpecified(const xmlAttr* attr) const { return !unspecified_.count(attr); }
    void SetSpecified(const xmlAttr* attr, bool specified);

    // The node (or namespace structure) at `item` is about to be freed.
    void Forget(const void* item);
    // False when no node has an entry, so freeing needs no walk for Forget.
    bool HasNodeEntries() const { return !levelExceptions_.empty() || !unspecified_.empty(); }

    ZELDOMNodeRegistry& Nodes() { return nodes_; }

    // The store's structure for (prefix, href), made on first use. A null prefix is
    // the default namespace; a null href stands for an undeclared prefix.
    xmlNs* Store(const xmlChar* prefix, const xmlChar* href);
    // Moves a structure that left its element's declarations into the store.
    void KeepInStore(xmlNs* ns);
    bool InStore(const xmlNs* ns) const { return stored_.count(ns) != 0; }

    uint64_t Version() const { return version_; }
    void Touch() { ++version_; }

    // Iterators come and go while the document is read, on any thread.
    void AddRemovalListener(ZELDOMRemovalListener* listener);
    void RemoveRemovalListener(ZELDOMRemovalListener* listener);
    void WillRemove(xmlNode* node);

private:
    void AppendToStore(xmlNs* ns);

    xmlDoc* doc_;
    bool namespaceAware_;
    uint64_t version_ = 0;
    // Nodes whose level differs from the document's default.
    std::unordered_set<const void*> levelExceptions_;
    std::unordered_set<const void*> unspecified_;
    std::map<std::pair<std::string, std::string>, xmlNs*> storeIndex_;
    std::unordered_set<const xmlNs*> stored_;
    std::mutex listenersMutex_;
    std::vector<ZELDOMRemovalListener*> listeners_;
    ZELDOMNodeRegistry nodes_;
};
