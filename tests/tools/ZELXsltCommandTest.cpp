// zelxmltrace xslt, run as a user runs it: the result where -o says, the --param
// (XPath expressions), --stringparam (texts) and --option settings reaching the
// transformer, a stylesheet that does not compile and a
// transformation that fails (exit status 1, the toolkit's messages, nothing written),
// standard input as the document, and traced runs giving the same bytes as untraced
// ones, with the transformer's calls in their trace. The wrong uses of its options are rows of ZELTraceToolOptionsTest.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZELError.h"
#include "ZELToolRun.h"
#include "ZELXMLLoader.h"

namespace {

using namespace ZELToolTest;

// Ends in a slash, so a test gets a stylesheet's path by appending its bare file name.
const std::string kXslt = ZEL_FIXTURES_DIR "/xslt/";
// Reads kXslt, so it has to stay below it: objects of one source file are initialised in the order
// of their definitions.
const std::string kCatalog = kXslt + "catalog.xml";
// What list.xsl makes of catalog.xml, one line for each of its three items. The tests that compare
// with it depend on both fixtures, as do the cases below where count(//item) gives 3.
const char kListed[] = "pen=3\nbook=12\nlamp=7\n";

// Runs one transformation three times and changes only where the result goes: to standard output
// with "-o -", to a file, and nowhere. In the second run -o stands after the file names, so this
// also holds the tool to accepting options there.
TEST(ZelXmlTraceXslt, TheResultGoesWhereOSays)
{
    ScratchDir dir;
    const ToolRun toStdout = RunTool(dir.Path(), {"xslt", "--no-trace", "-o", "-", kXslt + "list.xsl", kCatalog});
    EXPECT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, kListed);
    EXPECT_EQ(toStdout.err, "");

    const fs::path written = dir.Path() / "listed.txt";
    // The old text is longer than kListed on purpose: if the file were overwritten in place
    // without being cut, its tail would remain and the comparison below would fail.
    WriteFile(written, "old content, longer than the result that replaces it\n");
    const ToolRun toFile = RunTool(dir.Path(), {"xslt", "--no-trace", kXslt + "list.xsl", kCatalog, "-o", written.string()});
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(ReadFile(written), kListed);

    const ToolRun dropped = RunTool(dir.Path(), {"xslt", "--no-trace", kXslt + "list.xsl", kCatalog});
    EXPECT_EQ(dropped.status, 0) << dropped.err;
    EXPECT_EQ(dropped.out, "") << "without -o the result is dropped";
}

// Each case adds its settings to the same stylesheet and document and compares the whole output.
// The first two fields of the result are the parameters greeting and {urn:zel}count, which are
// "hello" and "0" when nothing sets them.
TEST(ZelXmlTraceXslt, ParametersAndOptionsReachTheTransformer)
{
    // The fields no case changes. They are checked each time all the same, so a setting that
    // disturbed the included, imported or variable text would show.
    const std::string rest = "|included|imported|a variable";
    const struct Case {
        const char* name;
        std::vector<std::string> settings;
        std::string result;
    } cases[] = {
        {"none", {}, "hello|0" + rest},
        // --stringparam gives texts, as xsltproc's does.
        {"a local name and a namespaced one", {"--stringparam", "greeting", "hi", "--stringparam", "{urn:zel}count", "5"},
         "hi|5" + rest},
        {"one word, and the last of a name counts", {"--stringparam=greeting=one", "--stringparam", "greeting", "two"},
         "two|0" + rest},
        {"a value like an option", {"--stringparam", "greeting", "-x"}, "-x|0" + rest},
        {"a value with an equals sign", {"--stringparam", "greeting", "a=b"}, "a=b|0" + rest},
        {"a value with both quotes", {"--stringparam", "greeting", "it's \"x\""}, "it's \"x\"|0" + rest},
        // --param gives XPath expressions, as xsltproc's does, beside texts.
        {"an expression", {"--param", "greeting", "count(//item)"}, "3|0" + rest},
        {"an expression of a text", {"--param", "greeting", "'hi'", "--param", "{urn:zel}count", "2 + 3"},
         "hi|5" + rest},
        {"expressions and texts", {"--param", "{urn:zel}count", "count(//item)", "--stringparam", "greeting", "it's \"x\""},
         "it's \"x\"|3" + rest},
        {"texts as expressions", {"--option", "ZELParametersAreXPath=true", "--stringparam", "greeting", "count(//item)"},
         "count(//item)|0" + rest},
        {"expressions as the option says", {"--option", "ZELParametersAreXPath", "true", "--param", "greeting", "1 div 2"},
         "0.5|0" + rest},
        {"an output override", {"--option", "ZELOutputMethod", "xml"}, "<?xml version=\"1.0\"?>\nhello|0" + rest + "\n"},
        {"an output override in one word", {"--option", "ZELOutputMethod=xml"},
         "<?xml version=\"1.0\"?>\nhello|0" + rest + "\n"},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments{"xslt", "--no-trace", "-o", "-", kXslt + "parameters.xsl", kCatalog};
        // The settings follow the file names on the command line. For the case "an expression" the
        // line ends in --param greeting count(//item); the catalog holds three items and the count
        // is not set, so the result starts with "3|0".
        arguments.insert(arguments.end(), c.settings.begin(), c.settings.end());
        const ToolRun run = RunTool(dir.Path(), arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.result);
    }
}

