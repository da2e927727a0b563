// The document node, owner of libxml2's document and, through its state's registry, of
// every node object of it. Its count is the count of the whole document: a handle on
// the document or on any of its nodes is one reference on it, and the last one gone
// frees the node objects and the tree together, so no node outlives its tree.
// Offers ZELIDOMDocument (BOA) and ZELIDOMDocumentTraversal (tie).
#pragma once

#include "ZELClass.h"
#include "ZELDOMDocumentState.h"
#include "ZELDOMNodeBase.h"

class ZELDOMDocumentImpl : public ZELDOMNodeBase<ZELIDOMDocument> {
    ZEL_DECLARE_CLASS(ZELDOMDocumentImpl)

public:
    // Takes `doc` over; `namespaceAware` says how its parsed nodes are seen.
    ZELDOMDocumentImpl(xmlDoc* doc, bool namespaceAware);
    // An empty document (no element), namespace-aware.
    static ZELDOMDocumentImpl* CreateEmpty();

    xmlDoc* Doc() const { return doc_; }

    // The document's own count, which its nodes count on too.
    ULONG AddRef() final { return ZELBaseUnknown::AddRef(); }
    ULONG Release() final { return ZELBaseUnknown::Release(); }
    ULONG AddRefDocument() { return ZELBaseUnknown::AddRef(); }
    ULONG ReleaseDocument() { return ZELBaseUnknown::Release(); }

    ZELDOMDocumentState& State() { return state_; }
    const ZELDOMDocumentState& State() const { return state_; }

    HRESULT GetDocType(ZELIDOMDocumentType_var& documentType) override;
    HRESULT GetImplementation(ZELIDOMImplementation_var& implementation) override;
    HRESULT GetDocumentElement(ZELIDOMElement_var& element) override;
    HRESULT CreateElement(const ZELUnicodeString& tagName, ZELIDOMElement_var& element) override;
    HRESULT CreateDocumentFragment(ZELIDOMDocumentFragment_var& fragment) override;
    HRESULT CreateTextNode(const ZELUnicodeString& data, ZELIDOMText_var& text) override;
    HRESULT CreateComment(const ZELUnicodeString& data, ZELIDOMComment_var& comment) override;
    HRESULT CreateCDATASection(const ZELUnicodeString& data, ZELIDOMCDATASection_var& section) override;
    HRESULT CreateProcessingInstruction(const ZELUnicodeString& target, const ZELUnicodeString& data,
                                        ZELIDOMProcessingInstruction_var& instruction) override;
    HRESULT CreateAttribute(const ZELUnicodeString& name, ZELIDOMAttr_var& attribute) override;
    HRESULT CreateEntityReference(const ZELUnicodeString& name, ZELIDOMEntityReference_var& reference) override;
    HRESULT GetElementsByTagName(const ZELUnicodeString& tagName, ZELIDOMNodeList_var& elements) override;
    HRESULT ImportNode(const ZELIDOMNode_var& node, const ZELBoolean& deep, ZELIDOMNode_var& imported) override;
    HRESULT CreateElementNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& qualifiedName,
                            ZELIDOMElement_var& element) override;
    HRESULT CreateAttributeNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& qualifiedName,
                              ZELIDOMAttr_var& attribute) override;
    HRESULT GetElementsByTagNameNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,
                                   ZELIDOMNodeList_var& elements) override;
    HRESULT GetElementById(const ZELUnicodeString& elementId, ZELIDOMElement_var& element) override;

    // ZELIDOMDocumentTraversal.
    HRESULT CreateNodeIterator(const ZELIDOMNode_var& root, uint32_t whatToShow, const ZELIDOMNodeFilter_var& filter,
                               ZELBoolean expandEntityReferences, ZELIDOMNodeIterator_var& iterator);
    HRESULT CreateTreeWalker(const ZELIDOMNode_var& root, uint32_t whatToShow, const ZELIDOMNodeFilter_var& filter,
                             ZELBoolean expandEntityReferences, ZELIDOMTreeWalker_var& walker);

protected:
    ~ZELDOMDocumentImpl() override;

private:
    // A new node of this document handed out as `Itf`, or E_OUTOFMEMORY.
    template <class Itf>
    HRESULT HandOut(xmlNode* node, ZELVar<Itf>& out);

    xmlDoc* doc_;
    ZELDOMDocumentState state_;
};
