// Attributes of an element, as the DOM sees them: libxml2's attributes and, as xmlns
// attributes, the element's namespace declarations. Shared by the element's
// operations and its attribute map. The callers check that the element may change.
#pragma once

#include <libxml/tree.h>

#include <string>
#include <string_view>

#include "ZELDOM.h"

class ZELDOMDocumentImpl;
class ZELDOMDocumentState;
class ZELDOMNodeCore;

namespace ZELDOMAttributes {

// One attribute of an element: a libxml2 attribute or a namespace declaration.
struct Found {
    xmlAttr* attr = nullptr;
    xmlNs* declaration = nullptr;
    explicit operator bool() const { return attr || declaration; }
};

// The value of an attribute: its children's text, entity references replaced.
ZELUnicodeString Value(xmlAttr* attr);
// Replaces the attribute's children by one text node; keeps the ID table right.
HRESULT SetValue(ZELDOMDocumentState* state, xmlAttr* attr, const ZELUnicodeString& value);
// Changes the value of a namespace declaration shown as an attribute. The structure
// is replaced, not changed, so nodes in that namespace keep their URI (the DOM fixes it
// when a node is made).
HRESULT SetDeclarationValue(ZELDOMNodeCore& declaration, const ZELUnicodeString& value);

// The attribute whose node name is `name`, declarations included.
Found FindByName(xmlNode* element, std::string_view name);
// The attribute in namespace `uri` (empty: none) with local name `localName`; nodes
// made by Level 1 methods have no local name and never match.
Found FindByNS(const ZELDOMDocumentState* state, xmlNode* element, std::string_view uri,
               std::string_view localName);
ZELIDOMNode_var Wrap(const Found& found, xmlNode* element, ZELDOMDocumentImpl* document);

// SetAttribute and SetAttributeNS.
HRESULT SetByName(ZELDOMDocumentImpl* document, xmlNode* element, const ZELUnicodeString& name,
                  const ZELUnicodeString& value);
HRESULT SetByNS(ZELDOMDocumentImpl* document, xmlNode* element, const ZELUnicodeString& uri,
                const ZELUnicodeString& qualifiedName, const ZELUnicodeString& value);
// SetAttributeNode / SetNamedItem (byNamespace false: the attribute of the same name is
// replaced) and their NS forms (the attribute of the same namespace and local name).
HRESULT SetNode(ZELDOMDocumentImpl* document, xmlNode* element, const ZELIDOMNode_var& attribute, bool byNamespace,
                ZELIDOMNode_var& replaced);
// Removes an attribute of the element; a default from the DTD takes its place.
void Remove(ZELDOMDocumentImpl* document, xmlNode* element, const Found& found);

// A detached attribute of the document (no namespace when ns is null).
xmlAttr* Create(xmlDoc* doc, const xmlChar* name, xmlNs* ns, const ZELUnicodeString& value);
// Links a detached attribute to the element and enters it in the ID table if the DTD
// makes it an ID.
void Attach(ZELDOMDocumentState* state, xmlNode* element, xmlAttr* attr, xmlAttr* before);
// Enters an attribute of an element in the ID table when the DTD (or xml:id) makes it
// an ID; an entry left by an attribute outside the document gives way.
void RegisterID(xmlAttr* attr);
// Gives the element the DTD's default attributes it lacks, as unspecified attributes;
// only the one named `onlyName` when that is not null.
void ApplyDefaults(ZELDOMDocumentState* state, xmlNode* element, const std::string* onlyName);

}  // namespace ZELDOMAttributes
