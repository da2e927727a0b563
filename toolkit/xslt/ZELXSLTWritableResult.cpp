// Namespace URIs escaped and output declarations checked before a result is written.
#include "ZELXSLTWritableResult.h"

#include <libxml/encoding.h>
#include <libxslt/imports.h>

#include <new>
#include <string>
#include <string_view>

#include "ZELError.h"
#include "ZELXSLTResults.h"

namespace {

// Checks what xsl:output declares, then rewrites the result tree's namespace URIs in place for a
// serialiser that copies them as they are. ZELMakeResultWritable runs the checks first and returns
// at the first bad declaration, with the tree still unchanged; only then does EscapeNamespaces
// walk the tree and EscapeHref replace the URIs that need it. This may be done only once per tree,
// as a second pass would escape the ampersands written by the first.
std::string_view View(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

// The reference a character needs inside a quoted attribute value, or null.
const char* Reference(char c)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    default: return nullptr;
    }
}

// With urn:a&b the scan stops at index 5, `urn:a` is copied unchanged, and the loop continues from
// the ampersand. A null href reads as empty and is left alone.
void EscapeHref(xmlNs* ns)
{
    const std::string_view href = View(ns->href);
    size_t at = 0;
    while (at < href.size() && !Reference(href[at])) ++at;
    if (at == href.size()) return;  // the usual case: nothing to escape
    std::string escaped(href.substr(0, at));
    for (; at < href.size(); ++at) {
        if (const char* reference = Reference(href[at])) escaped += reference;
        else escaped += href[at];
    }
    // Copied before the old URI is freed, so that running out of memory leaves the namespace with
    // a valid href. xmlStrdup is used because libxml2 will free the string with the tree.
    xmlChar* copy = xmlStrdup(reinterpret_cast<const xmlChar*>(escaped.c_str()));
    if (!copy) throw std::bad_alloc();
    xmlFree(const_cast<xmlChar*>(ns->href));
    ns->href = copy;
}

// Every namespace declared in the tree, depth first without recursion.
void EscapeNamespaces(xmlDocPtr doc)
{
    xmlNode* node = doc->children;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            for (xmlNs* ns = node->nsDef; ns; ns = ns->next) EscapeHref(ns);
            // Only elements are entered. An entity reference's children belong to the DTD, and
            // climbing from there would not lead back to this place.
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        // Climbs to the nearest node with a next sibling. In a root holding a and b, the walk goes
        // from b up to the root and then to the document, which ends it.
        while (node && !node->next) {
            node = node->parent;
            if (node == reinterpret_cast<xmlNode*>(doc)) node = nullptr;
        }
        if (node) node = node->next;
    }
}

bool IsPubidChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // The apostrophe is allowed but the double quote is not, so an accepted identifier can stand
    // between double quotes.
    return std::string_view(" \r\n-'()+,./:=?;!*#@$_%").find(c) != std::string_view::npos;
}

HRESULT Refuse(const std::string& what, std::string_view value)
{
    return ZELFail(ZEL_E_XSLT_RUNTIME,
                   ZELUnicodeString("the result cannot be written: xsl:output " + what + " \"" + std::string(value) + "\""));
}

}  // namespace

HRESULT ZELMakeResultWritable(xmlDocPtr result, xsltStylesheetPtr style)
{
    const xmlChar* method = nullptr;
    const xmlChar* doctypePublic = nullptr;
    const xmlChar* doctypeSystem = nullptr;
    const xmlChar* version = nullptr;
    const xmlChar* encoding = nullptr;
    // Each lookup takes the value from the first stylesheet in import order that declares one, and
    // leaves null when none does.
    XSLT_GET_IMPORT_PTR(method, style, method)
    XSLT_GET_IMPORT_PTR(doctypePublic, style, doctypePublic)
    XSLT_GET_IMPORT_PTR(doctypeSystem, style, doctypeSystem)
    XSLT_GET_IMPORT_PTR(version, style, version)
    XSLT_GET_IMPORT_PTR(encoding, style, encoding)
    const bool text = method && xmlStrEqual(method, BAD_CAST "text");
    // Method text writes neither a doctype nor an XML declaration, so these values cannot spoil
    // its output.
    if (!text) {
        for (const char c : View(doctypePublic))
            if (!IsPubidChar(c)) return Refuse("doctype-public, which is no public identifier,", View(doctypePublic));
        const std::string_view system = View(doctypeSystem);
        // One kind of quote alone is fine, since the other can enclose the value.
        if (system.find('"') != std::string_view::npos && system.find('\'') != std::string_view::npos)
            return Refuse("doctype-system, which holds both kinds of quotes,", system);
    }
    // The version is not checked for html, where a value such as 4.0 is normal.
    const bool xml = !method || xmlStrEqual(method, BAD_CAST "xml");
    if (xml && version) {
        // VersionNum: '1.' [0-9]+
        const std::string_view v = View(version);
        // "1.0" passes; "1." is too short, and "1.0a" fails at index 3.
        bool ok = v.size() > 2 && v.substr(0, 2) == "1.";
        for (size_t i = 2; ok && i < v.size(); ++i) ok = v[i] >= '0' && v[i] <= '9';
        if (!ok) return Refuse("version, which is no XML version,", v);
    }
    if (!text && encoding) {
        xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(reinterpret_cast<const char*>(encoding));
        if (!handler) return Refuse("encoding, which is not known,", View(encoding));
        xmlCharEncCloseFunc(handler);
    }
    EscapeNamespaces(result);
    return S_OK;
}
