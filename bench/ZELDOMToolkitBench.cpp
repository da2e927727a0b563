// The toolkit's DOM against libxml2's own tree, on a generated document of about
// 61 MB: parsing, and a full walk (first child / next sibling / node name over every
// node), through the toolkit and as libxml2's pointer walk, in the same run; the
// summary gives the toolkit/libxml2 ratios. The toolkit's first walk of a document
// makes its node objects; later walks find them made (BM_ToolkitFirstWalk times the
// first walk of a fresh document, BM_ToolkitWalk walks one document again and again).
//
// Peak memory is measured in two forked processes, one per side, each parsing and
// walking the document and nothing else:
//   - peak RSS (getrusage ru_maxrss), minus the RSS the process had before parsing;
//   - counted bytes: every libxml2 allocation (xmlMemSetup) and every C++ allocation
//     (global operator new, which the toolkit's node objects use), live bytes at
//     their peak.
// The toolkit keeps one node object per node for the document's life, so a full walk
// needs the tree plus one object per node (allocated in blocks, through operator new).
//
// Run in a Release build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target ZELDOMToolkitBench && build-release/bin/ZELDOMToolkitBench
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlmemory.h>
#include <malloc.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>

#include "ZELBuilder.h"
#include "ZELComponent.h"
#include "ZELDOM.h"
#include "ZELXMLLoader.h"

namespace {

// ---- Counting allocations (used only inside the forked measuring processes).
std::atomic<bool> counting{false};
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void Counted(void* p, bool allocated)
{
    if (!p || !counting.load(std::memory_order_relaxed)) return;
    const long long size = static_cast<long long>(malloc_usable_size(p));
    const long long now = liveBytes.fetch_add(allocated ? size : -size) + (allocated ? size : -size);
    long long peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

void* CountedMalloc(size_t size)
{
    void* p = std::malloc(size);
    Counted(p, true);
    return p;
}

void CountedFree(void* p)
{
    Counted(p, false);
    std::free(p);
}

void* CountedRealloc(void* p, size_t size)
{
    Counted(p, false);
    void* q = std::realloc(p, size);
    Counted(q ? q : p, true);
    return q;
}

char* CountedStrdup(const char* s)
{
    const size_t n = std::strlen(s) + 1;
    auto* p = static_cast<char*>(CountedMalloc(n));
    if (p) std::memcpy(p, s, n);
    return p;
}

}  // namespace

// The replacements pair with each other; GCC sees malloc/free in them and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    Counted(p, true);
    return p;
}

void operator delete(void* p) noexcept
{
    Counted(p, false);
    std::free(p);
}

void operator delete(void* p, size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace {

// ---- The document.
std::string DocumentPath()
{
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "zel-dom-bench.xml").string();
        std::ofstream out(file, std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalog xmlns=\"urn:zel:bench\">\n";
        char record[256];
        for (int i = 0; i < 420000; ++i) {
            const int n = std::snprintf(record, sizeof record,
                                        "  <record id=\"r%d\" kind=\"%c\">\n    <name>Record number %d</name>\n"
                                        "    <value unit=\"kg\">%d.%02d</value>\n    <!-- checked %d -->\n  </record>\n",
                                        i, 'a' + i % 26, i, i % 1000, i % 100, i);
            out.write(record, n);
        }
        out << "</catalog>\n";
        return file;
    }();
    return path;
}

ZELIXMLDOMDocumentBuilder_var Builder()
{
    // The toolkit's own builder, untraced, as the loader gives it.
    ZELIXMLDOMDocumentBuilder_var builder;
    ZELLoadDocumentBuilder(builder, ZELTraceChoice::Off);
    return builder;
}

// The same reading path and flags as the builder's parse, so the two trees match.
xmlDocPtr LibxmlParse()
{
    const int fd = open(DocumentPath().c_str(), O_RDONLY | O_CLOEXEC);
    xmlDocPtr doc = xmlReadFd(fd, DocumentPath().c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_DTDATTR | XML_PARSE_BIG_LINES);
    close(fd);
    return doc;
}

ZELIDOMDocument_var ToolkitParse()
{
    ZELIDOMDocument_var document;
    Builder()->Parse(DocumentPath().c_str(), document, {}, {}, nullptr, nullptr);
    return document;
}

// The walks: every node counted, its name looked at.
size_t LibxmlWalk(xmlNodePtr node)
{
    size_t seen = 0;
    for (; node; node = node->next) {
        benchmark::DoNotOptimize(node->name ? std::strlen(reinterpret_cast<const char*>(node->name)) : 0);
        seen += 1 + LibxmlWalk(node->children);
    }
    return seen;
}

size_t ToolkitWalk(const ZELIDOMNode_var& parent)
{
    size_t seen = 0;
    ZELIDOMNode_var node;
    parent->GetFirstChild(node);
    ZELUnicodeString name;
    while (node) {
        node->GetNodeName(name);
        benchmark::DoNotOptimize(name.GetLengthInByte());
        seen += 1 + ToolkitWalk(node);
        node->GetNextSibling(node);
    }
    return seen;
}

std::map<std::string, double> fastest;  // benchmark name -> fastest iteration, seconds

template <class Fn>
void Timed(benchmark::State& state, const char* name, Fn&& fn)
{
    double best = 1e30;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds < best) best = seconds;
    }
    fastest[name] = best;
}

