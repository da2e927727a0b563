// Cost of walking a whole document through the debug DOM nodes.
//
// A generated document of a little over 10 MB (books with attributes, text, comments,
// CDATA sections and processing instructions) is parsed once by the real toolkit. The
// walk visits every node depth first: GetNodeType, GetNodeName and GetNodeValue of each
// node, GetAttributes, GetLength and Item of each element's attributes (each attribute
// visited the same way), GetFirstChild and GetNextSibling.
//
//   RealWalk            the walk over the real nodes, untraced
//   TracedWalk/<flags>  the same walk over the debug nodes (WrapNode of the real
//                       document), the XMLPARSER_DEBUG flags set to <flags> through
//                       the settings override, the trace to /dev/null
//   RecordedWalk/<flags>  the traced walk writing a trace record as well (every call
//                       an event, ZELTraceRecord.h), to /dev/null, or to the file
//                       ZEL_BENCH_RECORD names (made anew for each walk, outside the
//                       timing)
//   PrintFloor/<flags>  the very bytes the traced walk printed, captured once
//                       beforehand and cut into the printed units the trace kernel
//                       writes, printed again with one printf("%s\n") per unit
//   FilteredOutWalk     the traced walk under the trace filter "!*": every call
//                       filtered out, so nothing described, printed or recorded
//   FailedOnlyWalk      the traced walk under the filter "failed": every call waits
//                       for its result, and none fails, so nothing is printed
//
// The ratio TracedWalk/PrintFloor of each flag value is printed at the end (target: at
// most 2.5), RecordedWalk/TracedWalk (target: at most 1.5), FilteredOutWalk/RealWalk
// (a filtered-out call against the untraced call, target: at most 1.15),
// FailedOnlyWalk/RealWalk (target: at most 1.3), and so is the peak memory of the walk, traced against untraced (target: at
// most 1.2). The peak is measured in child processes: this program runs itself again
// with --zel-peak=<mode>; a child parses the document, walks it once and reports its
// getrusage(RUSAGE_SELF) ru_maxrss and the VmHWM line of /proc/self/status. The
// children are started before this process has parsed or allocated anything large, as
// ru_maxrss is carried over fork and exec while VmHWM is not; both figures are shown.
// The peaks mean something only in a build without sanitizers, which keep freed memory.
//
// Run in a Release build:
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target ZELDOMWalkBench && build-bench/bin/ZELDOMWalkBench
// The trace goes to /dev/null, the report to standard error.
//
// With --zel-once=real|traced|filtered-out|failed-only --zel-size=MB it walks once
// instead (ZELBenchOnce.h), a document of MB megabytes parsed beforehand, for
// callgrind's instruction counts of the walk alone:
//   valgrind --tool=callgrind --toggle-collect=ZELBenchOnceRun
//       build-bench/bin/ZELDOMWalkBench --zel-once=filtered-out --zel-size=2 > /dev/null
// (the traced side's trace, too, goes to standard output, before the figures).
// bench/trace-filter-cost.md has the figures of the filtered walks.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ZELBenchOnce.h"
#include "ZELBenchTraceUnits.h"
#include "ZELDOM.h"
#include "ZELDOMConstants.h"
#include "ZELDOMNodeWrapping.h"
#include "ZELTraceFocusTesting.h"
#include "ZELTraceRecordTesting.h"
#include "ZELTraceSettingsTesting.h"
#include "ZELXMLLoader.h"

namespace {

constexpr size_t kDocumentBytes = (10u << 20) + (512u << 10);  // a little over 10 MB
constexpr int kMaxListSize = 5;

// ---------------------------------------------------------------------------------
// The document.

// A small deterministic generator, so every run walks the same document.
class Random {
public:
    uint32_t Next(uint32_t bound)
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state_ >> 33) % bound;
    }

private:
    uint64_t state_ = 0x5EEDu;
};

const char* const kWords[] = {"alpha", "b\xC3\xA9ta", "gamma", "delta", "epsilon", "z\xC3\xAAta", "eta",
                              "theta", "iota", "kappa", "lambda", "mu", "nu", "xi", "omicron", "pi",
                              "rho", "sigma", "tau", "upsilon", "phi", "chi", "psi", "om\xC3\xA9ga",
                              "&amp;", "&lt;tag&gt;"};

