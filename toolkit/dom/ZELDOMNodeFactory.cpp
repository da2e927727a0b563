#include "ZELDOMNodeFactory.h"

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

ZELDOMDocumentImpl* ZELDOMDocumentOf(const xmlNode* node)
{
    if (!node || !node->doc || !node->doc->_private) return nullptr;
    return static_cast<ZELDOMDocumentImpl*>(static_cast<ZELDOMNodeCore*>(node->doc->_private));
}

ZELIDOMNode_var ZELDOMWrap(xmlNode* node)
{
    if (!node) return nullptr;
    if (node->_private) return ZELIDOMNode_var(static_cast<ZELDOMNodeCore*>(node->_private)->Face());
    ZELDOMDocumentImpl* document = ZELDOMDocumentOf(node);
    ZELDOMNodeCore* object = nullptr;
    switch (ZELDOMTree::DOMType(node)) {
    case ZELDOM_ELEMENT_NODE: object = new ZELDOMElementImpl(node, document); break;
    case ZELDOM_ATTRIBUTE_NODE: object = new ZELDOMAttrImpl(node, document); break;
    case ZELDOM_TEXT_NODE: object = new ZELDOMTextImpl(node, document); break;
    case ZELDOM_CDATA_SECTION_NODE: object = new ZELDOMCDATASectionImpl(node, document); break;
    case ZELDOM_ENTITY_REFERENCE_NODE: object = new ZELDOMEntityReferenceImpl(node, document); break;
    case ZELDOM_ENTITY_NODE: object = new ZELDOMEntityImpl(node, document); break;
    case ZELDOM_PROCESSING_INSTRUCTION_NODE: object = new ZELDOMProcessingInstructionImpl(node, document); break;
    case ZELDOM_COMMENT_NODE: object = new ZELDOMCommentImpl(node, document); break;
    case ZELDOM_DOCUMENT_TYPE_NODE: object = new ZELDOMDocumentTypeImpl(node, document); break;
    case ZELDOM_DOCUMENT_FRAGMENT_NODE: object = new ZELDOMDocumentFragmentImpl(node, document); break;
    default: return nullptr;  // a document always has its object already
    }
    return ZELIDOMNode_var::Adopt(object->Face());
}

ZELIDOMNode_var ZELDOMWrapDeclaration(xmlNs* ns, xmlNode* owner, ZELDOMDocumentImpl* document)
{
    if (!ns) return nullptr;
    if (ns->_private) return ZELIDOMNode_var(static_cast<ZELDOMNodeCore*>(ns->_private)->Face());
    return ZELIDOMNode_var::Adopt((new ZELDOMAttrImpl(ns, owner, document))->Face());
}

ZELIDOMNode_var ZELDOMWrapNotation(xmlNotation* notation, ZELDOMDocumentImpl* document, bool owned)
{
    if (!notation || !document) return nullptr;
    if (ZELDOMNodeCore* object = document->State().NotationObject(notation)) return ZELIDOMNode_var(object->Face());
    return ZELIDOMNode_var::Adopt((new ZELDOMNotationImpl(notation, document, owned))->Face());
}

ZELDOMNodeCore* ZELDOMCoreOf(ZELIDOMNode* node) { return node ? dynamic_cast<ZELDOMNodeCore*>(node) : nullptr; }
