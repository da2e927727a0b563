// The node core: counted with its document, its name and value, and the 25 node operations of every node type.
#include "ZELDOMNodeCore.h"

#include <libxml/xmlmemory.h>

#include <new>

#include "ZELDOMAttributeMapImpl.h"
#include "ZELDOMAttributes.h"
#include "ZELDOMChildNodeListImpl.h"
#include "ZELDOMCopy.h"
#include "ZELDOMDocumentImpl.h"
#include "ZELDOMException.h"
#include "ZELDOMImplementationImpl.h"
#include "ZELDOMLifetime.h"
#include "ZELDOMMutation.h"
#include "ZELDOMNamespaces.h"
#include "ZELDOMNodeFactory.h"
#include "ZELDOMNodeRegistry.h"
#include "ZELDOMTree.h"

using namespace ZELDOMTree;

// Presents one libxml2 item as a DOM node, whether a tree node, a namespace declaration shown as
// an attribute, or a notation. backing_ says which type item_ points at, so methods branch on it
// before they read the item. Handles count on the document when there is one and on ownCount_
// until AdoptDocument moves them over. Reads go straight to the libxml2 structures, while
// structural changes go to ZELDOMMutation and attribute values to ZELDOMAttributes. Calls through
// a node interface enter by the Barred methods generated at the end.
ZELDOMNodeCore::ZELDOMNodeCore(xmlNode* node, ZELDOMDocumentImpl* document)
    : item_(node), document_(document), backing_(ZELDOMBacking::Tree)
{
}

ZELDOMNodeCore::ZELDOMNodeCore(xmlNs* ns, xmlNode* owner, ZELDOMDocumentImpl* document)
    : item_(ns), namespaceOwner_(owner), document_(document), backing_(ZELDOMBacking::Namespace)
{
}

ZELDOMNodeCore::ZELDOMNodeCore(xmlNotation* notation, ZELDOMDocumentImpl* document, bool owned)
    : item_(notation), document_(document), backing_(ZELDOMBacking::Notation), ownsNotation_(owned)
{
}

ZELDOMNodeCore::ZELDOMNodeCore(xmlDoc* doc, ZELDOMDocumentImpl* self, DocumentItself)
    : item_(doc), document_(self), backing_(ZELDOMBacking::Tree)
{
    // Stores this object in the document's _private slot, the link from a libxml2 structure back
    // to its node object.
    ZELDOMNodeRegistry::Publish(doc->_private, this);
}

ZELDOMNodeCore::~ZELDOMNodeCore()
{
    // Only a notation this object owns is freed here, strings first and then the structure that
    // points at them.
    if (ownsNotation_) {
        xmlNotation* notation = Notation();
        xmlFree(const_cast<xmlChar*>(notation->name));
        xmlFree(const_cast<xmlChar*>(notation->PublicID));
        xmlFree(const_cast<xmlChar*>(notation->SystemID));
        xmlFree(notation);
    }
    // A node of no document takes its tree with it. A document's nodes leave theirs to
    // the document, which frees the tree when it dies.
    if (!document_ && backing_ == ZELDOMBacking::Tree) {
        // The back link is cleared first: ZELDOMCollect keeps a tree that a node object still
        // stands for, and this one would count as such.
        Tree()->_private = nullptr;
        ZELDOMCollect(Tree(), nullptr);
    }
}

// Runs the destructor but leaves the memory alone, for objects built inside storage that someone
// else owns. The node part must sit at the very start of that storage.
void ZELDOMNodeCore::DestroyInPlace(void* storage) { std::launder(static_cast<ZELDOMNodeCore*>(storage))->~ZELDOMNodeCore(); }

// Frees the memory as well, so the object must have come from new.
void ZELDOMNodeCore::Delete(ZELDOMNodeCore* object) { delete object; }

ULONG ZELDOMNodeCore::AddRefNode()
{
    // A handle on any node keeps the whole document alive, and with it the tree that item_ points
    // into.
    if (document_) return document_->AddRefDocument();
    return ++ownCount_;
}

