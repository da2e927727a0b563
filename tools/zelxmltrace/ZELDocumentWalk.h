// The walk zelxmltrace makes over a document or a node's subtree: every node is asked
// for its type, name and value; an element for its attribute map, its length and each
// attribute (asked the same three things); a document type for its entity and
// notation maps likewise; then the walk goes down by GetFirstChild and along by
// GetNextSibling, in document order.
//
// The walk is iterative (its stack is the path from the root to the current node, so
// a deep document costs memory, not the call stack) and it never walks past the root:
// the root's own siblings are left alone. It stops at the first failing call, which it
// names through FailedOperation(); the toolkit's last error then explains it.
//
// It runs the same over the toolkit's nodes and over traced ones, and a walk holds
// only handles on the nodes of the current path.
#pragma once

#include <cstdint>

#include "ZELDOM.h"

class ZELDocumentWalk {
public:
    ZELDocumentWalk() = default;
    ZELDocumentWalk(const ZELDocumentWalk&) = delete;
    ZELDocumentWalk& operator=(const ZELDocumentWalk&) = delete;

    // Walks root and everything below it. S_OK, or the first failing call's result.
    HRESULT WalkSubtree(const ZELIDOMNode_var& root);

    // "Interface::Operation" of the call that failed; null while none has.
    const char* FailedOperation() const { return failed_; }
    // How many nodes were visited (attributes and declarations included).
    uint64_t Nodes() const { return nodes_; }

private:
    HRESULT Visit(const ZELIDOMNode_var& node);
    HRESULT VisitMap(const ZELIDOMNamedNodeMap_var& map);
    HRESULT VisitDeclarations(const ZELIDOMNode_var& node);
    HRESULT Check(HRESULT hr, const char* operation);

    const char* failed_ = nullptr;
    uint64_t nodes_ = 0;
};
