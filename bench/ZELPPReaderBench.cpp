// The toolkit's pull read loop against libxml2's own xmlTextReader loop, on the same
// generated document, with the same work per event in both: the name of every
// element, the name and value of every attribute, the text of every text node. And the
// same loop traced, through the debug factories the loader hands out, against the
// printf floor of its own trace.
//
//   ToolkitPull/50, Libxml2Pull/50  the two untraced loops on the 50 MB document; the
//                                   summary prints their time ratio (target <= 1.5)
//   ToolkitPull/10, TracedPull/10   the loop untraced and traced (the trace to
//                                   /dev/null) on the 10 MB document
//   PrintFloor/10                   the very bytes the traced loop printed, captured
//                                   once beforehand and cut into the units the trace
//                                   kernel prints, printed again with one printf per
//                                   unit; the summary prints TracedPull / PrintFloor
//                                   (target <= 2.5)
//
// Fastest iteration of each. Peak memory is measured first, before this process holds
// anything large, for each side (toolkit, libxml2, traced) and each size (50 MB and
// 200 MB) in a forked process that reads the document once, its standard output sent
// to /dev/null: the peak resident size (getrusage ru_maxrss) above the resident size it
// had before reading, which stays flat when reading does not grow with the document.
// The peaks mean something only in a build without sanitizers.
//
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target ZELPPReaderBench && build-release/bin/ZELPPReaderBench
// The trace goes to /dev/null, the report to standard error.
#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ZELBenchDocument.h"
#include "ZELBenchTraceUnits.h"
#include "ZELPP.h"
#include "ZELXMLLoader.h"

