// Handing libxml2's problems to a client's error handler, as SAX exceptions.
//
// Each problem becomes a ZELError whose GetMessageText is "file:line:column: message"
// (parts libxml2 does not know are left out) and whose result says its severity:
// ZEL_E_XML_PARSE for a fatal error, ZEL_E_XML_INVALID for an error, S_FALSE for a
// warning. The reporter remembers the first error and the first fatal error, which is
// what the failing operation records as its last error. An error that does not decide
// the verdict (a validity problem of a parse that does not validate) is passed on like
// any other but not remembered. Without a handler, problems are only remembered.
#pragma once

#include <libxml/xmlerror.h>

#include "ZELSAX.h"
#include "common/ZELLibxmlProblem.h"

enum class ZELSAXSeverity { Warning, Error, Fatal };

class ZELSAXErrorReporter {
public:
    explicit ZELSAXErrorReporter(const ZELISAXErrorHandler_var& handler) : handler_(handler) {}

    // Passes one problem on; answers the handler's failure code, or S_OK.
    HRESULT Report(ZELSAXSeverity severity, const ZELUnicodeString& message, bool decides = true);

    // The severity of a libxml2 problem: the level ZELReportedLevelOfLibxmlProblem gives
    // it (common/ZELLibxmlProblem.h), as the document builder reports it too.
    static ZELSAXSeverity SeverityOf(const xmlError* error);

    bool HadError() const { return hadError_; }
    bool HadFatal() const { return hadFatal_; }
    const ZELUnicodeString& FirstError() const { return firstError_; }
    const ZELUnicodeString& FirstFatal() const { return firstFatal_; }

private:
    ZELISAXErrorHandler_var handler_;
    bool hadError_ = false;
    bool hadFatal_ = false;
    ZELUnicodeString firstError_;
    ZELUnicodeString firstFatal_;
};
