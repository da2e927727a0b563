// Namespaces between the DOM and libxml2.
//
// In the DOM a node's namespace URI is fixed when the node is made; in libxml2 a node
// points at a namespace structure, normally a declaration of an element in scope. The
// toolkit keeps the DOM's rule by never changing or freeing a structure a node may
// point at: nodes that need a namespace no declaration in scope gives (made by
// CreateElementNS, or moved away from their declarations) point into the document's
// namespace store (ZELDOMDocumentState), and a subtree that leaves its parent is made
// self-contained first. Writing a document declares what is missing
// (ZELXMLSerializer).
#pragma once

#include <libxml/tree.h>

#include <string>

#include "ZELUnicodeString.h"

class ZELDOMDocumentState;

namespace ZELDOMNamespaces {

extern const char* const kXMLNamespace;    // http://www.w3.org/XML/1998/namespace
extern const char* const kXMLNSNamespace;  // http://www.w3.org/2000/xmlns/

// INVALID_CHARACTER_ERR unless `name` is an XML name.
HRESULT CheckName(const ZELUnicodeString& name, const char* what);
// The checks of CreateElementNS / CreateAttributeNS (and of the document element of
// CreateDocument): INVALID_CHARACTER_ERR for characters no name may hold,
// NAMESPACE_ERR for a malformed name, a prefix without a namespace, xml or xmlns
// bound to the wrong namespace, or the xmlns namespace on anything but a declaration.
// On success splits the name.
HRESULT CheckQualifiedName(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& qualifiedName,
                           bool attribute, std::string& prefix, std::string& localName);
// The checks of SetPrefix for a node in `namespaceURI` (empty: no namespace).
HRESULT CheckPrefix(const ZELUnicodeString& prefix, const ZELUnicodeString& namespaceURI, bool attribute);

// The structure for (prefix, uri) as seen from `context` (an element, or null): a
// declaration in scope with that prefix and URI if there is one, else the store's.
// A null uri means no namespace and gives null.
xmlNs* Resolve(ZELDOMDocumentState* state, xmlNode* context, const char* prefix, const char* uri);

// Points every node of `root` whose namespace is declared outside `root` at the
// store, so the subtree keeps its namespaces wherever it goes and whatever is freed.
void MakeSelfContained(ZELDOMDocumentState* state, xmlNode* root);

// The declaration of `prefix` (null: the default namespace) made on `element` itself.
xmlNs* DeclarationOn(xmlNode* element, const xmlChar* prefix);
// The URI `prefix` is bound to at `element` (declarations of it and its ancestors, and
// xml); null when unbound.
const xmlChar* LookupURI(xmlNode* element, const xmlChar* prefix);

// A new namespace structure, in no list yet. Unlike xmlNewNs it takes any prefix.
xmlNs* Allocate(const xmlChar* prefix, const xmlChar* href);

}  // namespace ZELDOMNamespaces
