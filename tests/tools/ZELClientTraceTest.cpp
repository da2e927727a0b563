// A client of known lines traced through the loader, with no change to its code: the
// client's call stack after a failing call (ZELXML_TRACE_STACK, zelxmltrace --stack)
// and object numbers that make two runs' traces the same text (ZELXML_TRACE_IDS,
// zelxmltrace --ids).
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ZELExpectedTrace.h"
#include "ZELRecordCheck.h"
#include "ZELToolRun.h"

namespace {

using namespace ZELToolTest;

const std::string kBook = ZEL_FIXTURES_DIR "/trace/walk-book.xml";

// Where the client said its calls stand: "FUNCTION FILE:LINE CALL", one a line.
struct Place {
    std::string function;
    std::string file;
    int line = 0;
    std::string Frame() const { return function + " at " + file + ":" + std::to_string(line); }
};

// The place in `function` of the call that begins with `call`.
Place PlaceOf(const std::string& err, const std::string& function, const std::string& call)
{
    static const std::regex note(R"(^(\S+) (.+):([0-9]+) (.*)$)");
    std::istringstream in(err);
    std::smatch match;
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, match, note) && match[1] == function && match[4].str().rfind(call, 0) == 0)
            return {function, match[2], std::stoi(match[3])};
    ADD_FAILURE() << "the client named no call of " << call << " in " << function << ":\n" << err;
    return {};
}

ToolRun RunClient(const ScratchDir& dir, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& settings)
{
    ToolSetup setup;
    setup.program = ZEL_TRACE_CLIENT_PATH;
    setup.environment = settings;
    setup.environment.push_back("ZELXML_TRACE=1");
    return RunTool(dir.Path(), arguments, setup);
}

// A frame's text as it was before the fold.
std::string Unfolded(std::string frames) { return std::regex_replace(frames, std::regex("\n>   "), ""); }

// The frames printed after each error dump of `trace`, each dump's frames one text.
std::vector<std::string> FramesAfterDumps(const std::string& trace)
{
    std::vector<std::string> blocks;
    std::istringstream in(trace);
    bool afterDump = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find(" END ERROR DUMP ") != std::string::npos) {
            blocks.emplace_back();
            afterDump = true;
        } else if (afterDump && line.rfind(">", 0) == 0) {
            blocks.back() += line + "\n";
        } else {
            afterDump = false;
        }
    }
    return blocks;
}

// The trace cut into its calls' blocks, each from the empty line that opens its box.
std::vector<std::string> Blocks(const std::string& trace)
{
    std::vector<std::string> blocks;
    size_t at = 0;
    while (at < trace.size()) {
        const size_t next = trace.find("\n\n", at + 1);
        const size_t end = next == std::string::npos ? trace.size() : next + 1;
        blocks.push_back(trace.substr(at, end - at));
        at = end;
    }
    return blocks;
}

// ---------------------------------------------------------------------------------
// The client's call stack.

TEST(ClientStack, AFailingCallIsFollowedByTheClientsLinesTheRecordCarryingThem)
{
    ScratchDir dir;
    const std::string record = (dir.Path() / "calls.json").string();
    const ToolRun run = RunClient(dir, {"fail-dom"},
                                  {"ZELXML_TRACE_STACK=2", "ZELXML_TRACE_IDS=1", "ZELXML_TRACE_RECORD=" + record});
    ASSERT_EQ(run.status, 0) << run.err;
    const Place created = PlaceOf(run.err, "CreateBadElement", "document->CreateElement");
    const Place failed = PlaceOf(run.err, "FailDom", "CreateBadElement");
    EXPECT_EQ(run.out, ExpectedHeader("ZELIXMLDOMDocumentBuilder::CreateDocument", ExpectedNumber(1)) +
                           ExpectedOutput(0, ExpectedNumber(2)) +
                           ExpectedHeader("ZELIDOMDocument::CreateElement", ExpectedNumber(2)) +
                           ExpectedInput(0, "\"1st\"") +
                           ExpectedDumpWithMessage("INVALID_CHARACTER_ERR: the tag name \"1st\" is not an XML name") +
                           ExpectedFrame(created.Frame()) + ExpectedFrame(failed.Frame()));

    const std::string trace = (dir.Path() / "trace.txt").string();
    WriteFile(trace, run.out);
    const ZELRecordCheckResult check = CheckRecord(record, {"--trace", trace});
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(ReadFile(record).find("\"stack\":[\"" + created.Frame() + "\",\"" + failed.Frame() + "\"]}"),
              std::string::npos)
        << ReadFile(record);
}

