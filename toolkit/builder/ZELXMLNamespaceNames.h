// Namespace names of a parse without entity substitution.
//
// libxml2 then keeps a declaration's value partly as written: '&' as "&#38;" and a
// general entity reference as "&name;" (attribute values are decoded when their nodes
// are built; declarations never are). The builder decodes each element's declarations
// once the element is complete, so the tree holds the names themselves, as every reader
// of it (DOM, XPath, writing) expects; validation has compared the declarations as
// written with the DTD's, also as written, by then.
//
// libxml2 also checks that a declared name is a URI, and that it is absolute, on the
// text as written. Where that text still holds a reference, the check is premature: the
// builder leaves libxml2's verdict aside and checks the decoded name the same way, so
// that a name is accepted or refused for what it is, however it is spelled.
#pragma once

#include <libxml/parser.h>

#include <functional>
#include <string>

namespace ZELXMLNamespaceNames {

// Whether `error` is libxml2's URI check of a name that still holds a reference.
bool IsPrematureCheck(const xmlError& error);
// Whether that check made the namespaces not well-formed (a name that is not a URI)
// rather than only warning (a relative name).
bool IsPrematureFailure(const xmlError& error);

// Decodes the declarations of `element` in place, and reports for each decoded name
// what libxml2 would have: XML_ERR_ERROR for a name that is not a URI, XML_ERR_WARNING
// for a relative one. `ctxt` is the context that parsed the element.
using Reporter = std::function<void(int level, const std::string& message)>;
void Decode(xmlParserCtxtPtr ctxt, xmlNode* element, const Reporter& report);

}  // namespace ZELXMLNamespaceNames
