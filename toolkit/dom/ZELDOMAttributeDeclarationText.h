// An attribute-list declaration of a DTD as text that parses back to the same
// declaration.
//
// libxml2's own dump quotes a default value without escaping it (a '<' or a literal
// '&' in it makes the text not well-formed) and writes nothing for a default it dropped
// as invalid for the attribute's type ("<!ATTLIST e a (x|y)>", which no parser takes).
// Here a default is escaped as an attribute value is (common/ZELXMLEscaping.h), a '&'
// kept where the document keeps its DTD's values as written (parsed without entity
// substitution: '&' there only starts a reference). A declaration without a default is
// written #IMPLIED.
#pragma once

#include <libxml/tree.h>

#include <string>

void ZELDOMAppendAttributeDeclaration(std::string& out, const xmlAttribute* declaration);