// A callback that fails inside a parse: the first frame is the client's line that
// started the parse, for the callback and for the parse it ends.
TEST(ClientStack, ACallbackShowsTheLineThatStartedTheParse)
{
    ScratchDir dir;
    const ToolRun run = RunClient(dir, {"fail-sax", kBook}, {"ZELXML_TRACE_STACK=1"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string frame = ExpectedFrame(PlaceOf(run.err, "ParseRefused", "reader->Parse").Frame());
    EXPECT_EQ(FramesAfterDumps(run.out), (std::vector<std::string>{frame, frame})) << run.out;
}

// A frame of code built without debug information (the program's start, from the C
// runtime's object) names its function and its module with the offset in it; the
// count asked for past the stack's depth shows all of it.
TEST(ClientStack, AFrameWithoutALineNamesItsModuleAndOffset)
{
    ScratchDir dir;
    const ToolRun run = RunClient(dir, {"fail-dom"}, {"ZELXML_TRACE_STACK=256"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> dumps = FramesAfterDumps(run.out);
    ASSERT_EQ(dumps.size(), 1u) << run.out;
    const std::string frames = Unfolded(dumps[0]);
    const std::string first = "> " + PlaceOf(run.err, "CreateBadElement", "document->CreateElement").Frame() + "\n";
    EXPECT_EQ(frames.compare(0, first.size(), first), 0) << frames;
    const size_t last = frames.rfind("\n> ") + 1;
    EXPECT_TRUE(std::regex_match(frames.substr(last), std::regex(R"(> _start in /.*/ZELTraceClient\+0x[0-9a-f]+\n)")))
        << frames;
}

// all:N: after every call, whether it fails or not.
TEST(ClientStack, AllFollowsEveryCall)
{
    ScratchDir dir;
    const ToolRun run = RunClient(dir, {"fail-dom"}, {"ZELXML_TRACE_STACK=all:2", "ZELXML_TRACE_IDS=1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ExpectedHeader("ZELIXMLDOMDocumentBuilder::CreateDocument", ExpectedNumber(1)) +
                           ExpectedOutput(0, ExpectedNumber(2)) +
                           ExpectedFrame(PlaceOf(run.err, "NewDocument", "builder->CreateDocument").Frame()) +
                           ExpectedFrame(PlaceOf(run.err, "FailDom", "NewDocument").Frame()) +
                           ExpectedHeader("ZELIDOMDocument::CreateElement", ExpectedNumber(2)) +
                           ExpectedInput(0, "\"1st\"") +
                           ExpectedDumpWithMessage("INVALID_CHARACTER_ERR: the tag name \"1st\" is not an XML name") +
                           ExpectedFrame(PlaceOf(run.err, "CreateBadElement", "document->CreateElement").Frame()) +
                           ExpectedFrame(PlaceOf(run.err, "FailDom", "CreateBadElement").Frame()));
}

// zelxmltrace is the client of its own run: its failing Parse is followed by its own
// line, and every call by one with all:N.
TEST(ClientStack, ZelXmlTraceShowsItsOwnLines)
{
    ScratchDir dir;
    // With debug information its file and line, else its module and offset.
    const std::regex ownLine(ZEL_TOOL_HAS_LINES
                                 ? R"(> ZELLoadBuilderAndParse at .*/tools/zelxmltrace/ZELTraceToolBuilder\.cpp:[0-9]+\n)"
                                 : R"(> ZELLoadBuilderAndParse in .*/zelxmltrace\+0x[0-9a-f]+\n)");
    const ToolRun failed = RunTool(dir.Path(), {"dom", "--stack", "1", ZEL_FIXTURES_DIR "/dom/malformed.xml"});
    EXPECT_EQ(failed.status, 1);
    const std::vector<std::string> frames = FramesAfterDumps(failed.out);
    ASSERT_EQ(frames.size(), 1u) << failed.out;
    EXPECT_TRUE(std::regex_match(Unfolded(frames[0]), ownLine)) << frames[0];

    const ToolRun every = RunTool(dir.Path(), {"xpath", "--stack", "all:1", kBook, "//title"});
    EXPECT_EQ(every.status, 0) << every.err;
    for (const std::string& block : Blocks(every.out)) {
        const size_t last = block.rfind('\n', block.size() - 2);
        EXPECT_EQ(block.compare(last + 1, 2, "> "), 0) << block;
    }
}

// ---------------------------------------------------------------------------------
// Object numbers.

TEST(ObjectNumbers, TwoRunsOfOneCoursePrintTheSameText)
{
    ScratchDir dir;
    const std::vector<std::string> walk = {"dom", "--ids", "--detail", "0x1f", kBook};
    const ToolRun first = RunTool(dir.Path(), walk);
    const ToolRun second = RunTool(dir.Path(), walk);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.out.find("0x0000"), std::string::npos) << "an address is left";
    // The same text as without numbers, each address standing for its number throughout.
    const ToolRun addressed = RunTool(dir.Path(), {"dom", "--detail", "0x1f", kBook});
    const std::string numbered = std::regex_replace(first.out, std::regex("#[0-9]{17}"), "0x0000000000000000");
    EXPECT_EQ(numbered, std::regex_replace(addressed.out, std::regex("0x[0-9A-F]{16}"), "0x0000000000000000"));

    // The environment's setting, as a client without the option gets it.
    ToolSetup setup;
    setup.environment = {"ZELXML_TRACE_IDS=1"};
    EXPECT_EQ(RunTool(dir.Path(), {"dom", "--detail", "0x1f", kBook}, setup).out, first.out);
}

// Two courses that differ in one call print traces that differ in that call's block.
TEST(ObjectNumbers, CoursesThatDifferInOneCallDifferInItsBlock)
{
    ScratchDir dir;
    const ToolRun english = RunClient(dir, {"course-en"}, {"ZELXML_TRACE_IDS=1"});
    const ToolRun french = RunClient(dir, {"course-fr"}, {"ZELXML_TRACE_IDS=1"});
    ASSERT_EQ(english.status, 0) << english.err;
    ASSERT_EQ(french.status, 0) << french.err;
    const std::vector<std::string> a = Blocks(english.out);
    const std::vector<std::string> b = Blocks(french.out);
    ASSERT_EQ(a.size(), b.size());
    std::vector<std::string> differing;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) differing.push_back(a[i] + b[i]);
    EXPECT_EQ(differing, (std::vector<std::string>{
                             ExpectedHeader("ZELIDOMElement::SetAttribute", ExpectedNumber(3)) +
                             ExpectedInput(0, "\"lang\"") + ExpectedInput(1, "\"en\"") +
                             ExpectedHeader("ZELIDOMElement::SetAttribute", ExpectedNumber(3)) +
                             ExpectedInput(0, "\"lang\"") + ExpectedInput(1, "\"fr\"")}));
}

// ---------------------------------------------------------------------------------
// Beside a filter and thread numbers: a call the filter hides numbers no object and
// walks no stack, one shown only because it failed is numbered and followed by its
// frames once it is shown, and with thread numbers the frames are lines of the call's
// piece.

// `text` with every line after "[T1] ".
std::string OnThreadOne(const std::string& text)
{
    std::string numbered;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at) + 1;
        numbered += "[T1] " + text.substr(at, end - at);
        at = end;
    }
    return numbered;
}

TEST(ClientStack, FiltersAndThreadNumbersKeepNumbersAndFramesToTheCallsShown)
{
    ScratchDir dir;
    const std::vector<std::string> settings = {"ZELXML_TRACE_STACK=all:1", "ZELXML_TRACE_IDS=1"};
    const auto run = [&](const std::string& more) {
        std::vector<std::string> all = settings;
        all.push_back(more);
        return RunClient(dir, {"fail-dom"}, all);
    };
    const ToolRun hidden = run("ZELXML_TRACE_FILTER=!ZELIXMLDOMDocumentBuilder::CreateDocument");
    ASSERT_EQ(hidden.status, 0) << hidden.err;
    const std::string failing =
        ExpectedHeader("ZELIDOMDocument::CreateElement", ExpectedNumber(1)) + ExpectedInput(0, "\"1st\"") +
        ExpectedDumpWithMessage("INVALID_CHARACTER_ERR: the tag name \"1st\" is not an XML name") +
        ExpectedFrame(PlaceOf(hidden.err, "CreateBadElement", "document->CreateElement").Frame());
    EXPECT_EQ(hidden.out, failing);
    EXPECT_EQ(run("ZELXML_TRACE_FILTER=failed").out, failing);

    const ToolRun threads = run("ZELXML_TRACE_THREADS=1");
    ASSERT_EQ(threads.status, 0) << threads.err;
    EXPECT_EQ(threads.out,
              OnThreadOne(ExpectedHeader("ZELIXMLDOMDocumentBuilder::CreateDocument", ExpectedNumber(1)) +
                          ExpectedOutput(0, ExpectedNumber(2)) +
                          ExpectedFrame(PlaceOf(threads.err, "NewDocument", "builder->CreateDocument").Frame()) +
                          ExpectedHeader("ZELIDOMDocument::CreateElement", ExpectedNumber(2)) +
                          ExpectedInput(0, "\"1st\"") +
                          ExpectedDumpWithMessage("INVALID_CHARACTER_ERR: the tag name \"1st\" is not an XML name") +
                          ExpectedFrame(PlaceOf(threads.err, "CreateBadElement", "document->CreateElement").Frame())));
}

// ---------------------------------------------------------------------------------
// A value the module does not take: said once on standard error, nothing traced (no
// record begun), and the client runs as it would untraced.

// The lines of `err` the module wrote (the client's own say where its calls stand).
std::string ModuleLines(const std::string& err)
{
    std::string lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("zelxml: ", 0) == 0) lines += line + "\n";
    return lines;
}

