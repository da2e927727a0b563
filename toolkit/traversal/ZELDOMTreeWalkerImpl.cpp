// The tree walker: a cursor moving over the filtered view of the tree below its root.
#include "ZELDOMTreeWalkerImpl.h"

#include "ZELError.h"
#include "dom/ZELDOMException.h"
#include "dom/ZELDOMNodeFactory.h"
#include "dom/ZELDOMTree.h"

// Moves a current node around the tree as the filter shows it. Each public move passes a step
// function to Move, which bars the filter from calling back, runs the step and stores the node it
// found. The steps start from currentNode_ and only report a result, so a failure or a fruitless
// search leaves the walker in place. No removal listener is registered: when the tree changes, the
// walker stays on its node, held by current_.
ZEL_DEFINE_CLASS(ZELDOMTreeWalkerImpl, ZELIDOMTreeWalker::MetaObject(), "ZELnull")

namespace Tree = ZELDOMTree;

HRESULT ZELDOMTreeWalkerImpl::Create(const ZELIDOMNode_var& root, uint32_t whatToShow,
                                     const ZELIDOMNodeFilter_var& filter, bool expandEntityReferences,
                                     ZELIDOMTreeWalker_var& walker)
{
    walker = nullptr;
    // The check comes first because the constructor uses the root's core without testing it.
    if (const HRESULT hr = ZELDOMCheckCursorRoot(root, "tree walker"); FAILED(hr)) return hr;
    walker = ZELIDOMTreeWalker_var::Adopt(new ZELBarred<ZELDOMTreeWalkerImpl, ZELIDOMTreeWalker>(root, whatToShow, filter, expandEntityReferences));
    return S_OK;
}

// The walker starts on the root without asking the filter about it.
ZELDOMTreeWalkerImpl::ZELDOMTreeWalkerImpl(const ZELIDOMNode_var& root, uint32_t whatToShow,
                                           const ZELIDOMNodeFilter_var& filter, bool expandEntityReferences)
    : root_(root), rootNode_(ZELDOMCoreOf(root)->Tree()), filter_(whatToShow, filter, expandEntityReferences),
      current_(root), currentNode_(rootNode_)
{
}

ZELDOMTreeWalkerImpl::~ZELDOMTreeWalkerImpl() = default;

HRESULT ZELDOMTreeWalkerImpl::GetRoot(ZELIDOMNode_var& root)
{
    root = root_;
    return S_OK;
}

HRESULT ZELDOMTreeWalkerImpl::GetWhatToShow(uint32_t& whatToShow)
{
    whatToShow = filter_.WhatToShow();
    return S_OK;
}

HRESULT ZELDOMTreeWalkerImpl::GetFilter(ZELIDOMNodeFilter_var& filter)
{
    filter = filter_.Filter();
    return S_OK;
}

HRESULT ZELDOMTreeWalkerImpl::GetExpandEntityReferences(ZELBoolean& expand)
{
    expand = filter_.ExpandEntityReferences();
    return S_OK;
}

HRESULT ZELDOMTreeWalkerImpl::GetCurrentNode(ZELIDOMNode_var& current)
{
    current = current_;
    return S_OK;
}

// Neither the root nor the filter is consulted, so the current node may lie outside the root's
// subtree. The steps therefore also end on a null parent, not just on the root.
HRESULT ZELDOMTreeWalkerImpl::SetCurrentNode(const ZELIDOMNode_var& current)
{
    if (!current) return ZELDOMFail(ZELDOM_NOT_SUPPORTED_ERR, "the current node cannot be null");
    ZELDOMNodeCore* core = ZELDOMCoreOf(current);
    if (!core || !core->Tree()) return ZELFail(E_INVALIDARG, "the node is not a tree node of this toolkit");
    current_ = current;
    currentNode_ = core->Tree();
    return S_OK;
}

// holder_ keeps the node just asked about until the next one is asked or Move lets go, as the
// steps navigate on from it.
HRESULT ZELDOMTreeWalkerImpl::Accept(xmlNode* node, uint32_t& result)
{
    return filter_.Accept(node, holder_, result);
}

