// A problem handed to the client's error handler by its severity, and libxml2's error levels as severities.
#include "ZELSAXErrorReporter.h"

#include "ZELSAXResults.h"

// Turns one problem into a remembered verdict and a call on the client's handler. The severity
// picks the result code, the flags and first texts are updated, and only then is the handler
// called, so its answer cannot affect the record. SeverityOf gives the severity of problems that
// come from libxml2.
HRESULT ZELSAXErrorReporter::Report(ZELSAXSeverity severity, const ZELUnicodeString& message, bool decides)
{
    HRESULT kind = S_FALSE;
    if (severity == ZELSAXSeverity::Fatal) {
        kind = ZEL_E_XML_PARSE;
        if (!hadFatal_) firstFatal_ = message;
        hadFatal_ = true;
    } else if (severity == ZELSAXSeverity::Error) {
        kind = ZEL_E_XML_INVALID;
        // The text is stored before hadError_ changes: after deciding errors "a" and "b",
        // FirstError is still "a".
        if (decides && !hadError_) firstError_ = message;
        hadError_ = hadError_ || decides;
    }
    if (!handler_) return S_OK;
    ZELVar<ZELError> exception = ZELVar<ZELError>::Adopt(new ZELError(kind, message));
    HRESULT hr = S_OK;
    switch (severity) {
    case ZELSAXSeverity::Warning:
        hr = handler_->Warning(exception.GetPointer());
        break;
    case ZELSAXSeverity::Error:
        hr = handler_->Error(exception.GetPointer());
        break;
    case ZELSAXSeverity::Fatal:
        hr = handler_->FatalError(exception.GetPointer());
        break;
    }
    // A handler's success codes, S_FALSE included, all become S_OK.
    return FAILED(hr) ? hr : S_OK;
}

ZELSAXSeverity ZELSAXErrorReporter::SeverityOf(const xmlError* error)
{
    switch (ZELReportedLevelOfLibxmlProblem(error->level, error->domain, error->code)) {
    case XML_ERR_FATAL:
        return ZELSAXSeverity::Fatal;
    case XML_ERR_ERROR:
        return ZELSAXSeverity::Error;
    default:
        return ZELSAXSeverity::Warning;
    }
}