namespace {

struct Counts {
    uint64_t events = 0;
    uint64_t elements = 0;
    uint64_t attributes = 0;
    uint64_t bytes = 0;  // of names, values and texts looked at
    bool operator==(const Counts& o) const
    {
        return events == o.events && elements == o.elements && attributes == o.attributes && bytes == o.bytes;
    }
};

// A document of at least `megabytes` MB: the catalogue the SAX benchmark reads.
std::string Document(int megabytes)
{
    return ZELBenchDocument("zel-pp-bench", megabytes, kZELBenchCatalogHead, &ZELBenchCatalogItem, "</catalog>\n");
}

// The loop itself, the same over the toolkit's reader and over the debug one.
Counts ReadLoop(ZELIXMLPPReader& reader)
{
    Counts counts;
    ZELUnicodeString text;
    ZELXMLPPEvent event = ZELXMLPPEvents::None;
    while (SUCCEEDED(reader.Next(event)) && event != ZELXMLPPEvents::EndDocument) {
        ++counts.events;
        if (event == ZELXMLPPEvents::StartElement) {
            ++counts.elements;
            reader.GetName(text);
            counts.bytes += text.GetLengthInByte();
            uint32_t n = 0;
            reader.GetAttributeCount(n);
            for (uint32_t i = 0; i < n; ++i) {
                reader.GetAttributeName(i, text);
                counts.bytes += text.GetLengthInByte();
                reader.GetAttributeValue(i, text);
                counts.bytes += text.GetLengthInByte();
            }
            counts.attributes += n;
        } else if (event == ZELXMLPPEvents::Characters) {
            reader.GetText(text);
            counts.bytes += text.GetLengthInByte();
        }
    }
    return counts;
}

// A reader over `path` from `factory` and an input source of `sax`; the loop over it.
Counts ReadWith(const ZELIXMLPPFactory2_var& factory, const ZELIXMLSAX2Factory_var& sax, const std::string& path)
{
    Counts counts;
    if (!factory || !sax) return counts;
    ZELISAXInputSource_var source;
    sax->CreateInputSourceFromFile(path.c_str(), "", source);
    ZELIXMLPPReader_var reader;
    if (FAILED(factory->CreateReader(source, reader, ZELListValZELUnicodeString(), ZELListValZELUnicodeString(),
                                     nullptr)) ||
        !reader)
        return counts;
    return ReadLoop(*reader);
}

Counts ToolkitRead(const std::string& path)
{
    static ZELIXMLPPFactory2_var factory = [] {
        ZELIXMLPPFactory2_var made;
        ZELLoadPPFactory(made, ZELTraceChoice::Off);
        return made;
    }();
    static ZELIXMLSAX2Factory_var sax = [] {
        ZELIXMLSAX2Factory_var made;
        ZELLoadSAXFactory(made, ZELTraceChoice::Off);
        return made;
    }();
    return ReadWith(factory, sax, path);
}

// The same read through the debug factories, as a client with tracing on gets them.
Counts TracedRead(const std::string& path)
{
    static ZELIXMLPPFactory2_var factory = [] {
        ZELIXMLPPFactory2_var made;
        ZELLoadPPFactory(made, ZELTraceChoice::On);
        return made;
    }();
    static ZELIXMLSAX2Factory_var sax = [] {
        ZELIXMLSAX2Factory_var made;
        ZELLoadSAXFactory(made, ZELTraceChoice::On);
        return made;
    }();
    return ReadWith(factory, sax, path);
}

size_t Length(const xmlChar* text) { return text ? static_cast<size_t>(xmlStrlen(text)) : 0; }

Counts Libxml2Read(const std::string& path)
{
    Counts counts;
    xmlTextReaderPtr reader = xmlReaderForFile(path.c_str(), nullptr, XML_PARSE_NOENT | XML_PARSE_NONET);
    if (!reader) return counts;
    while (xmlTextReaderRead(reader) == 1) {
        const int type = xmlTextReaderNodeType(reader);
        // Both loops leave out what the toolkit skips (the end of libxml2's empty elements aside).
        if (type == XML_READER_TYPE_DOCUMENT_TYPE) continue;
        ++counts.events;
        if (type == XML_READER_TYPE_ELEMENT) {
            ++counts.elements;
            if (xmlTextReaderIsEmptyElement(reader)) ++counts.events;
            counts.bytes += Length(xmlTextReaderConstName(reader));
            while (xmlTextReaderMoveToNextAttribute(reader) == 1) {
                ++counts.attributes;
                counts.bytes += Length(xmlTextReaderConstName(reader));
                counts.bytes += Length(xmlTextReaderConstValue(reader));
            }
            xmlTextReaderMoveToElement(reader);
        } else if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
                   type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE || type == XML_READER_TYPE_WHITESPACE) {
            counts.bytes += Length(xmlTextReaderConstValue(reader));
        }
    }
    xmlFreeTextReader(reader);
    return counts;
}