void AppendWords(Random& random, std::string& out, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        if (i) out.push_back(i % 13 == 12 ? '\n' : ' ');
        out.append(kWords[random.Next(sizeof kWords / sizeof kWords[0])]);
    }
}

// One book, about 1.2 KB and 30 nodes, attributes and whitespace included.
void AppendBook(Random& random, unsigned id, std::string& out)
{
    out += "  <book id=\"b" + std::to_string(id) + "\" lang=\"" + (id % 3 ? "en" : "fr") + "\" year=\"" +
           std::to_string(1900 + random.Next(125)) + "\">\n";
    out += "    <title>";
    AppendWords(random, out, 2 + random.Next(6));
    out += "</title>\n    <author role=\"main\">";
    AppendWords(random, out, 2);
    out += "</author>\n    <summary>";
    AppendWords(random, out, 20 + random.Next(120));
    out += "</summary>\n    <!-- ";
    AppendWords(random, out, 1 + random.Next(8));
    out += " -->\n    <notes><![CDATA[";
    AppendWords(random, out, 1 + random.Next(10));
    out += " <raw> & ]]></notes>\n    <?review score=\"" + std::to_string(random.Next(5)) + "\"?>\n";
    out += "    <price currency=\"EUR\">" + std::to_string(random.Next(100)) + "." +
           std::to_string(10 + random.Next(90)) + "</price>\n  </book>\n";
}

// Writes the document to `path`, a block at a time (no whole copy in memory); its size.
size_t WriteDocument(const char* path, size_t documentBytes = kDocumentBytes)
{
    FILE* file = std::fopen(path, "wb");
    if (!file) return 0;
    Random random;
    std::string block = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- generated for the walk benchmark -->\n"
                        "<catalog>\n";
    size_t written = 0;
    for (unsigned id = 1; written + block.size() < documentBytes; ++id) {
        AppendBook(random, id, block);
        if (block.size() > 64 * 1024) {
            written += std::fwrite(block.data(), 1, block.size(), file);
            block.clear();
        }
    }
    block += "</catalog>\n";
    written += std::fwrite(block.data(), 1, block.size(), file);
    return std::fclose(file) == 0 ? written : 0;
}

ZELIDOMDocument_var ParseDocument(const std::string& path)
{
    ZELIXMLDOMDocumentBuilder_var builder;
    ZELIDOMDocument_var document;
    if (FAILED(ZELLoadDocumentBuilder(builder, ZELTraceChoice::Off)) || !builder) return document;
    if (FAILED(builder->Parse(ZELUnicodeString(path.c_str()), document, {}, {}, nullptr, nullptr))) document = nullptr;
    return document;
}

// ---------------------------------------------------------------------------------
// The walk, the same over real and debug nodes.

struct WalkResult {
    uint64_t nodes = 0;
    uint64_t calls = 0;
    uint64_t inputs = 0;  // arguments passed in: Item's index is the only one
    uint64_t failures = 0;
    uint64_t checksum = 0;  // types and name and value lengths: the two walks must agree
};

void Count(HRESULT hr, WalkResult& result)
{
    ++result.calls;
    if (FAILED(hr)) ++result.failures;
}

int32_t Visit(const ZELIDOMNode_var& node, WalkResult& result)
{
    int32_t type = 0;
    ZELUnicodeString name;
    ZELUnicodeString value;
    Count(node->GetNodeType(type), result);
    Count(node->GetNodeName(name), result);
    Count(node->GetNodeValue(value), result);
    ++result.nodes;
    result.checksum += static_cast<uint64_t>(type) * 1000003u + name.GetLengthInByte() * 31u + value.GetLengthInByte();
    return type;
}

void Walk(const ZELIDOMNode_var& node, WalkResult& result)
{
    if (Visit(node, result) == ZELDOM_ELEMENT_NODE) {
        ZELIDOMNamedNodeMap_var attributes;
        Count(node->GetAttributes(attributes), result);
        int32_t length = 0;
        if (attributes) Count(attributes->GetLength(length), result);
        for (int32_t i = 0; i < length; ++i) {
            ZELIDOMNode_var attribute;
            Count(attributes->Item(i, attribute), result);
            ++result.inputs;
            if (attribute) Visit(attribute, result);
        }
    }
    ZELIDOMNode_var child;
    Count(node->GetFirstChild(child), result);
    while (child) {
        Walk(child, result);
        Count(child->GetNextSibling(child), result);
    }
}

