// zelxmltrace report RECORD [--html OUT]: reads a trace record, prints its report
// (ZELRecordReport.h) to standard output and, with --html, writes its page
// (ZELReportPage.h) to OUT. Returns the exit status: 0 done, 1 the record could not be
// read or the page not written (the reason on standard error).
#pragma once

#include <optional>
#include <string>

int ZELRunReport(const std::string& record, const std::optional<std::string>& html);
