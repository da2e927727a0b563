// The transformer's output options put in place of the stylesheet's xsl:output for
// one transformation, and the stylesheet's own put back afterwards.
//
// libxslt reads the output method when it builds the result tree and the rest when it
// serialises it, both from the stylesheet (the principal one first, then its imports):
// setting them on the principal stylesheet overrides every module. An empty setting
// leaves the stylesheet's value. A method override also drops a method's namespace.
#pragma once

#include <libxslt/xsltInternals.h>

#include "ZELXSLTOptions.h"

class ZELXSLTOutputOverride {
public:
    ZELXSLTOutputOverride(xsltStylesheetPtr style, const ZELXSLTSettings& settings);
    ~ZELXSLTOutputOverride();
    ZELXSLTOutputOverride(const ZELXSLTOutputOverride&) = delete;
    ZELXSLTOutputOverride& operator=(const ZELXSLTOutputOverride&) = delete;

private:
    // Puts a copy of `value` in `field`, keeping what was there.
    void Replace(xmlChar*& field, xmlChar*& saved, const char* value);

    xsltStylesheetPtr style_;
    bool method_ = false;
    bool encoding_ = false;
    xmlChar* savedMethod_ = nullptr;
    xmlChar* savedMethodURI_ = nullptr;
    xmlChar* savedEncoding_ = nullptr;
    int savedIndent_;
    int savedOmitXmlDeclaration_;
};
