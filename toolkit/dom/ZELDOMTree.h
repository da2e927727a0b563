// The DOM's view of a libxml2 tree, as free functions over libxml2's own structures.
//
// libxml2 keeps things the DOM does not show (declaration nodes in the document type,
// an entity reference's link to its declaration) and shows some things differently
// (attributes are not children; an entity is a child of the document type). These
// functions give the DOM answer: node type codes, parents, children and siblings as
// the DOM sees them, read-only subtrees, and iterative walks that never recurse, so a
// deep tree costs no stack.
//
// "Node" here means any of libxml2's node-shaped structures (xmlNode, xmlAttr, xmlDoc,
// xmlDtd, xmlEntity), which share their first fields.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <string>

#include "ZELUnicodeString.h"

namespace ZELDOMTree {

inline xmlNode* AsNode(xmlAttr* attr) { return reinterpret_cast<xmlNode*>(attr); }
inline xmlAttr* AsAttr(xmlNode* node) { return reinterpret_cast<xmlAttr*>(node); }
inline xmlNode* AsNode(xmlDoc* doc) { return reinterpret_cast<xmlNode*>(doc); }
inline xmlNode* AsNode(xmlDtd* dtd) { return reinterpret_cast<xmlNode*>(dtd); }
inline xmlNode* AsNode(xmlEntity* entity) { return reinterpret_cast<xmlNode*>(entity); }
inline const char* Chars(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }
inline const xmlChar* XChars(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
inline const xmlChar* XChars(const ZELUnicodeString& text) { return XChars(text.CastToCharPtr()); }
inline ZELUnicodeString Text(const xmlChar* text) { return ZELUnicodeString(Chars(text)); }

// The DOM node type code (1 to 12) of a node libxml2 keeps, 0 for what the DOM does not
// show (declarations other than entities, XInclude markers, namespace structures).
int32_t DOMType(const xmlNode* node);

// True for an entity reference whose children are its own copy of the entity's
// content (the toolkit's form), false for libxml2's form (children point at the
// declaration) and for every other node.
bool HasOwnReplacement(const xmlNode* reference);

// The DOM's navigation. Attributes, entities, documents and fragments have no parent;
// the document type has no children; hidden nodes are skipped.
xmlNode* Parent(const xmlNode* node);
xmlNode* FirstChild(const xmlNode* node);
xmlNode* LastChild(const xmlNode* node);
xmlNode* NextSibling(const xmlNode* node);
xmlNode* PreviousSibling(const xmlNode* node);
// The next node in document order below `root` (descendants of `node` included unless
// `skipChildren`), or null when the walk leaves `root`.
xmlNode* Following(const xmlNode* node, const xmlNode* root, bool skipChildren = false);

// The root of the structure `node` hangs from: the document for attached nodes, the
// top of a detached subtree otherwise (an attribute's element counts as its parent).
xmlNode* Top(xmlNode* node);
// True when `node` is part of its document's tree (the document type and the entities
// declared in it included), false inside a detached subtree.
bool IsInDocument(xmlNode* node);

// True for document types, entities, entity references and everything below them.
bool IsReadOnly(const xmlNode* node);

// "prefix:name" for an element or attribute in a namespace with a prefix, else the name.
std::string QualifiedName(const xmlNode* node);

// Links a detached `child` under `parent`, before `before` (null: last). Pure pointer
// work: unlike xmlAddChild, adjacent text nodes are never merged, so no node is freed.
void LinkChild(xmlNode* parent, xmlNode* child, xmlNode* before);
// Links a detached attribute to an element, before `before` (null: last).
void LinkAttribute(xmlNode* element, xmlAttr* attr, xmlAttr* before);

// Whether Walk goes below `node`: not into the document type (its declarations are
// not the DOM's children) nor into an entity reference in libxml2's form. An entity's
// content is entered: a walk reaches an entity only from the entity itself (one that
// belongs to no document type, or the content of one that does).
inline bool WalkEnters(const xmlNode* node)
{
    if (!node->children) return false;
    switch (node->type) {
    case XML_DTD_NODE:
        return false;
    case XML_ENTITY_REF_NODE:
        return node->children->type != XML_ENTITY_DECL;
    default:
        return true;
    }
}

// Visits `root` and everything it owns in document order, without recursion: for an
// element, its namespace declarations (onNamespace, before the element itself), the
// element (onNode), its attributes and their children, then its children; an entity
// reference's own replacement copy. A callback answering true ends the walk, and
// WalkUntil then answers true. The callbacks must not change the tree.
template <class NodeFn, class NamespaceFn>
bool WalkUntil(xmlNode* root, NodeFn&& onNode, NamespaceFn&& onNamespace)
{
    xmlNode* node = root;
    while (node) {
        if (node->type == XML_ELEMENT_NODE)
            for (xmlNs* ns = node->nsDef; ns; ns = ns->next)
                if (onNamespace(ns)) return true;
        if (onNode(node)) return true;
        if (node->type == XML_ELEMENT_NODE && node->properties) {
            node = AsNode(node->properties);
            continue;
        }
        if (WalkEnters(node)) {
            node = node->children;
            continue;
        }
        xmlNode* next = nullptr;
        while (node != root) {
            if (node->next) {
                next = node->next;
                break;
            }
            xmlNode* parent = node->parent;
            if (node->type == XML_ATTRIBUTE_NODE && WalkEnters(parent)) {
                next = parent->children;
                break;
            }
            node = parent;
        }
        node = next;
    }
    return false;
}

template <class NodeFn, class NamespaceFn>
void Walk(xmlNode* root, NodeFn&& onNode, NamespaceFn&& onNamespace)
{
    WalkUntil(
        root, [&](xmlNode* n) { onNode(n); return false; }, [&](xmlNs* ns) { onNamespace(ns); return false; });
}

template <class NodeFn>
void Walk(xmlNode* root, NodeFn&& onNode)
{
    WalkUntil(
        root, [&](xmlNode* n) { onNode(n); return false; }, [](xmlNs*) { return false; });
}

}  // namespace ZELDOMTree
