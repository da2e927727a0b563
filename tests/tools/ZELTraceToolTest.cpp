// zelxmltrace from the outside: the program is run as a user runs it, and its exit
// status, standard output, standard error and written files are checked.
//
// Transparency is the main point: for every fixture file, well-formed or not, a run
// with --no-trace and a run with --trace exit alike and write byte-identical documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "ZELTestDocuments.h"
#include "ZELToolRun.h"

namespace {

using namespace ZELToolTest;

// ---------------------------------------------------------------------------------
// Transparency.

struct Document {
    // For a fixture it is made of the group and the file name, such as "trace_walk-book.xml".
    // Characters that a test name cannot hold are replaced later, in DocumentTestName.
    std::string name;  // for the test's name
    // Whether this is empty decides where the document comes from, not whether the text is: the
    // malformed case "empty" has neither a path nor any text and still has to become a file.
    fs::path path;     // a fixture file, or empty: `text` is written to a scratch file
    std::string text;
};

// Failure messages then show the document's name instead of the bytes of the struct.
void PrintTo(const Document& document, std::ostream* os) { *os << document.name; }

// The fixture files of `group` (tests/fixtures/<group>), in name order.
void AddFixtureGroup(const char* group, std::vector<Document>& documents)
{
    // The directory is searched at run time, so a file added to a group is tested without any
    // change here.
    for (const fs::path& file : ZELFilesBelow(fs::path(ZEL_FIXTURES_DIR) / group))
        documents.push_back({std::string(group) + "_" + file.filename().string(), file, {}});
}

std::vector<Document> Documents()
{
    std::vector<Document> documents;
    for (const char* group : {"dom", "sax", "trace"}) AddFixtureGroup(group, documents);
    // Malformed in as many ways as a parser tells apart; each must be rejected alike.
    const std::pair<const char*, const char*> malformed[] = {
        {"empty", ""},
        {"no_root", "<?xml version=\"1.0\"?>\n"},
        {"unclosed", "<a><b></a>"},
        {"two_roots", "<a/><b/>"},
        {"undeclared_entity", "<a>&nope;</a>"},
        {"bad_attribute", "<a x=1/>"},
        {"duplicate_attribute", "<a x=\"1\" x=\"2\"/>"},
        {"truncated", "<a><b>text"},
        {"bad_utf8", "<a>\xC3\x28</a>"},
        {"unbound_prefix", "<p:a/>"},
        {"text_after_root", "<a/>trailing"},
    };
    for (const auto& [name, text] : malformed) documents.push_back({std::string("malformed_") + name, {}, text});
    return documents;
}

// The document's file: the fixture itself, or its text written to `dir`.
fs::path InputFile(const Document& document, const ScratchDir& dir)
{
    if (!document.path.empty()) return document.path;
    const fs::path input = dir.Path() / "input.xml";
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // the tool can open the file. Binary mode keeps the bytes as given, and opening alone creates
    // the file when the text is empty.
    std::ofstream(input, std::ios::binary) << document.text;
    return input;
}

// Runs `command` on `input` untraced with -o a.xml, then traced with -o b.xml: both
// exit alike (0, or 1 with a message and no file, or, for a command that writes what it
// got so far, with that file), say the same, write the same bytes; the traced run
// prints a box titled `tracedTitle`. Gives the traced run.
enum class Rejected { WritesNothing, WritesWhatItGot };
// The untraced run comes first and sets the standard, and the traced run is then compared with it.
// The checks use EXPECT, so after one difference the rest are still made and the caller still gets
// a result to look at.
ToolRun ExpectTransparent(const std::string& command, const fs::path& input, const ScratchDir& dir,
                          const std::string& tracedTitle, Rejected rejected = Rejected::WritesNothing)
{
    // Each run has its own output file. With a shared one, a second run that wrote nothing would
    // leave the first run's file behind, and the two would seem to agree.
    const fs::path a = dir.Path() / "a.xml";
    const fs::path b = dir.Path() / "b.xml";
    const ToolRun untraced = RunTool(dir.Path(), {command, "--no-trace", "-o", a.string(), input.string()});
    // A crash or a usage error gives some other status and fails here. It could otherwise pass as
    // agreement if both runs ended in the same way.
    EXPECT_TRUE(untraced.status == 0 || untraced.status == 1) << untraced.err;
    EXPECT_TRUE(untraced.out.empty()) << "an untraced run prints nothing on standard output";
    if (untraced.status == 0) {
        EXPECT_TRUE(fs::exists(a));
        EXPECT_TRUE(untraced.err.empty()) << untraced.err;
    } else {
        // The file must exist exactly when the command is one that keeps what it got. For the
        // others a file left by a rejected document is an error, just as a missing log is for sax.
        EXPECT_EQ(fs::exists(a), rejected == Rejected::WritesWhatItGot) << "what a rejected document writes";
        EXPECT_NE(untraced.err.find("zelxmltrace: "), std::string::npos) << "no message for a rejected document";
    }

    const ToolRun traced = RunTool(dir.Path(), {command, "--trace", "-o", b.string(), input.string()});
    EXPECT_EQ(traced.status, untraced.status) << traced.err;
    EXPECT_EQ(traced.err, untraced.err) << "the same message, traced or not";
    // One comparison covers both outcomes: two files with the same bytes, or no file from either
    // run.
    EXPECT_EQ(ReadIfPresent(b), ReadIfPresent(a));
    // The box is required for rejected documents too, since the call is traced even when it fails.
    // Without this check a --trace that did nothing would pass the comparisons above, as two
    // untraced runs agree by nature.
    EXPECT_NE(traced.out.find("| " + tracedTitle + "\n"), std::string::npos);
    return traced;
}

class Transparency : public ::testing::TestWithParam<Document> {};

TEST_P(Transparency, TracedAndUntracedRunsExitAlikeAndWriteTheSameBytes)
{
    ScratchDir dir;
    // With an empty directory path the file names would be relative, and the test would write into
    // the directory it was started from.
    ASSERT_FALSE(dir.Path().empty());
    const fs::path input = InputFile(GetParam(), dir);
    ExpectTransparent("dom", input, dir, "ZELIXMLDOMDocumentBuilder::Parse");
}

// A document's name as a test's name.
std::string DocumentTestName(const ::testing::TestParamInfo<Document>& info)
{
    // googletest takes only letters, digits and underscores here, so "trace_walk-book.xml" becomes
    // "trace_walk_book_xml". Two names that differ only in punctuation would become equal, which
    // googletest refuses.
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFixture, Transparency, ::testing::ValuesIn(Documents()), DocumentTestName);

// ---------------------------------------------------------------------------------
// Exit statuses and what goes where.

class UsageError : public ::testing::TestWithParam<std::vector<std::string>> {};

// The check here is looser than the one for the options: any message will do as long as it starts
// with the program's name and nothing reaches standard output.
TEST_P(UsageError, ExitsWithTwoAndSaysWhyOnStandardError)
{
    ScratchDir dir;
    const ToolRun run = RunTool(dir.Path(), GetParam());
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_EQ(run.err.rfind("zelxmltrace: ", 0), 0u) << run.err;
}

const std::string kBook = ZEL_FIXTURES_DIR "/trace/walk-book.xml";

// The cases are a call with no arguments at all, an unknown command, missing or surplus operands,
// an unknown option, -o at the very end with no value, numbers that are out of range or not
// numbers, and a value given to an option that takes none. They are named by index, as "Case0" and
// so on, because the first one has no word to be named after.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageError,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"frob", kBook},
                      std::vector<std::string>{"dom"}, std::vector<std::string>{"dom", kBook, kBook},
                      std::vector<std::string>{"xpath", kBook}, std::vector<std::string>{"dom", "--bogus", kBook},
                      std::vector<std::string>{"dom", kBook, "-o"},
                      std::vector<std::string>{"dom", "--detail", "0x100", kBook},
                      std::vector<std::string>{"dom", "--detail", "lots", kBook},
                      std::vector<std::string>{"dom", "--max-list", "5x", kBook},
                      std::vector<std::string>{"dom", "--no-trace=yes", kBook}),
    [](const ::testing::TestParamInfo<std::vector<std::string>>& info) { return "Case" + std::to_string(info.index); });