template <class Step>
HRESULT ZELDOMTreeWalkerImpl::Move(ZELIDOMNode_var& node, Step&& step)
{
    ZELIDOMNode_var result;
    HRESULT hr;
    {
        ZELDOMTraversalActivity activity(filter_);
        hr = activity.Result();
        xmlNode* found = nullptr;
        if (SUCCEEDED(hr)) hr = step(found);
        if (SUCCEEDED(hr) && found) {
            currentNode_ = found;
            current_ = ZELDOMWrap(found);
            result = current_;
        }
        // Released on failure as well, so no node is held on behalf of a finished step.
        holder_ = nullptr;
    }
    node = std::move(result);
    return hr;
}

// The root is tested before climbing, not after, so the root itself can be the answer. A rejected
// ancestor is passed over just like a skipped one.
HRESULT ZELDOMTreeWalkerImpl::StepParent(xmlNode*& found)
{
    for (xmlNode* n = currentNode_; n && n != rootNode_;) {
        n = Tree::Parent(n);
        if (!n) break;
        uint32_t answer;
        HRESULT hr = Accept(n, answer);
        if (FAILED(hr)) return hr;
        if (answer == ZELDOM_FILTER_ACCEPT) {
            found = n;
            break;
        }
    }
    return S_OK;
}

// Finds the first or last child in the filtered view, where a skipped node is replaced by its
// children. If the current node has the children s(x, y) and z, and s is skipped, the first child
// is x and the last is z.
HRESULT ZELDOMTreeWalkerImpl::StepChild(bool first, xmlNode*& found)
{
    xmlNode* n = first ? filter_.FirstChild(currentNode_) : filter_.LastChild(currentNode_);
    while (n) {
        uint32_t answer;
        HRESULT hr = Accept(n, answer);
        if (FAILED(hr)) return hr;
        if (answer == ZELDOM_FILTER_ACCEPT) {
            found = n;
            return S_OK;
        }
        if (answer == ZELDOM_FILTER_SKIP) {
            if (xmlNode* child = first ? filter_.FirstChild(n) : filter_.LastChild(n)) {
                n = child;
                continue;
            }
        }
        // Out of siblings inside a skipped node, the search goes on beside that node: with s(x)
        // and z, s skipped and x rejected, it climbs from x to s and offers z. Reaching the
        // current node again means there is no child.
        while (n) {
            if (xmlNode* sibling = first ? Tree::NextSibling(n) : Tree::PreviousSibling(n)) {
                n = sibling;
                break;
            }
            xmlNode* parent = Tree::Parent(n);
            if (!parent || parent == rootNode_ || parent == currentNode_) return S_OK;
            n = parent;
        }
    }
    return S_OK;
}

// Siblings are those of the filtered view, so the search looks into skipped siblings and out
// through parents that are not accepted.
HRESULT ZELDOMTreeWalkerImpl::StepSibling(bool next, xmlNode*& found)
{
    xmlNode* n = currentNode_;
    if (n == rootNode_) return S_OK;
    for (;;) {
        xmlNode* sibling = next ? Tree::NextSibling(n) : Tree::PreviousSibling(n);
        while (sibling) {
            n = sibling;
            uint32_t answer;
            HRESULT hr = Accept(n, answer);
            if (FAILED(hr)) return hr;
            if (answer == ZELDOM_FILTER_ACCEPT) {
                found = n;
                return S_OK;
            }
            // The variable now holds a child, so a skipped node's children are tried before its
            // siblings; a rejected or childless node gives way to the next sibling.
            sibling = next ? filter_.FirstChild(n) : filter_.LastChild(n);
            if (answer == ZELDOM_FILTER_REJECT || !sibling) sibling = next ? Tree::NextSibling(n) : Tree::PreviousSibling(n);
        }
        n = Tree::Parent(n);
        if (!n || n == rootNode_) return S_OK;
        uint32_t answer;
        HRESULT hr = Accept(n, answer);
        if (FAILED(hr)) return hr;
        // An accepted parent bounds the sibling list. Otherwise the parent's siblings count too:
        // in p(s(x), z) with s skipped, the next sibling of x is z.
        if (answer == ZELDOM_FILTER_ACCEPT) return S_OK;
    }
}