WalkResult RealWalkOf(const ZELIDOMDocument_var& document)
{
    WalkResult result;
    Walk(ZELIDOMNode_var(document), result);
    return result;
}

// The debug document is made anew for every walk, as a client's would be.
WalkResult TracedWalkOf(const ZELIDOMDocument_var& document, unsigned flags)
{
    const ZELScopedTraceSettings settings(flags, kMaxListSize);
    WalkResult result;
    ZELIDOMDocument_var debug;
    if (FAILED(WrapNode(document, debug)) || !debug) {
        ++result.failures;
        return result;
    }
    Walk(ZELIDOMNode_var(debug), result);
    return result;
}

// The traced walk under the trace filter `expression`.
WalkResult FocusedWalkOf(const ZELIDOMDocument_var& document, const char* expression)
{
    const ZELScopedTraceFilter filter(expression);
    return TracedWalkOf(document, 0x00);
}

// ---------------------------------------------------------------------------------
// The floor: the traced walk's own bytes, cut into the units the kernel prints.

// The units of the traced walk under `flags` (ZELBenchTraceUnits.h).
struct PrintedUnits : ZELPrintedUnits {
    unsigned flags = ~0u;
};

// Runs the traced walk once and reads back what it printed.
std::optional<std::string> CaptureTracedWalk(const ZELIDOMDocument_var& document, unsigned flags, WalkResult& walked)
{
    return ZELCaptureStdout([&] { walked = TracedWalkOf(document, flags); });
}

// ---------------------------------------------------------------------------------
// Shared state of the benchmarks.

struct Fixture {
    std::string path;
    size_t bytes = 0;
    ZELIDOMDocument_var document;
    WalkResult real;  // what the untraced walk saw
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

// The units of the traced walk under `flags`; only one set is kept at a time (they are
// a few hundred megabytes), the benchmarks of one flag value run one after the other.
const PrintedUnits* UnitsFor(unsigned flags, std::string& error)
{
    static PrintedUnits units;
    if (units.flags == flags) return &units;
    units = PrintedUnits();
    WalkResult walked;
    std::optional<std::string> text = CaptureTracedWalk(TheFixture().document, flags, walked);
    if (!text) {
        error = "the trace could not be captured";
        return nullptr;
    }
    units.text = std::move(*text);
    if (walked.failures != 0 || walked.checksum != TheFixture().real.checksum) {
        error = "the traced walk failed or saw other nodes than the real walk";
        return nullptr;
    }
    if (!ZELCutTraceIntoUnits(units.text, units.starts)) {
        error = "the captured trace does not read as header boxes and argument entries";
        return nullptr;
    }
    // Every call of the walk succeeds and prints its box, its inputs and one result.
    if (units.starts.size() != walked.calls * 5 + walked.inputs) {
        error = "the captured trace holds " + std::to_string(units.starts.size()) + " units for " +
                std::to_string(walked.calls) + " calls and " + std::to_string(walked.inputs) + " inputs";
        return nullptr;
    }
    units.flags = flags;
    return &units;
}

void ReportWalk(benchmark::State& state, const WalkResult& result)
{
    state.counters["nodes"] = static_cast<double>(result.nodes);
    state.counters["calls"] = static_cast<double>(result.calls);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TheFixture().bytes));
}

void RealWalk(benchmark::State& state)
{
    WalkResult result;
    for (auto _ : state) {
        result = RealWalkOf(TheFixture().document);
        benchmark::DoNotOptimize(result.checksum);
    }
    if (result.failures || result.checksum != TheFixture().real.checksum) state.SkipWithError("the real walk failed");
    ReportWalk(state, result);
}

// Walks the fixture's document through debug nodes, `walk` each time; `failure` is the
// error when it fails or sees other nodes than the real walk.
template <class DebugWalk>
void RepeatDebugWalk(benchmark::State& state, DebugWalk walk, const char* failure)
{
    WalkResult result;
    for (auto _ : state) {
        result = walk(TheFixture().document);
        benchmark::DoNotOptimize(result.checksum);
    }
    std::fflush(stdout);
    if (result.failures || result.checksum != TheFixture().real.checksum)
        state.SkipWithError(failure);
    ReportWalk(state, result);
}

