// zelxmltrace's options, run as a user runs them: each option doing what --help says,
// each wrong use refused with exit status 2 and a message; and the output checks:
// a write that fails or comes back short is exit status 1 with the system's reason,
// and a failed -o FILE leaves the old file as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ZELExpectedTrace.h"
#include "ZELToolRun.h"
#include "ZELXMLLoader.h"

namespace {

using namespace ZELToolTest;

// ZEL_FIXTURES_DIR has to expand to a string literal, since it is joined to the literal beside it
// at compile time. The constants of this file are set in the order they are written, so kFixtures
// must stay above the three paths made from it, and all paths above the tables of cases that copy
// them.
const std::string kFixtures = ZEL_FIXTURES_DIR "/trace/";
const std::string kBook = kFixtures + "walk-book.xml";
const std::string kNamespaces = kFixtures + "walk-namespaces.xml";
const std::string kDeclarations = kFixtures + "walk-declarations.xml";
const std::string kList = ZEL_FIXTURES_DIR "/xslt/list.xsl";
const std::string kIdentity = ZEL_FIXTURES_DIR "/xslt/identity.xsl";
const std::string kCatalog = ZEL_FIXTURES_DIR "/xslt/catalog.xml";
const std::string kRecord = ZEL_FIXTURES_DIR "/record/known-calls.json";

// The exact bytes that writing walk-book.xml must give, compared as a whole for -o to standard
// output, for standard input as the source and for a run whose trace fails. The CDATA section, the
// escaped ampersand, the blanks between elements and the newline at the end all count.
const char kWrittenBook[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<?xml-stylesheet href=\"book.css\" type=\"text/css\"?>\n"
    "<!-- a small book -->\n"
    "<book id=\"b1\" lang=\"en\">\n"
    "  <title>XML</title>\n"
    "  <chapter n=\"1\">Tags &amp; <em>attributes</em><![CDATA[ <raw> ]]></chapter>\n"
    "  <!-- the end -->\n"
    "  <empty/>\n"
    "</book>\n";

// A document of about 200 KB, larger than any buffer on the way.
fs::path BigDocument(const fs::path& dir)
{
    // Each element takes 33 characters beside its number, so 5000 of them with 18890 digits and
    // the 7 characters of the root make 183897 bytes. ZelXmlTraceShortWrite needs the output to
    // pass its limit of 65536 bytes, so a smaller count here could let its writes succeed.
    std::string text = "<r>";
    for (int i = 0; i < 5000; ++i) text += "<b id=\"" + std::to_string(i) + "\">some text &amp; more</b>";
    text += "</r>";
    const fs::path path = dir / "big.xml";
    WriteFile(path, text);
    return path;
}

// ---------------------------------------------------------------------------------
// Wrong uses: exit status 2, nothing on standard output, the reason on standard error.

struct WrongUse {
    // The label becomes the last part of the test's name, so it must be unique in the table and
    // hold only letters, digits and underscores; GoogleTest refuses other names.
    const char* label;
    std::vector<std::string> arguments;  // "@" stands for the scratch directory's input.xml, "%" for the directory
    std::string message;                 // after "zelxmltrace: ", with "@" likewise
};

// GoogleTest finds this function by the type of its argument, so it must stand in the same
// namespace as WrongUse. Without it a failing row would be printed as raw bytes instead of by its
// label.
void PrintTo(const WrongUse& c, std::ostream* os) { *os << c.label; }

// Messages are compared whole, so a row has to quote the refused value exactly as the tool does.
// Positions in filter messages count from 1: "ZELIDOMNode::" has 13 characters and the missing
// operation is at 14; in "*,!failed" the word after the "!" is at 4. As "@" and "%" are replaced
// wherever they stand, no row can use them as plain characters.
const WrongUse kWrongUses[] = {
    {"DetailOctalLooking", {"dom", "--detail", "0x", kBook},
     "--detail takes 0x00 to 0xff (hexadecimal) or 0 to 255 (decimal), not \"0x\""},
    {"DetailHexTooLarge", {"dom", "--detail", "0x100", kBook},
     "--detail takes 0x00 to 0xff (hexadecimal) or 0 to 255 (decimal), not \"0x100\""},
    {"DetailDecimalTooLarge", {"dom", "--detail=256", kBook},
     "--detail takes 0x00 to 0xff (hexadecimal) or 0 to 255 (decimal), not \"256\""},
    {"DetailNegative", {"dom", "--detail", "-1", kBook},
     "--detail takes 0x00 to 0xff (hexadecimal) or 0 to 255 (decimal), not \"-1\""},
    {"DetailSigned", {"dom", "--detail", "+1", kBook},
     "--detail takes 0x00 to 0xff (hexadecimal) or 0 to 255 (decimal), not \"+1\""},
    {"DetailBlank", {"dom", "--detail", " 1", kBook},
     "--detail takes 0x00 to 0xff (hexadecimal) or 0 to 255 (decimal), not \" 1\""},
    {"DetailHexWithoutPrefix", {"dom", "--detail", "1f", kBook},
     "--detail takes 0x00 to 0xff (hexadecimal) or 0 to 255 (decimal), not \"1f\""},
    {"DetailEmpty", {"dom", "--detail=", kBook},
     "--detail takes 0x00 to 0xff (hexadecimal) or 0 to 255 (decimal), not \"\""},
    {"StackZero", {"dom", "--stack", "0", kBook}, "--stack takes N or all:N, N a number of frames from 1 to 256, not \"0\""},
    {"StackTooDeep", {"sax", "--stack=257", kBook}, "--stack takes N or all:N, N a number of frames from 1 to 256, not \"257\""},
    {"StackNoNumber", {"dom", "--stack", "deep", kBook},
     "--stack takes N or all:N, N a number of frames from 1 to 256, not \"deep\""},
    {"StackAllWithoutNumber", {"dom", "--stack", "all:", kBook},
     "--stack takes N or all:N, N a number of frames from 1 to 256, not \"all:\""},
    {"StackSigned", {"dom", "--stack", "+2", kBook}, "--stack takes N or all:N, N a number of frames from 1 to 256, not \"+2\""},
    {"StackEmpty", {"dom", "--stack=", kBook}, "--stack takes N or all:N, N a number of frames from 1 to 256, not \"\""},
    {"StackWithoutValue", {"dom", kBook, "--stack"}, "option --stack needs a value"},
    {"StackUntraced", {"dom", "--no-trace", "--stack", "2", kBook}, "--stack needs tracing, not --no-trace"},
    {"IdsUntraced", {"pull", "--ids", "--no-trace", kBook}, "--ids needs tracing, not --no-trace"},
    {"IdsWithValue", {"dom", "--ids=1", kBook}, "option --ids takes no value"},
    {"StackForReport", {"report", "--stack", "1", kRecord},
     "option --stack is for the dom, xpath, sax, pull and xslt commands only"},
    {"IdsForReport", {"report", "--ids", kRecord}, "option --ids is for the dom, xpath, sax, pull and xslt commands only"},
    {"TraceFileEmpty", {"dom", "--trace-file=", kBook}, "--trace-file needs a file name"},
    {"TraceFileIsTheOutput", {"dom", "--trace-file", "@", "-o", "@", kBook}, "--trace-file and -o name the same file"},
    {"TraceFileIsTheInput", {"dom", "--trace-file", "@", "@"}, "--trace-file \"@\" is the same file as \"@\""},
    {"OptionWithoutValue", {"dom", "--option", "ZELValidate", kBook}, "--option takes NAME=VALUE, not \"ZELValidate\""},
    {"OptionWithoutName", {"dom", "--option", "=true", kBook}, "--option takes NAME=VALUE, not \"=true\""},
    {"OptionUnknown", {"dom", "--option", "ZELValidating=true", kBook},
     "--option ZELValidating=true: unknown option \"ZELValidating\""},
    {"OptionBadBoolean", {"dom", "--option", "ZELValidate=yes", kBook},
     "--option ZELValidate=yes: option ZELValidate takes true or false, not \"yes\""},
    {"OptionBadCount", {"dom", "--option=ZELIndentation=256", kBook},
     "--option ZELIndentation=256: option ZELIndentation takes a whole number from 0 to 255, not \"256\""},
    {"OptionBadCharacter", {"dom", "--option", "ZELIndentationCharacter=ab", kBook},
     "--option ZELIndentationCharacter=ab: option ZELIndentationCharacter takes exactly one character, not \"ab\""},
    {"NamespaceForDom", {"dom", "--ns", "p=urn:p", kBook}, "option --ns is for the xpath command only"},
    {"NamespaceForSax", {"sax", "--ns", "p=urn:p", kBook}, "option --ns is for the xpath command only"},
    {"FeatureUnknownToSax", {"sax", "--option", "ZELValidate=true", kBook},
     "--option ZELValidate=true: unknown feature 'ZELValidate'"},
    {"FeatureNotBoolean", {"sax", "--option", "http://xml.org/sax/features/namespaces=yes", kBook},
     "--option http://xml.org/sax/features/namespaces=yes: feature http://xml.org/sax/features/namespaces takes true "
     "or false, not \"yes\""},
    {"SaxOptionInTwoWords", {"sax", "--option", "http://xml.org/sax/features/namespaces", "true", kBook},
     "--option takes NAME=VALUE, not \"http://xml.org/sax/features/namespaces\""},
    {"SaxWithoutFile", {"sax"}, "sax needs a FILE"},
    {"NamespaceForPull", {"pull", "--ns", "p=urn:p", kBook}, "option --ns is for the xpath command only"},
    {"PullOptionUnknown", {"pull", "--option", "ZELIndentation=2", kBook},
     "--option ZELIndentation=2: unknown option \"ZELIndentation\""},
    {"PullReaderOptionBadValue", {"pull", "--option", "ZELValidate=yes", kBook},
     "--option ZELValidate=yes: option ZELValidate takes true or false, not \"yes\""},
    {"PullWriterOptionBadValue", {"pull", "--option", "ZELIndent=2", kBook},
     "--option ZELIndent=2: option ZELIndent takes true or false, not \"2\""},
    {"BuilderOptionInTwoWords", {"dom", "--option", "ZELValidate", "true", kBook},
     "--option takes NAME=VALUE, not \"ZELValidate\""},
    {"PullWithoutFile", {"pull"}, "pull needs a FILE"},
    {"PullWithTwoFiles", {"pull", kBook, kBook}, "unexpected argument \"" + kBook + "\""},
    {"NamespaceWithoutURI", {"xpath", "--ns", "p", kBook, "/"}, "--ns takes PREFIX=URI, not \"p\""},
    {"NamespaceWithoutPrefix", {"xpath", "--ns", "=urn:p", kBook, "/"}, "--ns takes PREFIX=URI, not \"=urn:p\""},
    {"NamespaceEmptyURI", {"xpath", "--ns", "p=", kBook, "/"}, "--ns p=: the namespace URI is empty"},
    {"NamespaceBadPrefix", {"xpath", "--ns", "1p=urn:p", kBook, "/"},
     "--ns 1p=urn:p: \"1p\" cannot be a namespace prefix"},
    {"NamespaceQualifiedPrefix", {"xpath", "--ns", "a:b=urn:p", kBook, "/"},
     "--ns a:b=urn:p: \"a:b\" cannot be a namespace prefix"},
    {"XsltWithoutFile", {"xslt", kList}, "xslt needs a STYLESHEET and a FILE"},
    {"XsltStylesheetEmpty", {"xslt", "", kCatalog}, "the STYLESHEET is empty"},
    {"ParameterWithoutValue", {"xslt", kList, kCatalog, "--param", "greeting"}, "option --param needs NAME EXPR"},
    {"ParameterInOneWordWithoutValue", {"xslt", "--param=greeting", kList, kCatalog},
     "--param takes NAME EXPR, not \"greeting\""},
    {"StringParameterWithoutValue", {"xslt", kList, kCatalog, "--stringparam", "greeting"},
     "option --stringparam needs NAME VALUE"},
    {"StringParameterBadName", {"xslt", kList, kCatalog, "--stringparam", "a b", "x"},
     "--stringparam a b x: parameter names need a local name without a colon, not \"a b\""},
    {"ExpressionsRefusedByTheOption", {"xslt", kList, kCatalog, "--option", "ZELParametersAreXPath=false", "--param", "a", "1"},
     "--option ZELParametersAreXPath=false: --param gives XPath expressions; use --stringparam for texts"},
    {"StringParameterForDom", {"dom", "--stringparam", "a", "b", kBook}, "option --stringparam is for the xslt command only"},
    {"ParameterBadName", {"xslt", kList, kCatalog, "--param", "1st", "x"},
     "--param 1st x: parameter names need a local name without a colon, not \"1st\""},
    {"ParameterQualifiedName", {"xslt", kList, kCatalog, "--param", "z:count=3"},
     "--param z:count=3: parameter names need a local name without a colon, not \"z:count\""},
    {"ParameterUnclosedNamespace", {"xslt", kList, kCatalog, "--param", "{urn:x", "v"},
     "--param {urn:x v: \"{urn:x\" has no \"}\" after its namespace URI"},
    {"ParameterForDom", {"dom", "--param", "a", "b", kBook}, "option --param is for the xslt command only"},
    {"TransformOptionUnknown", {"xslt", kList, kCatalog, "--option", "ZELIndent", "yes"},
     "--option ZELIndent yes: unknown option \"ZELIndent\""},
    {"TransformOptionBadValue", {"xslt", kList, kCatalog, "--option", "ZELOutputIndent", "true"},
     "--option ZELOutputIndent true: option ZELOutputIndent takes yes or no (empty: the stylesheet's), not \"true\""},
    {"TransformOptionOutOfRange", {"--option", "ZELMaxTemplateDepth=0", "xslt", kList, kCatalog},
     "--option ZELMaxTemplateDepth=0: option ZELMaxTemplateDepth takes a whole number from 1 to 10000, not \"0\""},
    {"BuilderOptionForXslt", {"xslt", kList, kCatalog, "--option", "ZELValidate", "true"},
     "--option ZELValidate true: unknown option \"ZELValidate\""},
    {"TransformOptionForDom", {"dom", "--option", "ZELOutputIndent=yes", kBook},
     "--option ZELOutputIndent=yes: unknown option \"ZELOutputIndent\""},
    {"NamespaceForXslt", {"xslt", "--ns", "p=urn:p", kList, kCatalog}, "option --ns is for the xpath command only"},
    // The prefixes xml and xmlns, and their namespaces, are bound for good.
    {"NamespaceXmlElsewhere", {"xpath", "--ns", "xml=urn:other", kBook, "/"},
     "--ns xml=urn:other: the prefix xml is bound to http://www.w3.org/XML/1998/namespace for good"},
    {"NamespaceXmlns", {"xpath", "--ns", "xmlns=urn:other", kBook, "/"}, "--ns xmlns=urn:other: the prefix xmlns is bound for good"},
    {"NamespaceOfXmlToAnother", {"xpath", "--ns", "x=http://www.w3.org/XML/1998/namespace", kBook, "/"},
     "--ns x=http://www.w3.org/XML/1998/namespace: \"http://www.w3.org/XML/1998/namespace\" is bound to the prefix "
     "xml for good"},
    // report traces nothing and writes only its page.
    {"ReportWithO", {"report", kRecord, "-o", "@"}, "option -o is for the dom, xpath, sax, pull and xslt commands only"},
    {"ReportWithDetail", {"report", "--detail", "0x03", kRecord},
     "option --detail is for the dom, xpath, sax, pull and xslt commands only"},
    {"ReportWithTraceFile", {"report", "--trace-file", "@", kRecord},
     "option --trace-file is for the dom, xpath, sax, pull and xslt commands only"},
    {"ReportWithNoTrace", {"report", "--no-trace", kRecord},
     "option --no-trace is for the dom, xpath, sax, pull and xslt commands only"},
    {"ReportWithOption", {"report", "--option", "a=b", kRecord},
     "option --option is for the dom, xpath, sax, pull and xslt commands only"},
    {"ReportRecordEmpty", {"report", ""}, "the RECORD is empty"},
    {"ReportPageToStandardOutput", {"report", kRecord, "--html", "-"},
     "--html needs a file: standard output carries the text report"},
    // Two outputs naming one file, existing or not, or an output emptying an input.
    {"TraceFileIsTheOutputByAnotherName", {"dom", "--trace-file", "@.new", "-o", "%/./input.xml.new", kBook},
     "--trace-file and -o name the same file"},
    {"RecordIsTheTraceFile", {"dom", "--trace-file", "@.json", "--record", "@.json", kBook},
     "--record and --trace-file name the same file"},
    {"RecordIsTheOutputThroughALink", {"dom", "--record", "@.link", "-o", "@.target", kBook},
     "--record and -o name the same file"},
    {"PageIsTheRecord", {"report", "@", "--html", "@"}, "--html \"@\" is the same file as \"@\""},
    // A filter the debug module cannot read, said with where; the options of traced runs.
    {"FilterWithoutOperation", {"dom", "--filter", "ZELIDOMNode::", kBook},
     "--filter \"ZELIDOMNode::\": at character 14 (term 1): no operation after \"::\" (* stands for any)"},
    {"FilterWithAnEmptyTerm", {"sax", "--filter=ZELISAXContentHandler,,failed", kBook},
     "--filter \"ZELISAXContentHandler,,failed\": at character 23 (term 2): the term is empty"},
    {"FilterLeavingOutFailed", {"pull", kBook, "--filter", "*,!failed"},
     "--filter \"*,!failed\": at character 4 (term 2): \"failed\" cannot be left out"},
    {"FilterEmpty", {"dom", "--filter=", kBook}, "--filter needs an expression"},
    {"FilterUntraced", {"xpath", "--no-trace", "--filter", "failed", kBook, "/"}, "--filter needs tracing, not --no-trace"},
    {"FilterForReport", {"report", "--filter", "failed", kRecord},
     "option --filter is for the dom, xpath, sax, pull and xslt commands only"},
    {"ThreadsUntraced", {"dom", "--threads", "--no-trace", kBook}, "--threads needs tracing, not --no-trace"},
    {"ThreadsWithAValue", {"dom", "--threads=1", kBook}, "option --threads takes no value"},
};

// The fixture holds nothing but the row. Each row runs as a test of its own, with its own scratch
// directory, so files one row leaves cannot change the result of another.
class ZelXmlTraceWrongUse : public testing::TestWithParam<WrongUse> {};

// Works on a copy and replaces "@" first, then "%". With /tmp/x/input.xml as the input, "@.new"
// becomes /tmp/x/input.xml.new and "%/./input.xml.new" becomes /tmp/x/./input.xml.new: two
// spellings of one file, which a plain comparison of the texts would take for two.
std::string Substituted(const std::string& text, const std::string& input)
{
    std::string result = text;
    // The search goes on behind the inserted path, not at its start. Otherwise an "@" within the
    // path itself would be replaced again and again, and the loop would not end.
    for (size_t at = result.find('@'); at != std::string::npos; at = result.find('@', at + input.size()))
        result.replace(at, 1, input);
    // The directory is taken from the input's path, so callers pass one path for both signs, and
    // that path needs a parent directory for "%" to mean anything.
    const std::string directory = fs::path(input).parent_path().string();
    for (size_t at = result.find('%'); at != std::string::npos; at = result.find('%', at + directory.size()))
        result.replace(at, 1, directory);
    return result;
}

TEST_P(ZelXmlTraceWrongUse, ExitsWithTwoAndSaysWhy)
{
    ScratchDir dir;
    const std::string input = (dir.Path() / "input.xml").string();
    // The content is known and not empty, so a run that opens this file for writing before it has
    // checked its arguments is caught below, even if it writes nothing.
    WriteFile(input, "<keep/>");
    // The target is relative and so is looked up in the link's own directory: "@.link" and
    // "@.target" are one file, though neither can be opened for reading yet. The row
    // RecordIsTheOutputThroughALink needs this, as there is no existing file whose identity could
    // be compared. The link is made for every row, so it belongs in the list of entries below.
    fs::create_symlink("input.xml.target", input + ".link");  // a link to a file not made yet
    std::vector<std::string> arguments;
    for (const std::string& word : GetParam().arguments) arguments.push_back(Substituted(word, input));

    const ToolRun run = RunTool(dir.Path(), arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The message goes through the same substitution as the arguments, since some messages quote
    // the scratch path. The hint to --help is part of every refusal with status 2; the failures
    // with status 1 further down end without it.
    EXPECT_EQ(run.err, "zelxmltrace: " + Substituted(GetParam().message, input) + "\ntry 'zelxmltrace --help'\n");
    EXPECT_EQ(ReadFile(input), "<keep/>") << "a refused run touches no file";
    // stdout and stderr are there because the run's own output is caught in the scratch directory.
    // Anything else, such as input.xml.new, input.xml.json or the link's target, would show that
    // an output was opened before the refusal.
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"input.xml", "input.xml.link", "stderr", "stdout"}))
        << "nor makes one";
}

