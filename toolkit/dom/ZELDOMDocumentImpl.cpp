// The document's operations: node creations, lookups, ImportNode and the traversal creations.
#include "ZELDOMDocumentImpl.h"

#include <libxml/valid.h>

#include "ZELDOMAttributes.h"
#include "ZELDOMCopy.h"
#include "ZELDOMElementListImpl.h"
#include "ZELDOMException.h"
#include "ZELDOMImplementationImpl.h"
#include "ZELDOMNamespaces.h"
#include "ZELDOMNodeFactory.h"
#include "ZELDOMTree.h"

using namespace ZELDOMTree;

// Makes nodes inside one libxml2 document and looks up those already there, handing each out as a
// typed node object. A creation that takes a name checks it first, then builds the libxml2 node,
// records in state_ whether a Level 1 or a Level 2 method made it, and lets HandOut wrap it. New
// nodes are attached to no parent. A lookup that finds nothing still returns S_OK. The document
// object owns the libxml2 tree, so the destructor at the end of the last reference is where
// everything is freed.
ZEL_DEFINE_CLASS(ZELDOMDocumentImpl, ZELIDOMDocument::MetaObject(), "ZELnull")

ZELDOMDocumentImpl::ZELDOMDocumentImpl(xmlDoc* doc, bool namespaceAware)
    : ZELDOMNodeBase<ZELIDOMDocument>(doc, this, DocumentItself{}), doc_(doc), state_(doc, namespaceAware)
{
}

// The version string goes into the XML declaration. The new object owns `doc` from here on and
// frees it in its destructor. Null comes back when libxml2 cannot allocate the document, so
// callers have to test for it.
ZELDOMDocumentImpl* ZELDOMDocumentImpl::CreateEmpty()
{
    xmlDoc* doc = xmlNewDoc(XChars("1.0"));
    return doc ? new ZELBarred<ZELDOMDocumentImpl, ZELIDOMDocument>(doc, true) : nullptr;
}

ZELDOMDocumentImpl::~ZELDOMDocumentImpl()
{
    // Nothing holds a node any more: the detached trees that kept node objects, the
    // objects, then the document's own tree.
    ZELDOMNodeRegistry& nodes = state_.Nodes();
    // Takes the state, which is still whole here because members are destroyed only after this
    // body has run.
    nodes.FreeDetachedTrees(&state_);
    nodes.DestroyObjects();
    doc_->_private = nullptr;
    // Works on the document itself, so it has to come before xmlFreeDoc.
    ZELDOMDropDocumentEntityCopies(doc_);
    xmlFreeDoc(doc_);
}

// A null node means that libxml2 could not allocate it; `out` is then left as it was, which is why
// the creations that check a name clear it themselves beforehand.
template <class Itf>
HRESULT ZELDOMDocumentImpl::HandOut(xmlNode* node, ZELVar<Itf>& out)
{
    if (!node) return E_OUTOFMEMORY;
    // Built in a local first: the old value of `out` may be the last handle on this document, and
    // it must not be let go before the new handle counts on the document too.
    ZELVar<Itf> result = ZELDOMAs<Itf>(ZELDOMWrap(node));
    out = std::move(result);
    return S_OK;
}

// Only the internal subset's DTD stands for the document type. A document without a DOCTYPE has a
// null intSubset, and the method still returns S_OK.
HRESULT ZELDOMDocumentImpl::GetDocType(ZELIDOMDocumentType_var& documentType)
{
    ZELIDOMDocumentType_var result = ZELDOMAs<ZELIDOMDocumentType>(ZELDOMWrap(AsNode(doc_->intSubset)));
    documentType = std::move(result);
    return S_OK;
}

HRESULT ZELDOMDocumentImpl::GetImplementation(ZELIDOMImplementation_var& implementation)
{
    // Each call makes a new object, so two results are not the same object even for one document.
    implementation = ZELIDOMImplementation_var::Adopt(new ZELBarred<ZELDOMImplementationImpl, ZELIDOMImplementation>);
    return S_OK;
}

HRESULT ZELDOMDocumentImpl::GetDocumentElement(ZELIDOMElement_var& element)
{
    // Finds the first element among the document's children, passing over comments and processing
    // instructions before it; an empty document has none.
    ZELIDOMElement_var result = ZELDOMAs<ZELIDOMElement>(ZELDOMWrap(xmlDocGetRootElement(doc_)));
    element = std::move(result);
    return S_OK;
}

