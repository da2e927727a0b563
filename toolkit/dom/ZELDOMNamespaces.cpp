// Qualified-name and prefix checks, and the namespace structures nodes point at, found or stored.
#include "ZELDOMNamespaces.h"

#include <libxml/xmlmemory.h>

#include <cstring>
#include <unordered_set>

#include "ZELDOMDocumentState.h"
#include "ZELDOMException.h"
#include "ZELDOMTree.h"

using namespace ZELDOMTree;

namespace ZELDOMNamespaces {

const char* const kXMLNamespace = "http://www.w3.org/XML/1998/namespace";
const char* const kXMLNSNamespace = "http://www.w3.org/2000/xmlns/";

HRESULT CheckName(const ZELUnicodeString& name, const char* what)
{
    // The 0 makes libxml2 refuse leading and trailing blanks, which it would otherwise skip.
    if (name.IsEmpty() || xmlValidateName(XChars(name), 0) != 0) {
        std::string text = what;
        text += " \"";
        text += name.View();
        text += "\" is not an XML name";
        return ZELDOMFail(ZELDOM_INVALID_CHARACTER_ERR, ZELUnicodeString(text));
    }
    return S_OK;
}

namespace {

HRESULT NamespaceError(const char* text) { return ZELDOMFail(ZELDOM_NAMESPACE_ERR, text); }

}  // namespace

// Splits "p:a" into "p" and "a", and plain "a" into an empty prefix and "a". The two outputs are
// filled before the namespace rules are tested, so they may hold text after a NAMESPACE_ERR; use
// them only on success.
HRESULT CheckQualifiedName(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& qualifiedName,
                           bool attribute, std::string& prefix, std::string& localName)
{
    HRESULT hr = CheckName(qualifiedName, "the qualified name");
    if (FAILED(hr)) return hr;
    // A colon is an ordinary name character to CheckName, so "a:b:c" and ":a" get past it and fail
    // here, with NAMESPACE_ERR instead of INVALID_CHARACTER_ERR. After this test the name holds at
    // most one colon, which the split below relies on.
    if (xmlValidateQName(XChars(qualifiedName), 0) != 0)
        return NamespaceError("the qualified name is malformed");
    const std::string_view name = qualifiedName.View();
    const size_t colon = name.find(':');
    prefix = colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon));
    localName = std::string(colon == std::string_view::npos ? name : name.substr(colon + 1));
    const std::string_view uri = namespaceURI.View();
    // Covers both forms, xmlns:p and plain xmlns. Only attributes can be declarations.
    const bool isDeclaration = attribute && (prefix == "xmlns" || (prefix.empty() && localName == "xmlns"));
    if (!prefix.empty() && uri.empty()) return NamespaceError("a prefix needs a namespace URI");
    if (prefix == "xml" && uri != kXMLNamespace) return NamespaceError("the prefix xml is bound to the XML namespace");
    if (isDeclaration && uri != kXMLNSNamespace)
        return NamespaceError("xmlns declarations belong to the xmlns namespace");
    if (!attribute && prefix == "xmlns") return NamespaceError("an element cannot have the prefix xmlns");
    // The converse of the test above: the xmlns namespace and the xmlns names go together or not
    // at all.
    if (uri == kXMLNSNamespace && !isDeclaration)
        return NamespaceError("only xmlns declarations belong to the xmlns namespace");
    return S_OK;
}

// An empty prefix skips the name checks but still needs a namespace URI.
HRESULT CheckPrefix(const ZELUnicodeString& prefix, const ZELUnicodeString& namespaceURI, bool attribute)
{
    if (!prefix.IsEmpty()) {
        HRESULT hr = CheckName(prefix, "the prefix");
        if (FAILED(hr)) return hr;
        if (xmlValidateNCName(XChars(prefix), 0) != 0) return NamespaceError("a prefix cannot hold a colon");
    }
    if (namespaceURI.IsEmpty()) return NamespaceError("a node without a namespace URI cannot have a prefix");
    const std::string_view p = prefix.View();
    const std::string_view uri = namespaceURI.View();
    if (p == "xml" && uri != kXMLNamespace) return NamespaceError("the prefix xml is bound to the XML namespace");
    if (p == "xmlns" && (!attribute || uri != kXMLNSNamespace))
        return NamespaceError("the prefix xmlns is reserved for declarations");
    return S_OK;
}