// A value that is not UTF-8 text of XML characters is wrong usage: exit 2, the
// transformer's reason, nothing run.
TEST(ZelXmlTraceXslt, AParameterThatIsNoXmlTextIsRefused)
{
    ScratchDir dir;
    const struct {
        // The literals are split in two because a hex escape takes in all the hex digits that
        // follow it: without the split, the B after \xFE and the b after \x01 would become part of
        // the escape.
        std::string value;
        // Positions count from 0: in the first value 'A' is byte 0 and 0xFF is byte 1, and the
        // first bad byte is the one named, though 0xFE and a cut-off 0xC3 follow.
        std::string reason;
    } cases[] = {
        {"A\xFF\xFE" "B\xC3", "parameter \"greeting\": its value is not UTF-8 (the byte 0xFF at byte 1)"},
        {"a\x01" "b", "parameter \"greeting\": its value holds U+0001 at byte 1, which is no XML character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const ToolRun run =
            RunTool(dir.Path(), {"xslt", "--no-trace", "-o", "-", kXslt + "parameters.xsl", kCatalog, "--param",
                                 "greeting", c.value});
        EXPECT_EQ(run.status, 2);
        // Only the reason is looked for, so the text the tool puts around it may change without
        // breaking this test.
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// What the toolkit says when it compiles `stylesheet`, called directly.
std::string CompileMessage(const std::string& stylesheet)
{
    // Compiles in the test's own process with tracing off, which gives a message that did not pass
    // through the tool and can serve as the expected text for it.
    ZELIXMLSAX2Factory_var sax;
    ZELIXMLXSLFactory_var xsl;
    EXPECT_EQ(ZELLoadSAXFactory(sax, ZELTraceChoice::Off), S_OK);
    EXPECT_EQ(ZELLoadXSLFactory(xsl, ZELTraceChoice::Off), S_OK);
    ZELISAXInputSource_var source;
    EXPECT_EQ(sax->CreateInputSourceFromFile(stylesheet.c_str(), "", source), S_OK);
    ZELIXMLXSLTransformer_var transformer;
    const HRESULT hr = xsl->CreateTransformer(source, transformer);
    EXPECT_TRUE(FAILED(hr));
    const ZELVar<ZELError> error = ZELVar<ZELError>::Adopt(ZELError::ZELGetLastError(hr, nullptr));
    return error ? std::string(error->GetMessageText().View()) : "<none>";
}

TEST(ZelXmlTraceXslt, AStylesheetThatDoesNotCompileIsExitOneWithLibxsltsMessages)
{
    ScratchDir dir;
    const std::string stylesheet = kXslt + "duplicate-template.xsl";
    const std::string message = CompileMessage(stylesheet);
    // Pins the message to libxslt's real complaint first. Without this, the comparison with the
    // tool's output could pass on two equally useless texts.
    ASSERT_NE(message.find("line 5 element template\nxsl:template: error duplicate name 'twice'"), std::string::npos)
        << message;
    const fs::path target = dir.Path() / "out.txt";
    WriteFile(target, "old content\n");
    const ToolRun run = RunTool(dir.Path(), {"xslt", "--no-trace", "-o", target.string(), stylesheet, kCatalog});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The whole of standard error is compared: the tool's prefix, the toolkit's message unchanged,
    // and one line end. Both sides were given the same stylesheet path, so a path inside the
    // message does not make them differ.
    EXPECT_EQ(run.err, "zelxmltrace: " + message + "\n");
    EXPECT_EQ(ReadFile(target), "old content\n");
}

TEST(ZelXmlTraceXslt, AFailedTransformationIsExitOneAndWritesNothing)
{
    ScratchDir dir;
    const fs::path target = dir.Path() / "out.txt";
    const fs::path second = dir.Path() / "second.txt";
    // The ways to fail differ in where they arise: the stylesheet stops itself, an expression
    // fails, the document cannot be opened, or the stylesheet tries to write a file that the
    // default options forbid.
    const struct Case {
        const char* name;
        std::vector<std::string> arguments;  // after the command and -o
        std::string message;                 // the start of what standard error says
    } cases[] = {
        {"xsl:message terminate", {kXslt + "terminate.xsl", kCatalog},
         "zelxmltrace: the stylesheet stopped the transformation (xsl:message):\nlooking at 3 items\n"
         "no price may exceed 10\n"},
        {"a runtime error", {kXslt + "undeclared-variable.xsl", kCatalog},
         "zelxmltrace: the transformation failed:\n"},
        {"no such document", {kXslt + "list.xsl", (dir.Path() / "absent.xml").string()},
         "zelxmltrace: cannot open '" + (dir.Path() / "absent.xml").string() + "'"},
        {"a file written by the stylesheet", {kXslt + "write-file.xsl", kCatalog, "--stringparam", "target", second.string()},
         "zelxmltrace: the transformation did what its options do not allow:\nwriting the file '" + second.string() +
             "' is not allowed (ZELAllowFileWrite is false)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written afresh for each case, so that a case which damaged the file cannot make the next
        // one fail too.
        WriteFile(target, "old content\n");
        std::vector<std::string> arguments{"xslt", "--no-trace", "-o", target.string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ToolRun run = RunTool(dir.Path(), arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // Compares only the start, since what follows may vary. If standard error is shorter than
        // the expected text, substr gives all of it and the comparison fails as it should.
        EXPECT_EQ(run.err.substr(0, c.message.size()), c.message) << run.err;
        EXPECT_EQ(ReadFile(target), "old content\n");
        // The exact list of the directory, in which stdout and stderr are the captured streams of
        // the run. If the stylesheet had managed to write its own file, second.txt would appear
        // here as a fourth entry.
        EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"out.txt", "stderr", "stdout"}))
            << "no second result, no temporary file";
    }
}

TEST(ZelXmlTraceXslt, DashReadsTheDocumentFromStandardInput)
{
    ScratchDir dir;
    ToolSetup setup;
    setup.input = ReadFile(kCatalog);
    // The two dashes differ in meaning: the one after -o is standard output, the last one is the
    // document. The input is the catalog's own text, so the result must equal that of reading it
    // by name.
    const ToolRun run = RunTool(dir.Path(), {"xslt", "--no-trace", "-o", "-", kXslt + "list.xsl", "-"}, setup);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kListed);
}

// The parameter is a stylesheet's file name below kXslt.
class ZelXmlTraceXsltTransparency : public testing::TestWithParam<std::string> {};

TEST_P(ZelXmlTraceXsltTransparency, TracedAndUntracedRunsExitAlikeAndWriteTheSameBytes)
{
    ScratchDir dir;
    const std::string stylesheet = kXslt + GetParam();
    const fs::path a = dir.Path() / "a.out";
    const fs::path b = dir.Path() / "b.out";
    // Both runs get these settings, whichever stylesheet is used, so that SetParameter and
    // SetOption are called and can be looked for in the trace.
    const std::vector<std::string> settings{"--stringparam", "greeting", "hi", "--param", "{urn:zel}count", "1 + 1",
                                            "--option", "ZELOutputIndent", "yes"};
    std::vector<std::string> untracedArguments{"xslt", "--no-trace", "-o", a.string(), stylesheet, kCatalog};
    // Has no --trace, since tracing is the default. The trace takes standard output, which is why
    // the results go to two files.
    std::vector<std::string> tracedArguments{"xslt", "-o", b.string(), stylesheet, kCatalog};
    untracedArguments.insert(untracedArguments.end(), settings.begin(), settings.end());
    tracedArguments.insert(tracedArguments.end(), settings.begin(), settings.end());

    const ToolRun untraced = RunTool(dir.Path(), untracedArguments);
    const ToolRun traced = RunTool(dir.Path(), tracedArguments);
    EXPECT_EQ(untraced.out, "");
    EXPECT_EQ(traced.status, untraced.status) << traced.err;
    EXPECT_EQ(traced.err, untraced.err);
    EXPECT_EQ(ReadIfPresent(b), ReadIfPresent(a));
    // Checked before the early return because a stylesheet that fails to compile still reaches
    // this call.
    EXPECT_NE(traced.out.find("\n| ZELIXMLXSLFactory::CreateTransformer\n"), std::string::npos) << traced.out;
    // After a failure the later calls need not have happened: with duplicate-template.xsl there is
    // no transformer to call.
    if (untraced.status != 0) return;
    for (const char* call : {"SetOption", "SetParameter", "SetInputSource", "SetOutputSource", "Transform"})
        EXPECT_NE(traced.out.find(std::string("\n| ZELIXMLXSLTransformer::") + call + "\n"), std::string::npos) << call;
}

// Stylesheets that succeed and ones that fail are mixed on purpose, as a failure must look the
// same traced or not. A new fixture is covered only once its name is added here.
INSTANTIATE_TEST_SUITE_P(EveryStylesheet, ZelXmlTraceXsltTransparency,
                         testing::Values("identity.xsl", "list.xsl", "parameters.xsl", "terminate.xsl",
                                         "undeclared-variable.xsl", "duplicate-template.xsl", "recursion.xsl",
                                         "not-well-formed.xsl", "write-file.xsl", "read-network.xsl",
                                         "import-network.xsl"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and they must be unique: "write-file.xsl" loses its
                             // extension and becomes "write_file".
                             std::string name = info.param.substr(0, info.param.find('.'));
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