// The Level 1 creation: the whole tag name becomes the node's name and no namespace is set. For
// "a:b" the libxml2 node is named "a:b", whereas CreateElementNS would split it.
HRESULT ZELDOMDocumentImpl::CreateElement(const ZELUnicodeString& tagName, ZELIDOMElement_var& element)
{
    element = nullptr;
    HRESULT hr = ZELDOMNamespaces::CheckName(tagName, "the tag name");
    if (FAILED(hr)) return hr;
    xmlNode* node = xmlNewDocNode(doc_, nullptr, XChars(tagName), nullptr);
    if (!node) return E_OUTOFMEMORY;
    // A namespace-aware document takes its nodes for Level 2 ones, so this node needs an entry of
    // its own to be seen without namespace URI, prefix and local name.
    state_.SetLevel1(node, true);
    ZELDOMAttributes::ApplyDefaults(&state_, node, nullptr);
    return HandOut(node, element);
}

HRESULT ZELDOMDocumentImpl::CreateDocumentFragment(ZELIDOMDocumentFragment_var& fragment)
{
    return HandOut(xmlNewDocFragment(doc_), fragment);
}

// The length is counted in bytes, as libxml2 expects, not in characters: "é" counts 2 in UTF-8.
// The data is taken literally, so "&amp;" stays five characters and is not read as a reference.
HRESULT ZELDOMDocumentImpl::CreateTextNode(const ZELUnicodeString& data, ZELIDOMText_var& text)
{
    return HandOut(xmlNewDocTextLen(doc_, XChars(data), static_cast<int>(data.GetLengthInByte())), text);
}

HRESULT ZELDOMDocumentImpl::CreateComment(const ZELUnicodeString& data, ZELIDOMComment_var& comment)
{
    return HandOut(xmlNewDocComment(doc_, XChars(data)), comment);
}

HRESULT ZELDOMDocumentImpl::CreateCDATASection(const ZELUnicodeString& data, ZELIDOMCDATASection_var& section)
{
    return HandOut(xmlNewCDataBlock(doc_, XChars(data), static_cast<int>(data.GetLengthInByte())), section);
}

HRESULT ZELDOMDocumentImpl::CreateProcessingInstruction(const ZELUnicodeString& target, const ZELUnicodeString& data,
                                                        ZELIDOMProcessingInstruction_var& instruction)
{
    instruction = nullptr;
    HRESULT hr = ZELDOMNamespaces::CheckName(target, "the target");
    if (FAILED(hr)) return hr;
    return HandOut(xmlNewDocPI(doc_, XChars(target), XChars(data)), instruction);
}

// The attribute starts without a value and without an owner element; SetAttributeNode can attach
// it later.
HRESULT ZELDOMDocumentImpl::CreateAttribute(const ZELUnicodeString& name, ZELIDOMAttr_var& attribute)
{
    attribute = nullptr;
    HRESULT hr = ZELDOMNamespaces::CheckName(name, "the attribute name");
    if (FAILED(hr)) return hr;
    xmlAttr* attr = xmlNewDocProp(doc_, XChars(name), nullptr);
    if (!attr) return E_OUTOFMEMORY;
    state_.SetLevel1(attr, true);
    return HandOut(AsNode(attr), attribute);
}

// Makes the reference, then expands the entity below it within a fixed budget, whose second number
// is 64 * 1,048,576 = 67,108,864. If the expansion fails, the handle already made is cleared, so
// the caller gets the error and no partly expanded reference.
HRESULT ZELDOMDocumentImpl::CreateEntityReference(const ZELUnicodeString& name, ZELIDOMEntityReference_var& reference)
{
    reference = nullptr;
    HRESULT hr = ZELDOMNamespaces::CheckName(name, "the entity name");
    if (FAILED(hr)) return hr;
    xmlNode* node = xmlNewReference(doc_, XChars(name));
    if (!node) return E_OUTOFMEMORY;
    hr = HandOut(node, reference);
    ZELDOMExpansionBudget budget{1000000, 64u << 20};
    if (!ZELDOMExpandEntityReferences(&state_, node, budget)) {
        reference = nullptr;
        return ZELDOMFail(ZELDOM_NOT_SUPPORTED_ERR, "the entity expands beyond the expansion limit");
    }
    return hr;
}

HRESULT ZELDOMDocumentImpl::GetElementsByTagName(const ZELUnicodeString& tagName, ZELIDOMNodeList_var& elements)
{
    // The list is live and holds a handle on this node, which keeps the whole document alive as
    // long as the list.
    elements = ZELIDOMNodeList_var::Adopt(ZELDOMElementListImpl::ByName(ZELIDOMNode_var(Face()), tagName));
    return S_OK;
}

