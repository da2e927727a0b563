// A stylesheet and a document from the input, compiled and transformed through the
// traced XSL factory and through the real one, which must agree.
//
// Control bytes: two for the trace detail; one for the template depth limit, the output
// method and indentation the transformer's options put in place of the stylesheet's,
// and a parameter; one for the output encoding and declaration options and the output
// (a memory buffer, or a client output source that fills up). The rest is the
// stylesheet, then a NUL byte and the document; without a NUL the stylesheet
// transforms itself.
//
// Each side reads both from memory sources of its own SAX factory (the loader's,
// traced or real), whose system ids lie in a folder that does not exist, so relative
// imports, includes and document() find nothing; compiles through its own XSL
// factory; sets the options (a template depth of at most 200 keeps deep recursion
// quick) and the parameter; and transforms into an output source of its own
// pull-parser factory or the client's. Defaults stay: no file written, no network.
//
// Checked: the same verdict and last error, traced and real, for the compilation, for
// each option and parameter and for the transformation; the same defined parameters
// and options read back; the same bytes and the same calls to the client's output; a
// transformation that fails (but for the output's own failure) writes nothing. A stylesheet that can tell two runs apart
// (generate-id, random numbers, the clock) is compared by its verdicts only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ZELFuzzClients.h"
#include "ZELFuzzFactories.h"
#include "ZELFuzzOutput.h"
#include "ZELFuzzSupport.h"

namespace {

constexpr HRESULT kOutputCode = ZEL_HR(0x80041560u);
constexpr char kStylesheetId[] = "/nonexistent-zelfuzz/stylesheet.xsl";
constexpr char kDocumentId[] = "/nonexistent-zelfuzz/document.xml";

struct Plan {
    std::vector<std::pair<std::string, std::string>> options;
    bool parameter;
    std::string parameterValue;
    bool clientOutput;
    size_t outputFailsAfter;
};

Plan PlanFrom(ZELFuzzInput& input)
{
    static const char* const depths[] = {"20", "60", "120", "200"};
    static const char* const methods[] = {"", "xml", "html", "text"};
    static const char* const yesNo[] = {"", "yes", "no", ""};
    static const char* const encodings[] = {"", "UTF-8", "ISO-8859-1", "US-ASCII"};
    // Strings, or XPath expressions when ZELParametersAreXPath: numbers, node-sets,
    // strings, and what fails.
    static const char* const values[] = {"1", "'text'", "count(//*)", "/*", "1 div 0", "$undefined", "(", "a b"};
    const uint8_t transform = input.Byte();
    const uint8_t output = input.Byte();
    Plan plan;
    plan.options = {{"ZELMaxTemplateDepth", depths[transform & 0x03]},
                    {"ZELMaxVariables", "2000"},
                    {"ZELOutputMethod", methods[(transform >> 2) & 0x03]},
                    {"ZELOutputIndent", yesNo[(transform >> 4) & 0x01]},
                    {"ZELParametersAreXPath", (transform & 0x20) ? "true" : "false"},
                    {"ZELOutputEncoding", encodings[output & 0x03]},
                    {"ZELOutputOmitXMLDeclaration", yesNo[(output >> 2) & 0x03]}};
    plan.parameter = (transform & 0xC0) != 0;
    plan.parameterValue = values[((transform >> 6) + (output >> 5)) & 0x07];
    plan.clientOutput = (output & 0x10) != 0;
    plan.outputFailsAfter = static_cast<size_t>(output >> 5) * 64;
    return plan;
}

// What a client can see of one side's compilation and transformation, as text.
struct Seen {
    std::string verdicts;  // every call's result and last error, and what was read back
    HRESULT transformed = E_FAIL;  // until a transformation runs
    std::string bytes, calls;
};

std::string Joined(const ZELListValZELUnicodeString& list)
{
    std::string text;
    for (int i = 1; i <= list.Size(); ++i) text += " {" + ZELFuzzText(list[i]) + "}";
    return text;
}

ZELISAXInputSource_var SourceOf(const ZELFuzzFactories& side, std::string_view bytes, const char* systemId)
{
    ZELISAXInputSource_var source = side.MemorySource(bytes);
    ZELFuzzCheck(SUCCEEDED(source->SetSystemId(systemId)), "a memory source takes a system id", side.side);
    return source;
}

Seen Transform(const ZELFuzzFactories& side, const Plan& plan, std::string_view stylesheet, std::string_view document)
{
    Seen run;
    ZELFuzzOutput output(side, plan.clientOutput, plan.outputFailsAfter, kOutputCode);
    {
        ZELIXMLXSLTransformer_var transformer;
        const HRESULT compiled = side.xsl->CreateTransformer(SourceOf(side, stylesheet, kStylesheetId), transformer);
        run.verdicts += ZELFuzzVerdict("CreateTransformer", compiled);
        ZELFuzzCheck(SUCCEEDED(compiled) == static_cast<bool>(transformer),
                     "a transformer comes exactly when the stylesheet compiles", side.side);
        if (!transformer) return run;

        ZELListValZELUnicodeString uris, names;
        run.verdicts += ZELFuzzVerdict("GetDefinedParameters", transformer->GetDefinedParameters(uris, names)) +
                        Joined(uris) + Joined(names) + "\n";
        for (const auto& [name, value] : plan.options) {
            run.verdicts += ZELFuzzVerdict("SetOption " + name, transformer->SetOption(name.c_str(), value.c_str()));
            ZELUnicodeString inForce;
            run.verdicts +=
                ZELFuzzVerdict("GetOption", transformer->GetOption(name.c_str(), inForce)) + ZELFuzzText(inForce) + "\n";
        }
        if (plan.parameter) {
            // The first parameter the stylesheet defines, else one of a likely name.
            const ZELUnicodeString uri = uris.Size() ? uris[1] : ZELUnicodeString();
            const ZELUnicodeString name = names.Size() ? names[1] : ZELUnicodeString("p");
            run.verdicts +=
                ZELFuzzVerdict("SetParameter", transformer->SetParameter(uri, name, plan.parameterValue.c_str()));
        }
        run.verdicts +=
            ZELFuzzVerdict("SetInputSource", transformer->SetInputSource(SourceOf(side, document, kDocumentId)));
        run.verdicts += ZELFuzzVerdict("SetOutputSource", transformer->SetOutputSource(output.Source()));
        run.transformed = transformer->Transform();
        run.verdicts += ZELFuzzVerdict("Transform", run.transformed);
    }
    run.bytes = output.Bytes();
    run.calls = output.Calls();
    return run;
}

// Whether the stylesheet may give different bytes on two runs of the same input.
bool TellsRunsApart(std::string_view stylesheet)
{
    for (const char* word : {"generate-id", "random", "dates-and-times"})
        if (stylesheet.find(word) != std::string_view::npos) return true;
    return false;
}

std::string Verdict(const Seen& run)
{
    std::string verdict;
    const std::string& text = run.verdicts;
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t code = line.find(" 0x");
        if (code != std::string::npos) verdict += line.substr(0, code + 11) + "\n";
    }
    return verdict;
}