// A null `prefix` finds the default declaration, because xmlStrEqual treats two null strings as
// equal.
xmlNs* DeclarationOn(xmlNode* element, const xmlChar* prefix)
{
    if (!element || element->type != XML_ELEMENT_NODE) return nullptr;
    for (xmlNs* ns = element->nsDef; ns; ns = ns->next)
        if (xmlStrEqual(ns->prefix, prefix)) return ns;
    return nullptr;
}

const xmlChar* LookupURI(xmlNode* element, const xmlChar* prefix)
{
    // The prefix xml is bound without being declared, so a search of the ancestors could miss it.
    if (prefix && xmlStrEqual(prefix, XChars("xml"))) return XChars(kXMLNamespace);
    // The nearest declaration ends the search even if its URI is null, since it hides those
    // further out.
    for (xmlNode* n = element; n && n->type == XML_ELEMENT_NODE; n = n->parent)
        if (xmlNs* ns = DeclarationOn(n, prefix)) return ns->href;
    return nullptr;
}

// Memory comes from libxml2's allocator, so that libxml2's own functions can free the structure
// and its strings. Both strings are copies, and the caller keeps its own.
xmlNs* Allocate(const xmlChar* prefix, const xmlChar* href)
{
    auto* ns = static_cast<xmlNs*>(xmlMalloc(sizeof(xmlNs)));
    if (!ns) return nullptr;
    std::memset(ns, 0, sizeof(xmlNs));
    ns->type = XML_LOCAL_NAMESPACE;
    ns->href = href ? xmlStrdup(href) : nullptr;
    ns->prefix = prefix ? xmlStrdup(prefix) : nullptr;
    return ns;
}

xmlNs* Resolve(ZELDOMDocumentState* state, xmlNode* context, const char* prefix, const char* uri)
{
    if (!uri || !*uri) return nullptr;
    // Null and empty both stand for no prefix, which libxml2 stores as null.
    const xmlChar* p = (prefix && *prefix) ? XChars(prefix) : nullptr;
    // The nearest declaration of the prefix decides: a farther one is hidden by it.
    for (xmlNode* n = context; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
        if (xmlNs* ns = DeclarationOn(n, p)) {
            if (xmlStrEqual(ns->href, XChars(uri))) return ns;
            // If p means u1 on the inner element and u2 on the root, a request for (p, u2) from
            // the inner element stops here and goes to the store. The root's declaration would be
            // wrong at that place.
            break;
        }
    }
    return state ? state->Store(p, XChars(uri)) : nullptr;
}

// For <r xmlns:p="u"><p:a/></r>, detaching p:a moves its pointer from the declaration on r to the
// store's (p, u). Structures are never altered, only the nodes' pointers to them. An element's own
// declarations must be in the set before it and its descendants are tested, or they would be sent
// to the store needlessly.
void MakeSelfContained(ZELDOMDocumentState* state, xmlNode* root)
{
    if (!state) return;
    std::unordered_set<const xmlNs*> declaredInside;
    Walk(
        root,
        [&](xmlNode* n) {
            if ((n->type != XML_ELEMENT_NODE && n->type != XML_ATTRIBUTE_NODE) || !n->ns) return;
            if (declaredInside.count(n->ns) || state->InStore(n->ns)) return;
            n->ns = state->Store(n->ns->prefix, n->ns->href);
        },
        [&](xmlNs* ns) { declaredInside.insert(ns); });
}

}  // namespace ZELDOMNamespaces