void TracedWalk(benchmark::State& state)
{
    const unsigned flags = static_cast<unsigned>(state.range(0));
    RepeatDebugWalk(state, [flags](const ZELIDOMDocument_var& document) { return TracedWalkOf(document, flags); },
                    "the traced walk failed or saw other nodes than the real walk");
}

void RecordedWalk(benchmark::State& state)
{
    const unsigned flags = static_cast<unsigned>(state.range(0));
    const char* const chosen = std::getenv("ZEL_BENCH_RECORD");
    const std::string record = chosen && *chosen ? chosen : "/dev/null";
    WalkResult result;
    for (auto _ : state) {
        state.PauseTiming();
        if (!ZELTraceRecordTesting::Start(record.c_str())) {
            state.SkipWithError(("cannot write the record to " + record).c_str());
            break;
        }
        state.ResumeTiming();
        result = TracedWalkOf(TheFixture().document, flags);
        benchmark::DoNotOptimize(result.checksum);
        state.PauseTiming();
        ZELTraceRecordTesting::End();
        state.ResumeTiming();
    }
    std::fflush(stdout);
    if (result.failures || result.checksum != TheFixture().real.checksum)
        state.SkipWithError("the recorded walk failed or saw other nodes than the real walk");
    ReportWalk(state, result);
}

// The traced walk under a filter: every call filtered out, or waiting for its result.
void FocusedWalk(benchmark::State& state, const char* expression)
{
    RepeatDebugWalk(
        state, [expression](const ZELIDOMDocument_var& document) { return FocusedWalkOf(document, expression); },
        "the filtered walk failed or saw other nodes than the real walk");
}
void FilteredOutWalk(benchmark::State& state) { FocusedWalk(state, "!*"); }
void FailedOnlyWalk(benchmark::State& state) { FocusedWalk(state, "failed"); }

void PrintFloor(benchmark::State& state)
{
    std::string error;
    ZELPrintFloor(state, UnitsFor(static_cast<unsigned>(state.range(0)), error), error);
}

// A walk takes a second or so: a few iterations each, the fastest of the repetitions
// counts.
constexpr int kIterations = 2;
constexpr int kRepetitions = 3;
BENCHMARK(RealWalk)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->Repetitions(kRepetitions)->UseRealTime();
BENCHMARK(TracedWalk)->Arg(0x00)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->Repetitions(kRepetitions)->UseRealTime();
BENCHMARK(RecordedWalk)->Arg(0x00)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->Repetitions(kRepetitions)->UseRealTime();
BENCHMARK(PrintFloor)->Arg(0x00)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->Repetitions(kRepetitions)->UseRealTime();
BENCHMARK(TracedWalk)->Arg(0x03)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->Repetitions(kRepetitions)->UseRealTime();
BENCHMARK(RecordedWalk)->Arg(0x03)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->Repetitions(kRepetitions)->UseRealTime();
BENCHMARK(PrintFloor)->Arg(0x03)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->Repetitions(kRepetitions)->UseRealTime();
BENCHMARK(FilteredOutWalk)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->Repetitions(kRepetitions)->UseRealTime();
BENCHMARK(FailedOnlyWalk)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->Repetitions(kRepetitions)->UseRealTime();

// ---------------------------------------------------------------------------------
// Peak memory, in child processes.

struct Peak {
    long maxrssAfterParseKB = 0;
    long maxrssKB = 0;  // getrusage(RUSAGE_SELF).ru_maxrss at the end
    long hwmKB = 0;     // VmHWM of /proc/self/status at the end
};

long MaxRssKB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

long HighWaterMarkKB()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(status);
    return kb;
}