// Goes backwards in document order: the last visible descendant of a previous sibling comes before
// that sibling, and the parent comes when no sibling is left.
HRESULT ZELDOMTreeWalkerImpl::StepPrevious(xmlNode*& found)
{
    xmlNode* n = currentNode_;
    while (n && n != rootNode_) {
        xmlNode* sibling = Tree::PreviousSibling(n);
        while (sibling) {
            n = sibling;
            uint32_t answer;
            HRESULT hr = Accept(n, answer);
            if (FAILED(hr)) return hr;
            // From d in root(a(b, c), d) this goes through a down to c. If c is rejected, b is
            // tried next; if b is rejected too, the climb below asks about a a second time and may
            // return it.
            while (answer != ZELDOM_FILTER_REJECT) {
                xmlNode* last = filter_.LastChild(n);
                if (!last) break;
                n = last;
                hr = Accept(n, answer);
                if (FAILED(hr)) return hr;
            }
            if (answer == ZELDOM_FILTER_ACCEPT) {
                found = n;
                return S_OK;
            }
            sibling = Tree::PreviousSibling(n);
        }
        if (n == rootNode_) return S_OK;
        xmlNode* parent = Tree::Parent(n);
        if (!parent) return S_OK;
        n = parent;
        uint32_t answer;
        HRESULT hr = Accept(n, answer);
        if (FAILED(hr)) return hr;
        if (answer == ZELDOM_FILTER_ACCEPT) {
            found = n;
            return S_OK;
        }
    }
    return S_OK;
}

HRESULT ZELDOMTreeWalkerImpl::StepNext(xmlNode*& found)
{
    xmlNode* n = currentNode_;
    // Starting as accepted lets the search enter the current node's children without asking the
    // filter about that node again.
    uint32_t answer = ZELDOM_FILTER_ACCEPT;
    for (;;) {
        while (answer != ZELDOM_FILTER_REJECT) {
            xmlNode* child = filter_.FirstChild(n);
            if (!child) break;
            n = child;
            HRESULT hr = Accept(n, answer);
            if (FAILED(hr)) return hr;
            if (answer == ZELDOM_FILTER_ACCEPT) {
                found = n;
                return S_OK;
            }
        }
        xmlNode* sibling = nullptr;
        // Looks for the nearest following sibling of the node or its ancestors. The root is tested
        // before its sibling is read, which keeps the walk inside the root.
        for (xmlNode* t = n; t; t = Tree::Parent(t)) {
            if (t == rootNode_) return S_OK;
            sibling = Tree::NextSibling(t);
            if (sibling) break;
        }
        if (!sibling) return S_OK;
        n = sibling;
        // The answer carries into the next round: a skipped sibling has its children searched, a
        // rejected one is left with its whole subtree.
        HRESULT hr = Accept(n, answer);
        if (FAILED(hr)) return hr;
        if (answer == ZELDOM_FILTER_ACCEPT) {
            found = n;
            return S_OK;
        }
    }
}

HRESULT ZELDOMTreeWalkerImpl::ParentNode(ZELIDOMNode_var& node)
{
    return Move(node, [this](xmlNode*& found) { return StepParent(found); });
}

HRESULT ZELDOMTreeWalkerImpl::FirstChild(ZELIDOMNode_var& node)
{
    return Move(node, [this](xmlNode*& found) { return StepChild(true, found); });
}

HRESULT ZELDOMTreeWalkerImpl::LastChild(ZELIDOMNode_var& node)
{
    return Move(node, [this](xmlNode*& found) { return StepChild(false, found); });
}

HRESULT ZELDOMTreeWalkerImpl::PreviousSibling(ZELIDOMNode_var& node)
{
    return Move(node, [this](xmlNode*& found) { return StepSibling(false, found); });
}

HRESULT ZELDOMTreeWalkerImpl::NextSibling(ZELIDOMNode_var& node)
{
    return Move(node, [this](xmlNode*& found) { return StepSibling(true, found); });
}

HRESULT ZELDOMTreeWalkerImpl::PreviousNode(ZELIDOMNode_var& node)
{
    return Move(node, [this](xmlNode*& found) { return StepPrevious(found); });
}

// At the end the answer is null and the current node stays the last one found, so PreviousNode can
// carry on from there.
HRESULT ZELDOMTreeWalkerImpl::NextNode(ZELIDOMNode_var& node)
{
    return Move(node, [this](xmlNode*& found) { return StepNext(found); });
}
