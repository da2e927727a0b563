// Cost of the trace kernel.
//
// TracedCall against PrintFloor: one traced call of the GetAttribute shape (header box,
// one input, one output) against printing the very same bytes with the same number of
// printf calls; the kernel's own work is the difference. TracedCallWithQuoting adds the
// quoting of the argument and the result that the operation itself does;
// RecordedCallOfTheExample is the same call writing a trace record too (to /dev/null). WrapLines at 1 MB and 10 MB
// shows that folding is linear. The trace goes to /dev/null, the report to standard
// error, and the ratios of the pairs are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "ZELTraceRecordTesting.h"
#include "ZELTracedCall.h"
#include "ZELValueDescribers.h"
#include "ZELWrapLines.h"

namespace {

const char* const kTitle = "ZELIDOMElement::GetAttribute";

ZELUnicodeString Receiver()
{
    static int element;
    ZELUnicodeString text = DescribePointer(&element);
    text.Append(" -- ELEMENT -- book");
    return text;
}

// The kernel alone: the texts are described beforehand.
void TracedCallOfTheExample(benchmark::State& state)
{
    const ZELUnicodeString receiver = Receiver();
    const ZELUnicodeString name = QuoteString("lang");
    const ZELUnicodeString value = QuoteString("en");
    for (auto _ : state) {
        TracedCall call(kTitle, receiver);
        call.Input(0, name);
        call.Output(1, value);
        benchmark::DoNotOptimize(call.Finish(S_OK));
    }
}
BENCHMARK(TracedCallOfTheExample);

// The same call as an operation writes it, quoting its argument and result each time.
void TracedCallWithQuoting(benchmark::State& state)
{
    const ZELUnicodeString receiver = Receiver();
    const ZELUnicodeString name("lang");
    const ZELUnicodeString value("en");
    for (auto _ : state) {
        TracedCall call(kTitle, receiver);
        call.Input(0, QuoteString(name));
        call.Output(1, QuoteString(value));
        benchmark::DoNotOptimize(call.Finish(S_OK));
    }
}
BENCHMARK(TracedCallWithQuoting);

// The example call, each one also an event of a trace record written to /dev/null.
void RecordedCallOfTheExample(benchmark::State& state)
{
    const ZELUnicodeString receiver = Receiver();
    const ZELUnicodeString name = QuoteString("lang");
    const ZELUnicodeString value = QuoteString("en");
    if (!ZELTraceRecordTesting::Start("/dev/null")) {
        state.SkipWithError("cannot write a record to /dev/null");
        return;
    }
    for (auto _ : state) {
        TracedCall call(kTitle, receiver);
        call.Input(0, name);
        call.Output(1, value);
        benchmark::DoNotOptimize(call.Finish(S_OK));
    }
    ZELTraceRecordTesting::End();
}
BENCHMARK(RecordedCallOfTheExample);

void PrintFloor(benchmark::State& state)
{
    const std::string receiverLine = "| " + std::string(Receiver().View());
    const std::string rule(receiverLine.size(), '-');  // the receiver is the longer text
    for (auto _ : state) {
        std::printf("\n%s\n", rule.c_str());
        std::printf("| %s\n", kTitle);
        std::printf("%s\n", receiverLine.c_str());
        std::printf("%s\n", rule.c_str());
        std::printf("%s\n", "0+ \"lang\"");
        std::printf("%s\n", "1* \"en\"");
    }
}
BENCHMARK(PrintFloor);

// Text of `megabytes` MB: lines of about 1000 characters, a few of them two-byte.
ZELUnicodeString LongText(size_t megabytes)
{
    std::string text;
    text.reserve(megabytes << 20);
    while (text.size() < (megabytes << 20)) {
        for (int i = 0; i < 990; ++i) text.push_back(static_cast<char>('a' + i % 26));
        text.append("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\n");
    }
    return ZELUnicodeString(std::string_view(text));
}

void FoldLongText(benchmark::State& state)
{
    const ZELUnicodeString text = LongText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(WrapLines(text, 4, ""));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.GetLengthInByte()));
}
BENCHMARK(FoldLongText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The console report, plus the ratio of each pair of benchmarks at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            double& best = fastest_.try_emplace(run.run_name.function_name + run.run_name.args,
                                                std::numeric_limits<double>::max())
                               .first->second;
            best = std::min(best, run.real_accumulated_time / static_cast<double>(run.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        Ratio("TracedCallOfTheExample", "PrintFloor", "traced call / print floor (target <= 2)");
        Ratio("TracedCallWithQuoting", "PrintFloor", "traced call with quoting / print floor");
        Ratio("RecordedCallOfTheExample", "TracedCallOfTheExample", "recorded call / traced call");
        Ratio("FoldLongText/10", "FoldLongText/1", "fold 10 MB / fold 1 MB (target <= 15)");
        ConsoleReporter::Finalize();
    }

private:
    void Ratio(const std::string& a, const std::string& b, const char* what)
    {
        if (!fastest_.count(a) || !fastest_.count(b)) return;
        GetOutputStream() << what << ": " << fastest_[a] / fastest_[b] << "\n";
    }
    std::map<std::string, double> fastest_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    RatioReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