// The child: parse, walk once (traced or not), report "<after parse> <maxrss> <hwm>"
// on `reportFd`. Returns the exit status.
int PeakChild(const std::string& mode, const std::string& path, int reportFd)
{
    if (!std::freopen("/dev/null", "w", stdout)) return 2;
    const ZELIDOMDocument_var document = ParseDocument(path);
    if (!document) return 3;
    const long afterParse = MaxRssKB();
    WalkResult result;
    if (mode == "real")
        result = RealWalkOf(document);
    else if (mode == "traced-0x00")
        result = TracedWalkOf(document, 0x00);
    else if (mode == "traced-0x03")
        result = TracedWalkOf(document, 0x03);
    else
        return 4;
    std::fflush(stdout);
    if (result.failures) return 5;
    char report[128];
    const int length = std::snprintf(report, sizeof report, "%ld %ld %ld %" PRIu64 "\n", afterParse, MaxRssKB(),
                                     HighWaterMarkKB(), result.checksum);
    return write(reportFd, report, static_cast<size_t>(length)) == length ? 0 : 6;
}

// Runs this program again as a child of `mode`; nothing when it fails.
std::optional<Peak> MeasurePeak(const char* self, const std::string& mode, const std::string& path)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    const std::string modeArgument = "--zel-peak=" + mode;
    const std::string pathArgument = "--zel-document=" + path;
    const std::string fdArgument = "--zel-report-fd=" + std::to_string(pipeFds[1]);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        execl(self, self, modeArgument.c_str(), pathArgument.c_str(), fdArgument.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    Peak peak;
    uint64_t checksum = 0;
    if (std::sscanf(report.c_str(), "%ld %ld %ld %" SCNu64, &peak.maxrssAfterParseKB, &peak.maxrssKB, &peak.hwmKB,
                    &checksum) != 4)
        return std::nullopt;
    return peak;
}

// ---------------------------------------------------------------------------------
// The report.

// The console report, then the ratio of each traced walk to its floor and the peaks.
class WalkReporter : public benchmark::ConsoleReporter {
public:
    WalkReporter(std::map<std::string, Peak> peaks, long parentPeakKB)
        : ConsoleReporter(OO_Tabular), peaks_(std::move(peaks)), parentPeakKB_(parentPeakKB)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            double& best = fastest_.try_emplace(run.run_name.function_name + "/" + run.run_name.args,
                                                std::numeric_limits<double>::max())
                               .first->second;
            best = std::min(best, run.real_accumulated_time / static_cast<double>(run.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        std::ostream& out = GetOutputStream();
        out << "\n";
        Ratio("TracedWalk/0", "PrintFloor/0", "traced walk / print floor, flags 0x00 (target <= 2.5)");
        Ratio("TracedWalk/3", "PrintFloor/3", "traced walk / print floor, flags 0x03 (target <= 2.5)");
        Ratio("TracedWalk/0", "RealWalk/", "traced walk / real walk, flags 0x00");
        Ratio("TracedWalk/3", "RealWalk/", "traced walk / real walk, flags 0x03");
        Ratio("RecordedWalk/0", "TracedWalk/0", "recorded walk / traced walk, flags 0x00 (target <= 1.5)");
        Ratio("RecordedWalk/3", "TracedWalk/3", "recorded walk / traced walk, flags 0x03 (target <= 1.5)");
        Ratio("FilteredOutWalk/", "RealWalk/", "every call filtered out / real walk (target <= 1.15)");
        Ratio("FailedOnlyWalk/", "RealWalk/", "filter \"failed\", nothing fails / real walk (target <= 1.3)");
        const auto real = peaks_.find("real");
        if (real == peaks_.end()) {
            out << "peak memory: not measured (a child process failed)\n";
        } else {
            char line[256];
            std::snprintf(line, sizeof line,
                          "peak memory in child processes (this process's own peak when they started: VmHWM %ld kB)\n",
                          parentPeakKB_);
            out << line;
            for (const auto& [mode, peak] : peaks_) {
                std::snprintf(line, sizeof line, "peak memory, %-12s ru_maxrss %7ld kB (after parse %7ld kB), VmHWM %7ld kB\n",
                              mode.c_str(), peak.maxrssKB, peak.maxrssAfterParseKB, peak.hwmKB);
                out << line;
            }
            for (const auto& [mode, peak] : peaks_) {
                if (mode == "real") continue;
                std::snprintf(line, sizeof line,
                              "peak memory, %s / real: ru_maxrss %.3f, VmHWM %.3f (target <= 1.2); walk's own growth "
                              "%+ld kB against %+ld kB\n",
                              mode.c_str(), static_cast<double>(peak.maxrssKB) / static_cast<double>(real->second.maxrssKB),
                              static_cast<double>(peak.hwmKB) / static_cast<double>(real->second.hwmKB),
                              peak.maxrssKB - peak.maxrssAfterParseKB,
                              real->second.maxrssKB - real->second.maxrssAfterParseKB);
                out << line;
            }
        }
        ConsoleReporter::Finalize();
    }

private:
    void Ratio(const std::string& a, const std::string& b, const char* what)
    {
        if (!fastest_.count(a) || !fastest_.count(b)) return;
        GetOutputStream() << what << ": " << fastest_[a] / fastest_[b] << "\n";
    }

    std::map<std::string, Peak> peaks_;
    long parentPeakKB_;
    std::map<std::string, double> fastest_;
};

std::optional<std::string> Option(int& argc, char** argv, std::string_view name)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument.substr(0, name.size()) != name) continue;
        std::string value(argument.substr(name.size()));
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        return value;
    }
    return std::nullopt;
}

}  // namespace