TEST(TraceSettings, ARefusedValueTracesNothing)
{
    const struct {
        const char* setting;
        const char* message;
    } cases[] = {
        {"ZELXML_TRACE_STACK=all:", "zelxml: the trace setting ZELXML_TRACE_STACK=\"all:\" is refused: N or all:N is "
                                    "wanted, N a number of frames; nothing is traced\n"},
        {"ZELXML_TRACE_STACK=300", "zelxml: the trace setting ZELXML_TRACE_STACK=\"300\" is refused: N is a number of "
                                   "frames from 1 to 256; nothing is traced\n"},
        {"ZELXML_TRACE_IDS=2", "zelxml: the trace setting ZELXML_TRACE_IDS=\"2\" is refused: 1 (or on, yes, true) or 0 "
                               "(or off, no, false) is wanted; nothing is traced\n"},
        {"ZELXML_TRACE_THREADS=T1", "zelxml: the trace setting ZELXML_TRACE_THREADS=\"T1\" is refused: 1 (or on, yes, "
                                    "true) or 0 (or off, no, false) is wanted; nothing is traced\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        ScratchDir dir;
        const std::string record = (dir.Path() / "calls.json").string();
        const ToolRun run = RunClient(dir, {"course-en"}, {c.setting, "ZELXML_TRACE_RECORD=" + record});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ModuleLines(run.err), c.message);
        EXPECT_FALSE(fs::exists(record)) << "a record of no call";
    }
}

}  // namespace