void Report(benchmark::State& state, const Counts& counts, const std::string& path)
{
    state.counters["events"] = static_cast<double>(counts.events);
    state.counters["attributes"] = static_cast<double>(counts.attributes);
    state.counters["bytes_seen"] = static_cast<double>(counts.bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}

void ToolkitPull(benchmark::State& state)
{
    const std::string path = Document(static_cast<int>(state.range(0)));
    Counts counts;
    for (auto _ : state) counts = ToolkitRead(path);
    if (!(counts == Libxml2Read(path))) state.SkipWithError("the two loops saw different documents");
    Report(state, counts, path);
}

void Libxml2Pull(benchmark::State& state)
{
    const std::string path = Document(static_cast<int>(state.range(0)));
    Counts counts;
    for (auto _ : state) counts = Libxml2Read(path);
    Report(state, counts, path);
}

void TracedPull(benchmark::State& state)
{
    const std::string path = Document(static_cast<int>(state.range(0)));
    Counts counts;
    for (auto _ : state) counts = TracedRead(path);
    std::fflush(stdout);
    if (!(counts == ToolkitRead(path))) state.SkipWithError("the traced loop saw another document");
    Report(state, counts, path);
}

// The traced loop's own trace on the document of `megabytes`, cut into its printed
// units (captured once).
struct PrintedUnits : ZELPrintedUnits {
    int megabytes = 0;
};

const PrintedUnits* UnitsFor(int megabytes, std::string& error)
{
    static PrintedUnits units;
    if (units.megabytes == megabytes) return &units;
    units = PrintedUnits();
    const std::string path = Document(megabytes);
    Counts traced;
    std::optional<std::string> text = ZELCaptureStdout([&] { traced = TracedRead(path); });
    if (!text) {
        error = "the trace could not be captured";
        return nullptr;
    }
    if (!(traced == ToolkitRead(path))) {
        error = "the traced loop saw another document";
        return nullptr;
    }
    units.text = std::move(*text);
    if (!ZELCutTraceIntoUnits(units.text, units.starts)) {
        error = "the captured trace does not read as header boxes and argument entries";
        return nullptr;
    }
    units.megabytes = megabytes;
    return &units;
}

void PrintFloor(benchmark::State& state)
{
    std::string error;
    ZELPrintFloor(state, UnitsFor(static_cast<int>(state.range(0)), error), error);
}

BENCHMARK(ToolkitPull)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(false);
BENCHMARK(Libxml2Pull)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(false);
BENCHMARK(ToolkitPull)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(false);
BENCHMARK(TracedPull)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(false);
BENCHMARK(PrintFloor)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(false);

long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Peak resident size above the start, in KiB, of one read of `path` in a child process
// whose standard output is /dev/null.
long PeakAboveStart(Counts (*read)(const std::string&), const std::string& path)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        long peak = -1;
        if (std::freopen("/dev/null", "w", stdout)) {
            const long before = ResidentKiB();
            read(path);
            std::fflush(stdout);
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            peak = usage.ru_maxrss - before;
        }
        (void)!write(pipeEnds[1], &peak, sizeof peak);
        _exit(0);
    }
    close(pipeEnds[1]);
    long peak = -1;
    if (::read(pipeEnds[0], &peak, sizeof peak) != sizeof peak) peak = -1;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return peak;
}

struct Peaks {
    int megabytes = 0;
    long toolkit = -1, libxml2 = -1, traced = -1;
};

// Prints what the console reporter prints, then the time ratios and the peak memory.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    explicit SummaryReporter(std::vector<Peaks> peaks) : peaks_(std::move(peaks)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            double& best = fastest_.try_emplace(run.run_name.function_name + "/" + run.run_name.args,
                                                std::numeric_limits<double>::max())
                               .first->second;
            best = std::min(best, run.GetAdjustedRealTime());
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        Ratio("ToolkitPull/50", "Libxml2Pull/50", "toolkit / libxml2 pull read time, 50 MB (target <= 1.5)");
        Ratio("TracedPull/10", "PrintFloor/10", "traced pull read / print floor of its trace, 10 MB (target <= 2.5)");
        Ratio("TracedPull/10", "ToolkitPull/10", "traced / untraced pull read time, 10 MB");
        std::ostream& out = GetOutputStream();
        out << "peak resident size above the start of one read (KiB, forked process):\n";
        for (const Peaks& p : peaks_)
            out << "  " << p.megabytes << " MB: toolkit " << p.toolkit << ", libxml2 " << p.libxml2 << ", traced "
                << p.traced << "\n";
    }

private:
    void Ratio(const std::string& a, const std::string& b, const char* what)
    {
        if (!fastest_.count(a) || !fastest_.count(b)) return;
        GetOutputStream() << what << ": " << fastest_[a] << " ms / " << fastest_[b]
                          << " ms = " << fastest_[a] / fastest_[b] << "\n";
    }

    std::vector<Peaks> peaks_;
    std::map<std::string, double> fastest_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Before this process holds anything large (see the banner).
    std::vector<Peaks> peaks;
    for (int size : {50, 200}) {
        const std::string path = Document(size);
        peaks.push_back({size, PeakAboveStart(&ToolkitRead, path), PeakAboveStart(&Libxml2Read, path),
                         PeakAboveStart(&TracedRead, path)});
    }
    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    SummaryReporter reporter(std::move(peaks));
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