// The row's label replaces the default index in the test name, so a single row can be run by a
// filter such as Options/ZelXmlTraceWrongUse.ExitsWithTwoAndSaysWhy/StackZero, and rows can be
// added or moved without renaming the others.
INSTANTIATE_TEST_SUITE_P(Options, ZelXmlTraceWrongUse, testing::ValuesIn(kWrongUses),
                         [](const testing::TestParamInfo<WrongUse>& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------------
// Each option at work.

// --detail: hexadecimal after 0x, decimal otherwise; "010" is ten, not eight.
TEST(ZelXmlTraceOptions, DetailIsHexadecimalAfter0xAndDecimalOtherwise)
{
    ScratchDir dir;
    // 0x0a is 0x08 and 0x02 together, that is ten. This trace is the measure for the other
    // spellings.
    const std::string ten = RunTool(dir.Path(), {"dom", "--detail", "0x0a", kBook}).out;
    // Checked first and with ASSERT, because runs that all fail or trace nothing would also be
    // equal to each other.
    ASSERT_NE(ten.find(" -- title\n"), std::string::npos) << "0x02 names the nodes";
    // The traces come from separate runs, in which objects may lie at other addresses, so they
    // cannot be compared byte by byte.
    for (const char* same : {"10", "010", "0x0A", "0X0a", "0xa"})
        EXPECT_TRUE(SameTraceButAddresses(RunTool(dir.Path(), {"dom", "--detail", same, kBook}).out, ten)) << same;
    // The counter-check for "010": read as octal it would be 8, which is 0x08. Only because the
    // trace of 0x08 differs from that of ten does the loop above prove that "010" is read as
    // decimal.
    EXPECT_FALSE(SameTraceButAddresses(RunTool(dir.Path(), {"dom", "--detail", "0x08", kBook}).out, ten));
}

TEST(ZelXmlTraceOptions, TraceFileTakesTheTraceAndStandardOutputKeepsTheDocument)
{
    ScratchDir dir;
    const fs::path traceFile = dir.Path() / "trace.txt";
    // Old content that must be gone. Without emptying, the x's behind the end of a shorter trace
    // would stay in the file and spoil the comparison with the trace on standard output below.
    WriteFile(traceFile, std::string(100000, 'x'));  // emptied first
    const ToolRun toFile = RunTool(dir.Path(), {"dom", "--detail", "3", "--trace-file", traceFile.string(), "-o", "-", kBook});
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    // Compared whole, so a single trace line that still went to standard output would fail here.
    EXPECT_EQ(toFile.out, kWrittenBook);
    EXPECT_EQ(toFile.err, "");

    // The same trace as on standard output, the document then following it.
    const ToolRun toStdout = RunTool(dir.Path(), {"dom", "--detail", "3", "-o", "-", kBook});
    ASSERT_EQ(toStdout.status, 0) << toStdout.err;
    const std::string trace = ReadFile(traceFile);
    // rfind with position 0 can match only at the very start, so this asks whether the trace
    // begins with the header of Parse, with nothing before it.
    EXPECT_EQ(trace.rfind("\n----------------------------------\n| ZELIXMLDOMDocumentBuilder::Parse\n", 0), 0u) << trace;
    // The document is joined to the end of the trace from the file, so this checks the order as
    // well: on a shared standard output the whole trace comes first and the document after it, not
    // mixed in between.
    EXPECT_TRUE(SameTraceButAddresses(trace + kWrittenBook, toStdout.out));

    // "-" is standard output.
    const ToolRun dash = RunTool(dir.Path(), {"dom", "--detail", "3", "--trace-file", "-", kBook});
    // No -o is given in this run, so standard output holds the trace alone and can be compared
    // without the document.
    EXPECT_TRUE(SameTraceButAddresses(dash.out, trace));
}

TEST(ZelXmlTraceOptions, TraceFileIsMadeEmptyWhenNothingIsTraced)
{
    ScratchDir dir;
    const fs::path traceFile = dir.Path() / "trace.txt";
    WriteFile(traceFile, "old");
    // --trace-file is accepted together with --no-trace, unlike --stack, --ids, --filter and
    // --threads, which are refused with it. The file is still opened and emptied, so the trace of
    // an earlier run cannot be taken for one of this run.
    const ToolRun run = RunTool(dir.Path(), {"dom", "--no-trace", "--trace-file", traceFile.string(), kBook});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(traceFile), "");
}

TEST(ZelXmlTraceOptions, ABuilderOptionReachesParseOrWrite)
{
    ScratchDir dir;
    // A Write option: the document comes out indented.
    const ToolRun indented = RunTool(dir.Path(), {"xpath", "--no-trace", "--option", "ZELIndentation=2", "-o", "-",
                                                  kBook, "//chapter"});
    // The chapter has text beside its em element, and it comes out on one line with no blanks
    // added: ZELIndentation=2 must not change the text of such an element. The next run shows the
    // indentation itself, on a root that holds only elements.
    EXPECT_EQ(indented.status, 0) << indented.err;
    EXPECT_EQ(indented.out, "<chapter n=\"1\">Tags &amp; <em>attributes</em><![CDATA[ <raw> ]]></chapter>\n");
    const ToolRun sorted = RunTool(dir.Path(), {"dom", "--no-trace", "--option=ZELOmitXMLDeclaration=true",
                                                "--option", "ZELIndentation=1", "-o", "-", kNamespaces});
    // One blank for each level, from ZELIndentation=1, and no first line, from
    // ZELOmitXMLDeclaration=true. The two options are given in both accepted forms,
    // --option=NAME=VALUE and --option NAME=VALUE, and both must take effect in the same Write.
    EXPECT_EQ(sorted.out,
              "<r:root xmlns:r=\"urn:root\" xmlns=\"urn:default\" r:version=\"2\">\n"
              " <leaf a=\"1\" r:b=\"2\">text</leaf>\n"
              " <r:leaf/>\n"
              "</r:root>\n");

    // Parse options: the entity reference replaced; the last of a name counts.
    const ToolRun expanded = RunTool(dir.Path(), {"xpath", "--no-trace", "--option", "ZELExpandEntities=false",
                                                  "--option", "ZELExpandEntities=true", "-o", "-", kDeclarations,
                                                  "//item"});
    EXPECT_EQ(expanded.out, "<item picture=\"logo\">Valdrune Press</item>\n");
    // The same selection without the option keeps &publisher; as a reference. This shows that the
    // replaced text above comes from the second value, true, and not from the default or from the
    // first value, false.
    const ToolRun kept = RunTool(dir.Path(), {"xpath", "--no-trace", "-o", "-", kDeclarations, "//item"});
    EXPECT_EQ(kept.out, "<item picture=\"logo\">&publisher;</item>\n");
    const ToolRun validated = RunTool(dir.Path(), {"dom", "--no-trace", "--option", "ZELValidate=true", kDeclarations});
    // Status 1 and not 2: the option itself is right, and it is the document that fails. The
    // message leads with file, line and column, here 9:42, and has no hint to --help.
    EXPECT_EQ(validated.status, 1);
    EXPECT_EQ(validated.err, "zelxmltrace: " + kDeclarations + ":9:42: No declaration for element item\n");

    // Traced, Parse and Write show the options they were given.
    const ToolRun traced = RunTool(dir.Path(), {"dom", "--option", "ZELCoalescing=true", "--option",
                                                "ZELSortAttributes=true", "--option", "ZELKeepWhitespace=false", kBook});
    EXPECT_EQ(traced.status, 0) << traced.err;
    // Three options were given on one command line, but Parse gets only the two that concern it,
    // as a list of names and a list of values in the same order: ZELCoalescing goes with "true"
    // and ZELKeepWhitespace with "false". The path before them is laid out by ExpectedFolded, as
    // its length depends on where the fixtures lie.
    EXPECT_NE(traced.out.find(ExpectedFolded("0+ ", kBook, 4, "") + "2+ [\"ZELCoalescing\", \"ZELKeepWhitespace\"]\n"
                              "3+ [\"true\", \"false\"]\n"),
              std::string::npos)
        << traced.out;
    // The third option goes to Write alone. The lists are matched with their closing brackets, so
    // an option handed to both calls would make one of the two checks fail.
    EXPECT_NE(traced.out.find("\n2+ [\"ZELSortAttributes\"]\n3+ [\"true\"]\n1* \"<?xml"), std::string::npos);
}

// Every command takes the options of the objects it drives, in one form, NAME=VALUE:
// the SAX reader's features, the pull reader's and writer's options, each reaching its
// object (traced, the call that sets it shows it).
TEST(ZelXmlTraceOptions, EachCommandTakesItsObjectsOptions)
{
    ScratchDir dir;
    const struct {
        const char* name;
        std::vector<std::string> arguments;  // untraced, written to standard output
        std::string out;                     // the whole of it, or its line `line`
        int line;                            // counted from 0; -1: all of it
    } cases[] = {
        {"sax, namespace prefixes listed",
         {"sax", "--option", "http://xml.org/sax/features/namespace-prefixes=true", kNamespaces},
         "StartElement \"urn:root\" \"root\" \"r:root\" @2:61 [\"http://www.w3.org/2000/xmlns/\" \"r\" \"xmlns:r\" \"CDATA\" "
         "\"urn:root\"] [\"http://www.w3.org/2000/xmlns/\" \"xmlns\" \"xmlns\" \"CDATA\" \"urn:default\"] [\"urn:root\" "
         "\"version\" \"r:version\" \"CDATA\" \"2\"]",
         4},
        {"sax, without namespaces", {"sax", "--option=http://xml.org/sax/features/namespaces=false", kNamespaces},
         "StartElement \"\" \"\" \"r:root\" @2:61 [\"\" \"\" \"xmlns:r\" \"CDATA\" \"urn:root\"] [\"\" \"\" \"xmlns\" \"CDATA\" "
         "\"urn:default\"] [\"\" \"\" \"r:version\" \"CDATA\" \"2\"]",
         2},
        {"pull, a reader's and a writer's option",
         {"pull", "--option", "ZELKeepWhitespace=false", "--option", "ZELIndent=true", "--option", "ZELIndentText=\t",
          kNamespaces},
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<r:root xmlns:r=\"urn:root\" xmlns=\"urn:default\" r:version=\"2\">\n\t<leaf a=\"1\" r:b=\"2\">text</leaf>\n"
         "\t<r:leaf/>\n</r:root>\n",
         -1},
        {"pull, no declaration", {"pull", "--option", "ZELXMLDeclaration=false", kBook},
         "<?xml-stylesheet href=\"book.css\" type=\"text/css\"?><!-- a small book --><book id=\"b1\" lang=\"en\">", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = c.arguments;
        // Put in after the first word, so the command keeps its place at the front and the row's
        // own options and file follow. A row without arguments would have no such place, so each
        // needs at least its command.
        arguments.insert(arguments.begin() + 1, {"--no-trace", "-o", "-"});
        const ToolRun run = RunTool(dir.Path(), arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        if (c.line < 0) {
            EXPECT_EQ(run.out, c.out);
            continue;
        }
        std::istringstream lines(run.out);
        std::string line;
        // The loop runs one time more than the number says, because lines count from 0: for 4 it
        // reads five lines and keeps the fifth.
        for (int i = 0; i <= c.line; ++i) std::getline(lines, line);
        EXPECT_EQ(line, c.out) << run.out;
    }

    // Traced, the reader and the factory show what they were given.
    const ToolRun sax = RunTool(dir.Path(), {"sax", "--option", "http://xml.org/sax/features/namespace-prefixes=true", kBook});
    EXPECT_EQ(sax.status, 0) << sax.err;
    EXPECT_NE(sax.out.find("| ZELISAXXMLReader::SetFeature\n"), std::string::npos);
    // The value is shown as true without quotes, unlike the "true" in the builder's lists:
    // SetFeature is given a boolean, so the tool has already turned the text of the option into
    // one. That is also why a value such as "yes" is refused among the wrong uses.
    EXPECT_NE(sax.out.find("\n0+ \"http://xml.org/sax/features/namespace-prefixes\"\n1+ true\n"), std::string::npos) << sax.out;
    const ToolRun pull = RunTool(dir.Path(), {"pull", "--option", "ZELKeepWhitespace=false", "--option", "ZELIndent=true", kBook});
    EXPECT_EQ(pull.status, 0) << pull.err;
    // Names, values and the last argument at positions 2, 3 and 4 are those of CreateReader, which
    // a test below calls in the same order. The list holds only ZELKeepWhitespace, so the writer's
    // option was kept away from the reader.
    EXPECT_NE(pull.out.find("\n2+ [\"ZELKeepWhitespace\"]\n3+ [\"false\"]\n4+ NULL_var\n"), std::string::npos) << pull.out;
    // The other half of the split: ZELIndent arrives alone in the lists of the call that makes the
    // writer.
    EXPECT_NE(pull.out.find("\n2+ [\"ZELIndent\"]\n3+ [\"true\"]\n"), std::string::npos) << pull.out;
}

TEST(ZelXmlTraceOptions, DashReadsStandardInput)
{
    ScratchDir dir;
    ToolSetup setup;
    setup.input = ReadFile(kBook);
    // The two dashes mean different things: the first is the value of -o, standard output, and the
    // second is the FILE, standard input.
    const ToolRun untraced = RunTool(dir.Path(), {"dom", "--no-trace", "-o", "-", "-"}, setup);
    EXPECT_EQ(untraced.status, 0) << untraced.err;
    EXPECT_EQ(untraced.out, kWrittenBook);

    // The builder is given /dev/stdin, and the trace says so.
    const ToolRun traced = RunTool(dir.Path(), {"xpath", "--detail", "3", "-", "//title"}, setup);
    EXPECT_EQ(traced.status, 0) << traced.err;
    EXPECT_NE(traced.out.find("\n0+ /dev/stdin\n2+ []\n"), std::string::npos) << traced.out;

    setup.input = "<a><b></a>";
    const ToolRun rejected = RunTool(dir.Path(), {"dom", "--no-trace", "-"}, setup);
    EXPECT_EQ(rejected.status, 1);
    EXPECT_EQ(rejected.err.rfind("zelxmltrace: /dev/stdin:1:", 0), 0u) << rejected.err;
}

TEST(ZelXmlTraceOptions, TheDocumentElementsPrefixesAreBoundAndNsWins)
{
    ScratchDir dir;
    // Puts the command and its fixed options in front, so each call below gives only what matters
    // to it: --ns bindings, the file and the expression. A failed run is reported here, yet its
    // output is still returned and compared.
    auto select = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"xpath", "--no-trace", "-o", "-"});
        const ToolRun run = RunTool(dir.Path(), arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };
    // r is declared by the document element.
    EXPECT_EQ(select({kNamespaces, "//r:leaf"}), "<r:leaf xmlns:r=\"urn:root\"/>\n");
    // The default namespace gets a prefix from --ns; r bound anew wins over the document's.
    EXPECT_EQ(select({"--ns", "d=urn:default", kNamespaces, "//d:leaf/@r:b"}), "r:b=\"2\"\n");
    // With the document's own binding //r:leaf finds the empty r:leaf, as above. With r bound to
    // urn:default it finds the other element, which is written without a prefix: names are matched
    // by namespace URI, and the prefix in the expression need not be the one in the document.
    EXPECT_EQ(select({"--ns", "r=urn:default", kNamespaces, "//r:leaf"}),
              "<leaf xmlns=\"urn:default\" xmlns:r=\"urn:root\" a=\"1\" r:b=\"2\">text</leaf>\n");
    // Of one prefix given twice, the last counts.
    EXPECT_EQ(select({"--ns", "d=urn:root", "--ns", "d=urn:default", kNamespaces, "//d:leaf/@a"}), "a=\"1\"\n");
    // Traced, the bindings are shown where they are set.
    const ToolRun traced = RunTool(dir.Path(), {"xpath", "--ns", "d=urn:default", kNamespaces, "//d:leaf"});
    // The prefix from the document element stands first and the one from --ns after it. The
    // default namespace of the document has no prefix and so is not in the list on its own
    // account; urn:default is there only because d was bound to it.
    EXPECT_NE(traced.out.find("| ZELIXMLXPathExpression::SetNamespacePrefixes\n| xpath: //d:leaf\n"
                              "----------------------------------------------\n"
                              "0+ [\"r\", \"d\"]\n1+ [\"urn:root\", \"urn:default\"]\n"),
              std::string::npos)
        << traced.out;
}

TEST(ZelXmlTraceOptions, WithoutNamespaceDeclarationsNoPrefixIsSet)
{
    ScratchDir dir;
    const ToolRun run = RunTool(dir.Path(), {"xpath", kBook, "//title"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The run is traced, so a call with two empty lists would be seen. The call must be left out
    // altogether when neither the document element nor --ns gives a prefix.
    EXPECT_EQ(run.out.find("SetNamespacePrefixes"), std::string::npos);
}

TEST(ZelXmlTraceOptions, HelpNamesEveryBuilderOptionAndFitsEightyColumns)
{
    ScratchDir dir;
    const ToolRun help = RunTool(dir.Path(), {"--help"});
    ASSERT_EQ(help.status, 0);
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;

    // The builder is asked directly, so the test needs no list of its own: an option added to the
    // builder fails here until --help names it. Tracing is off to keep this process's output free
    // of a trace.
    ZELIXMLDOMDocumentBuilder_var builder;
    ASSERT_EQ(ZELLoadDocumentBuilder(builder, ZELTraceChoice::Off), S_OK);
    ZELListValZELUnicodeString names;
    ASSERT_EQ(builder->GetSupportedOptions(names), S_OK);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GT(names.Size(), 0);
    // These lists count from 1, so the loop runs up to and including Size().
    for (int i = 1; i <= names.Size(); ++i) EXPECT_NE(help.out.find(names[i].View()), std::string::npos) << names[i].View();
}

// What --help puts before the text of each entry of `option` ("--ns"), up to its ":":
// the commands it says take the option, joined by blanks ("dom and xpath xslt").
std::string CommandsHelpGives(const std::string& help, const std::string& option)
{
    std::string commands;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // The blank after the option is part of the match, so a line for a longer option with the
        // same beginning is passed over, and so are lines of running text that merely mention the
        // option.
        if (line.rfind("  " + option + " ", 0) != 0) continue;
        // The label and its text are parted by two blanks at least.
        const size_t text = line.find_first_not_of(' ', line.find("  ", option.size() + 3));
        // For "--ns" the search for two blanks starts at 4 + 3 = 7, just behind the two leading
        // blanks, the option and its blank, so it skips the option's argument. If there is no
        // text, each search hands npos to the next one, and the entry ends in the return below.
        const size_t colon = line.find(": ", text);
        // The odd line is returned instead of a list of commands. It equals none of the expected
        // texts, so the comparison fails and shows the line at fault.
        if (colon == std::string::npos) return "(no commands for " + line + ")";
        // An option may have several entries, one for each kind of object. For --option the first
        // gives "dom and xpath" and the following ones "sax", "pull" and "xslt", which are joined
        // to "dom and xpath sax pull xslt".
        commands += (commands.empty() ? "" : " ") + line.substr(text, colon - text);
    }
    return commands;
}

// Each option that only some commands take names them in --help, before its text, and
// exactly those commands take it: every other one refuses it.
TEST(ZelXmlTraceOptions, HelpNamesTheCommandsThatTakeAnOptionForSomeOnly)
{
    ScratchDir dir;
    const ToolRun help = RunTool(dir.Path(), {"--help"});
    ASSERT_EQ(help.status, 0);
    // The smallest complete call of each command. They have to be complete, or a run could stop at
    // a missing FILE before it comes to the option under test.
    const std::vector<std::vector<std::string>> commands = {{"dom", kBook},   {"xpath", kBook, "/"},
                                                            {"sax", kBook},   {"pull", kBook},
                                                            {"xslt", kList, kCatalog}, {"report", kRecord}};
    struct Case {
        std::vector<std::string> use;  // a value that every row of the option accepts
        std::string helpSays;
    } cases[] = {
        {{"--option", "ZELLoadExternalDTD=false"}, "dom and xpath sax pull xslt"},
        {{"--param", "a=b"}, "xslt"},
        {{"--stringparam", "a=b"}, "xslt"},
        {{"--ns", "p=urn:p"}, "xpath"},
        {{"--html", "/dev/null"}, "report"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use[0]);
        EXPECT_EQ(CommandsHelpGives(help.out, c.use[0]), c.helpSays);
        for (const std::vector<std::string>& command : commands) {
            std::vector<std::string> arguments;  // untraced, where the command traces
            // report refuses --no-trace itself. If it were given here, the message could name that
            // option instead of the one under test, and the refusal would not be recognised.
            if (command[0] != "report") arguments.push_back("--no-trace");
            arguments.insert(arguments.end(), c.use.begin(), c.use.end());
            arguments.insert(arguments.end(), command.begin(), command.end());
            const ToolRun run = RunTool(dir.Path(), arguments);
            // Only this message counts as a refusal of the option as such. A command that takes
            // the option but does not know the given name or value says something else, for
            // example "unknown feature", and that is no refusal here; so the exit status is not
            // looked at.
            const bool refused = run.err.find("option " + c.use[0] + " is for the ") != std::string::npos;
            // Blanks are put around both texts, so a command is found only as a whole word, also
            // at the start or end of the list. The word "and" in "dom and xpath" does no harm, as
            // no command has that name.
            const bool named = (" " + c.helpSays + " ").find(" " + command[0] + " ") != std::string::npos;
            EXPECT_EQ(refused, !named) << command[0] << ": " << run.err;
        }
    }
}

TEST(ZelXmlTraceOptions, HelpNamesEveryTransformerOption)
{
    ScratchDir dir;
    const ToolRun help = RunTool(dir.Path(), {"--help"});
    ASSERT_EQ(help.status, 0);
    // The options can be asked only of a transformer, and CreateTransformer needs a stylesheet, so
    // a SAX factory is loaded first to make an input source from list.xsl. The transformer is
    // never run.
    ZELIXMLXSLFactory_var xsl;
    ASSERT_EQ(ZELLoadXSLFactory(xsl, ZELTraceChoice::Off), S_OK);
    ZELISAXInputSource_var stylesheet;
    ZELIXMLSAX2Factory_var sax;
    ASSERT_EQ(ZELLoadSAXFactory(sax, ZELTraceChoice::Off), S_OK);
    ASSERT_EQ(sax->CreateInputSourceFromFile(kList.c_str(), "", stylesheet), S_OK);
    ZELIXMLXSLTransformer_var transformer;
    ASSERT_EQ(xsl->CreateTransformer(stylesheet, transformer), S_OK);
    ZELListValZELUnicodeString options;
    ASSERT_EQ(transformer->GetDefinedOptions(options), S_OK);
    ASSERT_GT(options.Size(), 0);
    for (int i = 1; i <= options.Size(); ++i)
        EXPECT_NE(help.out.find(options[i].View()), std::string::npos) << options[i].View();
}

// The reader's features and the pull reader's and writer's options --help lists are
// the ones the objects take: every pull reader option the reader gives back, and each
// named feature and writer option accepted.
TEST(ZelXmlTraceOptions, HelpNamesTheReadersFeaturesAndThePullOptions)
{
    ScratchDir dir;
    const ToolRun help = RunTool(dir.Path(), {"--help"});
    ASSERT_EQ(help.status, 0);
    ZELIXMLSAX2Factory_var sax;
    ASSERT_EQ(ZELLoadSAXFactory(sax, ZELTraceChoice::Off), S_OK);
    ZELISAXXMLReader_var reader;
    ASSERT_EQ(sax->CreateXMLReader(reader), S_OK);
    // This list is written by hand, so a new feature has to be added here as well as to --help.
    // Each name is tried with GetFeature, which must succeed, so a feature that --help names but
    // the reader does not know fails the test.
    for (const char* feature : {"namespaces", "namespace-prefixes", "validation", "external-general-entities",
                                "external-parameter-entities"}) {
        EXPECT_NE(help.out.find(feature), std::string::npos) << feature;
        bool value = false;
        EXPECT_EQ(reader->GetFeature((std::string("http://xml.org/sax/features/") + feature).c_str(), value), S_OK) << feature;
    }

    ZELIXMLPPFactory2_var pp;
    ASSERT_EQ(ZELLoadPPFactory(pp, ZELTraceChoice::Off), S_OK);
    ZELISAXInputSource_var source;
    ASSERT_EQ(sax->CreateInputSourceFromMemoryBuffer("<r/>", "", source), S_OK);
    // One empty list serves for both names and values, which are a pair and must agree in length.
    const ZELListValZELUnicodeString none;
    ZELIXMLPPReader_var pullReader;
    // Made without any options. The names GetOptions gives afterwards are therefore the reader's
    // own full set and not an echo of what was passed in.
    ASSERT_EQ(pp->CreateReader(source, pullReader, none, none, nullptr), S_OK);
    ZELListValZELUnicodeString names, values;
    ASSERT_EQ(pullReader->GetOptions(names, values), S_OK);
    ASSERT_GT(names.Size(), 0);
    for (int i = 1; i <= names.Size(); ++i) EXPECT_NE(help.out.find(names[i].View()), std::string::npos) << names[i].View();
    // Unlike the reader, the writer is not asked for its options; each name is tried on a writer
    // of its own, so one refused option cannot hide another.
    for (const char* option : {"ZELIndent", "ZELIndentText", "ZELEncoding", "ZELXMLDeclaration"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
        // Declared before the output source and the writer, and so destroyed after them: the
        // memory they were given to write into outlives both.
        ZELXMLPPMemoryBuffer buffer;
        ZELIXMLPPOutputSource_var output;
        ASSERT_EQ(pp->CreateOutputSourceFromMemoryBuffer(buffer, output), S_OK);
        ZELListValZELUnicodeString name, value;
        name.Append(option);
        // Each option needs a value of its own kind: a blank for the indentation text, an encoding
        // name, and true for the other two. The name is a plain pointer to characters, so it is
        // wrapped in string_view to compare the text and not the address.
        value.Append(std::string_view(option) == "ZELIndentText" ? " " : std::string_view(option) == "ZELEncoding" ? "UTF-8" : "true");
        ZELIXMLPPWriter_var writer;
        EXPECT_EQ(pp->CreateXMLWriter(output, writer, name, value), S_OK) << option;
    }
}

// ---------------------------------------------------------------------------------
// Every write checked.

struct FullOutput {
    const char* label;
    std::vector<std::string> arguments;  // "@" stands for a document of about 200 KB
    // The reason without the "zelxmltrace: " in front and the newline behind, which the test adds.
    // Messages for a trace say so, which tells the user which of the two outputs was lost.
    std::string message;
};

void PrintTo(const FullOutput& c, std::ostream* os) { *os << c.label; }

// Both ways of failing are covered: the large document overflows the buffers, so a write fails in
// the middle of the run, while the help text is short and may fail only when the last buffer is
// flushed. A tool that does not check that final flush would exit with 0 in the Help row.
const FullOutput kFullOutputs[] = {
    {"DocumentToStandardOutput", {"dom", "--no-trace", "-o", "-", "@"},
     "cannot write to standard output: No space left on device"},
    {"XPathResultToStandardOutput", {"xpath", "--no-trace", "-o", "-", "@", "//b"},
     "cannot write to standard output: No space left on device"},
    {"TraceToStandardOutput", {"dom", "@"}, "cannot write the trace to standard output: No space left on device"},
    {"EventLogToStandardOutput", {"sax", "--no-trace", "-o", "-", "@"},
     "cannot write to standard output: No space left on device"},
    {"SaxTraceToStandardOutput", {"sax", "@"}, "cannot write the trace to standard output: No space left on device"},
    {"PullDocumentToStandardOutput", {"pull", "--no-trace", "-o", "-", "@"},
     "cannot write to standard output: No space left on device"},
    {"PullTraceToStandardOutput", {"pull", "@"}, "cannot write the trace to standard output: No space left on device"},
    {"XsltResultToStandardOutput", {"xslt", "--no-trace", "-o", "-", kIdentity, "@"},
     "cannot write to standard output: No space left on device"},
    {"Help", {"--help"}, "cannot write to standard output: No space left on device"},
};

class ZelXmlTraceFullOutput : public testing::TestWithParam<FullOutput> {};

TEST_P(ZelXmlTraceFullOutput, ExitsWithOneAndTheSystemsReason)
{
    ScratchDir dir;
    const std::string big = BigDocument(dir.Path()).string();
    std::vector<std::string> arguments;
    for (const std::string& word : GetParam().arguments) arguments.push_back(Substituted(word, big));
    ToolSetup setup;
    // On Linux every write to /dev/full fails with ENOSPC, whose text is "No space left on
    // device". This gives a full disk without filling one.
    setup.outputTo = "/dev/full";
    const ToolRun run = RunTool(dir.Path(), arguments, setup);
    EXPECT_EQ(run.status, 1);
    // Compared whole: one message only, even though many writes may fail, and no hint to --help,
    // because the command line was right.
    EXPECT_EQ(run.err, "zelxmltrace: " + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(DevFull, ZelXmlTraceFullOutput, testing::ValuesIn(kFullOutputs),
                         [](const testing::TestParamInfo<FullOutput>& info) { return std::string(info.param.label); });

TEST(ZelXmlTraceOutput, AFullTraceFileIsExitOneAndTheDocumentIsStillWritten)
{
    ScratchDir dir;
    const fs::path written = dir.Path() / "out.xml";
    const ToolRun run = RunTool(dir.Path(), {"dom", "--trace-file", "/dev/full", "-o", written.string(), kBook});
    // The lost trace decides the exit status, although the document was written in full. A script
    // that looks only at the status must learn that something is missing.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zelxmltrace: cannot write the trace to \"/dev/full\": No space left on device\n");
    // The failed trace must not stop the run before the document is written: the two outputs
    // succeed or fail each on its own.
    EXPECT_EQ(ReadFile(written), kWrittenBook);
}

// A file size limit makes the write come back short, as a full disk does; the old
// file stays whole and no temporary file is left.
class ZelXmlTraceShortWrite : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(ZelXmlTraceShortWrite, LeavesTheOldFileAsItWas)
{
    ScratchDir dir;
    const std::string big = BigDocument(dir.Path()).string();
    const fs::path target = dir.Path() / "out.xml";
    WriteFile(target, "old content\n");
    // Here the options stand before the command, which the tool accepts as well. With --no-trace
    // the document in out.xml is the only large output, so it is the one that meets the limit.
    std::vector<std::string> arguments{"--no-trace", "-o", target.string()};
    for (const std::string& word : GetParam()) arguments.push_back(Substituted(word, big));
    ToolSetup setup;
    // 65536 bytes, well below the 183897 of the input, so the limit is met in the middle of the
    // writing. The system reports it as EFBIG, "File too large". It also sends SIGXFSZ, which ends
    // a process by default, so the expected exit with status 1 needs that signal not to end the
    // tool.
    setup.fileSizeLimit = 64 * 1024;
    const ToolRun run = RunTool(dir.Path(), arguments, setup);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zelxmltrace: cannot write \"" + target.string() + "\": File too large\n");
    EXPECT_EQ(ReadFile(target), "old content\n");
    // A leftover temporary file would show up here under whatever name it had. Together with the
    // old content above, this means new content may take the target's place only once it is
    // completely written.
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"big.xml", "out.xml", "stderr", "stdout"}));
}

// The command names the test, so each list must begin with a different command; a second list for
// the same one would give a duplicate name, which GoogleTest refuses.
INSTANTIATE_TEST_SUITE_P(FileSizeLimit, ZelXmlTraceShortWrite,
                         testing::Values(std::vector<std::string>{"dom", "@"},
                                         std::vector<std::string>{"xpath", "@", "//b"},
                                         std::vector<std::string>{"sax", "@"},
                                         std::vector<std::string>{"pull", "@"},
                                         std::vector<std::string>{"xslt", kIdentity, "@"}),
                         [](const testing::TestParamInfo<std::vector<std::string>>& info) { return info.param[0]; });

}  // namespace
