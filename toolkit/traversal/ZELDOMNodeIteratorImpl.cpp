// The node iterator: a flat walk in document order below its root, moved on removals.
#include "ZELDOMNodeIteratorImpl.h"

#include "ZELError.h"
#include "dom/ZELDOMException.h"
#include "dom/ZELDOMNodeFactory.h"
#include "dom/ZELDOMTree.h"

// Walks the nodes from the root down in document order, in either direction, offering each to the
// filter. The position is a reference node plus a flag telling whether the pointer stands before
// or after it; Traverse works on copies of both and stores them only when a node is accepted.
// Between calls the document state reports removals to WillRemove, which moves the reference out
// of the subtree about to go. That link lasts from construction to Detach or destruction.
ZEL_DEFINE_CLASS(ZELDOMNodeIteratorImpl, ZELIDOMNodeIterator::MetaObject(), "ZELnull")

HRESULT ZELDOMNodeIteratorImpl::Create(const ZELIDOMNode_var& root, uint32_t whatToShow,
                                       const ZELIDOMNodeFilter_var& filter, bool expandEntityReferences,
                                       ZELIDOMNodeIterator_var& iterator)
{
    iterator = nullptr;
    if (const HRESULT hr = ZELDOMCheckCursorRoot(root, "node iterator"); FAILED(hr)) return hr;
    iterator = ZELIDOMNodeIterator_var::Adopt(new ZELBarred<ZELDOMNodeIteratorImpl, ZELIDOMNodeIterator>(root, whatToShow, filter, expandEntityReferences));
    return S_OK;
}

// The root must have passed ZELDOMCheckCursorRoot, as its core is used here without a test.
// referenceNode_ can be set from rootNode_ because rootNode_ is declared earlier.
ZELDOMNodeIteratorImpl::ZELDOMNodeIteratorImpl(const ZELIDOMNode_var& root, uint32_t whatToShow,
                                               const ZELIDOMNodeFilter_var& filter, bool expandEntityReferences)
    : root_(root), rootNode_(ZELDOMCoreOf(root)->Tree()), state_(ZELDOMCoreOf(root)->State()),
      filter_(whatToShow, filter, expandEntityReferences), reference_(root), referenceNode_(rootNode_)
{
    if (state_) state_->AddRemovalListener(this);
}

ZELDOMNodeIteratorImpl::~ZELDOMNodeIteratorImpl() { StopListening(); }

void ZELDOMNodeIteratorImpl::StopListening()
{
    // Clearing state_ makes a second call do nothing, so Detach followed by the destructor
    // unregisters once.
    if (state_) state_->RemoveRemovalListener(this);
    state_ = nullptr;
}

HRESULT ZELDOMNodeIteratorImpl::GetRoot(ZELIDOMNode_var& root)
{
    root = root_;
    return S_OK;
}

HRESULT ZELDOMNodeIteratorImpl::GetWhatToShow(uint32_t& whatToShow)
{
    whatToShow = filter_.WhatToShow();
    return S_OK;
}

HRESULT ZELDOMNodeIteratorImpl::GetFilter(ZELIDOMNodeFilter_var& filter)
{
    filter = filter_.Filter();
    return S_OK;
}

HRESULT ZELDOMNodeIteratorImpl::GetExpandEntityReferences(ZELBoolean& expand)
{
    expand = filter_.ExpandEntityReferences();
    return S_OK;
}

// In a tree root(a(b), c) the order is root, a, b, c: b has no child or sibling, so the climb
// reaches a and finds c. Stopping at the root keeps the root's own siblings out.
xmlNode* ZELDOMNodeIteratorImpl::Following(xmlNode* node) const
{
    if (xmlNode* child = filter_.FirstChild(node)) return child;
    while (node && node != rootNode_) {
        if (xmlNode* sibling = ZELDOMTree::NextSibling(node)) return sibling;
        node = ZELDOMTree::Parent(node);
    }
    return nullptr;
}

// The reverse of Following: from c the previous sibling is a, whose deepest last child b comes
// first; from b it is the parent a.
xmlNode* ZELDOMNodeIteratorImpl::Preceding(xmlNode* node) const
{
    if (node == rootNode_) return nullptr;
    xmlNode* sibling = ZELDOMTree::PreviousSibling(node);
    if (!sibling) return ZELDOMTree::Parent(node);
    while (xmlNode* last = filter_.LastChild(sibling)) sibling = last;
    return sibling;
}

HRESULT ZELDOMNodeIteratorImpl::Traverse(bool forward, ZELIDOMNode_var& node)
{
    ZELIDOMNode_var result;
    HRESULT hr = detached_ ? ZELDOMFail(ZELDOM_INVALID_STATE_ERR, "the node iterator is detached") : S_OK;
    if (SUCCEEDED(hr)) {
        // Refuses the operation if the filter calls back into this iterator.
        ZELDOMTraversalActivity activity(filter_);
        hr = activity.Result();
        xmlNode* candidate = referenceNode_;
        bool before = pointerBeforeReference_;
        ZELIDOMNode_var holder;
        while (SUCCEEDED(hr)) {
            if (forward) {
                // Crossing the reference node counts as a step. A new iterator stands before the
                // root, so the first NextNode offers the root itself; a PreviousNode right after
                // it flips the flag back and offers the root again.
                if (before) before = false;
                else candidate = Following(candidate);
            } else {
                if (!before) before = true;
                else candidate = Preceding(candidate);
            }
            // Running out is no error: the caller gets S_OK with a null node, and the position is
            // kept.
            if (!candidate) break;
            uint32_t answer = ZELDOM_FILTER_ACCEPT;
            hr = filter_.Accept(candidate, holder, answer);
            if (SUCCEEDED(hr) && answer == ZELDOM_FILTER_ACCEPT) {
                referenceNode_ = candidate;
                reference_ = ZELDOMWrap(candidate);
                pointerBeforeReference_ = before;
                result = reference_;
                break;
            }
        }
    }
    node = std::move(result);
    return hr;
}

HRESULT ZELDOMNodeIteratorImpl::NextNode(ZELIDOMNode_var& node) { return Traverse(true, node); }

HRESULT ZELDOMNodeIteratorImpl::PreviousNode(ZELIDOMNode_var& node) { return Traverse(false, node); }

HRESULT ZELDOMNodeIteratorImpl::Detach()
{
    detached_ = true;
    StopListening();
    return S_OK;
}

// Has to run while the node is still linked, since its siblings and parent are used to find the
// new place.
void ZELDOMNodeIteratorImpl::WillRemove(xmlNode* node)
{
    if (node == rootNode_) return;
    bool holdsReference = false;
    for (xmlNode* n = referenceNode_; n; n = ZELDOMTree::Parent(n))
        if (n == node) {
            holdsReference = true;
            break;
        }
    if (!holdsReference) return;
    xmlNode* moved = nullptr;
    // A pointer before its reference prefers to move forward. With root(a(b), c), standing before
    // c when c goes, nothing follows, so it ends up after b, the last node ahead of c.
    if (pointerBeforeReference_) {
        moved = ZELDOMTree::Following(node, rootNode_, true);
        if (!moved) pointerBeforeReference_ = false;
    }
    if (!moved) {
        moved = ZELDOMTree::PreviousSibling(node);
        if (moved) {
            while (xmlNode* last = ZELDOMTree::LastChild(moved)) moved = last;
        } else {
            moved = ZELDOMTree::Parent(node);
        }
    }
    referenceNode_ = moved;
    reference_ = ZELDOMWrap(moved);
}
