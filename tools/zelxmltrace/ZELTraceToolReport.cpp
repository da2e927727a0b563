// zelxmltrace's reports on standard error.
#include "ZELTraceToolReport.h"

#include <cstdio>

#include "ZELDocumentWalk.h"
#include "ZELError.h"
#include "ZELTraceToolExit.h"

namespace {

// The toolkit's last error for hr; false when none is recorded.
bool RecordedText(HRESULT hr, std::string& text)
{
    ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
    if (!error) return false;
    // The characters are copied into the caller's string before Release gives up this reference,
    // so the text doesn't depend on the error object living on.
    text = error->GetMessageText().View();
    error->Release();
    return true;
}

// The cast gives %X the unsigned value it expects, so a negative failure code prints as its eight
// hex digits. Those and the seven characters before them make 15, which fits the buffer with its
// terminator.
std::string CodeText(HRESULT hr)
{
    char code[24];
    std::snprintf(code, sizeof code, "hr = 0x%08X", static_cast<unsigned>(hr));
    return code;
}

}  // namespace

std::string ZELLastErrorText(HRESULT hr)
{
    std::string text;
    return RecordedText(hr, text) ? text : CodeText(hr);
}

int ZELReportRejected(HRESULT hr, const char* operation)
{
    std::string text;
    const bool recorded = RecordedText(hr, text);
    if (hr == E_OUTOFMEMORY) return ZELReportOutOfMemory(operation, recorded ? text : std::string());
    if (recorded) return ZELReportFailure(text);
    return ZELReportFailure(std::string(operation) + " failed (" + CodeText(hr) + ")");
}

int ZELReportOutOfMemory(const char* operation, const std::string& detail) noexcept
{
    // Said without making a string: there may be no memory for one.
    std::fflush(stdout);
    std::fprintf(stderr, "zelxmltrace: out of memory in %s", operation);
    // The toolkit's own text when it says more (libxml2's place and words, an inner operation).
    if (!detail.empty() && detail != "out of memory") std::fprintf(stderr, " (%s)", detail.c_str());
    std::fputc('\n', stderr);
    return ZELTraceToolExit::Rejected;
}

int ZELReportRejectedWalk(HRESULT hr, const ZELDocumentWalk& walk)
{
    // The fallback name keeps a null pointer out of the std::string that ZELReportRejected builds
    // from the operation.
    return ZELReportRejected(hr, walk.FailedOperation() ? walk.FailedOperation() : "the walk");
}

int ZELReportFailure(const std::string& message)
{
    std::fflush(stdout);  // the trace so far first, when both go to one terminal
    std::fprintf(stderr, "zelxmltrace: %s\n", message.c_str());
    return ZELTraceToolExit::Rejected;
}

void ZELReportNote(const std::string& message)
{
    std::fflush(stdout);  // the trace so far first, when both go to one terminal
    std::fprintf(stderr, "zelxmltrace: %s\n", message.c_str());
}

int ZELReportUsage(const std::string& reason)
{
    std::fprintf(stderr, "zelxmltrace: %s\ntry 'zelxmltrace --help'\n", reason.c_str());
    return ZELTraceToolExit::Usage;
}
