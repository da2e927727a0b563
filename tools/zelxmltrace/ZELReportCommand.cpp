// zelxmltrace report RECORD [--html OUT]: a trace record's table, failures and page.
//
// The record is read once, as a stream (report/ZELRecordReader.h). The page is made
// first, so that one that cannot be written fails before anything is printed, and is
// written as the record is read; it takes OUT's place only once it is whole. Then the
// table and the failures go to standard output (report/ZELRecordReport.h). Exit
// status 1 when the record cannot be read or is none, or the page cannot be written,
// with the reason on standard error.
#include <cstdio>
#include <cstring>
#include <optional>

#include "ZELFileReplacement.h"
#include "ZELRecordReader.h"
#include "ZELRecordReport.h"
#include "ZELRecordSource.h"
#include "ZELRecordSummary.h"
#include "ZELReportPage.h"
#include "ZELTraceToolContext.h"
#include "ZELTraceToolExit.h"
#include "ZELTraceToolReport.h"

int ZELRunReportCommand(const ZELTraceToolContext& context)
{
    const std::string& record = context.Operand(0);
    ZELRecordFileSource source;
    if (const int error = source.Open(record))
        return ZELReportFailure("cannot open \"" + record + "\": " + std::strerror(error));

    const std::optional<std::string>& html = context.options.html;
    ZELFileReplacement file;
    int pageError = html ? file.Open(*html) : 0;
    auto pageFailure = [&] { return ZELReportFailure("cannot write \"" + *html + "\": " + std::strerror(pageError)); };
    if (pageError) return pageFailure();
    std::optional<ZELReportPage> page;
    if (html) page.emplace(source.Name(), [&](std::string_view bytes) { return (pageError = file.Write(bytes)) == 0; });

    ZELRecordSummary summary;
    ZELRecordReading reading;
    std::string error;
    const bool read = ZELReadRecord(
        source,
        [&](ZELCallEvent&& call) {
            summary.Add(call);
            if (page) page->Add(call);
        },
        reading, error);
    if (!read) return ZELReportFailure(error);  // the page's temporary file goes with `file`
    summary.Finish();
    if (page && (!page->Finish(summary, reading) || (pageError = file.Commit()))) return pageFailure();

    const std::string text = ZELRecordReportText(source.Name(), summary, reading);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return ZELTraceToolExit::Done;
}
