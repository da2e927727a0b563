// What every node object of the toolkit is besides its node interface: the libxml2
// structure it stands for, its document, and the 25 ZELIDOMNode operations, written
// once for all node types.
//
// Identity: a node object is registered in its structure (libxml2's _private slot, or
// the document's table for notations), so the same structure always yields the same
// object while that object lives; the slot is cleared when it dies. Nobody keeps node
// objects that no client holds.
//
// Ownership: a node object holds one reference on its document object, so the tree
// outlives every node a client holds. libxml2 frees what hangs from the document; a
// subtree that has left the document is freed by the toolkit as soon as no node
// object of it is alive (ZELDOMLifetime.h), never while one is.
//
// Backings: most nodes are libxml2 tree structures. A namespace declaration, which
// the DOM shows as an xmlns attribute, is an xmlNs with the element it belongs to; a
// notation is an xmlNotation of the document type, or a copy of one (ImportNode,
// CloneNode) that belongs to no document type and dies with its object.
//
// Every operation works out its results before it touches an out handle: a client
// may pass the very handle it calls through as the out (n->GetNextSibling(n)), which
// releases this object when it is assigned.
#pragma once

#include <libxml/tree.h>

#include <cstdint>

#include "ZELDOM.h"
#include "ZELXPath.h"

class ZELDOMDocumentImpl;
class ZELDOMDocumentState;

enum class ZELDOMBacking : uint8_t { Tree, Namespace, Notation };

class ZELDOMNodeCore {
public:
    ZELDOMBacking Backing() const { return backing_; }
    // The structure behind the node; null for another backing.
    xmlNode* Tree() const { return backing_ == ZELDOMBacking::Tree ? static_cast<xmlNode*>(item_) : nullptr; }
    xmlNs* Namespace() const { return backing_ == ZELDOMBacking::Namespace ? static_cast<xmlNs*>(item_) : nullptr; }
    xmlNotation* Notation() const
    {
        return backing_ == ZELDOMBacking::Notation ? static_cast<xmlNotation*>(item_) : nullptr;
    }
    // The element whose declaration a namespace-backed node is; null once removed.
    xmlNode* NamespaceOwner() const { return namespaceOwner_; }
    // The document object (the node itself for a document); null for a document type
    // that belongs to no document yet.
    ZELDOMDocumentImpl* Document() const { return document_; }
    ZELDOMDocumentState* State() const;
    xmlDoc* Doc() const;
    // The DOM node type code.
    int32_t NodeType() const;
    // The node's ZELIDOMNode face (the object itself).
    virtual ZELIDOMNode* Face() = 0;

    // Changes which structure a namespace-backed node stands for (a declaration that
    // was replaced or moved); the registration follows.
    void Rebind(xmlNs* ns, xmlNode* owner);
    // A document type made on its own joins the document made with it.
    void AdoptDocument(ZELDOMDocumentImpl* document);

    // The name and value as the DOM gives them.
    ZELUnicodeString NodeName() const;
    ZELUnicodeString NodeValue() const;
    bool IsReadOnly() const;
    bool IsLevel1() const;

    // The 25 node operations (ZELDOM.h), with the interface's signatures.
    HRESULT GetNodeName(ZELUnicodeString& name);
    HRESULT GetNodeValue(ZELUnicodeString& value);
    HRESULT SetNodeValue(const ZELUnicodeString& value);
    HRESULT GetNodeType(int32_t& type);
    HRESULT GetParentNode(ZELIDOMNode_var& parent);
    HRESULT GetChildNodes(ZELIDOMNodeList_var& children);
    HRESULT GetFirstChild(ZELIDOMNode_var& child);
    HRESULT GetLastChild(ZELIDOMNode_var& child);
    HRESULT GetPreviousSibling(ZELIDOMNode_var& sibling);
    HRESULT GetNextSibling(ZELIDOMNode_var& sibling);
    HRESULT GetAttributes(ZELIDOMNamedNodeMap_var& attributes);
    HRESULT GetOwnerDocument(ZELIDOMDocument_var& document);
    HRESULT GetNamespaceURI(ZELUnicodeString& namespaceURI);
    HRESULT GetPrefix(ZELUnicodeString& prefix);
    HRESULT SetPrefix(const ZELUnicodeString& prefix);
    HRESULT GetLocalName(ZELUnicodeString& localName);
    HRESULT InsertBefore(const ZELIDOMNode_var& newChild, const ZELIDOMNode_var& refChild);
    HRESULT ReplaceChild(const ZELIDOMNode_var& newChild, const ZELIDOMNode_var& oldChild);
    HRESULT RemoveChild(const ZELIDOMNode_var& oldChild);
    HRESULT AppendChild(const ZELIDOMNode_var& newChild);
    HRESULT HasChildNodes(ZELBoolean& hasChildren);
    HRESULT CloneNode(ZELBoolean deep, ZELIDOMNode_var& clone);
    HRESULT Normalize();
    HRESULT IsSupported(const ZELUnicodeString& feature, const ZELUnicodeString& version, ZELBoolean& supported);
    HRESULT HasAttributes(ZELBoolean& hasAttributes);

    // ZELIXMLXPathFactory, offered through a tie.
    HRESULT CreateExpression(const ZELUnicodeString& expression, ZELIXMLXPathExpression_var& compiled);

protected:
    ZELDOMNodeCore(xmlNode* node, ZELDOMDocumentImpl* document);
    ZELDOMNodeCore(xmlNs* ns, xmlNode* owner, ZELDOMDocumentImpl* document);
    // `owned`: a copy that belongs to no document type, freed with this object.
    ZELDOMNodeCore(xmlNotation* notation, ZELDOMDocumentImpl* document, bool owned);
    // The document's own core: it holds no reference on itself and leaves its
    // structure alone when it dies (the document frees it first).
    struct DocumentItself {};
    ZELDOMNodeCore(xmlDoc* doc, ZELDOMDocumentImpl* self, DocumentItself);
    virtual ~ZELDOMNodeCore();

    ZELDOMNodeCore(const ZELDOMNodeCore&) = delete;
    ZELDOMNodeCore& operator=(const ZELDOMNodeCore&) = delete;

private:
    void Register();

    void* item_;
    xmlNode* namespaceOwner_ = nullptr;
    ZELDOMDocumentImpl* document_;
    ZELDOMBacking backing_;
    bool holdsDocument_;
    bool ownsNotation_ = false;
};
