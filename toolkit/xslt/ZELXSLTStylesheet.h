// A compiled stylesheet: libxslt's, with everything it imports and includes.
//
// Compile reads the stylesheet from any input source of the SAX factory (or the
// client's own, read from its system id). The source's system id is the stylesheet's
// base: relative xsl:import, xsl:include and document() references resolve against it
// (against the current directory for a source without one). Modules are read from
// local files only, never from the network.
//
// Results: S_OK; the input's failures (ZEL_E_XML_IO, ZEL_E_XML_PARSE, ...);
// ZEL_E_XSLT_COMPILE when libxslt reports errors compiling it, with every message
// (file, line, element) in the last error; ZEL_E_XSLT_FORBIDDEN when a module is on
// the network. Warnings do not fail a compilation.
//
// A stylesheet belongs to one transformer, which uses it one transformation at a time.
#pragma once

#include <libxslt/xsltInternals.h>

#include <memory>

#include "ZELListValZELUnicodeString.h"
#include "ZELSAX.h"

class ZELXSLTStylesheet {
public:
    static HRESULT Compile(const ZELISAXInputSource_var& source, std::unique_ptr<ZELXSLTStylesheet>& compiled);
    ~ZELXSLTStylesheet();
    ZELXSLTStylesheet(const ZELXSLTStylesheet&) = delete;
    ZELXSLTStylesheet& operator=(const ZELXSLTStylesheet&) = delete;

    xsltStylesheetPtr Get() const { return style_; }

    // The top-level xsl:param of the stylesheet, its includes and its imports, each
    // name once, in import precedence (the stylesheet's own in document order first).
    // A name whose declaration of highest precedence is an xsl:variable is no parameter
    // and is not listed.
    void DefinedParameters(ZELListValZELUnicodeString& namespaceUris, ZELListValZELUnicodeString& localNames) const;

private:
    explicit ZELXSLTStylesheet(xsltStylesheetPtr style) : style_(style) {}

    xsltStylesheetPtr style_;
};
