// From libxml2 structures to node objects and back.
//
// Wrapping returns the structure's node object with a new reference (a reference on
// its document): the one object that stands for it for the document's life, made by
// the document's registry, of the class of its node type, the first time it is asked
// for. Safe on several threads at once.
#pragma once

#include <libxml/tree.h>

#include "ZELDOM.h"
#include "ZELDOMNodeCore.h"

// Null for null and for structures the DOM does not show.
ZELIDOMNode_var ZELDOMWrap(xmlNode* node);
inline ZELIDOMNode_var ZELDOMWrap(xmlAttr* attr) { return ZELDOMWrap(reinterpret_cast<xmlNode*>(attr)); }
// A namespace declaration of `owner` (null: one that belongs to no element) as an attribute.
ZELIDOMNode_var ZELDOMWrapDeclaration(xmlNs* ns, xmlNode* owner, ZELDOMDocumentImpl* document);
// `owned`: a notation copy that belongs to no document type, freed with its object.
ZELIDOMNode_var ZELDOMWrapNotation(xmlNotation* notation, ZELDOMDocumentImpl* document, bool owned = false);

// The toolkit node behind a handle; null for null and for another implementation's node.
ZELDOMNodeCore* ZELDOMCoreOf(ZELIDOMNode* node);
inline ZELDOMNodeCore* ZELDOMCoreOf(const ZELIDOMNode_var& node) { return ZELDOMCoreOf(node.GetPointer()); }

// A handle on a node interface seen as ZELIDOMNode: every node interface derives from
// it, so this is a cast that keeps a foreign object foreign (no query that could fail).
template <class Itf>
ZELIDOMNode_var ZELDOMUpcast(const ZELVar<Itf>& node)
{
    return ZELIDOMNode_var(static_cast<ZELIDOMNode*>(node.GetPointer()));
}

// The document object of a structure's document, null for a structure of no document.
ZELDOMDocumentImpl* ZELDOMDocumentOf(const xmlNode* node);

// A node object seen through the interface of its type. The classes are known, so
// this is a cast, not a query.
template <class Itf>
ZELVar<Itf> ZELDOMAs(const ZELIDOMNode_var& node)
{
    return ZELVar<Itf>(dynamic_cast<Itf*>(node.GetPointer()));
}
