// zelxmltrace report: a trace record's table and failures, and its page.
#include "ZELReportCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ZELRecordReader.h"
#include "ZELRecordReport.h"
#include "ZELRecordSummary.h"
#include "ZELReportPage.h"

namespace {

bool WriteFile(const std::string& path, const std::string& text, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int writeError = errno;
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) error = "cannot write \"" + path + "\": " + std::strerror(writeError ? writeError : errno);
    return ok;
}

}  // namespace

int ZELRunReport(const std::string& record, const std::optional<std::string>& html)
{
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
    if (!read) {
        std::fprintf(stderr, "zelxmltrace: %s\n", error.c_str());
        return 1;
    }
    summary.Finish();
    const std::string text = ZELRecordReportText(record, summary, reading);
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (html && !WriteFile(*html, ZELReportPageText(record, summary, reading, calls), error)) {
        std::fflush(stdout);
        std::fprintf(stderr, "zelxmltrace: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
