// How zelxmltrace reports what went wrong: one line on standard error, starting
// "zelxmltrace: ", after whatever the trace has printed so far. Each function returns
// the exit status that goes with the report.
#pragma once

#include <string>

#include "ZELTypes.h"

class ZELDocumentWalk;

// A failed toolkit call: the toolkit's last error for hr, or the operation and the
// bare code when none is recorded. Returns ZELTraceToolExit::Rejected.
int ZELReportRejected(HRESULT hr, const char* operation);
// A failed walk, named by its failing call.
int ZELReportRejectedWalk(HRESULT hr, const ZELDocumentWalk& walk);
// Running out of memory in `operation` (a toolkit call, or a command of the tool's own),
// with the toolkit's text for it when there is one: "zelxmltrace: out of memory in
// OPERATION (TEXT)". Returns ZELTraceToolExit::Rejected.
int ZELReportOutOfMemory(const char* operation, const std::string& detail = {}) noexcept;
// Any other failure, said in `message`. Returns ZELTraceToolExit::Rejected.
int ZELReportFailure(const std::string& message);
// The toolkit's last error for hr, or "hr = 0x80004005" when none is recorded.
std::string ZELLastErrorText(HRESULT hr);
// Something the run found worth saying that is no failure, said in `message`.
void ZELReportNote(const std::string& message);
// A wrong command line: the reason and a pointer at --help. Returns ZELTraceToolExit::Usage.
int ZELReportUsage(const std::string& reason);