TEST(ZelXmlTrace, HelpPrintsTheUsageAndSucceeds)
{
    ScratchDir dir;
    const ToolRun run = RunTool(dir.Path(), {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: zelxmltrace dom FILE", 0), 0u) << run.out;
    EXPECT_TRUE(run.err.empty());
}

TEST(ZelXmlTrace, RejectedDocumentExitsWithOneAndTheToolkitsMessage)
{
    ScratchDir dir;
    const ToolRun run = RunTool(dir.Path(), {"dom", "--no-trace", ZEL_FIXTURES_DIR "/dom/malformed.xml"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("malformed.xml:3:"), std::string::npos) << run.err;  // libxml2's text, with line

    // The scratch directory is new, so no such file exists. The command line is right all the
    // same, which is why the status is 1 and not the 2 of a usage error.
    const ToolRun missing = RunTool(dir.Path(), {"dom", "--no-trace", (dir.Path() / "absent.xml").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("absent.xml"), std::string::npos) << missing.err;
}

TEST(ZelXmlTrace, RejectedExpressionExitsWithOne)
{
    ScratchDir dir;
    // The command line is complete, but "//[" breaks off where XPath needs a name or another node
    // test. The error comes up when the expression is used, and so it counts as a failure with
    // status 1.
    const ToolRun run = RunTool(dir.Path(), {"xpath", "--no-trace", kBook, "//["});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("zelxmltrace: "), std::string::npos);
}

TEST(ZelXmlTrace, XPathWalksAndWritesTheResultNodes)
{
    ScratchDir dir;
    const ToolRun run = RunTool(dir.Path(), {"xpath", "--no-trace", "-o", "-", kBook, "//title | //chapter/@n"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The union gives an element and an attribute. Each goes on a line of its own, the attribute
    // as name and quoted value, and the title comes first as it does in the document.
    EXPECT_EQ(run.out, "<title>XML</title>\nn=\"1\"\n");
}

// Any expression: a node-set as its nodes, any other value as xmllint --xpath prints
// it (a number by %g, Infinity and NaN by name), an empty node-set said on standard
// error and exit status 0.
TEST(ZelXmlTrace, XPathGivesAValueOfEveryKindAsXmllintPrintsIt)
{
    ScratchDir dir;
    const struct {
        const char* expression;
        std::string out;
        std::string err;
    } cases[] = {
        {"count(//*)", "5\n", ""},
        {"count(//*) * 246913.4", "1.23457e+06\n", ""},
        {"1 div 4", "0.25\n", ""},
        {"1 div 0", "Infinity\n", ""},
        {"0 div 0", "NaN\n", ""},
        {"0.000001234", "1.234e-06\n", ""},
        {"string(/book/@lang)", "en\n", ""},
        {"concat(/book/title, '\n', 'and \"more\"')", "XML\nand \"more\"\n", ""},
        {"count(//em) = 1", "true\n", ""},
        {"//title/text()", "XML\n", ""},
        {"//missing", "", "zelxmltrace: \"//missing\" selects no node\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        const ToolRun run = RunTool(dir.Path(), {"xpath", "--no-trace", "-o", "-", kBook, c.expression});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
    // Traced, the expression's own evaluation gives the value.
    const ToolRun traced = RunTool(dir.Path(), {"xpath", "-o", "-", kBook, "count(//*)"});
    EXPECT_EQ(traced.status, 0) << traced.err;
    EXPECT_NE(traced.out.find("| ZELIXMLXPathExpression::Evaluate\n| xpath: count(//*)\n"
                              "----------------------------------\n0* number\n1* \"5\"\n"),
              std::string::npos)
        << traced.out;
    EXPECT_EQ(traced.out.substr(traced.out.size() - 2), "5\n");
    // An empty node-set leaves an empty -o file, as it does for no match of any kind.
    const fs::path written = dir.Path() / "none.txt";
    WriteFile(written, "old");
    const ToolRun none = RunTool(dir.Path(), {"xpath", "--no-trace", "-o", written.string(), kBook, "//missing"});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(ReadFile(written), "");
}

TEST(ZelXmlTrace, WithoutOutputStandardOutputCarriesOnlyTheTrace)
{
    ScratchDir dir;
    const ToolRun untraced = RunTool(dir.Path(), {"dom", "--no-trace", kBook});
    EXPECT_EQ(untraced.status, 0) << untraced.err;
    // Without -o the document is not written anywhere, so with tracing off as well a successful
    // run prints nothing.
    EXPECT_TRUE(untraced.out.empty()) << untraced.out;
    const ToolRun written = RunTool(dir.Path(), {"dom", "--no-trace", "-o", "-", kBook});
    EXPECT_EQ(written.out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?xml-stylesheet", 0), 0u) << written.out;
}

TEST(ZelXmlTrace, TracedRunPrintsTheTracedCalls)
{
    ScratchDir dir;
    const ToolRun run = RunTool(dir.Path(), {"dom", kBook});  // tracing is the default
    // The output has to begin with the rule of the first box, which shows that the tool prints
    // nothing of its own before the trace.
    EXPECT_EQ(run.out.rfind("\n---", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\n| ZELIXMLDOMDocumentBuilder::Parse\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("| ZELIDOMNode::GetFirstChild\n"), std::string::npos);
    // No -o is given, and the document is written through the builder even so. That makes the
    // trace cover Write as well as Parse and the walk over the nodes.
    EXPECT_NE(run.out.find("| ZELIXMLDOMDocumentBuilder::Write\n"), std::string::npos);
}

// --detail and --max-list reach the trace settings before the first traced call.
TEST(ZelXmlTrace, DetailAndMaxListSetTheTraceSettings)
{
    ScratchDir dir;
    const ToolRun plain = RunTool(dir.Path(), {"dom", "--detail", "0", kBook});
    const ToolRun named = RunTool(dir.Path(), {"dom", "--detail", "0x03", kBook});
    // The first run shows that the text is absent with detail 0, so finding it in the second can
    // only be due to the option.
    EXPECT_EQ(plain.out.find(" -- ELEMENT -- title"), std::string::npos);
    EXPECT_NE(named.out.find(" -- ELEMENT -- title"), std::string::npos);

    // Five nodes come back; with items dumped (0x10), one of them or all of them.
    const char* const expression = "//*";
    // 0x13 is 0x10 + 0x03, so the items are dumped and the nodes in them are described as well.
    const ToolRun one = RunTool(dir.Path(), {"xpath", "--detail", "0x13", "--max-list", "1", kBook, expression});
    const ToolRun all = RunTool(dir.Path(), {"xpath", "--detail=0x13", "--max-list=0", kBook, expression});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_NE(one.out.find("[0] = "), std::string::npos);
    // Items are counted from 0. A limit of 1 leaves [0] alone, and a limit of 0 means no limit, so
    // the last of the five nodes appears as [4]. The two runs also spell their options
    // differently, once with a blank and once with "=".
    EXPECT_EQ(one.out.find("[1] = "), std::string::npos);
    EXPECT_NE(all.out.find("[4] = "), std::string::npos);
}

// ---------------------------------------------------------------------------------
// zelxmltrace pull: the document read and written back, the same bytes traced or not.

// Every fixture of every group, the malformed texts above, and every file the DOM
// conformance suites load (DTDs among them, which are no documents: rejected alike).
std::vector<Document> EveryDocument()
{
    std::vector<Document> documents = Documents();
    for (const char* group : {"pp", "xslt"}) AddFixtureGroup(group, documents);
    for (const fs::path& file : ZELDOMSuiteFiles(ZEL_DOM_TS_DIR))
        documents.push_back({"domts_" + fs::relative(file, ZEL_DOM_TS_DIR).string(), file, {}});
    return documents;
}

class PullTransparency : public ::testing::TestWithParam<Document> {};

TEST_P(PullTransparency, TracedAndUntracedRunsExitAlikeAndWriteTheSameBytes)
{
    ScratchDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const fs::path input = InputFile(GetParam(), dir);
    // The title is that of the call that makes the reader. It comes before any event is read, so
    // its box can be expected even for an empty or malformed document.
    const ToolRun traced = ExpectTransparent("pull", input, dir, "ZELIXMLPPFactory::CreateReader");
    // A rejected document may stop the tool before the first event or before the end of the
    // writing, so these two boxes are required only after a success.
    if (traced.status == 0) {
        EXPECT_NE(traced.out.find("\n| ZELIXMLPPReader::Next\n"), std::string::npos);
        EXPECT_NE(traced.out.find("\n| ZELIXMLPPWriter::WriteEndDocument\n"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDocument, PullTransparency, ::testing::ValuesIn(EveryDocument()), DocumentTestName);

TEST(ZelXmlTracePull, WritesBackTheEventsItReads)
{
    ScratchDir dir;
    const fs::path input = dir.Path() / "input.xml";
    std::ofstream(input, std::ios::binary)
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ATTLIST r d CDATA 'dflt'><!ENTITY e 'ent'>]>\n"
           "<r xmlns:p=\"urn:p\" p:a='1'>t&amp;&e;<![CDATA[<c>]]><!--c--><?pi d?><p:e/></r>";
    const ToolRun run = RunTool(dir.Path(), {"pull", "--no-trace", "-o", "-", input.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // What comes back is the events, not the source text. The DOCTYPE is gone, but its effects
    // remain: the default attribute d is written out and &e; has become "ent". The CDATA section
    // returns as escaped text, single quotes become double ones, and the declaration gains an
    // encoding.
    EXPECT_EQ(run.out,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<r xmlns:p=\"urn:p\" p:a=\"1\" d=\"dflt\">t&amp;ent&lt;c&gt;<!--c--><?pi d?><p:e/></r>\n");
}

// A reference the reader keeps (its entity is declared in the DTD it did not read) would
// make a copy without the document type declaration that no parser takes: the copy is
// refused instead, traced or not.
TEST(ZelXmlTracePull, ACopyThatWouldNotParseIsRefused)
{
    ScratchDir dir;
    const fs::path input = dir.Path() / "input.xml";
    std::ofstream(input, std::ios::binary) << "<!DOCTYPE doc SYSTEM \"d.dtd\">\n<doc>a&e;b</doc>";
    for (const char* trace : {"--no-trace", "--trace"}) {
        const fs::path out = dir.Path() / "out.xml";
        const ToolRun run = RunTool(dir.Path(), {"pull", trace, "-o", out.string(), input.string()});
        EXPECT_EQ(run.status, 1) << trace;
        EXPECT_EQ(run.err, "zelxmltrace: line 2: the entity 'e' is kept as a reference (declared where the reader "
                           "did not read), and the copy, which has no document type declaration, cannot declare it\n");
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST(ZelXmlTracePull, TracesTheReaderAndTheWriter)
{
    ScratchDir dir;
    const fs::path input = dir.Path() / "input.xml";
    std::ofstream(input, std::ios::binary) << "<r a='1'/>";
    const ToolRun run = RunTool(dir.Path(), {"pull", input.string()});  // tracing is the default
    EXPECT_EQ(run.status, 0) << run.err;
    // Each title is searched for as a complete line, with "| " before it and a newline after it,
    // so a longer method name that starts with the same letters does not count.
    for (const char* title : {"ZELIXMLSAXFactory::CreateInputSourceFromFile", "ZELIXMLPPFactory::CreateReader",
                              "ZELIXMLPPFactory::CreateOutputSourceFromMemoryBuffer",
                              "ZELIXMLPPFactory::CreateXMLWriter", "ZELIXMLPPReader::Current",
                              "ZELIXMLPPReader::GetAttributeValue", "ZELIXMLPPReader::IsAttributeDefault",
                              "ZELIXMLPPReader::GetLine", "ZELIXMLPPReader::GetColumn",
                              "ZELIXMLPPWriter::WriteStartDocument", "ZELIXMLPPWriter::WriteAttribute",
                              "ZELIXMLPPWriter::WriteEndDocument"})
        EXPECT_NE(run.out.find(std::string("\n| ") + title + "\n"), std::string::npos) << title;
    // The attribute's value is read, then written.
    const size_t read = run.out.find("0+ 0\n1* \"1\"\n");
    // This must be an ASSERT, because the next search starts from this position, and starting from
    // npos would report a second failure that says nothing new.
    ASSERT_NE(read, std::string::npos) << run.out;
    // Searching from the read onwards proves the order. The name "a" and the value "1" are passed
    // on to the writer only after the reader has given them.
    EXPECT_NE(run.out.find("0+ \"\"\n1+ \"a\"\n2+ \"\"\n3+ \"1\"\n", read), std::string::npos);
}

TEST(ZelXmlTracePull, ARejectedDocumentExitsWithOneAndLeavesTheOldFile)
{
    ScratchDir dir;
    const fs::path out = dir.Path() / "out.xml";
    std::ofstream(out) << "old";
    // Both modes run against the same file, so the old content has to survive twice.
    // ExpectTransparent shows that no new file appears, and this shows that an existing one is not
    // emptied or removed.
    for (const char* trace : {"--no-trace", "--trace"}) {
        const ToolRun run =
            RunTool(dir.Path(), {"pull", trace, "-o", out.string(), ZEL_FIXTURES_DIR "/pp/malformed.xml"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind("zelxmltrace: " ZEL_FIXTURES_DIR "/pp/malformed.xml:", 0), 0u) << run.err;
        EXPECT_EQ(ReadFile(out), "old");
    }
    const ToolRun missing = RunTool(dir.Path(), {"pull", "--no-trace", (dir.Path() / "absent.xml").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("absent.xml"), std::string::npos) << missing.err;
}

TEST(ZelXmlTracePull, DashReadsStandardInput)
{
    ScratchDir dir;
    ToolSetup setup;
    setup.input = "<r a='1'>t</r>";
    const ToolRun run = RunTool(dir.Path(), {"pull", "--no-trace", "-o", "-", "-"}, setup);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r a=\"1\">t</r>\n");
}

// ---------------------------------------------------------------------------------
// zelxmltrace sax: the event log, and the same events traced or not.

// One test over every document: the events logged traced and untraced are the same,
// and a rejected document's log (what the handlers got up to the error) too.
TEST(ZelXmlTraceSax, TracedAndUntracedRunsReceiveTheSameEventsForEveryDocument)
{
    const std::vector<Document> documents = EveryDocument();
    // The malformed texts alone are 11 documents. If the fixture directories were not found, the
    // loop would still run and pass on those, so this lower bound makes sure that the files are
    // really there.
    ASSERT_GT(documents.size(), 40u);
    for (const Document& document : documents) {
        SCOPED_TRACE(document.name);
        // Each document gets a fresh directory. Files left over from the one before would make the
        // checks for existing or missing output meaningless.
        ScratchDir dir;
        ASSERT_FALSE(dir.Path().empty());
        ExpectTransparent("sax", InputFile(document, dir), dir, "ZELISAXXMLReader::Parse", Rejected::WritesWhatItGot);
    }
}

TEST(ZelXmlTraceSax, TheEventLogHasOneLineForEachEventWithItsStringsQuoted)
{
    ScratchDir dir;
    const fs::path input = dir.Path() / "input.xml";
    std::ofstream(input, std::ios::binary)
        << "<!DOCTYPE r [<!ENTITY e 'x'>]>\n<r xmlns:p=\"urn:p\" p:a='q\"&#9;\\'>t&e;<![CDATA[\r\n]]><!--c--><?pi d?></r>";
    // The attribute value holds a quote, a tab given as &#9; and a backslash, to try the three
    // escapes of the log. The line end inside the CDATA section is CR LF, which XML requires a
    // parser to pass on as a single newline.
    const ToolRun run = RunTool(dir.Path(), {"sax", "--no-trace", "-o", "-", input.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "SetDocumentLocator\n"
              "StartDocument\n"
              "StartDTD \"r\" \"\" \"\"\n"
              "InternalEntityDecl \"e\" \"x\"\n"
              "EndDTD\n"
              "StartPrefixMapping \"p\" \"urn:p\"\n"
              "StartElement \"\" \"r\" \"r\" @2:33 [\"urn:p\" \"a\" \"p:a\" \"CDATA\" \"q\\\"\\t\\\\\"]\n"
              "Characters \"t\"\n"
              "StartEntity \"e\"\n"
              "Characters \"x\"\n"
              "EndEntity \"e\"\n"
              "StartCDATA\n"
              "Characters \"\\n\"\n"
              "EndCDATA\n"
              "Comment \"c\"\n"
              "ProcessingInstruction \"pi\" \"d\"\n"
              "EndElement \"\" \"r\" \"r\"\n"
              "EndPrefixMapping \"p\"\n"
              "EndDocument\n");
}

TEST(ZelXmlTraceSax, ARejectedDocumentExitsWithOneAndItsLogEndsWithTheFatalError)
{
    ScratchDir dir;
    const fs::path log = dir.Path() / "events.log";
    const ToolRun run =
        RunTool(dir.Path(), {"sax", "--no-trace", "-o", log.string(), ZEL_FIXTURES_DIR "/dom/malformed.xml"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("malformed.xml:3:"), std::string::npos) << run.err;
    const std::string events = ReadFile(log);
    // The log of a failed document is kept, and it begins like any other.
    EXPECT_EQ(events.rfind("SetDocumentLocator\nStartDocument\n", 0), 0u) << events;
    EXPECT_NE(events.find("\nFatalError \"" ZEL_FIXTURES_DIR "/dom/malformed.xml:3:"), std::string::npos) << events;
    // The error stands in the log where the parsing broke off, and no EndDocument may follow, so a
    // reader of the log can tell a broken document from a complete one.
    EXPECT_EQ(events.find("EndDocument"), std::string::npos) << events;

    const ToolRun missing = RunTool(dir.Path(), {"sax", "--no-trace", (dir.Path() / "absent.xml").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("absent.xml"), std::string::npos) << missing.err;
}

TEST(ZelXmlTraceSax, DashReadsStandardInput)
{
    ScratchDir dir;
    ToolSetup setup;
    setup.input = "<r a='1'>t</r>";
    const ToolRun run = RunTool(dir.Path(), {"sax", "--no-trace", "-o", "-", "-"}, setup);
    EXPECT_EQ(run.status, 0) << run.err;
    // The start tag has nine characters, so its ">" is in column 9. With no namespace in use, the
    // URI strings are empty and no prefix mapping events appear.
    EXPECT_EQ(run.out, "SetDocumentLocator\nStartDocument\n"
                       "StartElement \"\" \"r\" \"r\" @1:9 [\"\" \"a\" \"a\" \"CDATA\" \"1\"]\n"
                       "Characters \"t\"\nEndElement \"\" \"r\" \"r\"\nEndDocument\n");
}

// ---------------------------------------------------------------------------------
// Output larger than the pieces -o's text is written in: the same bytes to a file and
// to standard output, whole; no temporary file left; a failed pull leaves the old file.

TEST(ZelXmlTraceOutput, LargeOutputsGoWholeToTheFileOrToStandardOutput)
{
    ScratchDir dir;
    const fs::path input = dir.Path() / "large.xml";
    std::string document = "<r>";
    for (int i = 0; i < 20000; ++i) document += "<e n=\"" + std::to_string(i) + "\">text &amp; more</e>\n";
    WriteFile(input, document + "</r>");
    for (const char* command : {"sax", "pull"}) {
        SCOPED_TRACE(command);
        const fs::path out = dir.Path() / "out.txt";
        const ToolRun toFile = RunTool(dir.Path(), {command, "--no-trace", "-o", out.string(), input.string()});
        ASSERT_EQ(toFile.status, 0) << toFile.err;
        const ToolRun toOutput = RunTool(dir.Path(), {command, "--no-trace", "-o", "-", input.string()});
        ASSERT_EQ(toOutput.status, 0) << toOutput.err;
        const std::string written = ReadFile(out);
        EXPECT_GT(written.size(), 600000u);
        EXPECT_EQ(written, toOutput.out);
        EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"large.xml", "out.txt", "stderr", "stdout"}));
        fs::remove(out);
    }
    EXPECT_EQ(ReadFile(dir.Path() / "large.xml").size(), document.size() + 4);
    const ToolRun copy = RunTool(dir.Path(), {"pull", "--no-trace", "-o", "-", input.string()});
    EXPECT_TRUE(copy.out == "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + document + "</r>\n");

    // Cut before its end: the copy fails after many pieces were written; the old file stays.
    WriteFile(input, document);
    const fs::path kept = dir.Path() / "kept.xml";
    WriteFile(kept, "old");
    const ToolRun cut = RunTool(dir.Path(), {"pull", "--no-trace", "-o", kept.string(), input.string()});
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(ReadFile(kept), "old");
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"kept.xml", "large.xml", "stderr", "stdout"}));
}

}  // namespace
