// From libxml2 structures to node objects and back: one object per structure, made on
// first use by the document's registry.
#include "ZELDOMNodeFactory.h"

#include <new>

#include "ZELDOMAttrImpl.h"
#include "ZELDOMCDATASectionImpl.h"
#include "ZELDOMCommentImpl.h"
#include "ZELDOMDocumentFragmentImpl.h"
#include "ZELDOMDocumentImpl.h"
#include "ZELDOMDocumentTypeImpl.h"
#include "ZELDOMElementImpl.h"
#include "ZELDOMEntityImpl.h"
#include "ZELDOMEntityReferenceImpl.h"
#include "ZELDOMNotationImpl.h"
#include "ZELDOMProcessingInstructionImpl.h"
#include "ZELDOMTextImpl.h"
#include "ZELDOMTree.h"

namespace {

// Every node class fits the registry's slots, its node part first (ZELDOMNodeBase.h).
template <class... Classes>
constexpr bool FitSlots()
{
    return ((sizeof(Classes) <= ZELDOMNodeRegistry::kSlotSize &&
             alignof(Classes) <= ZELDOMNodeRegistry::kSlotAlignment) && ...);
}
static_assert(FitSlots<ZELDOMElementImpl, ZELDOMAttrImpl, ZELDOMTextImpl, ZELDOMCDATASectionImpl,
                       ZELDOMEntityReferenceImpl, ZELDOMEntityImpl, ZELDOMProcessingInstructionImpl,
                       ZELDOMCommentImpl, ZELDOMDocumentTypeImpl, ZELDOMDocumentFragmentImpl, ZELDOMNotationImpl>(),
              "a node class outgrew ZELDOMNodeRegistry::kSlotSize");

// A new object of the class of the node's type in `storage` (null for a type the DOM
// does not show; a document always has its object already).
ZELDOMNodeCore* Build(void* storage, xmlNode* node, ZELDOMDocumentImpl* document)
{
    switch (ZELDOMTree::DOMType(node)) {
    case ZELDOM_ELEMENT_NODE: return new (storage) ZELDOMElementImpl(node, document);
    case ZELDOM_ATTRIBUTE_NODE: return new (storage) ZELDOMAttrImpl(node, document);
    case ZELDOM_TEXT_NODE: return new (storage) ZELDOMTextImpl(node, document);
    case ZELDOM_CDATA_SECTION_NODE: return new (storage) ZELDOMCDATASectionImpl(node, document);
    case ZELDOM_ENTITY_REFERENCE_NODE: return new (storage) ZELDOMEntityReferenceImpl(node, document);
    case ZELDOM_ENTITY_NODE: return new (storage) ZELDOMEntityImpl(node, document);
    case ZELDOM_PROCESSING_INSTRUCTION_NODE: return new (storage) ZELDOMProcessingInstructionImpl(node, document);
    case ZELDOM_COMMENT_NODE: return new (storage) ZELDOMCommentImpl(node, document);
    case ZELDOM_DOCUMENT_TYPE_NODE: return new (storage) ZELDOMDocumentTypeImpl(node, document);
    case ZELDOM_DOCUMENT_FRAGMENT_NODE: return new (storage) ZELDOMDocumentFragmentImpl(node, document);
    default: return nullptr;
    }
}

ZELIDOMNode_var HandleOn(ZELDOMNodeCore* object) { return object ? ZELIDOMNode_var(object->Face()) : nullptr; }

// A node of no document, which only a document type made on its own is: an object on
// the heap that counts its own handles (ZELDOMNodeCore.h).
ZELIDOMNode_var WrapAlone(xmlNode* node)
{
    if (node->type != XML_DTD_NODE) return nullptr;
    auto* object = new (std::nothrow) ZELDOMDocumentTypeImpl(node, nullptr);
    if (!object) return nullptr;
    node->_private = static_cast<ZELDOMNodeCore*>(object);
    return ZELIDOMNode_var::Adopt(object->Face());
}

}  // namespace

ZELDOMDocumentImpl* ZELDOMDocumentOf(const xmlNode* node)
{
    if (!node || !node->doc || !node->doc->_private) return nullptr;
    return static_cast<ZELDOMDocumentImpl*>(static_cast<ZELDOMNodeCore*>(node->doc->_private));
}

ZELIDOMNode_var ZELDOMWrap(xmlNode* node)
{
    if (!node) return nullptr;
    if (ZELDOMNodeCore* known = ZELDOMNodeRegistry::Published(node->_private)) return ZELIDOMNode_var(known->Face());
    ZELDOMDocumentImpl* document = ZELDOMDocumentOf(node);
    if (!document) return WrapAlone(node);
    return HandleOn(document->State().Nodes().ObjectFor(
        node->_private, node->parent ? nullptr : node,
        [&](void* storage) { return Build(storage, node, document); }));
}

ZELIDOMNode_var ZELDOMWrapDeclaration(xmlNs* ns, xmlNode* owner, ZELDOMDocumentImpl* document)
{
    if (!ns) return nullptr;
    if (ZELDOMNodeCore* known = ZELDOMNodeRegistry::Published(ns->_private)) return ZELIDOMNode_var(known->Face());
    if (!document) return nullptr;
    return HandleOn(document->State().Nodes().ObjectFor(ns->_private, nullptr, [&](void* storage) {
        return static_cast<ZELDOMNodeCore*>(new (storage) ZELDOMAttrImpl(ns, owner, document));
    }));
}

ZELIDOMNode_var ZELDOMWrapNotation(xmlNotation* notation, ZELDOMDocumentImpl* document, bool owned)
{
    if (!notation || !document) return nullptr;
    return HandleOn(document->State().Nodes().NotationObject(notation, [&](void* storage) {
        return static_cast<ZELDOMNodeCore*>(new (storage) ZELDOMNotationImpl(notation, document, owned));
    }));
}

ZELDOMNodeCore* ZELDOMCoreOf(ZELIDOMNode* node) { return node ? dynamic_cast<ZELDOMNodeCore*>(node) : nullptr; }