ULONG ZELDOMNodeCore::ReleaseNode()
{
    if (document_) return document_->ReleaseDocument();
    // The count is kept in a local because the object may be gone by the time it is returned.
    const ULONG left = --ownCount_;
    if (left == 0) {
        ownCount_.store(1u << 30);  // as the base object does: no second deletion from the destructor
        delete this;
    }
    return left;
}

ZELDOMDocumentState* ZELDOMNodeCore::State() const { return document_ ? &document_->State() : nullptr; }

xmlDoc* ZELDOMNodeCore::Doc() const { return document_ ? document_->Doc() : nullptr; }

// Moves a declaration's node object to another namespace structure, owner or both, so handles
// already given out keep working. Other backings are left as they are.
void ZELDOMNodeCore::Rebind(xmlNs* ns, xmlNode* owner)
{
    if (backing_ != ZELDOMBacking::Namespace) return;
    if (ns != item_) {
        // The old structure must stop naming this object before the new one starts to, or two
        // structures would lead to the same node.
        static_cast<xmlNs*>(item_)->_private = nullptr;
        item_ = ns;
        ZELDOMNodeRegistry::Publish(ns->_private, this);
    }
    namespaceOwner_ = owner;
}

// Works once: a null document, or a node that already has one, changes nothing.
void ZELDOMNodeCore::AdoptDocument(ZELDOMDocumentImpl* document)
{
    if (document_ || !document) return;
    document_ = document;
    document->State().Nodes().Adopt(this);
    // Each outstanding handle becomes a document reference, because its later Release will go to
    // the document. With three handles, ownCount_ drops to 0 and the document gains three
    // references.
    for (uint32_t handles = ownCount_.exchange(0); handles > 0; --handles) document->AddRefDocument();
}

int32_t ZELDOMNodeCore::NodeType() const
{
    switch (backing_) {
    case ZELDOMBacking::Tree: return DOMType(Tree());
    case ZELDOMBacking::Namespace: return ZELDOM_ATTRIBUTE_NODE;
    case ZELDOMBacking::Notation: return ZELDOM_NOTATION_NODE;
    }
    return 0;
}

ZELUnicodeString ZELDOMNodeCore::NodeName() const
{
    switch (backing_) {
    case ZELDOMBacking::Namespace: {
        const xmlNs* ns = Namespace();
        // A default declaration has no prefix and is named "xmlns"; one for prefix p is named
        // "xmlns:p".
        if (!ns->prefix) return "xmlns";
        std::string name = "xmlns:";
        name += Chars(ns->prefix);
        return ZELUnicodeString(name);
    }
    case ZELDOMBacking::Notation: return Text(Notation()->name);
    case ZELDOMBacking::Tree: break;
    }
    const xmlNode* node = Tree();
    switch (DOMType(node)) {
    case ZELDOM_ELEMENT_NODE:
    case ZELDOM_ATTRIBUTE_NODE: return ZELUnicodeString(QualifiedName(node));
    case ZELDOM_TEXT_NODE: return "#text";
    case ZELDOM_CDATA_SECTION_NODE: return "#cdata-section";
    case ZELDOM_COMMENT_NODE: return "#comment";
    case ZELDOM_DOCUMENT_NODE: return "#document";
    case ZELDOM_DOCUMENT_FRAGMENT_NODE: return "#document-fragment";
    // The remaining types, such as processing instructions and document types, carry their DOM
    // name in the name field.
    default: return Text(node->name);
    }
}

ZELUnicodeString ZELDOMNodeCore::NodeValue() const
{
    switch (backing_) {
    case ZELDOMBacking::Namespace: return Text(Namespace()->href);
    case ZELDOMBacking::Notation: return ZELUnicodeString();
    case ZELDOMBacking::Tree: break;
    }
    xmlNode* node = Tree();
    switch (DOMType(node)) {
    // An attribute has no content field in libxml2; its value is held in child nodes, so it has to
    // be worked out.
    case ZELDOM_ATTRIBUTE_NODE: return ZELDOMAttributes::Value(AsAttr(node));
    case ZELDOM_TEXT_NODE:
    case ZELDOM_CDATA_SECTION_NODE:
    case ZELDOM_COMMENT_NODE:
    case ZELDOM_PROCESSING_INSTRUCTION_NODE: return Text(node->content);
    default: return ZELUnicodeString();
    }
}

