// A node iterator (BOA ZELIDOMNodeIterator): a flat walk in document order over the
// nodes below its root that the mask and filter accept (rejected and skipped nodes
// are passed over alike, their descendants still visited). It keeps a reference node
// and whether it stands before or after it; when the reference node is removed from
// the tree the iterator moves as the DOM says, having been told by the document.
// After Detach every operation fails with INVALID_STATE_ERR.
#pragma once

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMTraversalFilter.h"
#include "dom/ZELDOMDocumentState.h"

class ZELDOMNodeIteratorImpl : public ZELIDOMNodeIterator, private ZELDOMRemovalListener {
    ZEL_DECLARE_CLASS(ZELDOMNodeIteratorImpl)

public:
    // NOT_SUPPORTED_ERR for a null root, E_INVALIDARG for another implementation's node.
    static HRESULT Create(const ZELIDOMNode_var& root, uint32_t whatToShow, const ZELIDOMNodeFilter_var& filter,
                          bool expandEntityReferences, ZELIDOMNodeIterator_var& iterator);

    HRESULT GetRoot(ZELIDOMNode_var& root) override;
    HRESULT GetWhatToShow(uint32_t& whatToShow) override;
    HRESULT GetFilter(ZELIDOMNodeFilter_var& filter) override;
    HRESULT GetExpandEntityReferences(ZELBoolean& expand) override;
    HRESULT NextNode(ZELIDOMNode_var& node) override;
    HRESULT PreviousNode(ZELIDOMNode_var& node) override;
    HRESULT Detach() override;

protected:
    ~ZELDOMNodeIteratorImpl() override;

private:
    ZELDOMNodeIteratorImpl(const ZELIDOMNode_var& root, uint32_t whatToShow, const ZELIDOMNodeFilter_var& filter,
                           bool expandEntityReferences);
    HRESULT Traverse(bool forward, ZELIDOMNode_var& node);
    xmlNode* Following(xmlNode* node) const;
    xmlNode* Preceding(xmlNode* node) const;
    void WillRemove(xmlNode* node) override;
    void StopListening();

    ZELIDOMNode_var root_;
    xmlNode* rootNode_;
    ZELDOMDocumentState* state_;
    ZELDOMTraversalFilter filter_;
    ZELIDOMNode_var reference_;
    xmlNode* referenceNode_;
    bool pointerBeforeReference_ = true;
    bool detached_ = false;
};
