// What every node object of the toolkit is besides its node interface: the libxml2
// structure it stands for, its document, and the 25 ZELIDOMNode operations, written
// once for all node types.
//
// Identity: a structure has one node object for the whole life of its document. The
// document's registry (ZELDOMNodeRegistry.h) makes it on first use, publishes it in the
// structure (libxml2's _private slot, or the registry's table for notations) and keeps
// it until the document dies, so the same node always answers with the same object at
// the same address, whichever way it is reached and whoever holds it.
//
// Ownership: the registry owns the node objects; a handle on one counts on its
// document object (ZELDOMNodeBase), so the tree outlives every node a client holds and
// dies with the last handle on the document or any of its nodes. A node object holds
// no reference of its own. libxml2 frees what hangs from the document; a subtree that
// has left the document is freed at once when no node object stands for any of it,
// else with the document (ZELDOMLifetime.h). A document type made on its own
// (ZELIDOMImplementation::CreateDocumentType) belongs to no document: it counts its own
// handles and frees its structure with the last, until a document takes it over.
//
// Backings: most nodes are libxml2 tree structures. A namespace declaration, which
// the DOM shows as an xmlns attribute, is an xmlNs with the element it belongs to; a
// notation is an xmlNotation of the document type, or a copy of one (ImportNode,
// CloneNode) that belongs to no document type and is freed with its object.
//
// Every operation works out its results before it touches an out handle: a client
// may pass the very handle it calls through as the out (n->GetNextSibling(n)).
#pragma once

#include <libxml/tree.h>

#include <atomic>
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
    // A document type made on its own joins the document made with it: the handles on
    // it count on the document from now on, and the document owns it.
    void AdoptDocument(ZELDOMDocumentImpl* document);

    // The counting of every node class's AddRef and Release: on the document, or on
    // the node itself for a node of no document.
    ULONG AddRefNode();
    ULONG ReleaseNode();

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
    // The same 25 behind a barrier (ZELExceptionBarrier.h), BarredGetNodeName and so on:
    // what every node class's ZELIDOMNode face calls. The barriers are in the bodies' own
    // unit, so the small bodies are inlined into them and a call costs what it did.
#define ZEL_DOM_BARRED_MEMBER(Name, Params, Args) HRESULT Barred##Name Params;
    ZELIDOMNode_OPS(ZEL_DOM_BARRED_MEMBER)
#undef ZEL_DOM_BARRED_MEMBER

    // ZELIXMLXPathFactory, offered through a tie.
    HRESULT CreateExpression(const ZELUnicodeString& expression, ZELIXMLXPathExpression_var& compiled);

protected:
    ZELDOMNodeCore(xmlNode* node, ZELDOMDocumentImpl* document);
    ZELDOMNodeCore(xmlNs* ns, xmlNode* owner, ZELDOMDocumentImpl* document);
    // `owned`: a copy that belongs to no document type, freed with this object.
    ZELDOMNodeCore(xmlNotation* notation, ZELDOMDocumentImpl* document, bool owned);
    // The document's own core: the document counts its handles itself and frees its
    // structure when it dies.
    struct DocumentItself {};
    ZELDOMNodeCore(xmlDoc* doc, ZELDOMDocumentImpl* self, DocumentItself);
    virtual ~ZELDOMNodeCore();

    ZELDOMNodeCore(const ZELDOMNodeCore&) = delete;
    ZELDOMNodeCore& operator=(const ZELDOMNodeCore&) = delete;

private:
    friend class ZELDOMNodeRegistry;
    // For the registry: ends an object it built in its storage; deletes one it adopted.
    static void DestroyInPlace(void* storage);
    static void Delete(ZELDOMNodeCore* object);

    void* item_;
    xmlNode* namespaceOwner_ = nullptr;
    ZELDOMDocumentImpl* document_;
    std::atomic<uint32_t> ownCount_{1};  // the handles on a node of no document
    ZELDOMBacking backing_;
    bool ownsNotation_ = false;
};
