// zelxmltrace --filter and --threads, as a user runs them, and the same through the
// environment: a filter prints the very blocks of the calls it picks and records only
// those, writing the same bytes; `failed` prints only the failing Parse; thread
// numbers start every line of the text printed without them.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "ZELToolRun.h"

namespace {

using namespace ZELToolTest;

const std::string kBook = ZEL_FIXTURES_DIR "/trace/walk-book.xml";
const std::string kMalformed = ZEL_FIXTURES_DIR "/dom/malformed.xml";

// A trace with every address left out: two runs, one printing less, free and reuse
// their objects' memory differently.
std::string WithoutAddresses(const std::string& trace)
{
    return std::regex_replace(trace, std::regex("0x[0-9A-F]{16}"), "0x(address)");
}

// The blocks of a trace without nested calls (a dom run's), each with its title.
std::vector<std::pair<std::string, std::string>> Blocks(const std::string& trace)
{
    std::vector<std::pair<std::string, std::string>> blocks;
    for (size_t at = 0; at < trace.size();) {
        size_t next = trace.find("\n\n-", at + 1);
        next = next == std::string::npos ? trace.size() : next + 1;
        const std::string block = trace.substr(at, next - at);
        const size_t title = block.find("\n| ") + 3;
        blocks.emplace_back(block.substr(title, block.find('\n', title) - title), block);
        at = next;
    }
    return blocks;
}

// The blocks of `trace` whose titles match `pattern`, joined.
std::string BlocksOf(const std::string& trace, const std::regex& pattern)
{
    std::string picked;
    for (const auto& [title, block] : Blocks(trace))
        if (std::regex_match(title, pattern)) picked += block;
    return picked;
}

TEST(ZelXmlTraceFilter, PrintsTheBlocksOfTheCallsItPicksAndWritesTheSameBytes)
{
    const ScratchDir dir;
    const std::string written = dir.File("written.xml");  // its path is on Write's line
    const ToolRun all = RunTool(dir.Path(), {"dom", "-o", written, kBook});
    ASSERT_EQ(all.status, 0) << all.err;
    const std::string bytes = ReadFile(written);
    const struct {
        const char* filter;
        const char* titles;  // a regular expression of the titles shown
    } cases[] = {
        {"ZELIXMLDOMDocumentBuilder::*", "ZELIXMLDOMDocumentBuilder::.*"},
        {"*::GetNode*,!*::GetNodeType", "ZELIDOMNode::GetNode(Name|Value)"},
        {"ZELIDOMNamedNodeMap", "ZELIDOMNamedNodeMap::.*"},
        {"!ZELIDOMNode", "ZELIXMLDOMDocumentBuilder::.*|ZELIDOMNamedNodeMap::.*"},
        {"!*", "none"},
        {"failed", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        const ToolRun run = RunTool(dir.Path(), {"dom", "--filter", c.filter, "-o", written, kBook});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(WithoutAddresses(run.out), WithoutAddresses(BlocksOf(all.out, std::regex(c.titles))));
        EXPECT_EQ(ReadFile(written), bytes);
    }
}

TEST(ZelXmlTraceFilter, FailedShowsTheFailingParseAlone)
{
    const ScratchDir dir;
    const ToolRun all = RunTool(dir.Path(), {"dom", kMalformed});
    const ToolRun failed = RunTool(dir.Path(), {"dom", "--filter", "failed", kMalformed});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.status, all.status);
    EXPECT_EQ(failed.err, all.err);
    const std::string parse = BlocksOf(all.out, std::regex("ZELIXMLDOMDocumentBuilder::Parse"));
    EXPECT_NE(parse.find("BEGIN ERROR DUMP"), std::string::npos) << parse;
    EXPECT_EQ(WithoutAddresses(failed.out), WithoutAddresses(parse));
}

// The record holds the calls shown, and the environment asks for the same as --filter.
TEST(ZelXmlTraceFilter, TheRecordAndTheEnvironmentAgree)
{
    const ScratchDir dir;
    const char* const filter = "ZELIDOMNamedNodeMap::*,*::Parse";
    const ToolRun optioned = RunTool(dir.Path(), {"dom", "--filter", filter, "--record", dir.File("r.json"), kBook});
    ASSERT_EQ(optioned.status, 0) << optioned.err;
    setenv("ZELXML_TRACE_FILTER", filter, 1);
    const ToolRun environed = RunTool(dir.Path(), {"dom", kBook});
    unsetenv("ZELXML_TRACE_FILTER");
    EXPECT_EQ(environed.status, 0) << environed.err;
    EXPECT_EQ(WithoutAddresses(environed.out), WithoutAddresses(optioned.out));

    const std::string record = ReadFile(dir.File("r.json"));
    const std::regex name("\"name\":\"([^\"]*)\"");
    size_t events = 0;
    for (auto m = std::sregex_iterator(record.begin(), record.end(), name); m != std::sregex_iterator(); ++m, ++events)
        EXPECT_TRUE(std::regex_match((*m)[1].str(), std::regex("ZELIDOMNamedNodeMap::.*|ZELIXMLDOMDocumentBuilder::Parse")))
            << (*m)[1];
    EXPECT_EQ(events, Blocks(optioned.out).size());
    EXPECT_GT(events, 1u);
}

// Every line after "[T1] " (one thread), the text otherwise the same; and through the
// environment alike.
TEST(ZelXmlTraceThreads, NumberEveryLineOfTheTracePrintedWithout)
{
    const ScratchDir dir;
    for (const char* command : {"sax", "pull", "dom"}) {
        SCOPED_TRACE(command);
        const ToolRun plain = RunTool(dir.Path(), {command, kBook});
        const ToolRun numbered = RunTool(dir.Path(), {command, "--threads", kBook});
        setenv("ZELXML_TRACE_THREADS", "1", 1);
        const ToolRun environed = RunTool(dir.Path(), {command, kBook});
        unsetenv("ZELXML_TRACE_THREADS");
        EXPECT_EQ(numbered.status, 0) << numbered.err;
        ASSERT_FALSE(numbered.out.empty());
        std::string stripped;
        for (size_t at = 0; at < numbered.out.size();) {
            const size_t end = numbered.out.find('\n', at) + 1;
            ASSERT_EQ(numbered.out.compare(at, 5, "[T1] "), 0) << numbered.out.substr(at, end - at);
            stripped += numbered.out.substr(at + 5, end - at - 5);
            at = end;
        }
        EXPECT_TRUE(SameTraceButAddresses(stripped, plain.out)) << stripped;
        EXPECT_TRUE(SameTraceButAddresses(environed.out, numbered.out)) << environed.out;
    }
}

}  // namespace