bool ZELDOMNodeCore::IsReadOnly() const
{
    switch (backing_) {
    case ZELDOMBacking::Tree: return ZELDOMTree::IsReadOnly(Tree());
    // A declaration is as read-only as the element that holds it; without an owner it can be
    // changed.
    case ZELDOMBacking::Namespace: return namespaceOwner_ && ZELDOMTree::IsReadOnly(namespaceOwner_);
    case ZELDOMBacking::Notation: return true;
    }
    return true;
}

bool ZELDOMNodeCore::IsLevel1() const
{
    // Looked up by the libxml2 item in the document's state, so a node of no document is never
    // Level 1.
    const ZELDOMDocumentState* state = State();
    return state && state->IsLevel1(item_);
}

HRESULT ZELDOMNodeCore::GetNodeName(ZELUnicodeString& name)
{
    name = NodeName();
    return S_OK;
}

HRESULT ZELDOMNodeCore::GetNodeValue(ZELUnicodeString& value)
{
    value = NodeValue();
    return S_OK;
}

HRESULT ZELDOMNodeCore::SetNodeValue(const ZELUnicodeString& value)
{
    // Declarations leave here because the code below handles tree nodes only.
    if (backing_ == ZELDOMBacking::Namespace) return ZELDOMAttributes::SetDeclarationValue(*this, value);
    xmlNode* node = Tree();
    // The type is tested before the read-only check, so setting the value of a read-only element
    // or a notation succeeds without effect and raises no error.
    switch (NodeType()) {
    case ZELDOM_ATTRIBUTE_NODE:
    case ZELDOM_TEXT_NODE:
    case ZELDOM_CDATA_SECTION_NODE:
    case ZELDOM_COMMENT_NODE:
    case ZELDOM_PROCESSING_INSTRUCTION_NODE: break;
    default: return S_OK;  // a node without a value: setting it has no effect
    }
    if (IsReadOnly()) return ZELDOMFail(ZELDOM_NO_MODIFICATION_ALLOWED_ERR, "the node is read-only");
    if (node->type == XML_ATTRIBUTE_NODE) return ZELDOMAttributes::SetValue(State(), AsAttr(node), value);
    // The length is in bytes, as libxml2 expects for UTF-8, not in characters.
    xmlNodeSetContentLen(node, XChars(value), static_cast<int>(value.GetLengthInByte()));
    State()->Touch();
    return S_OK;
}

HRESULT ZELDOMNodeCore::GetNodeType(int32_t& type)
{
    type = NodeType();
    return S_OK;
}

HRESULT ZELDOMNodeCore::GetParentNode(ZELIDOMNode_var& parent)
{
    parent = ZELDOMWrap(Parent(Tree()));
    return S_OK;
}

HRESULT ZELDOMNodeCore::GetChildNodes(ZELIDOMNodeList_var& children)
{
    // Makes a new list on every call. The list holds a handle on this node, which in turn keeps
    // the document alive.
    ZELIDOMNodeList_var result = ZELIDOMNodeList_var::Adopt(new ZELBarred<ZELDOMChildNodeListImpl, ZELIDOMNodeList>(ZELIDOMNode_var(Face())));
    children = std::move(result);
    return S_OK;
}

HRESULT ZELDOMNodeCore::GetFirstChild(ZELIDOMNode_var& child)
{
    child = ZELDOMWrap(FirstChild(Tree()));
    return S_OK;
}

HRESULT ZELDOMNodeCore::GetLastChild(ZELIDOMNode_var& child)
{
    child = ZELDOMWrap(LastChild(Tree()));
    return S_OK;
}

HRESULT ZELDOMNodeCore::GetPreviousSibling(ZELIDOMNode_var& sibling)
{
    sibling = ZELDOMWrap(PreviousSibling(Tree()));
    return S_OK;
}

