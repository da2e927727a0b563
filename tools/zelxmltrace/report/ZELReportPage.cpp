// The report page of a trace record: the calls and figures as JSON inside the page's template.
#include "ZELReportPage.h"

#include <cctype>

#include "ZELInterfaceCoverage.h"
#include "ZELJsonText.h"
#include "ZELRecordReport.h"
#include "ZELReportFormat.h"

extern const char kZELReportPageTemplate[];

namespace {

constexpr std::string_view kDataPlace = "@ZEL_RECORD_DATA@";
// The buffer is handed to the sink once it holds at least this much.
constexpr size_t kPiece = 256 * 1024;

// JSON written into `out`, every text safe inside a script element.
class Json {
public:
    // Keeps a reference to the caller's string and appends to it. A new writer knows nothing of
    // what the string already holds: it starts as if just inside a bracket, with no comma due.
    explicit Json(std::string& out) : out_(out) {}
    Json& Key(const char* key)
    {
        Comma();
        AppendJsonStringForScript(out_, key);
        out_.push_back(':');
        // The value belongs to this key, so no comma may come between them.
        fresh_ = true;
        return *this;
    }
    Json& String(std::string_view value)
    {
        Comma();
        AppendJsonStringForScript(out_, value);
        return *this;
    }
    Json& Number(uint64_t value)
    {
        Comma();
        AppendDecimal(out_, value);
        return *this;
    }
    Json& Null()
    {
        Comma();
        out_.append("null");
        return *this;
    }
    Json& Open(char bracket)
    {
        Comma();
        out_.push_back(bracket);
        fresh_ = true;
        return *this;
    }
    // A closed array or object counts as a value, so what follows it gets a comma. Brackets are
    // not checked; the caller has to pair them.
    Json& Close(char bracket)
    {
        out_.push_back(bracket);
        fresh_ = false;
        return *this;
    }
    // The next value follows a comma, as after an earlier one.
    Json& After()
    {
        fresh_ = false;
        return *this;
    }

private:
    void Comma()
    {
        if (!fresh_) out_.push_back(',');
        fresh_ = false;
    }
    std::string& out_;
    bool fresh_ = true;
};

// Rows are plain arrays, so a figure is known by its position alone; changing the order changes
// its meaning for the reader of the data. Failures are written twice, as a number and as text with
// separators.
void Figures(Json& data, const ZELRecordSummary& summary)
{
    data.Key("operations").Open('[');
    for (const ZELOperationFigures& op : summary.Operations()) {
        data.Open('[').String(op.name).String(ZELCountText(op.calls)).Number(op.failures);
        data.String(ZELTimeText(op.total)).String(ZELTimeText(op.Mean()));
        data.String(ZELTimeText(static_cast<ZELTimeSum>(op.longest)));
        data.String(ZELShareText(op.self, summary.TracedTime())).String(ZELCountText(op.failures)).Close(']');
    }
    data.Close(']');
    data.Key("failures").Open('[');
    for (const ZELFailureGroup& group : summary.Failures()) {
        data.Open('[').String(ZELResultText(group.result));
        // Null means the call failed without a message, which differs from an empty string.
        group.message ? data.String(*group.message) : data.Null();
        data.String(ZELCountText(group.count)).Open('[');
        for (const std::string& name : group.operations) data.String(name);
        if (group.moreOperations) data.String("...");
        data.Close(']').Close(']');
    }
    data.Close(']');
}

void Coverage(Json& data, const ZELRecordSummary& summary)
{
    const ZELCoverage coverage = ZELCoverageOf(summary.Operations());
    data.Key("coverage").Open('[');
    for (const ZELInterfaceCoverage& itf : coverage.interfaces) {
        data.Open('[').String(itf.name).Open('[');
        for (const ZELOperationCoverage& op : itf.operations)
            data.Open('[').String(op.name).Number(op.calls).String(ZELCountOf(op.calls, "call", "calls")).Close(']');
        data.Close(']').Close(']');
    }
    data.Close(']');
    data.Key("unmatched").Open('[');
    for (const auto& [name, calls] : coverage.unmatched) data.Open('[').String(name).String(ZELCountText(calls)).Close(']');
    data.Close(']');
}

}  // namespace

// Sends nothing yet: it buffers the template up to the data's place and opens the object and its
// "tree" array. Both stay open for the calls that Add appends, until Finish closes them.
ZELReportPage::ZELReportPage(const std::string& recordName, Sink sink) : sink_(std::move(sink))
{
    const std::string_view page = kZELReportPageTemplate;
    const size_t place = page.find(kDataPlace);
    const std::string_view head = page.substr(0, place);
    // Without the test, adding the length to npos would wrap round to a small offset.
    tail_ = place == std::string_view::npos ? std::string() : std::string(page.substr(place + kDataPlace.size()));
    // Leaves 512 KiB beyond the flush size for the call that crosses it; a larger call just makes
    // the string grow.
    buffer_.reserve(kPiece + kZELRecordTextKept * 8);
    buffer_.append(head);
    Json data(buffer_);
    data.Open('{').Key("record").String(recordName).Key("tree").Open('[');
}

void ZELReportPage::Flush()
{
    // After one failed write the sink is not called again, but the buffer is still emptied, so
    // later calls do not pile up in memory.
    if (!failed_ && !buffer_.empty() && !sink_(buffer_)) failed_ = true;
    buffer_.clear();
}

void ZELReportPage::Add(const ZELCallEvent& call)
{
    // [seq, name, thread, start, duration, duration's text, receiver,
    //  [[index, marker, text]...], result, error]; times in nanoseconds.
    Json data(buffer_);
    // Each call gets a new writer, which would leave out the comma that parts this call from the
    // one before.
    if (!firstCall_) data.After();
    firstCall_ = false;
    data.Open('[').Number(call.seq).String(call.name).String(call.thread);
    // The reader's times are 0 or more, so the casts keep their values.
    data.Number(static_cast<uint64_t>(call.start)).Number(static_cast<uint64_t>(call.duration));
    data.String(ZELTimeText(static_cast<ZELTimeSum>(call.duration))).String(call.receiver).Open('[');
    for (const ZELCallArgument& argument : call.arguments)
        data.Open('[').Number(argument.index).String(argument.output ? "*" : "+").String(argument.text).Close(']');
    data.Close(']');
    call.result ? data.String(ZELResultText(*call.result)) : data.Null();
    call.error ? data.String(*call.error) : data.Null();
    data.Close(']');
    // Checked after a whole call, so a piece may exceed the size but does not end inside a call.
    if (buffer_.size() >= kPiece) Flush();
}

// Takes a finished summary and must be the last call on the page. False when any write failed,
// including one made earlier during Add.
bool ZELReportPage::Finish(const ZELRecordSummary& summary, const ZELRecordReading& reading)
{
    Json data(buffer_);
    // Ends the "tree" array. Closing also makes a comma due, so the next key needs no After.
    data.Close(']');
    data.Key("summary").String(ZELRecordHeadline(summary));
    data.Key("calls").Number(summary.Calls()).Key("threads").Number(summary.Threads());
    data.Key("notes").Open('[');
    // Copied because it is changed: "its last event was cut short and is left out" becomes "Its
    // last event was cut short and is left out." A note that begins with a count keeps its digit.
    for (std::string note : ZELRecordNotes(summary, reading)) {
        note[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
        data.String(note + ".");
    }
    data.Close(']');
    Figures(data, summary);
    Coverage(data, summary);
    data.Close('}');
    buffer_ += tail_;
    Flush();
    return !failed_;
}
