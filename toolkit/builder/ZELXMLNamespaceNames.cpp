// Decoding the namespace names libxml2 keeps as written, and checking them as names.
#include "ZELXMLNamespaceNames.h"

#include <libxml/parserInternals.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>

#include <cstring>

namespace ZELXMLNamespaceNames {

namespace {

bool HoldsReference(const char* text) { return text && std::strchr(text, '&'); }

}  // namespace

bool IsPrematureCheck(const xmlError& error)
{
    if (error.domain != XML_FROM_NAMESPACE || (error.code != XML_WAR_NS_URI && error.code != XML_WAR_NS_URI_RELATIVE))
        return false;
    auto* ctxt = static_cast<xmlParserCtxtPtr>(error.ctxt);
    if (ctxt && ctxt->replaceEntities) return false;
    // The name is the first string of a default declaration's message, the second of a
    // prefixed one's (the first is the prefix, which holds no '&').
    return HoldsReference(error.str1) || HoldsReference(error.str2);
}

bool IsPrematureFailure(const xmlError& error) { return IsPrematureCheck(error) && error.code == XML_WAR_NS_URI; }

void Decode(xmlParserCtxtPtr ctxt, xmlNode* element, const Reporter& report)
{
    for (xmlNs* ns = element->nsDef; ns; ns = ns->next) {
        if (!ns->href || !xmlStrchr(ns->href, '&')) continue;
        xmlChar* decoded = xmlStringDecodeEntities(ctxt, ns->href, XML_SUBSTITUTE_REF, 0, 0, 0);
        if (!decoded) continue;  // libxml2 reported why
        xmlFree(const_cast<xmlChar*>(ns->href));
        ns->href = decoded;

        const std::string name = reinterpret_cast<const char*>(decoded);
        const std::string declaration =
            ns->prefix ? "xmlns:" + std::string(reinterpret_cast<const char*>(ns->prefix)) : std::string("xmlns");
        xmlURIPtr uri = xmlParseURI(name.c_str());
        if (!uri) {
            report(XML_ERR_ERROR, declaration + ": '" + name + "' is not a valid URI");
        } else {
            if (!uri->scheme) report(XML_ERR_WARNING, declaration + ": URI " + name + " is not absolute");
            xmlFreeURI(uri);
        }
    }
}

}  // namespace ZELXMLNamespaceNames
