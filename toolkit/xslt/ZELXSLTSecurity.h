// The security preferences of one transformation.
//
// A transformation may always read local files. Writing files and creating
// directories (exsl:document, xsl:document) are refused unless ZELAllowFileWrite,
// reading from and writing to the network unless ZELAllowNetwork. A refusal is
// recorded with the running ZELXSLTOperation (which makes the transformation fail with
// ZEL_E_XSLT_FORBIDDEN) and libxslt stops the instruction that asked.
#pragma once

#include <libxslt/security.h>

class ZELXSLTSecurity {
public:
    ZELXSLTSecurity(bool allowFileWrite, bool allowNetwork);
    ~ZELXSLTSecurity();
    ZELXSLTSecurity(const ZELXSLTSecurity&) = delete;
    ZELXSLTSecurity& operator=(const ZELXSLTSecurity&) = delete;

    // Null when libxslt could not allocate them.
    xsltSecurityPrefsPtr Get() const { return prefs_; }

private:
    xsltSecurityPrefsPtr prefs_;
};
