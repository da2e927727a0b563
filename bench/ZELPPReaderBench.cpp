// The toolkit's pull read loop against libxml2's own xmlTextReader loop, on the same
// generated document, with the same work per event in both: the name of every
// element, the name and value of every attribute, the text of every text node.
//
// The time benchmarks run both loops in one process on the 50 MB document; the
// summary prints the toolkit/libxml2 time ratio (fastest iteration of each). Peak
// memory is then measured for each side and each size (50 MB and 200 MB) in a forked
// process that reads the document once: the peak resident size (getrusage ru_maxrss)
// above the resident size it had before reading, which stays flat when reading does
// not grow with the document.
//
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target ZELPPReaderBench && build-release/bin/ZELPPReaderBench
#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "ZELBenchDocument.h"
#include "ZELClassRegistry.h"
#include "ZELPP.h"
#include "pp/ZELXMLPPFactoryImpl.h"
#include "sax/ZELSAXFactoryImpl.h"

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

Counts ToolkitRead(const std::string& path)
{
    static ZELIXMLPPFactory2_var factory = [] {
        ZELIXMLPPFactory2_var made;
        ZELCreateInstance(CLSID_ZELXMLPPFactory, nullptr, 0, IID_ZELIXMLPPFactory2, made.OutPointer());
        return made;
    }();
    static ZELIXMLSAX2Factory_var sax = [] {
        ZELIXMLSAX2Factory_var made;
        ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, IID_ZELIXMLSAX2Factory, made.OutPointer());
        return made;
    }();
    Counts counts;
    ZELISAXInputSource_var source;
    sax->CreateInputSourceFromFile(path.c_str(), "", source);
    ZELIXMLPPReader_var reader;
    if (FAILED(factory->CreateReader(source, reader, ZELListValZELUnicodeString(), ZELListValZELUnicodeString(),
                                     nullptr)))
        return counts;
    ZELUnicodeString text;
    ZELXMLPPEvent event = ZELXMLPPEvents::None;
    while (SUCCEEDED(reader->Next(event)) && event != ZELXMLPPEvents::EndDocument) {
        ++counts.events;
        if (event == ZELXMLPPEvents::StartElement) {
            ++counts.elements;
            reader->GetName(text);
            counts.bytes += text.GetLengthInByte();
            uint32_t n = 0;
            reader->GetAttributeCount(n);
            for (uint32_t i = 0; i < n; ++i) {
                reader->GetAttributeName(i, text);
                counts.bytes += text.GetLengthInByte();
                reader->GetAttributeValue(i, text);
                counts.bytes += text.GetLengthInByte();
            }
            counts.attributes += n;
        } else if (event == ZELXMLPPEvents::Characters) {
            reader->GetText(text);
            counts.bytes += text.GetLengthInByte();
        }
    }
    return counts;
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

BENCHMARK(ToolkitPull)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(false);
BENCHMARK(Libxml2Pull)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(false);

long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Peak resident size above the start, in KiB, of one read of `path` in a child process.
long PeakAboveStart(Counts (*read)(const std::string&), const std::string& path)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const long before = ResidentKiB();
        read(path);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long peak = usage.ru_maxrss - before;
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

// Prints what the console reporter prints, then the time ratio and the peak memory.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            auto found = fastest_.find(name);
            if (found == fastest_.end() || time < found->second) fastest_[name] = time;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        if (fastest_.count("ToolkitPull") && fastest_.count("Libxml2Pull"))
            out << "toolkit / libxml2 pull read time, 50 MB (fastest of each): " << fastest_["ToolkitPull"] << " ms / "
                << fastest_["Libxml2Pull"] << " ms = " << fastest_["ToolkitPull"] / fastest_["Libxml2Pull"] << "\n";
        out << "peak resident size above the start of one read (KiB, forked process):\n";
        for (int size : {50, 200}) {
            const std::string path = Document(size);
            out << "  " << size << " MB: toolkit " << PeakAboveStart(&ToolkitRead, path) << ", libxml2 "
                << PeakAboveStart(&Libxml2Read, path) << "\n";
        }
    }

private:
    std::map<std::string, double> fastest_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
