// The text report of a trace record, like strace -c.
#include "ZELRecordReport.h"

#include "ZELReportFormat.h"

namespace {

// Row and Rule share these widths, so the dashes line up with the figures. With 7 columns for the
// share and the blanks between cells, the operation begins after 69 columns:
// 7+1+12+1+12+1+12+1+10+1+9+2.
constexpr size_t kTime = 12;
constexpr size_t kCalls = 10;
constexpr size_t kFailures = 9;

// A cell wider than its column is not cut; it pushes the rest of its row to the right. The
// operation comes last, so a long name shifts nothing.
std::string Row(const std::string& share, const std::string& total, const std::string& mean, const std::string& max,
                const std::string& calls, const std::string& failures, const std::string& operation)
{
    return ZELPadded(share, 7) + " " + ZELPadded(total, kTime) + " " + ZELPadded(mean, kTime) + " " +
           ZELPadded(max, kTime) + " " + ZELPadded(calls, kCalls) + " " + ZELPadded(failures, kFailures) + "  " +
           operation + "\n";
}

std::string Rule()
{
    return std::string(7, '-') + " " + std::string(kTime, '-') + " " + std::string(kTime, '-') + " " +
           std::string(kTime, '-') + " " + std::string(kCalls, '-') + " " + std::string(kFailures, '-') + "  " +
           "---------\n";
}

}  // namespace

// A note starts in lower case and has no full stop, because the report page capitalises it and
// adds the stop. None may be empty: the page changes the first character.
std::vector<std::string> ZELRecordNotes(const ZELRecordSummary& summary, const ZELRecordReading& reading)
{
    std::vector<std::string> notes;
    if (!reading.closed) notes.push_back("the record has no closing \"]\": the process that wrote it did not end normally");
    if (reading.truncated) notes.push_back("its last event was cut short and is left out");
    if (reading.otherEvents) notes.push_back(ZELCountOf(reading.otherEvents, "event", "events") + " of other kinds left out");
    // The bound includes the lumped row itself, hence the 1 taken off: of 4096 rows, 4,095 keep
    // their own names. The same holds for the two bounds below.
    if (summary.OperationsLumped())
        notes.push_back(std::string("operations past the first ") + ZELCountText(ZELRecordSummary::kMaxOperations - 1) +
                        " are counted together as " + ZELRecordSummary::kOtherOperations);
    if (summary.FailuresLumped())
        notes.push_back(std::string("failures past the first ") + ZELCountText(ZELRecordSummary::kMaxFailureGroups - 1) +
                        " kinds are counted together as " + ZELRecordSummary::kOtherMessages);
    if (summary.ThreadsLumped())
        notes.push_back(std::string("threads past the first ") + ZELCountText(ZELRecordSummary::kMaxThreads - 1) +
                        " are taken together as " + ZELRecordSummary::kOtherThreads);
    if (summary.NestingApproximate())
        notes.push_back("more calls waited at once for the calls they are nested in than the report keeps; "
                        "some self times (% time) may be off");
    return notes;
}

std::string ZELRecordHeadline(const ZELRecordSummary& summary)
{
    return ZELCountOf(summary.Calls(), "call", "calls") + " on " + ZELCountOf(summary.Threads(), "thread", "threads") +
           ", " + ZELCountText(summary.FailedCalls()) + " failed; " + ZELTimeText(summary.TracedTime()) +
           " in traced calls";
}

// The summary must be finished first. Before that its operations are unsorted and its failure list
// is still empty, so the text would say that no call failed.
std::string ZELRecordReportText(const std::string& name, const ZELRecordSummary& summary,
                                const ZELRecordReading& reading)
{
    std::string text = name + ": " + ZELRecordHeadline(summary) + "\n";
    for (const std::string& note : ZELRecordNotes(summary, reading)) text += "note: " + note + "\n";

    text += '\n';
    text += Row("% time", "total", "mean", "max", "calls", "failures", "operation");
    text += Rule();
    for (const ZELOperationFigures& op : summary.Operations())
        text += Row(ZELShareText(op.self, summary.TracedTime()), ZELTimeText(op.total), ZELTimeText(op.Mean()),
                    ZELTimeText(static_cast<ZELTimeSum>(op.longest)), ZELCountText(op.calls),
                    ZELCountText(op.failures), op.name);
    text += Rule();
    // The time here is the traced time, not the sum of the totals above, which would count nested
    // calls twice: a 10 ms parse with a 4 ms callback inside has totals of 14 ms but 10 ms traced.
    // The share is fixed text because rounded shares need not add up: three of 33.33 give 99.99.
    text += Row(summary.Calls() ? "100.00" : "0.00", ZELTimeText(summary.TracedTime()), "", "",
                ZELCountText(summary.Calls()), ZELCountText(summary.FailedCalls()), "total");
    text += "\n% time is the share of the time in traced calls spent in the operation itself, the calls\n"
            "nested inside it left out; total, mean and max include them.\n";

    if (summary.Failures().empty()) {
        text += "\nno call failed\n";
        return text;
    }
    text += "\nfailures by result and message:\n" + ZELPadded("calls", kCalls) + "  result      message [operations]\n";
    for (const ZELFailureGroup& group : summary.Failures()) {
        std::string operations;
        for (const std::string& op : group.operations) operations += (operations.empty() ? "" : ", ") + op;
        if (group.moreOperations) operations += ", ...";
        // ZELOneLine keeps a message with line breaks within its row. A failure without a message
        // is told apart from one whose message is empty, which prints nothing here.
        text += ZELPadded(ZELCountText(group.count), kCalls) + "  " + ZELResultText(group.result) + "  " +
                (group.message ? ZELOneLine(*group.message) : std::string("(no message)")) + " [" + operations + "]\n";
    }
    return text;
}
