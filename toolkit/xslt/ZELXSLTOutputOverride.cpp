// The transformer's output options in place of the stylesheet's xsl:output.
#include "ZELXSLTOutputOverride.h"

#include <libxml/xmlstring.h>

namespace {

// yes: 1, no: 0, empty: the stylesheet's.
void Override(int& field, const std::string& value)
{
    if (!value.empty()) field = value == "yes" ? 1 : 0;
}

}  // namespace

// The stylesheet is changed in place, so it must outlive this object and not serve another
// transformation meanwhile. The two integers are saved before the body can touch them.
ZELXSLTOutputOverride::ZELXSLTOutputOverride(xsltStylesheetPtr style, const ZELXSLTSettings& settings)
    : style_(style), savedIndent_(style->indent), savedOmitXmlDeclaration_(style->omitXmlDeclaration)
{
    if (!settings.outputMethod.empty()) {
        method_ = true;
        Replace(style_->method, savedMethod_, settings.outputMethod.c_str());
        // The namespace moves to savedMethodURI_ without being freed, and the destructor puts the
        // same pointer back.
        savedMethodURI_ = style_->methodURI;
        style_->methodURI = nullptr;
    }
    if (!settings.outputEncoding.empty()) {
        encoding_ = true;
        Replace(style_->encoding, savedEncoding_, settings.outputEncoding.c_str());
    }
    Override(style_->indent, settings.outputIndent);
    Override(style_->omitXmlDeclaration, settings.outputOmitXMLDeclaration);
}

ZELXSLTOutputOverride::~ZELXSLTOutputOverride()
{
    // The flag decides, not the saved pointer: that may be null when the stylesheet names no
    // method, and the copy must still be freed.
    if (method_) {
        xmlFree(style_->method);
        style_->method = savedMethod_;
        style_->methodURI = savedMethodURI_;
    }
    if (encoding_) {
        xmlFree(style_->encoding);
        style_->encoding = savedEncoding_;
    }
    style_->indent = savedIndent_;
    style_->omitXmlDeclaration = savedOmitXmlDeclaration_;
}

void ZELXSLTOutputOverride::Replace(xmlChar*& field, xmlChar*& saved, const char* value)
{
    // The old string is moved, not copied, so the stylesheet's own pointer returns later.
    saved = field;
    field = xmlStrdup(reinterpret_cast<const xmlChar*>(value));
}
