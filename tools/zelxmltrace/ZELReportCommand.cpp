// zelxmltrace report RECORD [--html OUT]: a trace record's table, failures and page.
//
// The table and the failures go to standard output (ZELRecordReport.h), with --html
// the page to OUT (ZELReportPage.h). Exit status 1 when the record cannot be read or is
// none, or the page cannot be written, with the reason on standard error.
#include <cstdio>
#include <vector>

#include "ZELRecordReader.h"
#include "ZELRecordReport.h"
#include "ZELRecordSummary.h"
#include "ZELReportPage.h"
#include "ZELTraceToolContext.h"
#include "ZELTraceToolExit.h"
#include "ZELTraceToolOutput.h"
#include "ZELTraceToolReport.h"

int ZELRunReportCommand(const ZELTraceToolContext& context)
{
    const std::string& record = context.Operand(0);
    const std::optional<std::string>& html = context.options.html;
    ZELRecordSummary summary;
    ZELRecordReading reading;
    std::vector<ZELCallEvent> calls;  // the first ones, for the page's tree
    std::string error;
    const bool read = ZELReadRecord(
        record,
        [&](ZELCallEvent&& call) {
            summary.Add(call);
            if (html && calls.size() < kZELReportPageCalls) calls.push_back(std::move(call));
        },
        reading, error);
    if (!read) return ZELReportFailure(error);
    summary.Finish();
    const std::string text = ZELRecordReportText(record, summary, reading);
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (html) return ZELTraceToolOutput(*html).Write(ZELReportPageText(record, summary, reading, calls));
    return ZELTraceToolExit::Done;
}