// Copies the node into this document and leaves the source where it is. A null node and a node of
// some other implementation each give an error.
HRESULT ZELDOMDocumentImpl::ImportNode(const ZELIDOMNode_var& node, const ZELBoolean& deep, ZELIDOMNode_var& imported)
{
    // `imported` may be the same variable as `node`, so it is written only once the source has
    // been read.
    ZELIDOMNode_var result;
    HRESULT hr;
    if (!node) {
        hr = ZELDOMNullArgument("the node to import");
    } else if (ZELDOMNodeCore* core = ZELDOMCoreOf(node)) {
        hr = ZELDOMCopyNode(*core, this, deep != 0, true, result);
    } else {
        hr = ZELDOMFail(ZELDOM_NOT_SUPPORTED_ERR, "the node is not a node of this toolkit");
    }
    imported = std::move(result);
    return hr;
}

// Splits the qualified name: "a:b" gives prefix "a" and local name "b", the node is named "b", and
// the prefix lives only in its namespace structure.
HRESULT ZELDOMDocumentImpl::CreateElementNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& qualifiedName,
                                            ZELIDOMElement_var& element)
{
    element = nullptr;
    std::string prefix, local;
    HRESULT hr = ZELDOMNamespaces::CheckQualifiedName(namespaceURI, qualifiedName, false, prefix, local);
    if (FAILED(hr)) return hr;
    // No element is passed, as the new node has no ancestors whose declarations could serve. The
    // structure it refers to must live as long as the document.
    xmlNs* ns = ZELDOMNamespaces::Resolve(&state_, nullptr, prefix.c_str(), namespaceURI.CastToCharPtr());
    xmlNode* node = xmlNewDocNode(doc_, ns, XChars(local.c_str()), nullptr);
    if (!node) return E_OUTOFMEMORY;
    // Matters in a document parsed without namespace awareness, where a node without an entry
    // counts as Level 1.
    state_.SetLevel1(node, false);
    ZELDOMAttributes::ApplyDefaults(&state_, node, nullptr);
    return HandOut(node, element);
}

HRESULT ZELDOMDocumentImpl::CreateAttributeNS(const ZELUnicodeString& namespaceURI,
                                              const ZELUnicodeString& qualifiedName, ZELIDOMAttr_var& attribute)
{
    attribute = nullptr;
    std::string prefix, local;
    HRESULT hr = ZELDOMNamespaces::CheckQualifiedName(namespaceURI, qualifiedName, true, prefix, local);
    if (FAILED(hr)) return hr;
    // libxml2 keeps a namespace declaration as an xmlNs, not as an attribute, so one is made here.
    // "xmlns:p" has prefix "xmlns" and local name "p" and declares prefix "p"; plain "xmlns" has
    // no prefix and gets a null one, the default namespace. The URI starts empty.
    if (namespaceURI.View() == ZELDOMNamespaces::kXMLNSNamespace) {
        xmlNs* ns = ZELDOMNamespaces::Allocate(prefix.empty() ? nullptr : XChars(local.c_str()), XChars(""));
        if (!ns) return E_OUTOFMEMORY;
        // No element owns the declaration yet, so the store takes it and it is freed with the
        // document.
        state_.KeepInStore(ns);
        state_.SetLevel1(ns, false);
        attribute = ZELDOMAs<ZELIDOMAttr>(ZELDOMWrapDeclaration(ns, nullptr, this));
        return S_OK;
    }
    xmlAttr* attr = xmlNewDocProp(doc_, XChars(local.c_str()), nullptr);
    if (!attr) return E_OUTOFMEMORY;
    // xmlNewDocProp takes no namespace, so it is set afterwards, before the attribute is handed
    // out.
    attr->ns = ZELDOMNamespaces::Resolve(&state_, nullptr, prefix.c_str(), namespaceURI.CastToCharPtr());
    state_.SetLevel1(attr, false);
    return HandOut(AsNode(attr), attribute);
}

HRESULT ZELDOMDocumentImpl::GetElementsByTagNameNS(const ZELUnicodeString& namespaceURI,
                                                   const ZELUnicodeString& localName, ZELIDOMNodeList_var& elements)
{
    elements =
        ZELIDOMNodeList_var::Adopt(ZELDOMElementListImpl::ByNS(ZELIDOMNode_var(Face()), namespaceURI, localName));
    return S_OK;
}

HRESULT ZELDOMDocumentImpl::GetElementById(const ZELUnicodeString& elementId, ZELIDOMElement_var& element)
{
    // Finds only attributes that libxml2 has registered as IDs; an attribute merely named "id" is
    // not enough.
    xmlAttr* attr = elementId.IsEmpty() ? nullptr : xmlGetID(doc_, XChars(elementId));
    // An ID can still be registered while its element is detached from the tree, so only an
    // attribute within the document counts. Its parent is the element asked for.
    xmlNode* owner = (attr && IsInDocument(AsNode(attr))) ? attr->parent : nullptr;
    ZELIDOMElement_var result = ZELDOMAs<ZELIDOMElement>(ZELDOMWrap(owner));
    element = std::move(result);
    return S_OK;
}