// The same, with `setup` run before each timed call, outside the time.
template <class Setup, class Fn>
void TimedAfter(benchmark::State& state, const char* name, Setup&& setup, Fn&& fn)
{
    double best = 1e30;
    for (auto _ : state) {
        state.PauseTiming();
        auto prepared = setup();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        fn(prepared);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds < best) best = seconds;
        state.PauseTiming();
        prepared = decltype(prepared)();
        state.ResumeTiming();
    }
    fastest[name] = best;
}

void BM_LibxmlParse(benchmark::State& state)
{
    Timed(state, "BM_LibxmlParse", [] { xmlFreeDoc(LibxmlParse()); });
}

void BM_ToolkitParse(benchmark::State& state)
{
    Timed(state, "BM_ToolkitParse", [] { ToolkitParse(); });
}

void BM_LibxmlWalk(benchmark::State& state)
{
    xmlDocPtr doc = LibxmlParse();
    size_t seen = 0;
    Timed(state, "BM_LibxmlWalk", [&] { seen = LibxmlWalk(doc->children); });
    state.counters["nodes"] = static_cast<double>(seen);
    xmlFreeDoc(doc);
}

void BM_ToolkitWalk(benchmark::State& state)
{
    ZELIDOMDocument_var doc = ToolkitParse();
    size_t seen = 0;
    Timed(state, "BM_ToolkitWalk", [&] { seen = ToolkitWalk(ZELIDOMNode_var(doc)); });
    state.counters["nodes"] = static_cast<double>(seen);
}

void BM_ToolkitFirstWalk(benchmark::State& state)
{
    size_t seen = 0;
    TimedAfter(state, "BM_ToolkitFirstWalk", [] { return ToolkitParse(); },
               [&](const ZELIDOMDocument_var& doc) { seen = ToolkitWalk(ZELIDOMNode_var(doc)); });
    state.counters["nodes"] = static_cast<double>(seen);
}

void BM_LibxmlParseAndWalk(benchmark::State& state)
{
    Timed(state, "BM_LibxmlParseAndWalk", [] {
        xmlDocPtr doc = LibxmlParse();
        benchmark::DoNotOptimize(LibxmlWalk(doc->children));
        xmlFreeDoc(doc);
    });
}

void BM_ToolkitParseAndWalk(benchmark::State& state)
{
    Timed(state, "BM_ToolkitParseAndWalk", [] { benchmark::DoNotOptimize(ToolkitWalk(ZELIDOMNode_var(ToolkitParse()))); });
}

