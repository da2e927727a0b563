// The text report of a trace record, like strace -c.
#include "ZELRecordReport.h"

#include <cstdio>

namespace {

// The result holds at most 511 characters, as snprintf cuts what does not fit in the buffer.
std::string Format(const char* format, auto... values)
{
    char line[512];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

// A whole of 0, as in a record without calls, gives 0 instead of a division by zero. 1 of 4 gives
// 25.0.
double Share(int64_t part, int64_t whole) { return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0; }

// The widths must agree with kRule, with the heading and with the total row below, which spell out
// their own formats. The name comes last, so its length shifts no column.
const char* const kRow = "%7.2f %12s %12s %12s %10llu %9llu  %s\n";
const char* const kRule = "------- ------------ ------------ ------------ ---------- ---------  ---------\n";

std::string Plural(uint64_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string ZELOneLine(const std::string& text)
{
    std::string line;
    for (const char c : text) {
        switch (c) {
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        case '\t': line += "\\t"; break;
        default:
            // The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8 text, would
            // be negative there and be escaped as control characters. A byte of 0x1B becomes \x1B.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                line += Format("\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            else
                line.push_back(c);
        }
    }
    return line;
}

// Expects a value of 0 or more, as the record's times are. 1234567 gives 1234.567 and 5 gives
// 0.005; the padding to three digits keeps the latter from reading as 0.5.
std::string ZELMicroseconds(int64_t nanoseconds)
{
    return Format("%lld.%03lld", static_cast<long long>(nanoseconds / 1000), static_cast<long long>(nanoseconds % 1000));
}

std::string ZELResultText(uint32_t result) { return Format("0x%08X", result); }

// Needs a summary after Finish(): before it the traced time is 0, no failure group is listed and
// the operations are unsorted.
std::string ZELRecordReportText(const std::string& path, const ZELRecordSummary& summary,
                                const ZELRecordReading& reading)
{
    std::string text = path + ": " + Plural(summary.Calls(), "call", "calls") + " on " +
                       Plural(summary.Threads(), "thread", "threads") + ", " + std::to_string(summary.FailedCalls()) +
                       " failed; " + ZELMicroseconds(summary.TracedTime()) + " us in traced calls\n";
    if (!reading.closed) text += "note: the record has no closing \"]\": the process that wrote it did not end normally\n";
    if (reading.truncated) text += "note: its last event was cut short and is left out\n";
    if (reading.otherEvents)
        text += "note: " + Plural(reading.otherEvents, "event", "events") + " of other kinds left out\n";

    text += '\n';
    text += Format("%7s %12s %12s %12s %10s %9s  %s\n", "% time", "total us", "mean us", "max us", "calls", "failures",
                   "operation");
    text += kRule;
    for (const ZELOperationFigures& op : summary.Operations())
        text += Format(kRow, Share(op.self, summary.TracedTime()), ZELMicroseconds(op.total).c_str(),
                       ZELMicroseconds(op.Mean()).c_str(), ZELMicroseconds(op.longest).c_str(),
                       static_cast<unsigned long long>(op.calls), static_cast<unsigned long long>(op.failures),
                       op.name.c_str());
    text += kRule;
    // The time here is the traced time, not the sum of the column above, which would count nested
    // calls twice: 10 us in that example, not 14. Mean and max stay blank.
    text += Format("%7.2f %12s %12s %12s %10llu %9llu  %s\n", summary.Calls() ? 100.0 : 0.0,
                   ZELMicroseconds(summary.TracedTime()).c_str(), "", "",
                   static_cast<unsigned long long>(summary.Calls()),
                   static_cast<unsigned long long>(summary.FailedCalls()), "total");
    text += "\n% time is the share of the time in traced calls spent in the operation itself, the calls\n"
            "nested inside it left out; total, mean and max include them.\n";

    if (summary.Failures().empty()) {
        text += "\nno call failed\n";
        return text;
    }
    text += "\nfailures by result and message:\n     calls  result      message [operations]\n";
    for (const ZELFailureGroup& group : summary.Failures()) {
        std::string operations;
        for (const std::string& name : group.operations) operations += (operations.empty() ? "" : ", ") + name;
        // Message and operations are appended outside Format, so its buffer does not cut them;
        // ZELOneLine keeps a message with line breaks on one line.
        text += Format("%10llu  %s  ", static_cast<unsigned long long>(group.count), ZELResultText(group.result).c_str()) +
                (group.message ? ZELOneLine(*group.message) : std::string("(no message)")) + " [" + operations + "]\n";
    }
    return text;
}
