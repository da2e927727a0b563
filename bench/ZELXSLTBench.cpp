// A transformation through the toolkit's transformer against libxslt called directly,
// and the same transformation traced: the same generated document of 10 MB (written
// once to the temporary directory), the same stylesheet, compiled once outside the
// timing, and the same serialisation into memory. An iteration reads and parses the
// document, transforms it and serialises the result; the toolkit also hands the result
// to the pull-parser factory's memory output source. Traced, the SAX, XSL and
// pull-parser factories are the loader's debug ones; an iteration makes three traced
// calls (CreateInputSourceFromFile, SetInputSource, Transform). Each benchmark reports the size of its
// result (equal for all); at the end the toolkit/libxslt and traced/untraced time
// ratios are printed. The trace goes to /dev/null, the report to standard error.
//
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target ZELXSLTBench && build-release/bin/ZELXSLTBench
#include <benchmark/benchmark.h>
#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltutils.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "ZELBenchDocument.h"
#include "ZELBenchRatioReporter.h"
#include "ZELClassRegistry.h"
#include "ZELPP.h"
#include "ZELXMLLoader.h"

namespace {

const char* const kStylesheet =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' xmlns:c='urn:zel:bench'"
    " xmlns:x='urn:zel:x' exclude-result-prefixes='c x'>"
    "<xsl:output method='xml' indent='yes' encoding='UTF-8'/>"
    "<xsl:template match='/c:catalog'>"
    "<entries count='{count(c:item)}'><xsl:apply-templates select='c:item'/></entries>"
    "</xsl:template>"
    "<xsl:template match='c:item'>"
    "<entry id='{@id}' kind='{@x:kind}'>"
    "<name><xsl:value-of select='normalize-space(c:title)'/></name>"
    "<xsl:if test='@price &gt; 50'><expensive/></xsl:if>"
    "<note><xsl:value-of select='translate(x:note, \"abc\", \"ABC\")'/></note>"
    "</entry>"
    "</xsl:template>"
    "</xsl:stylesheet>";

// A document of at least `megabytes` MB of namespaced items with attributes and text.
std::string Document(int megabytes)
{
    return ZELBenchDocument(
        "zel-xslt-bench", megabytes, kZELBenchCatalogHead,
        [](unsigned i, std::string& item) {
            char text[512];
            const int n = std::snprintf(text, sizeof text,
                                        "  <item id=\"i%u\" x:kind=\"%s\" price=\"%u.50\">\n"
                                        "    <title>  Title number %u &amp; its   subtitle </title>\n"
                                        "    <x:note lang=\"en\">Some text about item %u, priced at &#8364;%u.</x:note>\n"
                                        "  </item>\n",
                                        i, i % 3 ? "book" : "disc", i % 97, i, i, i % 97);
            item.assign(text, static_cast<size_t>(n));
        },
        "</catalog>\n");
}

// The toolkit's transformation, through the factories the loader hands out.
void TransformThroughTheToolkit(benchmark::State& state, ZELTraceChoice tracing)
{
    const std::string path = Document(static_cast<int>(state.range(0)));
    ZELIXMLSAX2Factory_var sax;
    ZELIXMLXSLFactory_var xsl;
    ZELIXMLPPFactory2_var pp;
    ZELLoadSAXFactory(sax, tracing);
    ZELLoadXSLFactory(xsl, tracing);
    ZELLoadPPFactory(pp, tracing);
    ZELISAXInputSource_var stylesheet;
    ZELIXMLXSLTransformer_var transformer;
    if (!sax || !xsl || !pp || FAILED(sax->CreateInputSourceFromMemoryBuffer(kStylesheet, "", stylesheet)) ||
        FAILED(xsl->CreateTransformer(stylesheet, transformer))) {
        state.SkipWithError("the stylesheet does not compile");
        return;
    }
    // The result goes to memory, as xsltSaveResultToString's does.
    ZELXMLPPMemoryBuffer buffer;
    ZELIXMLPPOutputSource_var output;
    pp->CreateOutputSourceFromMemoryBuffer(buffer, output);
    transformer->SetOutputSource(output);
    size_t resultBytes = 0;
    for (auto _ : state) {
        buffer.Clear();
        ZELISAXInputSource_var document;
        sax->CreateInputSourceFromFile(path.c_str(), "", document);
        transformer->SetInputSource(document);
        if (FAILED(transformer->Transform())) state.SkipWithError("the toolkit's transformation failed");
        resultBytes = buffer.GetSize();
    }
    transformer->SetOutputSource(nullptr);  // before the buffer goes
    state.counters["result_bytes"] = static_cast<double>(resultBytes);
}

void ToolkitXSLT(benchmark::State& state) { TransformThroughTheToolkit(state, ZELTraceChoice::Off); }

void TracedXSLT(benchmark::State& state) { TransformThroughTheToolkit(state, ZELTraceChoice::On); }

void LibxsltXSLT(benchmark::State& state)
{
    const std::string path = Document(static_cast<int>(state.range(0)));
    xsltInit();
    exsltRegisterAll();
    xmlDocPtr styleDoc = xmlReadMemory(kStylesheet, static_cast<int>(std::char_traits<char>::length(kStylesheet)),
                                       nullptr, nullptr, XSLT_PARSE_OPTIONS);
    xsltStylesheetPtr style = styleDoc ? xsltParseStylesheetDoc(styleDoc) : nullptr;
    if (!style) {
        state.SkipWithError("the stylesheet does not compile");
        return;
    }
    size_t resultBytes = 0;
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XSLT_PARSE_OPTIONS | XML_PARSE_NONET);
        xmlDocPtr result = doc ? xsltApplyStylesheet(style, doc, nullptr) : nullptr;
        xmlChar* text = nullptr;
        int length = 0;
        if (!result || xsltSaveResultToString(&text, &length, result, style) != 0)
            state.SkipWithError("libxslt's transformation failed");
        resultBytes = static_cast<size_t>(length);
        xmlFree(text);
        xmlFreeDoc(result);
        xmlFreeDoc(doc);
    }
    xsltFreeStylesheet(style);
    state.counters["result_bytes"] = static_cast<double>(resultBytes);
}

BENCHMARK(ToolkitXSLT)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LibxsltXSLT)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TracedXSLT)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    ZELBenchRatioReporter reporter({{"ToolkitXSLT/10/iterations:5", "LibxsltXSLT/10/iterations:5",
                                     "toolkit / libxslt transformation time, 10 MB"},
                                    {"TracedXSLT/10/iterations:5", "ToolkitXSLT/10/iterations:5",
                                     "traced / untraced transformation time, 10 MB"}});
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
