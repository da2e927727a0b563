// SAX parsing through the toolkit's reader against libxml2's own SAX2 interface, on the
// same generated document, with the same counting in both: elements, attributes and
// bytes of character data. The document is written once to the temporary directory
// (50 MB and 200 MB); each benchmark reports its counts (equal for both parsers), its
// throughput and the process's peak resident size after the run, which stays flat
// when the parse does not grow with the document. At the end the toolkit/libxml2 time
// ratio is printed for each size. With --zel-once=toolkit|libxml2 --zel-size=MB it parses
// once instead (ZELBenchOnce.h), for callgrind and bench/zelxml-goals.sh.
//
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target ZELSAXBench && build-release/bin/ZELSAXBench
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ZELBenchDocument.h"
#include "ZELBenchOnce.h"
#include "ZELBenchRatioReporter.h"
#include "ZELClass.h"
#include "ZELSAX.h"
#include "ZELXMLLoader.h"

namespace {

struct Counts {
    uint64_t elements = 0;
    uint64_t attributes = 0;
    uint64_t textBytes = 0;
};

// A document of at least `megabytes` MB: namespaced elements with attributes, text,
// entity and character references, comments.
std::string Document(int megabytes)
{
    return ZELBenchDocument("zel-sax-bench", megabytes, kZELBenchCatalogHead, &ZELBenchCatalogItem, "</catalog>\n");
}

double PeakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void Report(benchmark::State& state, const Counts& counts, const std::string& path)
{
    state.counters["elements"] = static_cast<double>(counts.elements);
    state.counters["attributes"] = static_cast<double>(counts.attributes);
    state.counters["text_bytes"] = static_cast<double>(counts.textBytes);
    state.counters["peak_rss_MB"] = PeakResidentMB();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}

// The client side of the toolkit run: a content handler that counts, offered by tie.
class ZELSAXBenchCounter : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELSAXBenchCounter)

public:
    Counts counts;

    HRESULT StartDocument() { return S_OK; }
    HRESULT EndDocument() { return S_OK; }
    HRESULT StartElement(const ZELUnicodeString&, const ZELUnicodeString&, const ZELUnicodeString&,
                         const ZELISAXAttributes_var& attributes)
    {
        uint32_t length = 0;
        attributes->GetLength(length);
        ++counts.elements;
        counts.attributes += length;
        return S_OK;
    }
    HRESULT EndElement(const ZELUnicodeString&, const ZELUnicodeString&, const ZELUnicodeString&) { return S_OK; }
    HRESULT Characters(const ZELUnicodeString& text)
    {
        counts.textBytes += text.GetLengthInByte();
        return S_OK;
    }
    HRESULT IgnorableWhiteSpace(const ZELUnicodeString& text) { return Characters(text); }
    HRESULT ProcessingInstruction(const ZELUnicodeString&, const ZELUnicodeString&) { return S_OK; }
    HRESULT SetDocumentLocator(const ZELISAXLocator_var&) { return S_OK; }
    HRESULT StartPrefixMapping(const ZELUnicodeString&, const ZELUnicodeString&) { return S_OK; }
    HRESULT EndPrefixMapping(const ZELUnicodeString&) { return S_OK; }
    HRESULT SkippedEntity(const ZELUnicodeString&) { return S_OK; }

protected:
    ~ZELSAXBenchCounter() override = default;
};

ZEL_DEFINE_CLASS(ZELSAXBenchCounter, ZELBaseUnknown::MetaObject(), "ZELnull")

const bool registered = (ZELFillDictionary(ZELSAXBenchCounter::ClassMetaObject(), ZELISAXContentHandler::MetaObject(),
                                           &ZELCreateTie<TIE_ZELISAXContentHandler, ZELSAXBenchCounter>, nullptr, 1),
                         true);

// One parse through the toolkit's reader; false when it failed.
bool ToolkitParse(const std::string& path, Counts& counts)
{
    static const ZELIXMLSAX2Factory_var factory = [] {
        ZELIXMLSAX2Factory_var made;
        ZELLoadSAXFactory(made, ZELTraceChoice::Off);
        return made;
    }();
    ZELISAXXMLReader_var reader;
    factory->CreateXMLReader(reader);
    auto* counter = new ZELSAXBenchCounter;
    ZELBaseUnknown_var object = ZELBaseUnknown_var::Adopt(counter);
    reader->SetContentHandler(ZELISAXContentHandler_var(object));
    ZELISAXInputSource_var source;
    factory->CreateInputSourceFromFile(path.c_str(), "", source);
    const bool parsed = SUCCEEDED(reader->Parse(source));
    counts = counter->counts;
    return parsed;
}

// The same counting as libxml2 callbacks, in one parse.
bool Libxml2Parse(const std::string& path, Counts& counts)
{
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = [](void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**,
                                int attributeCount, int, const xmlChar**) {
        auto* counts = static_cast<Counts*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
        ++counts->elements;
        counts->attributes += static_cast<uint64_t>(attributeCount);
    };
    handler.characters = [](void* ctx, const xmlChar*, int length) {
        static_cast<Counts*>(static_cast<xmlParserCtxtPtr>(ctx)->_private)->textBytes += static_cast<uint64_t>(length);
    };
    handler.ignorableWhitespace = handler.characters;
    counts = Counts();
    xmlParserCtxtPtr parser = xmlCreateFileParserCtxt(path.c_str());
    if (!parser) return false;
    xmlFree(parser->sax);
    parser->sax = static_cast<xmlSAXHandlerPtr>(xmlMalloc(sizeof(xmlSAXHandler)));
    *parser->sax = handler;
    parser->_private = &counts;
    xmlCtxtUseOptions(parser, XML_PARSE_NOENT | XML_PARSE_NONET);
    const bool parsed = xmlParseDocument(parser) == 0;
    xmlFreeParserCtxt(parser);
    return parsed;
}

void ToolkitSAX(benchmark::State& state)
{
    const std::string path = Document(static_cast<int>(state.range(0)));
    Counts counts;
    for (auto _ : state)
        if (!ToolkitParse(path, counts)) state.SkipWithError("the toolkit's parse failed");
    Report(state, counts, path);
}

void Libxml2SAX(benchmark::State& state)
{
    const std::string path = Document(static_cast<int>(state.range(0)));
    Counts counts;
    for (auto _ : state)
        if (!Libxml2Parse(path, counts)) state.SkipWithError("libxml2's parse failed");
    Report(state, counts, path);
}

// The once form's sides: the counts folded into one number both must give.
template <bool (*Parse)(const std::string&, Counts&)>
uint64_t Once(const std::string& path)
{
    Counts counts;
    if (!Parse(path, counts)) return 0;
    return counts.elements * 1000003 + counts.attributes * 1009 + counts.textBytes;
}

BENCHMARK(ToolkitSAX)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Libxml2SAX)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    if (const int status = ZELBenchOnceMain(argc, argv, &Document,
                                            {{"toolkit", &Once<&ToolkitParse>}, {"libxml2", &Once<&Libxml2Parse>}});
        status >= 0)
        return status;
    benchmark::Initialize(&argc, argv);
    ZELBenchRatioReporter reporter({{"ToolkitSAX/50/iterations:3", "Libxml2SAX/50/iterations:3",
                                     "toolkit / libxml2 SAX time, 50 MB"},
                                    {"ToolkitSAX/200/iterations:3", "Libxml2SAX/200/iterations:3",
                                     "toolkit / libxml2 SAX time, 200 MB"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
