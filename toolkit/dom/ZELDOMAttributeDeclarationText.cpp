// An attribute-list declaration written so that it parses back to itself.
#include "ZELDOMAttributeDeclarationText.h"

#include <libxml/parser.h>

#include "common/ZELXMLEscaping.h"

namespace {

// Writes one attribute-list declaration from left to right: element, attribute name, type, default
// keyword and default value. The type decides whether a value list follows, and the keyword and
// the value are chosen together, so that neither appears without the other where the syntax needs
// both.
const char* Chars(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// The values x and y give "(x | y)"; the separator goes before every value but the first.
void AppendEnumeration(std::string& out, const xmlEnumeration* values)
{
    out += '(';
    for (const xmlEnumeration* value = values; value; value = value->next) {
        if (value != values) out += " | ";
        out += Chars(value->name);
    }
    out += ')';
}

const char* TypeText(int type)
{
    switch (type) {
    case XML_ATTRIBUTE_ID: return " ID";
    case XML_ATTRIBUTE_IDREF: return " IDREF";
    case XML_ATTRIBUTE_IDREFS: return " IDREFS";
    case XML_ATTRIBUTE_ENTITY: return " ENTITY";
    case XML_ATTRIBUTE_ENTITIES: return " ENTITIES";
    case XML_ATTRIBUTE_NMTOKEN: return " NMTOKEN";
    case XML_ATTRIBUTE_NMTOKENS: return " NMTOKENS";
    // An enumeration has no keyword, so only the space before its list is written.
    case XML_ATTRIBUTE_ENUMERATION: return " ";
    case XML_ATTRIBUTE_NOTATION: return " NOTATION ";
    default: return " CDATA";
    }
}

}  // namespace

void ZELDOMAppendAttributeDeclaration(std::string& out, const xmlAttribute* declaration)
{
    out += "<!ATTLIST ";
    out += Chars(declaration->elem);
    out += ' ';
    if (declaration->prefix) {
        out += Chars(declaration->prefix);
        out += ':';
    }
    out += Chars(declaration->name);
    out += TypeText(declaration->atype);
    if (declaration->atype == XML_ATTRIBUTE_ENUMERATION || declaration->atype == XML_ATTRIBUTE_NOTATION)
        AppendEnumeration(out, declaration->tree);
    const bool hasDefault = declaration->defaultValue != nullptr;
    switch (declaration->def) {
    case XML_ATTRIBUTE_REQUIRED: out += " #REQUIRED"; break;
    // #FIXED must be followed by a value, so a fixed attribute whose default is absent is written
    // #IMPLIED.
    case XML_ATTRIBUTE_FIXED: out += hasDefault ? " #FIXED" : " #IMPLIED"; break;
    case XML_ATTRIBUTE_IMPLIED: out += " #IMPLIED"; break;
    default:
        if (!hasDefault) out += " #IMPLIED";
        break;
    }
    // Leaves only plain and #FIXED defaults; a value after #REQUIRED or #IMPLIED would not parse.
    if (hasDefault && declaration->def != XML_ATTRIBUTE_REQUIRED && declaration->def != XML_ATTRIBUTE_IMPLIED) {
        out += ' ';
        const xmlDoc* doc = declaration->doc;
        out += '"';
        // Without a document there is no parse option to consult, and '&' is escaped.
        ZELAppendAttributeValue(out, Chars(declaration->defaultValue), doc && !(doc->parseFlags & XML_PARSE_NOENT));
        out += '"';
    }
    out += '>';
}