BENCHMARK(BM_LibxmlParse)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ToolkitParse)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LibxmlWalk)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ToolkitWalk)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ToolkitFirstWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibxmlParseAndWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ToolkitParseAndWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Peak memory, one forked process per side.
struct Memory {
    long long rssKiB = 0;       // peak RSS above what the process had before parsing
    long long countedBytes = 0;  // peak live bytes of libxml2 and C++ allocations
    long long treeBytes = 0;     // live bytes once the tree is built, before the walk
};

long long MaxRSSKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

template <class Run>
Memory Measure(Run&& run)
{
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        xmlMemSetup(CountedFree, CountedMalloc, CountedRealloc, CountedStrdup);
        Memory m;
        const long long before = MaxRSSKiB();
        counting = true;
        run(m);
        counting = false;
        m.rssKiB = MaxRSSKiB() - before;
        m.countedBytes = peakBytes.load();
        if (write(channel[1], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) _exit(1);
        _exit(0);
    }
    close(channel[1]);
    Memory m;
    if (read(channel[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) m = Memory{};
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return m;
}

}  // namespace

int main(int argc, char** argv)
{
    DocumentPath();
    // Memory first, while this process is small: the measuring children start from it.
    const Memory libxml = Measure([](Memory& m) {
        xmlDocPtr doc = LibxmlParse();
        m.treeBytes = liveBytes.load();
        benchmark::DoNotOptimize(LibxmlWalk(doc->children));
    });
    const Memory toolkit = Measure([](Memory& m) {
        ZELIDOMDocument_var doc = ToolkitParse();
        m.treeBytes = liveBytes.load();
        benchmark::DoNotOptimize(ToolkitWalk(ZELIDOMNode_var(doc)));
    });

    // One untimed parse, so the first benchmark does not pay for the heap's first growth.
    xmlFreeDoc(LibxmlParse());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    const double bytes = static_cast<double>(std::filesystem::file_size(DocumentPath()));
    auto ratio = [](const char* toolkitName, const char* libxmlName) {
        return fastest[toolkitName] / fastest[libxmlName];
    };
    std::fprintf(stderr,
                 "\nDocument: %s, %.1f MB\n"
                 "Time, toolkit / libxml2 (fastest iterations):\n"
                 "  parse           %.2fx  (%.0f ms / %.0f ms)\n"
                 "  walk            %.2fx  (%.0f ms / %.0f ms)\n"
                 "  first walk      %.2fx  (%.0f ms / %.0f ms)\n"
                 "  parse and walk  %.2fx  (%.0f ms / %.0f ms)\n"
                 "Peak memory of parse and walk, toolkit / libxml2 tree alone:\n"
                 "  RSS above start %.2fx  (%lld KiB / %lld KiB)\n"
                 "  counted bytes   %.2fx  (%lld / %lld; trees %lld / %lld)\n",
                 DocumentPath().c_str(), bytes / 1e6, ratio("BM_ToolkitParse", "BM_LibxmlParse"),
                 fastest["BM_ToolkitParse"] * 1e3, fastest["BM_LibxmlParse"] * 1e3,
                 ratio("BM_ToolkitWalk", "BM_LibxmlWalk"), fastest["BM_ToolkitWalk"] * 1e3,
                 fastest["BM_LibxmlWalk"] * 1e3, ratio("BM_ToolkitFirstWalk", "BM_LibxmlWalk"),
                 fastest["BM_ToolkitFirstWalk"] * 1e3, fastest["BM_LibxmlWalk"] * 1e3,
                 ratio("BM_ToolkitParseAndWalk", "BM_LibxmlParseAndWalk"),
                 fastest["BM_ToolkitParseAndWalk"] * 1e3, fastest["BM_LibxmlParseAndWalk"] * 1e3,
                 static_cast<double>(toolkit.rssKiB) / static_cast<double>(libxml.rssKiB), toolkit.rssKiB,
                 libxml.rssKiB, static_cast<double>(toolkit.countedBytes) / static_cast<double>(libxml.countedBytes),
                 toolkit.countedBytes, libxml.countedBytes, toolkit.treeBytes, libxml.treeBytes);
    std::filesystem::remove(DocumentPath());
    benchmark::Shutdown();
    return 0;
}
