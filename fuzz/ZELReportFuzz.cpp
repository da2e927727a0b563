// Arbitrary bytes as a trace record, through everything zelxmltrace report does with
// one: the streaming reader, the summary with its one-pass nesting, the text report
// and the page.
//
// Besides running under the sanitizers, the target checks what must hold for any
// record: every call read is counted once, an operation's self time is never above its
// total and the self times add up to the traced time, a refused record says where, and
// the page's data holds no '<' (so no text can end its script element early).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ZELFuzzSupport.h"
#include "ZELRecordReader.h"
#include "ZELRecordReport.h"
#include "ZELRecordSource.h"
#include "ZELRecordSummary.h"
#include "ZELReportPage.h"

extern const char kZELReportPageTemplate[];

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ZELRecordMemorySource source(bytes, "fuzz.json");
    std::string page;
    ZELReportPage writer(source.Name(), [&](std::string_view piece) {
        page.append(piece);
        return true;
    });
    ZELRecordSummary summary;
    ZELRecordReading reading;
    std::string error;
    uint64_t calls = 0;
    const bool read = ZELReadRecord(
        source,
        [&](ZELCallEvent&& call) {
            ++calls;
            ZELFuzzCheck(call.start >= 0 && call.duration >= 0 && call.start <= kZELRecordMaxTime &&
                      call.duration <= kZELRecordMaxTime,
                  "a call's times in range");
            summary.Add(call);
            writer.Add(call);
        },
        reading, error);
    if (!read) {
        ZELFuzzCheck(error.rfind("\"fuzz.json\" is no trace record", 0) == 0, "a refusal names the record");
        return 0;
    }
    ZELFuzzCheck(reading.bytes <= size, "the bytes read");
    summary.Finish();
    ZELFuzzCheck(summary.Calls() == calls, "every call counted");
    uint64_t counted = 0;
    uint64_t failed = 0;
    ZELTimeSum self = 0;
    for (const ZELOperationFigures& op : summary.Operations()) {
        ZELFuzzCheck(op.self <= op.total, "self time within the total");
        ZELFuzzCheck(op.failures <= op.calls, "failures within the calls");
        counted += op.calls;
        failed += op.failures;
        self += op.self;
    }
    ZELFuzzCheck(counted == calls && failed == summary.FailedCalls(), "the operations' counts");
    ZELFuzzCheck(self == summary.TracedTime(), "self times add up to the traced time");

    const std::string text = ZELRecordReportText(source.Name(), summary, reading);
    ZELFuzzCheck(text.rfind("fuzz.json: ", 0) == 0, "the text's first line");
    ZELFuzzCheck(writer.Finish(summary, reading), "the page written");
    const std::string_view frame = kZELReportPageTemplate;
    const size_t place = frame.find("@ZEL_RECORD_DATA@");
    ZELFuzzCheck(place != std::string_view::npos, "the template's place for the data");
    const size_t after = frame.size() - place - std::string_view("@ZEL_RECORD_DATA@").size();
    ZELFuzzCheck(page.size() >= place + after && page.compare(0, place, frame.substr(0, place)) == 0, "the page's head");
    const std::string_view dataPart = std::string_view(page).substr(place, page.size() - place - after);
    ZELFuzzCheck(dataPart.find('<') == std::string_view::npos, "no '<' in the page's data");
    return 0;
}