HRESULT ZELDOMNodeCore::GetNextSibling(ZELIDOMNode_var& sibling)
{
    sibling = ZELDOMWrap(NextSibling(Tree()));
    return S_OK;
}

HRESULT ZELDOMNodeCore::GetAttributes(ZELIDOMNamedNodeMap_var& attributes)
{
    ZELIDOMNamedNodeMap_var result;
    // Only elements have a map; for other types the caller's variable is set to null.
    if (NodeType() == ZELDOM_ELEMENT_NODE)
        result = ZELIDOMNamedNodeMap_var::Adopt(new ZELBarred<ZELDOMAttributeMapImpl, ZELIDOMNamedNodeMap>(ZELIDOMNode_var(Face())));
    attributes = std::move(result);
    return S_OK;
}

HRESULT ZELDOMNodeCore::GetOwnerDocument(ZELIDOMDocument_var& document)
{
    ZELIDOMDocument_var result;
    // A document has no owner document, and neither does a document type that has not been adopted
    // yet; both give null.
    if (NodeType() != ZELDOM_DOCUMENT_NODE && document_) result = ZELIDOMDocument_var(document_);
    document = std::move(result);
    return S_OK;
}

namespace {

// The namespace facts of an element, attribute or declaration; all empty for other
// nodes and for nodes made by Level 1 methods.
struct NamespaceParts {
    ZELUnicodeString uri, prefix, local;
};

// Shared by the three namespace getters and SetPrefix, so they agree on what a node's parts are.
NamespaceParts PartsOf(const ZELDOMNodeCore& core)
{
    NamespaceParts parts;
    if (core.IsLevel1()) return parts;
    if (const xmlNs* ns = core.Namespace()) {
        // The declaration xmlns:p gives prefix "xmlns" and local name "p"; the default declaration
        // gives an empty prefix and local name "xmlns".
        parts.uri = ZELDOMNamespaces::kXMLNSNamespace;
        parts.prefix = ns->prefix ? "xmlns" : "";
        parts.local = ns->prefix ? Text(ns->prefix) : ZELUnicodeString("xmlns");
        return parts;
    }
    const xmlNode* node = core.Tree();
    if (!node || (node->type != XML_ELEMENT_NODE && node->type != XML_ATTRIBUTE_NODE)) return parts;
    // A namespace structure without an href counts as no namespace, so its prefix is not reported
    // either.
    if (node->ns && node->ns->href) {
        parts.uri = Text(node->ns->href);
        parts.prefix = Text(node->ns->prefix);
    }
    parts.local = Text(node->name);
    return parts;
}

}  // namespace

HRESULT ZELDOMNodeCore::GetNamespaceURI(ZELUnicodeString& namespaceURI)
{
    namespaceURI = PartsOf(*this).uri;
    return S_OK;
}

HRESULT ZELDOMNodeCore::GetPrefix(ZELUnicodeString& prefix)
{
    prefix = PartsOf(*this).prefix;
    return S_OK;
}

HRESULT ZELDOMNodeCore::GetLocalName(ZELUnicodeString& localName)
{
    localName = PartsOf(*this).local;
    return S_OK;
}

HRESULT ZELDOMNodeCore::SetPrefix(const ZELUnicodeString& prefix)
{
    const int32_t type = NodeType();
    if (type != ZELDOM_ELEMENT_NODE && type != ZELDOM_ATTRIBUTE_NODE) return S_OK;  // no effect
    if (IsReadOnly()) return ZELDOMFail(ZELDOM_NO_MODIFICATION_ALLOWED_ERR, "the node is read-only");
    const NamespaceParts parts = PartsOf(*this);
    if (backing_ == ZELDOMBacking::Namespace) {
        // Setting the prefix a declaration already has is accepted; any other value is an error.
        if (prefix == parts.prefix) return S_OK;
        return ZELDOMFail(ZELDOM_NAMESPACE_ERR, "the prefix of a namespace declaration cannot change");
    }
    HRESULT hr = ZELDOMNamespaces::CheckPrefix(prefix, parts.uri, type == ZELDOM_ATTRIBUTE_NODE);
    if (FAILED(hr)) return hr;
    xmlNode* node = Tree();
    // Declarations sit on elements, so an attribute's search starts at its parent. For an
    // attribute on no element this is null, which Resolve accepts.
    xmlNode* context = node->type == XML_ATTRIBUTE_NODE ? node->parent : node;
    // The node is pointed at another structure and the old one is not edited, since other nodes
    // may share it. The URI stays the same; an empty prefix is passed as null, libxml2's form for
    // the default namespace.
    node->ns = ZELDOMNamespaces::Resolve(State(), context, prefix.IsEmpty() ? nullptr : prefix.CastToCharPtr(),
                                         parts.uri.CastToCharPtr());
    State()->Touch();
    return S_OK;
}

