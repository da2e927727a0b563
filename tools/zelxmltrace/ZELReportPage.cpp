// The report page of a trace record: the figures as JSON inside the page's template.
#include "ZELReportPage.h"

#include <cstdio>

#include "ZELInterfaceCoverage.h"
#include "ZELJsonText.h"
#include "ZELRecordReport.h"

// Builds a self-contained block of JSON and puts it into a page template in place of a marker.
// PageData appends values to one string and tracks where commas belong; Figures, Coverage and Tree
// each add their keys to the same open object, so they must run between its opening and closing
// brackets. The rows are arrays without keys, which makes the order of the values in a row part of
// the format the page's script reads. Times, shares and results go in as already formatted
// strings, counts as numbers.
extern const char kZELReportPageTemplate[];

namespace {

constexpr std::string_view kDataPlace = "@ZEL_RECORD_DATA@";

// The JSON the page's script reads; every text written safe inside a script element.
class PageData {
public:
    // Leaves fresh_ set so that the value following the colon gets no comma; exactly one value
    // must follow each key.
    PageData& Key(const char* key)
    {
        Comma();
        AppendJsonStringForScript(text_, key);
        text_.push_back(':');
        fresh_ = true;
        return *this;
    }
    PageData& String(const std::string& value)
    {
        Comma();
        AppendJsonStringForScript(text_, value);
        return *this;
    }
    PageData& Number(uint64_t value)
    {
        Comma();
        AppendDecimal(text_, value);
        return *this;
    }
    PageData& Signed(int64_t value)
    {
        // The only negative the tree passes is -1, for no parent, so the text is fixed.
        if (value >= 0) return Number(static_cast<uint64_t>(value));
        Comma();
        text_.append("-1");
        return *this;
    }
    PageData& Null()
    {
        Comma();
        text_.append("null");
        return *this;
    }
    // The caller pairs the brackets; nothing checks that Close gets the match of what was opened.
    PageData& Open(char bracket)
    {
        Comma();
        text_.push_back(bracket);
        fresh_ = true;
        return *this;
    }
    PageData& Close(char bracket)
    {
        text_.push_back(bracket);
        // The closed array or object is now itself an element, so whatever follows it needs a
        // comma, even when it was empty.
        fresh_ = false;
        return *this;
    }
    const std::string& Text() const { return text_; }

private:
    // Called before each element. Open('['), Number(1), Number(2), Close(']') gives [1,2]: the
    // first number finds fresh_ set and writes no comma, the second finds it cleared.
    void Comma()
    {
        if (!fresh_) text_.push_back(',');
        fresh_ = false;
    }
    std::string text_;
    bool fresh_ = true;
};

std::string Share(int64_t part, int64_t whole)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    return text;
}

// The rows keep the order of the summary, so it must have been finished first.
void Figures(PageData& data, const ZELRecordSummary& summary)
{
    data.Key("operations").Open('[');
    for (const ZELOperationFigures& op : summary.Operations()) {
        data.Open('[').String(op.name).Number(op.calls).Number(op.failures).String(ZELMicroseconds(op.total));
        data.String(ZELMicroseconds(op.Mean())).String(ZELMicroseconds(op.longest));
        data.String(Share(op.self, summary.TracedTime())).Close(']');
    }
    data.Close(']');
    data.Key("failures").Open('[');
    for (const ZELFailureGroup& group : summary.Failures()) {
        data.Open('[').String(ZELResultText(group.result));
        // null keeps a failure without a message apart from one whose message is empty.
        group.message ? data.String(*group.message) : data.Null();
        data.Number(group.count).Open('[');
        for (const std::string& name : group.operations) data.String(name);
        data.Close(']').Close(']');
    }
    data.Close(']');
}

void Coverage(PageData& data, const ZELRecordSummary& summary)
{
    const ZELCoverage coverage = ZELCoverageOf(summary.Operations());
    data.Key("coverage").Open('[');
    for (const ZELInterfaceCoverage& itf : coverage.interfaces) {
        data.Open('[').String(itf.name).Open('[');
        for (const ZELOperationCoverage& op : itf.operations) data.Open('[').String(op.name).Number(op.calls).Close(']');
        data.Close(']').Close(']');
    }
    data.Close(']');
    data.Key("unmatched").Open('[');
    // Calls that the coverage could not assign are listed with their counts, not dropped.
    for (const auto& [name, calls] : coverage.unmatched) data.Open('[').String(name).Number(calls).Close(']');
    data.Close(']');
}

// calls must be the first calls added to the summary, in the same order, because the position i is
// also used as the index for ParentOf.
void Tree(PageData& data, const ZELRecordSummary& summary, const std::vector<ZELCallEvent>& calls)
{
    // The total counts the whole record, so it can exceed the number of rows that follow.
    data.Key("tree").Open('{').Key("total").Number(summary.Calls()).Key("calls").Open('[');
    for (size_t i = 0; i < calls.size(); ++i) {
        const ZELCallEvent& call = calls[i];
        const std::optional<size_t> parent = summary.ParentOf(i);
        data.Open('[').Number(call.seq).String(call.name).String(call.thread);
        data.String(ZELMicroseconds(call.start)).String(ZELMicroseconds(call.duration));
        // A parent may come later in the record than its child and so lie outside the rows given:
        // with 100 rows, a parent at index 140 is written as -1 and the call stands as a root.
        data.Signed(parent && *parent < calls.size() ? static_cast<int64_t>(*parent) : -1);
        data.String(call.receiver).Open('[');
        // Direction is one character: "*" for an output argument, "+" for any other.
        for (const ZELCallArgument& argument : call.arguments)
            data.Open('[').Number(argument.index).String(argument.output ? "*" : "+").String(argument.text).Close(']');
        data.Close(']');
        call.result ? data.String(ZELResultText(*call.result)) : data.Null();
        call.error ? data.String(*call.error) : data.Null();
        data.Close(']');
    }
    data.Close(']').Close('}');
}

}  // namespace

std::string ZELReportPageText(const std::string& recordPath, const ZELRecordSummary& summary,
                              const ZELRecordReading& reading, const std::vector<ZELCallEvent>& calls)
{
    PageData data;
    data.Open('{');
    data.Key("record").String(recordPath).Key("calls").Number(summary.Calls());
    data.Key("failed").Number(summary.FailedCalls()).Key("threads").Number(summary.Threads());
    data.Key("tracedTime").String(ZELMicroseconds(summary.TracedTime()));
    data.Key("notes").Open('[');
    if (!reading.closed) data.String("The record has no closing \"]\": the process that wrote it did not end normally.");
    if (reading.truncated) data.String("Its last event was cut short and is left out.");
    if (reading.otherEvents)
        data.String(std::to_string(reading.otherEvents) +
                    (reading.otherEvents == 1 ? " event of another kind is left out." : " events of other kinds are left out."));
    data.Close(']');
    Figures(data, summary);
    Tree(data, summary, calls);
    Coverage(data, summary);
    data.Close('}');

    std::string page = kZELReportPageTemplate;
    const size_t place = page.find(kDataPlace);
    // Only the first marker is replaced, and the inserted data is not searched again, so a record
    // that contains the marker's text does no harm to the page. Without a marker the template is
    // returned unchanged.
    if (place != std::string::npos) page.replace(place, kDataPlace.size(), data.Text());
    return page;
}
