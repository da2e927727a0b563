// A tree walker (BOA ZELIDOMTreeWalker): a cursor over the logical tree the mask and
// filter leave (a rejected node hides its subtree, a skipped one only itself). Every
// move answers the node moved to, or null and stays put.
#pragma once

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMTraversalFilter.h"

class ZELDOMTreeWalkerImpl : public ZELIDOMTreeWalker {
    ZEL_DECLARE_CLASS(ZELDOMTreeWalkerImpl)

public:
    // NOT_SUPPORTED_ERR for a null root, E_INVALIDARG for another implementation's node.
    static HRESULT Create(const ZELIDOMNode_var& root, uint32_t whatToShow, const ZELIDOMNodeFilter_var& filter,
                          bool expandEntityReferences, ZELIDOMTreeWalker_var& walker);

    HRESULT GetRoot(ZELIDOMNode_var& root) override;
    HRESULT GetWhatToShow(uint32_t& whatToShow) override;
    HRESULT GetFilter(ZELIDOMNodeFilter_var& filter) override;
    HRESULT GetExpandEntityReferences(ZELBoolean& expand) override;
    HRESULT GetCurrentNode(ZELIDOMNode_var& current) override;
    // NOT_SUPPORTED_ERR for null, E_INVALIDARG for another implementation's node.
    HRESULT SetCurrentNode(const ZELIDOMNode_var& current) override;
    HRESULT ParentNode(ZELIDOMNode_var& node) override;
    HRESULT FirstChild(ZELIDOMNode_var& node) override;
    HRESULT LastChild(ZELIDOMNode_var& node) override;
    HRESULT PreviousSibling(ZELIDOMNode_var& node) override;
    HRESULT NextSibling(ZELIDOMNode_var& node) override;
    HRESULT PreviousNode(ZELIDOMNode_var& node) override;
    HRESULT NextNode(ZELIDOMNode_var& node) override;

protected:
    ~ZELDOMTreeWalkerImpl() override;

private:
    ZELDOMTreeWalkerImpl(const ZELIDOMNode_var& root, uint32_t whatToShow, const ZELIDOMNodeFilter_var& filter,
                         bool expandEntityReferences);

    // One move: `step` finds the node (null: none) or fails; on success with a node
    // it becomes the current node.
    template <class Step>
    HRESULT Move(ZELIDOMNode_var& node, Step&& step);

    HRESULT Accept(xmlNode* node, uint32_t& result);
    HRESULT StepParent(xmlNode*& found);
    HRESULT StepChild(bool first, xmlNode*& found);
    HRESULT StepSibling(bool next, xmlNode*& found);
    HRESULT StepPrevious(xmlNode*& found);
    HRESULT StepNext(xmlNode*& found);

    ZELIDOMNode_var root_;
    xmlNode* rootNode_;
    ZELDOMTraversalFilter filter_;
    ZELIDOMNode_var current_;
    xmlNode* currentNode_;
    // Holds the node last offered to the filter while a step still walks from it.
    ZELIDOMNode_var holder_;
};
