// From libxml2 structures to node objects and back: one object per structure, made on
// first use by the document's registry.
#include "ZELDOMNodeFactory.h"

#include <cassert>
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
    case ZELDOM_ELEMENT_NODE: return new (storage) ZELBarred<ZELDOMElementImpl, ZELIDOMElement>(node, document);
    case ZELDOM_ATTRIBUTE_NODE: return new (storage) ZELBarred<ZELDOMAttrImpl, ZELIDOMAttr>(node, document);
    case ZELDOM_TEXT_NODE: return new (storage) ZELBarred<ZELDOMTextImpl, ZELIDOMText, ZELIDOMCharacterData>(node, document);
    case ZELDOM_CDATA_SECTION_NODE: return new (storage) ZELBarred<ZELDOMCDATASectionImpl, ZELIDOMCDATASection, ZELIDOMText, ZELIDOMCharacterData>(node, document);
    case ZELDOM_ENTITY_REFERENCE_NODE: return new (storage) ZELBarred<ZELDOMEntityReferenceImpl, ZELIDOMEntityReference>(node, document);
    case ZELDOM_ENTITY_NODE: return new (storage) ZELBarred<ZELDOMEntityImpl, ZELIDOMEntity>(node, document);
    case ZELDOM_PROCESSING_INSTRUCTION_NODE: return new (storage) ZELBarred<ZELDOMProcessingInstructionImpl, ZELIDOMProcessingInstruction>(node, document);
    case ZELDOM_COMMENT_NODE: return new (storage) ZELBarred<ZELDOMCommentImpl, ZELIDOMComment, ZELIDOMCharacterData>(node, document);
    case ZELDOM_DOCUMENT_TYPE_NODE: return new (storage) ZELBarred<ZELDOMDocumentTypeImpl, ZELIDOMDocumentType>(node, document);
    case ZELDOM_DOCUMENT_FRAGMENT_NODE: return new (storage) ZELBarred<ZELDOMDocumentFragmentImpl, ZELIDOMDocumentFragment>(node, document);
    default: return nullptr;
    }
}

ZELIDOMNode_var HandleOn(ZELDOMNodeCore* object) { return object ? ZELIDOMNode_var(object->Face()) : nullptr; }

// A node of no document, which only a document type made on its own is: an object on
// the heap that counts its own handles (ZELDOMNodeCore.h).
ZELIDOMNode_var WrapAlone(xmlNode* node)
{
    if (node->type != XML_DTD_NODE) return nullptr;
    auto* object = new (std::nothrow) ZELBarred<ZELDOMDocumentTypeImpl, ZELIDOMDocumentType>(node, nullptr);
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
        return static_cast<ZELDOMNodeCore*>(new (storage) ZELBarred<ZELDOMAttrImpl, ZELIDOMAttr>(ns, owner, document));
    }));
}

ZELIDOMNode_var ZELDOMWrapNotation(xmlNotation* notation, ZELDOMDocumentImpl* document, bool owned)
{
    if (!notation || !document) return nullptr;
    return HandleOn(document->State().Nodes().NotationObject(notation, [&](void* storage) {
        return static_cast<ZELDOMNodeCore*>(new (storage) ZELBarred<ZELDOMNotationImpl, ZELIDOMNotation>(notation, document, owned));
    }));
}

namespace {

// Whether `meta` describes one of the node classes (each node object answers its
// class's descriptor, behind whatever barriers it was made with).
bool IsNodeClass(const ZELMetaClass* meta)
{
    static const ZELMetaClass* const classes[] = {
        ZELDOMElementImpl::ClassMetaObject(),         ZELDOMAttrImpl::ClassMetaObject(),
        ZELDOMTextImpl::ClassMetaObject(),            ZELDOMCommentImpl::ClassMetaObject(),
        ZELDOMCDATASectionImpl::ClassMetaObject(),    ZELDOMProcessingInstructionImpl::ClassMetaObject(),
        ZELDOMDocumentImpl::ClassMetaObject(),        ZELDOMDocumentTypeImpl::ClassMetaObject(),
        ZELDOMEntityReferenceImpl::ClassMetaObject(), ZELDOMEntityImpl::ClassMetaObject(),
        ZELDOMNotationImpl::ClassMetaObject(),        ZELDOMDocumentFragmentImpl::ClassMetaObject(),
    };
    for (const ZELMetaClass* known : classes)
        if (meta == known) return true;
    return false;
}

}  // namespace

// A node object of the toolkit begins with its core (ZELDOMNodeBase.h), so the core is
// at the address of the whole object; a descriptor check and the offset to the whole
// object cost a fraction of a cross cast through the class hierarchy.
ZELDOMNodeCore* ZELDOMCoreOf(ZELIDOMNode* node)
{
    if (!node || !IsNodeClass(node->GetMetaObject())) return nullptr;
    ZELDOMNodeCore* core = std::launder(static_cast<ZELDOMNodeCore*>(dynamic_cast<void*>(node)));
    assert(core == dynamic_cast<ZELDOMNodeCore*>(node));
    return core;
}