HRESULT ZELDOMNodeCore::InsertBefore(const ZELIDOMNode_var& newChild, const ZELIDOMNode_var& refChild)
{
    return ZELDOMMutation::InsertBefore(*this, newChild, refChild);
}

HRESULT ZELDOMNodeCore::ReplaceChild(const ZELIDOMNode_var& newChild, const ZELIDOMNode_var& oldChild)
{
    return ZELDOMMutation::ReplaceChild(*this, newChild, oldChild);
}

HRESULT ZELDOMNodeCore::RemoveChild(const ZELIDOMNode_var& oldChild)
{
    return ZELDOMMutation::RemoveChild(*this, oldChild);
}

HRESULT ZELDOMNodeCore::AppendChild(const ZELIDOMNode_var& newChild)
{
    // A null reference child means the end of the child list.
    return ZELDOMMutation::InsertBefore(*this, newChild, ZELIDOMNode_var());
}

HRESULT ZELDOMNodeCore::HasChildNodes(ZELBoolean& hasChildren)
{
    hasChildren = FirstChild(Tree()) != nullptr;
    return S_OK;
}

HRESULT ZELDOMNodeCore::CloneNode(ZELBoolean deep, ZELIDOMNode_var& clone)
{
    ZELIDOMNode_var result;
    HRESULT hr = ZELDOMCopyNode(*this, document_, deep != 0, false, result);
    // The caller's variable is replaced even when the copy fails, so it does not keep an earlier
    // node.
    clone = std::move(result);
    return hr;
}

HRESULT ZELDOMNodeCore::Normalize() { return ZELDOMMutation::Normalize(*this); }

HRESULT ZELDOMNodeCore::IsSupported(const ZELUnicodeString& feature, const ZELUnicodeString& version,
                                    ZELBoolean& supported)
{
    // The answer depends on the implementation alone, so it is the same for every node and matches
    // HasFeature.
    supported = ZELDOMImplementationImpl::Supports(feature, version);
    return S_OK;
}

HRESULT ZELDOMNodeCore::HasAttributes(ZELBoolean& hasAttributes)
{
    const xmlNode* node = Tree();
    bool any = false;
    if (node && node->type == XML_ELEMENT_NODE) {
        any = node->properties != nullptr;
        // Declarations are attributes in the DOM but sit in a separate list in libxml2, so an
        // element with nothing but xmlns:p still answers true. Entries without an href do not
        // count.
        for (const xmlNs* ns = node->nsDef; ns && !any; ns = ns->next) any = ns->href != nullptr;
    }
    hasAttributes = any;
    return S_OK;
}

// Defines one Barred method per node operation, each running the plain method of the same name
// inside the barrier, with the interface and operation names passed along. ZELDOMNodeBase forwards
// interface calls to these, so an operation added to ZELIDOMNode_OPS needs a plain method here
// too.
#define ZEL_DOM_CORE_BARRIER(Name, Params, Args)                                   \
    HRESULT ZELDOMNodeCore::Barred##Name Params                                    \
    {                                                                              \
        ZEL_BARRIER_RETURN(Name Args, ZELIDOMNode::kInterfaceName, #Name)          \
    }
ZELIDOMNode_OPS(ZEL_DOM_CORE_BARRIER)
#undef ZEL_DOM_CORE_BARRIER

