// zelxmltrace under a memory limit it cannot meet: every command, traced and untraced,
// ends with exit status 1 and "out of memory in OPERATION" on standard error, never by
// a signal, while the same command on a small document succeeds under the same limit.
//
// The document holds a comment of 9 MB, which libxml2 holds whole in every mode (the
// tree, the SAX and the pull reader's callbacks, XSLT's input). Two limits:
// - the memory the program's allocations hold at once (support/allocation, preloaded),
//   which works under AddressSanitizer too;
// - the address space (RLIMIT_AS, as ulimit -v sets it), a few megabytes above what the
//   command needs for the small document. AddressSanitizer reserves terabytes of address
//   space when it starts, so that stage has no such limit that means anything: there
//   the test is skipped, the first one stands for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ZELToolRun.h"

namespace {

using namespace ZELToolTest;

struct Command {
    const char* name;
    std::vector<std::string> (*arguments)(const std::string& document);
};

const Command kCommands[] = {
    {"dom", [](const std::string& d) { return std::vector<std::string>{"dom", d}; }},
    {"xpath", [](const std::string& d) { return std::vector<std::string>{"xpath", d, "//r"}; }},
    {"sax", [](const std::string& d) { return std::vector<std::string>{"sax", d}; }},
    {"pull", [](const std::string& d) { return std::vector<std::string>{"pull", d}; }},
    {"xslt", [](const std::string& d) { return std::vector<std::string>{"xslt", "identity.xsl", d}; }},
};

// A run whose allocations may hold at most `bytes` at once (support/allocation).
ToolSetup UnderAllocationLimit(size_t bytes)
{
    ToolSetup setup;
    setup.environment = {"LD_PRELOAD=" ZEL_ALLOCATION_LIMIT_LIBRARY, "ZEL_TEST_ALLOCATION_LIMIT=" + std::to_string(bytes)};
    // The library is preloaded before the sanitizer's runtime, which is then told not
    // to mind (its operator new is the one replaced).
    if (kUnderAddressSanitizer) {
        const char* options = std::getenv("ASAN_OPTIONS");
        setup.environment.push_back(std::string("ASAN_OPTIONS=") + (options ? std::string(options) + ":" : "") +
                                    "verify_asan_link_order=0");
    }
    return setup;
}

class ZelXmlTraceOutOfMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteFile(dir_.Path() / "small.xml", "<r><!-- a comment --></r>\n");
        WriteFile(dir_.Path() / "large.xml", "<r><!--" + std::string(9u << 20, 'c') + "--></r>\n");
        WriteFile(dir_.Path() / "identity.xsl",
                  "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                  "<xsl:template match='@*|node()'><xsl:copy><xsl:apply-templates select='@*|node()'/>"
                  "</xsl:copy></xsl:template></xsl:stylesheet>");
    }

    ToolRun Run(const Command& command, bool traced, const std::string& document, ToolSetup setup)
    {
        std::vector<std::string> arguments = command.arguments((dir_.Path() / document).string());
        arguments.insert(arguments.end(), {traced ? "--trace" : "--no-trace", "-o", "/dev/null",
                                           "--trace-file", (dir_.Path() / "trace.txt").string()});
        // The stylesheet is named relative to the directory the test writes in.
        for (std::string& a : arguments)
            if (a == "identity.xsl") a = (dir_.Path() / a).string();
        return RunTool(dir_.Path(), arguments, setup);
    }

    static void ExpectOutOfMemory(const ToolRun& run)
    {
        EXPECT_EQ(run.status, 1) << "ended by a signal or with the wrong status: " << run.err;
        EXPECT_EQ(run.err.rfind("zelxmltrace: out of memory in ", 0), 0u) << run.err;
    }

    ScratchDir dir_;
};

TEST_F(ZelXmlTraceOutOfMemory, UnderAnAllocationLimitEveryCommandSaysSo)
{
    const ToolSetup setup = UnderAllocationLimit(4000000);
    for (const Command& command : kCommands) {
        for (const bool traced : {true, false}) {
            SCOPED_TRACE(std::string(command.name) + (traced ? " traced" : " untraced"));
            const ToolRun small = Run(command, traced, "small.xml", setup);
            EXPECT_EQ(small.status, 0) << small.err;
            ExpectOutOfMemory(Run(command, traced, "large.xml", setup));
        }
    }
}

// A string doubled 26 times (128 MB) cannot be made under the limit: libxml2 says so
// inside the XPath expression, which fails the transformation (libxslt's own state
// does not show it), and nothing is written.
TEST_F(ZelXmlTraceOutOfMemory, ATransformationThatRunsOutOfMemoryFailsAndWritesNothing)
{
    WriteFile(dir_.Path() / "double.xsl",
              "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
              "<xsl:output method='text'/>"
              "<xsl:template name='double'><xsl:param name='s'/><xsl:param name='n'/><xsl:choose>"
              "<xsl:when test='$n = 0'><xsl:value-of select='string-length($s)'/></xsl:when>"
              "<xsl:otherwise><xsl:call-template name='double'><xsl:with-param name='s' select='concat($s, $s)'/>"
              "<xsl:with-param name='n' select='$n - 1'/></xsl:call-template></xsl:otherwise></xsl:choose>"
              "</xsl:template><xsl:template match='/'><xsl:call-template name='double'>"
              "<xsl:with-param name='s' select=\"'ab'\"/><xsl:with-param name='n' select='26'/>"
              "</xsl:call-template></xsl:template></xsl:stylesheet>");
    const ToolSetup setup = UnderAllocationLimit(64000000);
    const fs::path result = dir_.Path() / "result.txt";
    const ToolRun run = RunTool(dir_.Path(),
                                {"xslt", "--no-trace", (dir_.Path() / "double.xsl").string(),
                                 (dir_.Path() / "small.xml").string(), "-o", result.string()},
                                setup);
    ExpectOutOfMemory(run);
    EXPECT_FALSE(fs::exists(result)) << "nothing written";
}

TEST_F(ZelXmlTraceOutOfMemory, UnderAnAddressSpaceLimitEveryCommandSaysSo)
{
    if (kUnderAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no RLIMIT_AS holds";
    constexpr rlim_t kMegabyte = 1u << 20;
    for (const Command& command : kCommands) {
        for (const bool traced : {true, false}) {
            SCOPED_TRACE(std::string(command.name) + (traced ? " traced" : " untraced"));
            // The least address space (to a megabyte) the small document runs in.
            rlim_t fails = 8, runs = 1024;
            ToolSetup setup;
            while (runs - fails > 1) {
                setup.addressSpaceLimit = (fails + runs) / 2 * kMegabyte;
                (Run(command, traced, "small.xml", setup).status == 0 ? runs : fails) = (fails + runs) / 2;
            }
            ASSERT_LT(runs, 1024u) << "the small document does not run under 1 GB";
            setup.addressSpaceLimit = (runs + 8) * kMegabyte;
            ExpectOutOfMemory(Run(command, traced, "large.xml", setup));
        }
    }
}

}  // namespace
