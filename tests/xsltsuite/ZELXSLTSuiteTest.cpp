// libxslt's own REC and general regression suites run through the toolkit's transformer.
//
// Each case is one test: the stylesheet and the document come from the SAX factory's
// file input sources, the XSL factory from the loader, the result goes to a memory
// output source of the pull-parser factory, and the bytes must equal the expected output. The cases run as the suites'
// own rule runs them (tests/suites/xslt/README.md): from inside the stylesheet's
// folder, with the same relative names, the documents' external DTDs and entities read,
// and for `general` a template recursion limit of 200. A case whose stylesheet or
// transformation fails expects no output at all.
//
// Every case runs twice: untraced, through the toolkit's own objects, which print
// nothing; and traced, through the debug SAX and XSL factories the loader hands out,
// whose trace (captured, not printed) must hold the transformer's calls.
#include <gtest/gtest.h>
#include <libxslt/extensions.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ZELXmlReadsBack.h"
#include "ZELError.h"
#include "ZELStdoutCapture.h"
#include "ZELXMLLoader.h"

// How a mode shows in GoogleTest's messages.
inline void PrintTo(ZELTraceChoice tracing, std::ostream* os) { *os << (tracing == ZELTraceChoice::On ? "traced" : "untraced"); }

namespace {

namespace fs = std::filesystem;

struct SuiteCase {
    std::string suite;       // "REC" or "general"
    std::string folder;      // where it runs
    std::string stylesheet;  // relative to the folder, as the suite's rule names it
    std::string document;
    std::string expected;    // the expected output's file
    bool limitRecursion;     // the suite's rule runs it with a recursion limit of 200
};

void PrintTo(const SuiteCase& c, std::ostream* os) { *os << c.suite << " " << c.stylesheet << " on " << c.document; }

std::vector<fs::path> Sorted(const fs::path& folder, const std::string& prefix, const std::string& extension)
{
    std::vector<fs::path> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() == extension && name.compare(0, prefix.size(), prefix) == 0)
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// REC: NAME.xsl applied to NAME.xml, expecting NAME.out, all three present.
void AddRecommendationCases(const fs::path& root, std::vector<SuiteCase>& cases)
{
    const fs::path folder = root / "REC";
    for (const fs::path& document : Sorted(folder, "", ".xml")) {
        const std::string name = document.stem().string();
        if (!fs::is_regular_file(folder / (name + ".xsl")) || !fs::is_regular_file(folder / (name + ".out"))) continue;
        cases.push_back({"REC", folder.string(), "./" + name + ".xsl", "./" + name + ".xml",
                         (folder / (name + ".out")).string(), false});
    }
}

// general: every stylesheet whose name begins with a document's name in docs/, applied
// to that document, where an expected output exists (general/Makefile.am).
void AddGeneralCases(const fs::path& root, std::vector<SuiteCase>& cases)
{
    const fs::path folder = root / "general";
    for (const fs::path& document : Sorted(root / "docs", "", ".xml")) {
        const std::string doc = document.stem().string();
        for (const fs::path& stylesheet : Sorted(folder, doc, ".xsl")) {
            const std::string name = stylesheet.stem().string();
            if (!fs::is_regular_file(folder / (name + ".out"))) continue;
            cases.push_back({"general", folder.string(), "./" + name + ".xsl", "./../docs/" + doc + ".xml",
                             (folder / (name + ".out")).string(), true});
        }
    }
}

std::vector<SuiteCase> AllCases()
{
    std::vector<SuiteCase> cases;
    AddRecommendationCases(ZEL_XSLT_SUITE_DIR, cases);
    AddGeneralCases(ZEL_XSLT_SUITE_DIR, cases);
    return cases;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string LastError(HRESULT hr)
{
    ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
    if (!error) return "(no message)";
    std::string text(error->GetMessageText().View());
    error->Release();
    return text;
}

// Runs in the case's folder for as long as it lives.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
    ~WorkingDirectory()
    {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
    }

private:
    fs::path previous_;
};

// The output the case gives, and the result of the step that failed (S_OK when none did).
HRESULT RunCase(const SuiteCase& c, ZELTraceChoice tracing, std::string& output)
{
    output.clear();
    WorkingDirectory here(c.folder);
    ZELIXMLXSLFactory_var xsl;
    ZELIXMLSAX2Factory_var sax;
    HRESULT hr = ZELLoadXSLFactory(xsl, tracing);
    if (SUCCEEDED(hr)) hr = ZELLoadSAXFactory(sax, tracing);
    if (FAILED(hr)) return hr;
    ZELISAXInputSource_var stylesheet, document;
    hr = sax->CreateInputSourceFromFile(ZELUnicodeString(c.stylesheet.c_str()), "", stylesheet);
    if (SUCCEEDED(hr)) hr = sax->CreateInputSourceFromFile(ZELUnicodeString(c.document.c_str()), "", document);
    if (FAILED(hr)) return hr;
    ZELIXMLXSLTransformer_var transformer;
    hr = xsl->CreateTransformer(stylesheet, transformer);
    if (FAILED(hr)) return hr;
    // The suites' processor reads the documents' external DTDs and entities.
    hr = transformer->SetOption("ZELLoadExternalDTD", "true");
    if (SUCCEEDED(hr)) hr = transformer->SetOption("ZELLoadExternalEntities", "true");
    if (SUCCEEDED(hr) && c.limitRecursion) hr = transformer->SetOption("ZELMaxTemplateDepth", "200");
    ZELIXMLPPFactory2_var pp;
    ZELXMLPPMemoryBuffer buffer;
    ZELIXMLPPOutputSource_var memory;
    if (SUCCEEDED(hr)) hr = ZELLoadPPFactory(pp, ZELTraceChoice::Off);
    if (SUCCEEDED(hr)) hr = pp->CreateOutputSourceFromMemoryBuffer(buffer, memory);
    if (SUCCEEDED(hr)) hr = transformer->SetInputSource(document);
    if (SUCCEEDED(hr)) hr = transformer->SetOutputSource(memory);
    if (SUCCEEDED(hr)) hr = transformer->Transform();
    transformer = nullptr;  // the buffer goes with this call
    memory = nullptr;
    const void* bytes = nullptr;
    size_t size = 0;
    buffer.GetBuffer(bytes, size);
    output.assign(static_cast<const char*>(bytes), size);
    return hr;
}

std::string CaseName(const std::string& suite, const std::string& stylesheet)
{
    std::string name = suite + "_" + fs::path(stylesheet).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class ZELXSLTSuite : public ::testing::TestWithParam<std::tuple<ZELTraceChoice, SuiteCase>> {
protected:
    // The suites' processor registers libxslt's test module (namespace
    // http://xmlsoft.org/XSLT/, one extension element and one function), which a case
    // of `general` uses; the toolkit does not offer it to its clients.
    static void SetUpTestSuite() { xsltRegisterTestModule(); }
};

TEST_P(ZELXSLTSuite, GivesTheExpectedBytes)
{
    const auto& [tracing, c] = GetParam();
    std::string output;
    ZELStdoutCapture capture;
    const HRESULT hr = RunCase(c, tracing, output);
    const std::string trace = capture.Text();
    const std::string expected = ReadAll(c.expected);
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    EXPECT_EQ(output, expected) << c.stylesheet << " on " << c.document << " in " << c.folder << ": " << code
                                << (FAILED(hr) ? ": " + LastError(hr) : std::string());
    if (SUCCEEDED(hr)) {
        EXPECT_TRUE(ZELReadsBackAsXml(output)) << c.stylesheet << " in " << c.folder;
    }
    if (tracing == ZELTraceChoice::Off) {
        EXPECT_EQ(trace, "") << "the toolkit's own objects print nothing";
        return;
    }
    // The sources and the compilation are traced, and a case whose stylesheet compiles
    // to its transformation.
    EXPECT_NE(trace.find("\n| ZELIXMLSAXFactory::CreateInputSourceFromFile\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("\n| ZELIXMLXSLFactory::CreateTransformer\n"), std::string::npos) << trace;
    if (expected.empty()) return;
    for (const char* call : {"SetOption", "SetInputSource", "SetOutputSource", "Transform"})
        EXPECT_NE(trace.find(std::string("\n| ZELIXMLXSLTransformer::") + call + "\n"), std::string::npos)
            << call << " is not in the trace:\n" << trace;
}

std::string Mode(ZELTraceChoice tracing) { return tracing == ZELTraceChoice::On ? "Traced" : "Untraced"; }

#ifdef ZEL_XSLT_SUITE_TRACED
const ZELTraceChoice kModes[] = {ZELTraceChoice::Off, ZELTraceChoice::On};
#else
const ZELTraceChoice kModes[] = {ZELTraceChoice::Off};
#endif

INSTANTIATE_TEST_SUITE_P(Suites, ZELXSLTSuite, ::testing::Combine(::testing::ValuesIn(kModes), ::testing::ValuesIn(AllCases())),
                         [](const ::testing::TestParamInfo<ZELXSLTSuite::ParamType>& info) {
                             const SuiteCase& c = std::get<1>(info.param);
                             return Mode(std::get<0>(info.param)) + "_" + CaseName(c.suite, c.stylesheet);
                         });

// Without the suites' data every case above would silently be missing.
TEST(ZELXSLTSuiteData, BothSuitesAreThere)
{
    const std::vector<SuiteCase> cases = AllCases();
    EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [](const SuiteCase& c) { return c.suite == "REC"; }))
        << "no REC case under " << ZEL_XSLT_SUITE_DIR;
    EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [](const SuiteCase& c) { return c.suite == "general"; }))
        << "no general case under " << ZEL_XSLT_SUITE_DIR;
}

}  // namespace
