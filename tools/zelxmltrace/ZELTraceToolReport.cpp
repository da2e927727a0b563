// zelxmltrace's reports on standard error.
#include "ZELTraceToolReport.h"

#include <cstdio>

#include "ZELDocumentWalk.h"
#include "ZELError.h"
#include "ZELTraceToolExit.h"

int ZELReportRejected(HRESULT hr, const char* operation)
{
    ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
    if (!error) {
        std::fflush(stdout);  // the trace so far first, when both go to one terminal
        std::fprintf(stderr, "zelxmltrace: %s failed (hr = 0x%08X)\n", operation, static_cast<unsigned>(hr));
        return ZELTraceToolExit::Rejected;
    }
    const ZELUnicodeString message = error->GetMessageText();
    error->Release();
    return ZELReportFailure(std::string(message.View()));
}

int ZELReportRejectedWalk(HRESULT hr, const ZELDocumentWalk& walk)
{
    return ZELReportRejected(hr, walk.FailedOperation() ? walk.FailedOperation() : "the walk");
}

int ZELReportFailure(const std::string& message)
{
    std::fflush(stdout);  // the trace so far first, when both go to one terminal
    std::fprintf(stderr, "zelxmltrace: %s\n", message.c_str());
    return ZELTraceToolExit::Rejected;
}

int ZELReportUsage(const std::string& reason)
{
    std::fprintf(stderr, "zelxmltrace: %s\ntry 'zelxmltrace --help'\n", reason.c_str());
    return ZELTraceToolExit::Usage;
}
