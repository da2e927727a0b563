// zelxmltrace xslt STYLESHEET FILE: a stylesheet compiled and a document transformed.
//
// Everything goes through the entry objects the loader hands out: the input sources
// come from its SAX factory, the transformer from its XSL factory, and the result goes
// to a memory output source of its pull-parser factory, from which -o gets it (so a
// file is replaced whole, as for the other commands).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ZELPP.h"
#include "ZELSAX.h"
#include "ZELTraceToolContext.h"
#include "ZELTraceToolExit.h"
#include "ZELTraceToolReport.h"
#include "ZELXSLT.h"
#include "ZELXMLLoader.h"

namespace {

// `text` as an XPath 1.0 expression whose value it is: in quotes, or for a text with
// both kinds of quote the concat() of its pieces.
std::string XPathLiteral(const std::string& text)
{
    if (text.find('\'') == std::string::npos) return "'" + text + "'";
    if (text.find('"') == std::string::npos) return "\"" + text + "\"";
    std::string expression = "concat(";
    for (size_t start = 0;;) {
        const size_t quote = text.find('\'', start);
        if (quote > start) expression += "'" + text.substr(start, quote - start) + "', ";
        if (quote == std::string::npos) break;
        expression += "\"'\", ";
        start = quote + 1;
    }
    expression.resize(expression.size() - 2);
    return expression + ")";
}

// Standard input is read as the file it is, as the document commands read it.
ZELUnicodeString Location(const std::string& file) { return ZELUnicodeString(file == "-" ? "/dev/stdin" : file.c_str()); }

}  // namespace

int ZELRunXsltCommand(const ZELTraceToolContext& context)
{
    ZELXMLPPMemoryBuffer result;  // outlives every handle below, the output source's and its holders'
    const ZELTraceChoice choice = context.options.trace ? ZELTraceChoice::On : ZELTraceChoice::Off;
    ZELIXMLSAX2Factory_var sax;
    HRESULT hr = ZELLoadSAXFactory(sax, choice);
    if (FAILED(hr) || !sax) return ZELReportRejected(FAILED(hr) ? hr : E_FAIL, "loading the SAX factory");
    ZELIXMLXSLFactory_var xsl;
    hr = ZELLoadXSLFactory(xsl, choice);
    if (FAILED(hr) || !xsl) return ZELReportRejected(FAILED(hr) ? hr : E_FAIL, "loading the XSL factory");
    ZELIXMLPPFactory2_var pp;
    hr = ZELLoadPPFactory(pp, choice);
    if (FAILED(hr) || !pp) return ZELReportRejected(FAILED(hr) ? hr : E_FAIL, "loading the pull-parser factory");

    ZELISAXInputSource_var stylesheet;
    hr = sax->CreateInputSourceFromFile(Location(context.Operand(0)), "", stylesheet);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLSAXFactory::CreateInputSourceFromFile");
    ZELIXMLXSLTransformer_var transformer;
    hr = xsl->CreateTransformer(stylesheet, transformer);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLXSLFactory::CreateTransformer");
    if (!transformer) return ZELReportFailure("the XSL factory gave no transformer for \"" + context.Operand(0) + "\"");

    // --param values are XPath expressions, as the transformer takes them with
    // ZELParametersAreXPath; a --stringparam value then goes as an expression of its text.
    bool expressions = false;
    for (const auto& [name, value] : context.options.transformOptions)
        if (name == kZELParametersAreXPath) expressions = value == "true";
    const bool wanted = ZELHasExpressionParameter(context.options);
    std::vector<std::pair<std::string, std::string>> settings = context.options.transformOptions;
    if (wanted && !expressions) settings.emplace_back(kZELParametersAreXPath, "true");
    expressions |= wanted;
    for (const auto& [name, value] : settings) {
        hr = transformer->SetOption(name.c_str(), value.c_str());
        if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLXSLTransformer::SetOption");
    }
    for (const ZELTraceToolParameter& parameter : context.options.parameters) {
        const std::string value = expressions && !parameter.expression ? XPathLiteral(parameter.value) : parameter.value;
        hr = transformer->SetParameter(parameter.namespaceUri.c_str(), parameter.localName.c_str(), value.c_str());
        if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLXSLTransformer::SetParameter");
    }

    ZELISAXInputSource_var document;
    hr = sax->CreateInputSourceFromFile(Location(context.Operand(1)), "", document);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLSAXFactory::CreateInputSourceFromFile");
    hr = transformer->SetInputSource(document);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLXSLTransformer::SetInputSource");

    ZELIXMLPPOutputSource_var output;
    hr = pp->CreateOutputSourceFromMemoryBuffer(result, output);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLPPFactory::CreateOutputSourceFromMemoryBuffer");
    hr = transformer->SetOutputSource(output);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLXSLTransformer::SetOutputSource");
    hr = transformer->Transform();
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLXSLTransformer::Transform");

    const void* bytes = nullptr;
    size_t size = 0;
    hr = result.GetBuffer(bytes, size);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELXMLPPMemoryBuffer::GetBuffer");
    return context.output.Write(std::string_view(static_cast<const char*>(bytes), bytes ? size : 0));
}
