// What an element of many attributes costs, in every mode of the toolkit.
//
// libxml2 2.9 checks a start tag's attributes for duplicates pair by pair, and its tree
// builders append each attribute to a list they walk: n attributes take n² steps. The
// toolkit refuses an element of more than ZELMaxAttributes (10000 by default) before
// libxml2 sees it, so a document of 10^5 or 10^6 attributes is answered in bounded time.
// One document of one element with N attributes (` aI="I"`, 10^4: 110 KB, 10^6: 13 MB):
//
//   Builder/N, SAX/N, Pull/N, XSLT/N   the toolkit's document builder (a file), SAX
//                                      reader and pull reader (read to the end), and an
//                                      identity transformation, with the default limit:
//                                      10^4 is parsed, 10^5 and 10^6 are refused
//   SAXUnlimited/N                     the SAX reader with its attribute-limit feature
//                                      off, 10^4 and 10^5 only: what the limit spares
//                                      (10^6 takes minutes)
//   Libxml2/10000                      libxml2's own xmlReadFile, for comparison (10^5
//                                      takes it about a minute)
//
// Run in a Release build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_BENCH=ON
//   cmake --build build-release --target ZELAttributeLimitBench && build-release/bin/ZELAttributeLimitBench
// The report goes to standard error (Google Benchmark's console report).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "ZELBuilder.h"
#include "ZELDOM.h"
#include "ZELPP.h"
#include "ZELSAX.h"
#include "ZELXSLT.h"
#include "ZELXMLLoader.h"

namespace {

namespace fs = std::filesystem;

// The document of n attributes, written once per n into the temporary folder.
const std::string& Document(int n)
{
    static std::map<int, std::string> paths;
    auto found = paths.find(n);
    if (found != paths.end()) return found->second;
    const std::string path = (fs::temp_directory_path() / ("zel-attributes-" + std::to_string(getpid()) + "-" +
                                                           std::to_string(n) + ".xml"))
                                 .string();
    std::ofstream out(path, std::ios::binary);
    out << "<r";
    for (int i = 0; i < n; ++i) out << " a" << i << "=\"" << i << "\"";
    out << "/>\n";
    return paths.emplace(n, path).first->second;
}

struct Toolkit {
    ZELIXMLDOMDocumentBuilder_var builder;
    ZELIXMLSAX2Factory_var sax;
    ZELIXMLPPFactory2_var pull;
    ZELIXMLXSLFactory_var xsl;
    ZELIXMLXSLTransformer_var identity;
};

Toolkit& TheToolkit()
{
    static Toolkit toolkit = [] {
        Toolkit t;
        ZELLoadDocumentBuilder(t.builder, ZELTraceChoice::Off);
        ZELLoadSAXFactory(t.sax, ZELTraceChoice::Off);
        ZELLoadPPFactory(t.pull, ZELTraceChoice::Off);
        ZELLoadXSLFactory(t.xsl, ZELTraceChoice::Off);
        ZELISAXInputSource_var stylesheet;
        t.sax->CreateInputSourceFromMemoryBuffer(
            "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
            "<xsl:template match='@*|node()'><xsl:copy><xsl:apply-templates select='@*|node()'/></xsl:copy>"
            "</xsl:template></xsl:stylesheet>",
            "", stylesheet);
        t.xsl->CreateTransformer(stylesheet, t.identity);
        return t;
    }();
    return toolkit;
}

ZELISAXInputSource_var FileSource(int n)
{
    ZELISAXInputSource_var source;
    TheToolkit().sax->CreateInputSourceFromFile(Document(n).c_str(), "", source);
    return source;
}

// Reports whether the document was parsed (1) or refused (0).
template <class Run>
void Measure(benchmark::State& state, Run&& run)
{
    const int n = static_cast<int>(state.range(0));
    Document(n);
    HRESULT hr = S_OK;
    for (auto _ : state) hr = run(n);
    state.counters["parsed"] = SUCCEEDED(hr) ? 1 : 0;
}

void Builder(benchmark::State& state)
{
    Measure(state, [](int n) {
        ZELIDOMDocument_var document;
        return TheToolkit().builder->Parse(ZELUnicodeString(Document(n).c_str()), document, {}, {}, nullptr, nullptr);
    });
}

HRESULT ParseSAX(int n, bool limited)
{
    ZELISAXXMLReader_var reader;
    TheToolkit().sax->CreateXMLReader(reader);
    reader->SetFeature("http://zelxml/features/attribute-limit", limited);
    return reader->Parse(FileSource(n));
}

void SAX(benchmark::State& state)
{
    Measure(state, [](int n) { return ParseSAX(n, true); });
}

void SAXUnlimited(benchmark::State& state)
{
    Measure(state, [](int n) { return ParseSAX(n, false); });
}

void Pull(benchmark::State& state)
{
    Measure(state, [](int n) {
        ZELIXMLPPReader_var reader;
        HRESULT hr = TheToolkit().pull->CreateReader(FileSource(n), reader, {}, {}, nullptr);
        ZELXMLPPEvent event = ZELXMLPPEvents::None;
        while (SUCCEEDED(hr) && event != ZELXMLPPEvents::EndDocument) hr = reader->Next(event);
        return hr;
    });
}

void XSLT(benchmark::State& state)
{
    Measure(state, [](int n) {
        ZELXMLPPMemoryBuffer buffer;
        ZELIXMLPPOutputSource_var output;
        TheToolkit().pull->CreateOutputSourceFromMemoryBuffer(buffer, output);
        const ZELIXMLXSLTransformer_var& t = TheToolkit().identity;
        t->SetInputSource(FileSource(n));
        t->SetOutputSource(output);
        const HRESULT hr = t->Transform();
        t->SetOutputSource(nullptr);
        return hr;
    });
}

void Libxml2(benchmark::State& state)
{
    Measure(state, [](int n) {
        xmlDocPtr doc = xmlReadFile(Document(n).c_str(), nullptr, XML_PARSE_NONET);
        const HRESULT hr = doc ? S_OK : E_FAIL;
        xmlFreeDoc(doc);
        return hr;
    });
}

// 10^4, 10^5, 10^6 attributes; the unbounded SAX run stops at 10^5, libxml2's at 10^4.
void EveryCount(benchmark::internal::Benchmark* b) { b->Arg(10000)->Arg(100000)->Arg(1000000); }
void Bounded(benchmark::internal::Benchmark* b) { b->Arg(10000)->Arg(100000)->Iterations(1); }

BENCHMARK(Builder)->Apply(EveryCount)->Unit(benchmark::kMillisecond);
BENCHMARK(SAX)->Apply(EveryCount)->Unit(benchmark::kMillisecond);
BENCHMARK(Pull)->Apply(EveryCount)->Unit(benchmark::kMillisecond);
BENCHMARK(XSLT)->Apply(EveryCount)->Unit(benchmark::kMillisecond);
BENCHMARK(SAXUnlimited)->Apply(Bounded)->Unit(benchmark::kMillisecond);
BENCHMARK(Libxml2)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const int n : {10000, 100000, 1000000}) std::remove(Document(n).c_str());
    return 0;
}
