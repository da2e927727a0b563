// Attribute defaults libxml2 dropped as invalid, noted from its reports and put back into the DTD.
#include "ZELLibxmlDroppedDefaults.h"

#include <libxml/valid.h>
#include <libxml/xmlerror.h>

#include <new>

namespace {

const xmlChar* X(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

// The declaration of `attribute` (its local name) on `element` that has lost its default.
xmlAttribute* DeclarationWithoutDefault(xmlDtd* dtd, const std::string& element, const std::string& attribute)
{
    if (!dtd) return nullptr;
    xmlElement* declared = xmlGetDtdElementDesc(dtd, X(element));
    for (xmlAttribute* a = declared ? declared->attributes : nullptr; a; a = a->nexth) {
        if (!a->defaultValue && a->def != XML_ATTRIBUTE_IMPLIED && a->def != XML_ATTRIBUTE_REQUIRED &&
            xmlStrEqual(a->name, X(attribute)))
            return a;
    }
    return nullptr;
}

}  // namespace

void ZELLibxmlDroppedDefaults::Note(const xmlError& error)
{
    if (error.domain != XML_FROM_VALID || error.code != XML_DTD_ATTRIBUTE_DEFAULT || !error.str1 || !error.str2 ||
        !error.str3)
        return;
    try {
        dropped_.push_back({error.str1, error.str2, error.str3});
    } catch (const std::bad_alloc&) {
        // Not kept: the copy then lacks the attribute, as libxml2's DTD does.
    }
}

void ZELLibxmlDroppedDefaults::Restore(xmlDoc* doc)
{
    if (!doc) return;
    for (const Dropped& d : dropped_) {
        xmlAttribute* declaration = DeclarationWithoutDefault(doc->intSubset, d.element, d.attribute);
        if (!declaration) declaration = DeclarationWithoutDefault(doc->extSubset, d.element, d.attribute);
        if (declaration) declaration->defaultValue = xmlStrdup(X(d.value));
    }
    dropped_.clear();
}