// The once form's document, parsed outside what is counted.
ZELIDOMDocument_var& OnceDocument()
{
    static ZELIDOMDocument_var document;
    return document;
}

std::string PrepareOnce(int megabytes)
{
    char path[] = "/tmp/zel-dom-walk-once-XXXXXX.xml";
    const int fd = mkstemps(path, 4);
    if (fd < 0) return "";
    close(fd);
    if (WriteDocument(path, static_cast<size_t>(megabytes) << 20) != 0) OnceDocument() = ParseDocument(path);
    unlink(path);
    return path;
}

// A once side: the walk's checksum, 0 when it failed.
uint64_t Checked(const WalkResult& result) { return result.failures ? 0 : result.checksum; }

int RunOnce(int argc, char** argv)
{
    const int status = ZELBenchOnceMain(
        argc, argv, &PrepareOnce,
        {{"real", [](const std::string&) { return Checked(RealWalkOf(OnceDocument())); }},
         {"traced", [](const std::string&) { return Checked(TracedWalkOf(OnceDocument(), 0x00)); }},
         {"filtered-out", [](const std::string&) { return Checked(FocusedWalkOf(OnceDocument(), "!*")); }},
         {"failed-only", [](const std::string&) { return Checked(FocusedWalkOf(OnceDocument(), "failed")); }}});
    return status;
}

int main(int argc, char** argv)
{
    if (const int status = RunOnce(argc, argv); status >= 0) return status;
    const std::optional<std::string> peakMode = Option(argc, argv, "--zel-peak=");
    const std::optional<std::string> documentPath = Option(argc, argv, "--zel-document=");
    const std::optional<std::string> reportFd = Option(argc, argv, "--zel-report-fd=");
    if (peakMode) {
        if (!documentPath || !reportFd) return 1;
        return PeakChild(*peakMode, *documentPath, std::atoi(reportFd->c_str()));
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    Fixture& fixture = TheFixture();
    char path[] = "/tmp/zel-dom-walk-XXXXXX.xml";
    const int fd = mkstemps(path, 4);
    if (fd < 0) return 1;
    close(fd);
    fixture.path = path;
    fixture.bytes = WriteDocument(path);
    if (fixture.bytes == 0) {
        std::cerr << "could not write " << path << "\n";
        unlink(path);
        return 1;
    }

    // Before anything large lives in this process (see the banner).
    std::map<std::string, Peak> peaks;
    const long parentPeakKB = HighWaterMarkKB();
    char self[4096];
    const ssize_t selfLength = readlink("/proc/self/exe", self, sizeof self - 1);
    if (selfLength > 0) {
        self[selfLength] = '\0';
        for (const char* mode : {"real", "traced-0x00", "traced-0x03"})
            if (const std::optional<Peak> peak = MeasurePeak(self, mode, fixture.path)) peaks[mode] = *peak;
    }

    fixture.document = ParseDocument(fixture.path);
    if (!fixture.document) {
        std::cerr << "could not parse " << fixture.path << "\n";
        unlink(path);
        return 1;
    }
    fixture.real = RealWalkOf(fixture.document);
    std::cerr << "document: " << fixture.bytes << " bytes, " << fixture.real.nodes << " nodes, "
              << fixture.real.calls << " calls a walk\n";

    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    WalkReporter reporter(std::move(peaks), parentPeakKB);
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fixture.document = nullptr;
    unlink(path);
    return 0;
}