void Run(ZELFuzzInput& input)
{
    const Plan plan = PlanFrom(input);
    const std::string_view rest = input.Rest();
    const size_t separator = rest.find('\0');
    const std::string_view stylesheet = rest.substr(0, separator);
    const std::string_view document = separator == std::string_view::npos ? rest : rest.substr(separator + 1);

    const Seen traced = Transform(ZELFuzzTracedFactories(), plan, stylesheet, document);
    const Seen real = Transform(ZELFuzzRealFactories(), plan, stylesheet, document);
    for (const Seen* run : {&traced, &real})
        if (FAILED(run->transformed) && run->transformed != kOutputCode)
            ZELFuzzCheck(run->bytes.empty() && run->calls.empty(), "a transformation that fails writes nothing",
                         run->verdicts + run->calls);
    if (TellsRunsApart(stylesheet)) {
        ZELFuzzCheck(Verdict(traced) == Verdict(real), "tracing changes no verdict",
                     traced.verdicts + "\nagainst\n" + real.verdicts);
        return;
    }
    ZELFuzzCheck(traced.verdicts == real.verdicts, "tracing changes no verdict and no message",
                 traced.verdicts + "\nagainst\n" + real.verdicts);
    ZELFuzzCheck(traced.bytes == real.bytes && traced.calls == real.calls, "tracing changes no byte of the result",
                 traced.bytes + "\nagainst\n" + real.bytes);
}

}  // namespace

ZEL_FUZZ_WHOLE_STACK_TARGET(Run)
