// zelxmltrace --record and zelxmltrace report, run as a user runs them.
//
// A traced run's record, read back with Python's json module, gives the very trace the
// run printed (one event per header box, the same titles in the same order, the
// failures with their dumps' codes and messages), for DOM courses, SAX parses (each
// callback nested in the call that made it), pull reads and transformations. The report's figures are checked
// against a hand-written record whose calls are known (fixtures/record/README.md), also
// when the record lacks its closing bracket or ends in a cut event, as a crash leaves it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cctype>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "ZELRecordCheck.h"
#include "ZELToolRun.h"

namespace {

using namespace ZELToolTest;

// The summary's bounds, as zelxmltrace report's notes give them.
struct ZELRecordSummaryBounds {
    // The bound includes the row that gathers the rest: the notes speak of the first 4,095
    // operations, so one of the 4,096 places goes to "(other operations)".
    static constexpr size_t kOperations = 4096;
};

// Runs zelxmltrace in `dir`.
ToolRun Tool(const ScratchDir& dir, const std::vector<std::string>& arguments) { return RunTool(dir.Path(), arguments); }

const std::string kFixtures = ZEL_FIXTURES_DIR;
// Built from kFixtures, so it has to stay below it: within one file such constants are initialised
// from top to bottom.
const std::string kKnownCalls = kFixtures + "/record/known-calls.json";

// ---------------------------------------------------------------------------------
// The record of a traced run.

struct Course {
    // Becomes part of the test's name, so it must be made of letters, digits and underscores and
    // be unique among the courses; GoogleTest refuses anything else.
    std::string name;
    // The first word is the command, and the test inserts --record right after it, so the list
    // must never be empty.
    std::vector<std::string> arguments;  // the record is added
    std::vector<std::string> nested;     // CHILD=PARENT: the callbacks and the calls they are in
};

// A SAX parse's callbacks lie in the reader's Parse, the client's reads of the
// attribute list and the locator in the StartElement they were handed to.
const std::vector<std::string> kSAXNesting = {
    "ZELISAXAttributes::*=ZELISAXContentHandler::StartElement",
    "ZELISAXLocator::*=ZELISAXContentHandler::StartElement",
    "ZELISAX*Handler::*=ZELISAXXMLReader::Parse",
    "ZELISAXEntityResolver::*=ZELISAXXMLReader::Parse",
};

// Holds nothing of its own: each course makes its scratch directory inside the test, so courses
// share no files.
class RecordedRun : public ::testing::TestWithParam<Course> {};

// The tool's standard output is saved as the trace, and CheckRecord then compares the record with
// that file and tests the nesting rules. Output and record come from one and the same run, so they
// must agree on every call.
TEST_P(RecordedRun, TheRecordGivesThePrintedTrace)
{
    const ScratchDir dir;
    const std::string record = dir.File("record.json");
    std::vector<std::string> arguments = GetParam().arguments;
    // The option goes in after the command word: {"dom", "x.xml"} becomes {"dom", "--record",
    // record, "x.xml"}.
    arguments.insert(arguments.begin() + 1, {"--record", record});
    const ToolRun run = Tool(dir, arguments);
    // Status 1 is allowed because some courses are meant to fail, such as the malformed documents
    // and the stylesheet that does not compile; their records are checked like the others. Another
    // status ends the test here, before a record that may be incomplete is compared.
    ASSERT_TRUE(run.status == 0 || run.status == 1) << run.err;
    const std::string trace = dir.File("trace.txt");
    WriteFile(trace, run.out);
    std::vector<std::string> check{"--trace", trace};
    // Each rule needs its own --nest in front of it; a course without rules has just its trace
    // compared.
    for (const std::string& rule : GetParam().nested) check.insert(check.end(), {"--nest", rule});
    const ZELRecordCheckResult checked = CheckRecord(record, check);
    EXPECT_EQ(checked.status, 0) << checked.output;
    const std::string text = ReadFile(record);
    // The size is tested first because the subtraction is unsigned: for a record of 2 bytes, 2 - 3
    // would wrap to a huge position and substr would throw instead of letting the comparison fail.
    EXPECT_EQ(text.substr(text.size() >= 3 ? text.size() - 3 : 0), "\n]\n") << "closed as the run ended";
}

// Makes a file name fit for a test name: "dom_trace/walk-book.xml_0x00" becomes
// "dom_trace_walk_book_xml_0x00". Names that differ in punctuation alone would become equal, which
// GoogleTest does not accept.
std::string TestName(std::string name)
{
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Gives 53 courses: 24 for dom (8 files at 3 levels of detail), the xpath and serialised ones, 16
// for sax (8 files at 2 levels), 8 for pull and 3 for xslt. A file added to a list is multiplied
// by its levels of detail.
std::vector<Course> Courses()
{
    std::vector<Course> courses;
    for (const char* file : {"trace/walk-book.xml", "trace/walk-declarations.xml", "trace/walk-namespaces.xml",
                             "dom/catalog.xml", "dom/namespaces.xml", "dom/external.xml", "dom/malformed.xml",
                             "dom/billion-laughs.xml"})
        for (const char* detail : {"0x00", "0x03", "0x1f"})
            courses.push_back({TestName(std::string("dom_") + file + "_" + detail),
                               {"dom", "--detail", detail, "--max-list", "2", kFixtures + "/" + file},
                               {}});
    courses.push_back(
        {"xpath", {"xpath", "--detail", "0x13", kFixtures + "/trace/walk-book.xml", "//chapter | //@n"}, {}});
    courses.push_back({"serialised", {"dom", "--detail", "0x07", kFixtures + "/trace/describe-book.xml"}, {}});
    // SAX parses, well-formed or not, with every handler installed; pull reads.
    for (const char* file : {"sax/basic.xml", "sax/dtd.xml", "sax/external.xml", "sax/namespaces.xml",
                             "sax/order-invalid.xml", "sax/bomb.xml", "dom/malformed.xml", "trace/walk-declarations.xml"}) {
        // The SAX courses are the ones that carry nesting rules; the others leave the list empty,
        // so CheckRecord gets no --nest for them.
        for (const char* detail : {"0x00", "0x60"})
            courses.push_back({TestName(std::string("sax_") + file + "_" + detail),
                               {"sax", "--detail", detail, kFixtures + "/" + file},
                               kSAXNesting});
        // Outside the loop over the details, so each file is pulled once; inside it the same name
        // would be made twice.
        courses.push_back({TestName(std::string("pull_") + file), {"pull", kFixtures + "/" + file}, {}});
    }
    // Transformations, one of them failing to compile.
    for (const char* stylesheet : {"xslt/list.xsl", "xslt/identity.xsl", "xslt/duplicate-template.xsl"})
        courses.push_back({TestName(std::string("xslt_") + stylesheet),
                           {"xslt", kFixtures + "/" + stylesheet, kFixtures + "/xslt/catalog.xml"},
                           {}});
    return courses;
}

// The last argument names each test after its course, so a failure shows the command and file
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Fixtures, RecordedRun, ::testing::ValuesIn(Courses()),
                         [](const ::testing::TestParamInfo<Course>& info) { return info.param.name; });

TEST(RecordOption, TheEnvironmentAsksForTheSameRecord)
{
    const ScratchDir dir;
    const std::string viaOption = dir.File("option.json");
    // A file of its own, so that the check below cannot pass on the record the first run left.
    const std::string viaEnvironment = dir.File("environment.json");
    const std::string book = kFixtures + "/trace/walk-book.xml";
    const ToolRun optioned = Tool(dir, {"dom", "--record", viaOption, book});
    // Set in the test's own process, from which the tool inherits it; the second run's arguments
    // say nothing of a record.
    setenv("ZELXML_TRACE_RECORD", viaEnvironment.c_str(), 1);
    const ToolRun environed = Tool(dir, {"dom", book});
    // Removed straight after the run, before anything is checked: later tests in this process
    // start the tool too and would otherwise inherit the variable and write a record.
    unsetenv("ZELXML_TRACE_RECORD");
    EXPECT_EQ(optioned.status, 0) << optioned.err;
    EXPECT_EQ(environed.status, 0) << environed.err;
    const std::string a = dir.File("a.txt");
    WriteFile(a, environed.out);
    // The record is compared with the second run's own output, not the first's, since the two runs
    // are separate processes.
    const ZELRecordCheckResult check = CheckRecord(viaEnvironment, {"--trace", a});
    EXPECT_EQ(check.status, 0) << check.output;
    // Two bytes are no more than an opening bracket and its newline, so the record made with the
    // option must hold something beyond them.
    EXPECT_EQ(ReadFile(viaOption).size() > 2, true);
}

TEST(RecordOption, WrongUsesAreRefused)
{
    const ScratchDir dir;
    // One of the cases names this shared fixture as the record as well: a tool that did not refuse
    // it would write over the file the other tests read.
    const std::string book = kFixtures + "/trace/walk-book.xml";
    // Status 2 stands for a command line that is wrong in itself, status 1 for a correct one whose
    // record cannot be opened.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{"dom", "--no-trace", "--record", dir.File("r.json"), book}, 2,
         "zelxmltrace: --record needs tracing, not --no-trace\n"},
        {{"report", "--record", dir.File("r.json"), kKnownCalls}, 2,
         "zelxmltrace: option --record is for the dom, xpath, sax, pull and xslt commands only\n"},
        {{"dom", "--html", dir.File("p.html"), book}, 2, "zelxmltrace: option --html is for the report command only\n"},
        {{"dom", "--record", "", book}, 2, "zelxmltrace: --record needs a file name\n"},
        {{"report"}, 2, "zelxmltrace: report needs a RECORD\n"},
        {{"dom", "--record", book, book}, 2,
         "zelxmltrace: --record \"" + book + "\" is the same file as \"" + book + "\"\n"},
        {{"dom", "--record", dir.File("no/such/dir/r.json"), book}, 1,
         "zelxmltrace: cannot write the record \"" + dir.File("no/such/dir/r.json") +
             "\": No such file or directory\n"},
    };
    for (const auto& c : cases) {
        std::string command;
        for (const std::string& word : c.arguments) command += word + " ";
        SCOPED_TRACE(command);
        const ToolRun run = Tool(dir, c.arguments);
        EXPECT_EQ(run.status, c.status);
        // Nothing may have been traced by the time the tool refuses, even in the last case, where
        // the arguments are well formed and the failure comes from the file system.
        EXPECT_TRUE(run.out.empty()) << run.out;
        // Just the first line is compared, so more text may follow it. Without a newline in the
        // output, npos + 1 wraps to 0 and the comparison is made with an empty string, which
        // fails.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.message);
    }
}

// A record that cannot be written (a full disk, a file size limit) is said once on
// standard error, with the file and the system's reason, and fails the run; the trace
// goes on as it would without the record.
TEST(RecordOption, ARecordThatCannotBeWrittenIsSaidOnceAndFailsTheRun)
{
    const ScratchDir dir;
    const std::string book = kFixtures + "/trace/walk-book.xml";
    const std::string sax = kFixtures + "/sax/basic.xml";
    // Compared below with the whole of standard error, so a second message, or one repeated for
    // each failed write, fails the test. /dev/full opens normally and fails when written to, so
    // the error comes up during the run and not at the start.
    const std::string full = "zelxml: the trace record \"/dev/full\" could not be written: No space left on device\n";
    const struct {
        std::vector<std::string> arguments;  // the record is /dev/full
        bool fromEnvironment;
    } cases[] = {
        {{"dom", book}, false},
        {{"sax", "--detail", "0x60", sax}, false},
        {{"pull", sax}, false},
        {{"dom", book}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + (c.fromEnvironment ? " with ZELXML_TRACE_RECORD" : " --record"));
        // The run to compare with: the same arguments without a record, made before the variable
        // is set. It must succeed by itself, so that status 1 in the second run can be put down to
        // the record.
        const ToolRun unrecorded = Tool(dir, c.arguments);
        std::vector<std::string> arguments = c.arguments;
        if (c.fromEnvironment)
            setenv("ZELXML_TRACE_RECORD", "/dev/full", 1);
        else
            arguments.insert(arguments.begin() + 1, {"--record", "/dev/full"});
        const ToolRun run = Tool(dir, arguments);
        // Done for every case, also those that did not set the variable, so the next case's
        // unrecorded run starts without it.
        unsetenv("ZELXML_TRACE_RECORD");
        EXPECT_EQ(unrecorded.status, 0) << unrecorded.err;
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, full);
        // The two traces come from separate processes, where objects lie at different addresses,
        // so a plain comparison of the texts would not do.
        EXPECT_TRUE(SameTraceButAddresses(run.out, unrecorded.out)) << run.out;
    }

    // A record cut by the file size limit partway through the run.
    std::string text = "<r>";
    // Each element takes 14 bytes, so the document has about 28,000. The test process writes it
    // without the limit set below; the calls traced while it is walked are what make the record
    // outgrow 256 KB.
    for (int i = 0; i < 2000; ++i) text += "<e a=\"1\">t</e>";
    const std::string document = dir.File("many.xml");
    WriteFile(document, text + "</r>");
    const std::string record = dir.File("record.json");
    ToolSetup limited;
    // A file size limit applies to regular files, so a trace sent to /dev/null cannot run into it
    // and the record is what fails.
    limited.outputTo = "/dev/null";
    limited.fileSizeLimit = 256 * 1024;
    const ToolRun cut = RunTool(dir.Path(), {"dom", "--record", record, document}, limited);
    // Going past a file size limit raises SIGXFSZ, which by default ends the process; status 1
    // shows that the tool lived on to report the error.
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.err, "zelxml: the trace record \"" + record + "\" could not be written: File too large\n");
    // The record fills the limit to the byte, 262,144: what still fitted was written, and nothing
    // was cut back or removed after the failure.
    EXPECT_EQ(ReadFile(record).size(), limited.fileSizeLimit);
}

// ---------------------------------------------------------------------------------
// The report.

const std::string kKnownTable =
    " % time        total         mean          max      calls  failures  operation\n"
    "------- ------------ ------------ ------------ ---------- ---------  ---------\n"
    "  50.53   100.000 µs   100.000 µs   100.000 µs          1         1  ZELIXMLDOMDocumentBuilder::Parse\n"
    "  25.48    30.000 µs    30.000 µs    30.000 µs          1         0  ZELISAXErrorHandler::FatalError\n"
    "   8.92    10.500 µs    10.500 µs    10.500 µs          1         0  ZELISAXErrorHandler::Warning\n"
    "   6.79     8.000 µs     4.000 µs     5.000 µs          2         2  ZELIDOMElement::GetAttribute\n"
    "   5.52     6.500 µs     2.166 µs     4.000 µs          3         1  ZELIDOMNode::GetNodeName\n"
    "   1.06     1.250 µs     1.250 µs     1.250 µs          1         0  ZELIDOMDocument::AppendChild\n"
    "   0.85     1.000 µs     1.000 µs     1.000 µs          1         0  Foo::Bar\n"
    "   0.85     1.000 µs     1.000 µs     1.000 µs          1         0  ZELIXMLSAXFactory::CreateXMLReader\n"
    "------- ------------ ------------ ------------ ---------- ---------  ---------\n"
    " 100.00   117.750 µs                                   11         4  total\n"
    "\n"
    "% time is the share of the time in traced calls spent in the operation itself, the calls\n"
    "nested inside it left out; total, mean and max include them.\n"
    "\n"
    "failures by result and message:\n"
    "     calls  result      message [operations]\n"
    "         2  0x80070057  no attribute [ZELIDOMElement::GetAttribute]\n"
    "         1  0x80004005  (no message) [ZELIDOMNode::GetNodeName]\n"
    "         1  0x80004005  bad \"x\"\\nline 2 [ZELIXMLDOMDocumentBuilder::Parse]\n";

// The expected table can be worked out by hand. Parse lasts 100 µs, but 30 µs and 10.5 µs of it
// lie in the two error handler calls, which leaves 59.5 µs of its own, 50.53 % of 117.75 µs. The
// 117.75 µs count nested time once, while the total column adds up to 158.25 µs. Means are cut,
// not rounded: 6.5 µs over 3 calls gives 2.166.
TEST(Report, TheFiguresOfKnownCalls)
{
    const ScratchDir dir;
    const std::string known = ReadFile(kKnownCalls);
    // The variants below are made by cutting and appending at this exact ending, so a fixture that
    // ends otherwise stops the test here instead of giving misleading differences.
    ASSERT_EQ(known.substr(known.size() - 4), "}\n]\n");
    // Drops "]" and its newline and keeps the last event's "}" and newline, so that a comma and
    // another event can follow.
    const std::string open = known.substr(0, known.size() - 2);  // no closing bracket
    const std::string header = ": 11 calls on 2 threads, 4 failed; 117.750 \u00B5s in traced calls\n";
    const std::string other = "note: 1 event of other kinds left out\n";
    // When several notes apply, they come in a fixed order: the missing bracket, then the cut
    // event, then the events of other kinds.
    const std::string unclosed = "note: the record has no closing \"]\": the process that wrote it did not end normally\n";
    const struct {
        const char* name;
        std::string record;
        std::string notes;
    } cases[] = {
        {"closed", known, other},
        {"without its bracket", open, unclosed + other},
        {"with a comma after the last event", open + ",\n", unclosed + other},
        {"with a cut last event",
         open + ",\n{\"name\":\"ZELIDOMNode::GetNodeType\",\"ph\":\"X\",\"pid\":7,\"tid\":7,\"ts\":300.0,\"args\":{\"se",
         unclosed + "note: its last event was cut short and is left out\n" + other},
        {"cut inside a number", open + ",\n{\"name\":\"ZELIDOMNode::GetNodeType\",\"ph\":\"X\",\"ts\":30",
         unclosed + "note: its last event was cut short and is left out\n" + other},
    };
    // The same table is expected each time: an event that was cut short adds no row and no call,
    // though its name can be read in full.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string record = dir.File("record.json");
        WriteFile(record, c.record);
        const ToolRun run = Tool(dir, {"report", record});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, record + header + c.notes + "\n" + kKnownTable);
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
}

// With no calls there is no time to divide by: the total row must show 0.00 % rather than fail or
// print something that is no number. The page is written for such a record too.
TEST(Report, ARecordWithoutCallsOrFailures)
{
    const ScratchDir dir;
    const std::string record = dir.File("record.json");
    WriteFile(record, "[\n]\n");
    const ToolRun run = Tool(dir, {"report", record, "--html", dir.File("page.html")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, record + ": 0 calls on 0 threads, 0 failed; 0.000 \u00B5s in traced calls\n\n" +
                           " % time        total         mean          max      calls  failures  operation\n"
                           "------- ------------ ------------ ------------ ---------- ---------  ---------\n"
                           "------- ------------ ------------ ------------ ---------- ---------  ---------\n"
                           "   0.00     0.000 \u00B5s                                    0         0  total\n\n"
                           "% time is the share of the time in traced calls spent in the operation itself, the calls\n"
                           "nested inside it left out; total, mean and max include them.\n\n"
                           "no call failed\n");
    EXPECT_NE(ReadFile(dir.File("page.html")).find("\"calls\":0"), std::string::npos);
}

// A record larger than the memory the report may use (ulimit -v): read in one pass, its
// page written as it is read, with the figures of every call. Thread 1 writes its
// events as calls end (each parse's callbacks before it), thread 2 as calls begin, in
// batches that interleave as the module writes them.
TEST(Report, ARecordLargerThanItsMemoryLimitIsReadInOnePass)
{
    if (kUnderAddressSanitizer) GTEST_SKIP() << "AddressSanitizer's shadow memory leaves no room for a memory limit";
    const ScratchDir dir;
    const std::string record = dir.File("large.json");
    // Each unit writes 151 events (1 parse, 50 StartElement, 50 GetLength, 50 GetNodeName),
    // 166,100 in all. Their padding alone takes 83,050,000 bytes, and the fields around it bring
    // the file past the limit of 104,857,600. Fewer units or shorter padding may leave it too
    // small, which the assertion on the file's size would show. The expected figures follow from
    // this number.
    constexpr int kUnits = 1100;
    constexpr rlim_t kLimit = 100 * 1024 * 1024;
    {
        std::ofstream out(record, std::ios::binary);
        const std::string pad(500, 'x');
        // Lets the separator go before an event and not after it, so the last one has no trailing
        // comma.
        bool first = true;
        // Takes its times in nanoseconds and writes microseconds with three decimals: 1110 becomes
        // "1.110" and 1020 becomes "1.020", the zero kept by %03lld. Times must not be negative,
        // as both halves would then carry a sign.
        auto event = [&](const char* name, int tid, int64_t ts, int64_t dur, uint64_t seq, bool fail) {
            char fields[160];
            std::snprintf(fields, sizeof fields, "\"ph\":\"X\",\"pid\":7,\"tid\":%d,\"ts\":%lld.%03lld,\"dur\":%lld.%03lld", tid,
                          static_cast<long long>(ts / 1000), static_cast<long long>(ts % 1000),
                          static_cast<long long>(dur / 1000), static_cast<long long>(dur % 1000));
            out << (first ? "[\n" : ",\n") << "{\"name\":\"" << name << "\",\"cat\":\"c\"," << fields
                << ",\"args\":{\"seq\":" << seq
                << ",\"receiver\":\"0x0000000000000B01\",\"arguments\":[{\"index\":0,\"role\":\"input\",\"text\":\"" << pad
                << "\"}],\"result\":\"" << (fail ? "0x80004005\",\"error\":\"no node\"" : "0x00000000\"") << "}}";
            first = false;
        };
        uint64_t seq = 0;
        for (int unit = 0; unit < kUnits; ++unit) {
            // A parse of 60 us on thread 1 with 50 StartElement callbacks (0.5 us, each
            // reading a GetLength of 0.1 us); 50 GetNodeName calls (0.3 us) on thread 2
            // meanwhile, one in ten failing. Sequence numbers as the calls begin.
            const int64_t t0 = 70000 * static_cast<int64_t>(unit);
            const uint64_t parse = ++seq;
            uint64_t start[50], length[50], node[50];
            // The numbers are given out before anything is written, because calls begin in another
            // order than the file lists them. In the first unit the parse has 1, then StartElement
            // 2, GetNodeName 3 and GetLength 4, and the next round starts at 5.
            for (int i = 0; i < 50; ++i) {
                start[i] = ++seq;
                node[i] = ++seq;
                length[i] = ++seq;
            }
            for (int i = 0; i < 50; ++i) {
                // GetLength runs from 110 to 210 ns of its round, inside StartElement's 10 to 510
                // ns. It ends first and so is written first, ahead of the call that contains it.
                event("ZELISAXAttributes::GetLength", 1, t0 + 1000 * i + 110, 100, length[i], false);
                event("ZELISAXContentHandler::StartElement", 1, t0 + 1000 * i + 10, 500, start[i], false);
            }
            // Written after its callbacks although it began before them: the last one ends at
            // 49.51 µs, well within the 60 µs. The report has to work out the nesting without
            // having seen the outer call first.
            event("ZELISAXXMLReader::Parse", 1, t0, 60000, parse, false);
            for (int i = 0; i < 50; ++i) event("ZELIDOMNode::GetNodeName", 2, t0 + 1000 * i + 20, 300, node[i], i % 10 == 0);
        }
        out << "\n]\n";
    }
    // The stream was closed at the end of the block above, so the size is final. A file smaller
    // than the limit could be read whole, and the test would prove nothing.
    ASSERT_GT(fs::file_size(record), kLimit);

    ToolSetup setup;
    setup.addressSpaceLimit = kLimit;
    const std::string page = dir.File("large.html");
    const ToolRun run = RunTool(dir.Path(), {"report", record, "--html", page}, setup);
    EXPECT_EQ(run.status, 0) << run.err;
    // Parse totals 66 ms, of which 27.5 ms lie in StartElement, leaving 38.5 ms of its own, 46.67
    // % of 82.5 ms. Those 82.5 ms are the 66 ms of parses and the 16.5 ms on thread 2; the
    // callbacks are already inside the former. Five failures in each of 1,100 units give 5,500.
    EXPECT_EQ(run.out,
              record + ": 166,100 calls on 2 threads, 5,500 failed; 82.500 ms in traced calls\n\n" +
                  " % time        total         mean          max      calls  failures  operation\n"
                  "------- ------------ ------------ ------------ ---------- ---------  ---------\n"
                  "  46.67    66.000 ms    60.000 µs    60.000 µs      1,100         0  ZELISAXXMLReader::Parse\n"
                  "  26.67    27.500 ms     0.500 µs     0.500 µs     55,000         0  ZELISAXContentHandler::StartElement\n"
                  "  20.00    16.500 ms     0.300 µs     0.300 µs     55,000     5,500  ZELIDOMNode::GetNodeName\n"
                  "   6.67     5.500 ms     0.100 µs     0.100 µs     55,000         0  ZELISAXAttributes::GetLength\n"
                  "------- ------------ ------------ ------------ ---------- ---------  ---------\n"
                  " 100.00    82.500 ms                              166,100     5,500  total\n\n"
                  "% time is the share of the time in traced calls spent in the operation itself, the calls\n"
                  "nested inside it left out; total, mean and max include them.\n\n"
                  "failures by result and message:\n"
                  "     calls  result      message [operations]\n"
                  "     5,500  0x80004005  no node [ZELIDOMNode::GetNodeName]\n");
    const std::string written = ReadFile(page);
    EXPECT_NE(written.find("\"summary\":\"166,100 calls on 2 threads, 5,500 failed; 82.500 ms in traced calls\""),
              std::string::npos);
    // The page's closing tag is its last 8 bytes, newline included, so the page was written to its
    // end.
    EXPECT_EQ(written.substr(written.size() - 8), "</html>\n");
}

// Records made to break the report: times out of range are refused with the event's
// position, sums that no 64-bit count holds come out right, a file that is no record
// is refused at its first bytes however long it is, and one that shrinks while it is
// read ends the record there.
TEST(Report, HostileRecords)
{
    const ScratchDir dir;
    const std::string record = dir.File("record.json");
    // In nanoseconds this is 2^62 - 1. Three such calls, each on its own thread so that none is
    // nested, add up to 13,835,058,055,282,163,709 ns, more than a signed 64-bit number holds; the
    // report must show 13,835,058,055.282 s.
    const std::string most = "4611686018427387.903";  // microseconds: the longest time a record gives
    // Positions in the messages count from 0: in "[{" the event is at byte 1. In the second case
    // "[\n" takes 2 bytes, the first event 31 and the comma with its newline 2, so the next event
    // is at byte 35.
    const struct {
        const char* name;
        std::string text;
        int status;
        std::string out;  // the first line, with "@" for the record
        std::string err;  // after "zelxmltrace: ", likewise
    } cases[] = {
        {"durations out of range",
         "[{\"name\":\"a::b\",\"ph\":\"X\",\"ts\":0,\"dur\":5000000000000000},"
         "{\"name\":\"a::b\",\"ph\":\"X\",\"ts\":1,\"dur\":5000000000000000}]",
         1, "",
         "\"@\" is no trace record: the event at byte 1 gives a duration (\"dur\") out of range: 5000000000000000 "
         "(times are 0 to 4611686018427387.903 microseconds)\n"},
        {"a start out of range", "[\n{\"name\":\"a::b\",\"ph\":\"X\",\"ts\":0},\n{\"name\":\"a::b\",\"ph\":\"X\",\"ts\":1e308}\n]", 1,
         "",
         "\"@\" is no trace record: the event at byte 35 gives a start (\"ts\") out of range: 1e308 "
         "(times are 0 to 4611686018427387.903 microseconds)\n"},
        {"a negative duration", "[{\"name\":\"a::b\",\"ph\":\"X\",\"ts\":0,\"dur\":-0.001}]", 1, "",
         "\"@\" is no trace record: the event at byte 1 gives a duration (\"dur\") out of range: -0.001 "
         "(times are 0 to 4611686018427387.903 microseconds)\n"},
        {"sums beyond 64 bits",
         "[{\"name\":\"a::b\",\"ph\":\"X\",\"tid\":1,\"ts\":0,\"dur\":" + most + "},{\"name\":\"a::b\",\"ph\":\"X\",\"tid\":2,\"ts\":0,\"dur\":" +
             most + "},{\"name\":\"a::b\",\"ph\":\"X\",\"tid\":3,\"ts\":0,\"dur\":" + most + "}]",
         0, "@: 3 calls on 3 threads, 0 failed; 13,835,058,055.282 s in traced calls\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(record, c.text);
        const ToolRun run = Tool(dir, {"report", record});
        EXPECT_EQ(run.status, c.status);
        auto substituted = [&](std::string text) {
            // The search goes on behind the inserted path, so an "@" in the path itself is not
            // replaced again.
            for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + record.size()))
                text.replace(at, 1, record);
            return text;
        };
        // A refused record leaves standard output empty: find gives npos, adding 1 wraps it to 0,
        // and the empty string is compared with the case's empty text.
        EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), substituted(c.out));
        EXPECT_EQ(run.err, c.err.empty() ? "" : "zelxmltrace: " + substituted(c.err));
    }

    // /dev/zero never ends, so a report that looked for its end before judging the first bytes
    // would not return.
    const ToolRun zeros = Tool(dir, {"report", "/dev/zero"});
    EXPECT_EQ(zeros.status, 1);
    EXPECT_EQ(zeros.err, "zelxmltrace: \"/dev/zero\" is no trace record (a JSON array of events)\n");

    // Shrunk while it is read: the report ends where the file now ends, never by a signal.
    std::string large = "[\n";
    // The record never gets a closing bracket, so the note checked at the end is due whether the
    // file shrinks before, during or after the reading.
    for (int i = 0; i < 200000; ++i)
        large += "{\"name\":\"a::b\",\"ph\":\"X\",\"tid\":1,\"ts\":" + std::to_string(i) + ",\"dur\":0.5},\n";
    WriteFile(record, large);
    // The pause gives the tool time to start reading. How far it has come when the file shrinks
    // varies from run to run, so the checks accept either exit status.
    std::thread shrink([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        fs::resize_file(record, 1000);
    });
    const ToolRun shrunk = Tool(dir, {"report", record});
    // The thread uses the record's path by reference and must have ended before the directory is
    // removed; a thread object destroyed unjoined would also end the test program.
    shrink.join();
    EXPECT_TRUE(shrunk.status == 0 || shrunk.status == 1) << shrunk.status;
    EXPECT_NE(shrunk.out.find("note: the record has no closing \"]\""), std::string::npos) << shrunk.out << shrunk.err;
}

// What a record names beyond the report's bounds is counted together, and said: more
// operations or kinds of failure than are kept, texts longer than are kept.
TEST(Report, WhatLiesPastTheBoundsIsCountedTogether)
{
    const ScratchDir dir;
    const std::string record = dir.File("record.json");
    std::string text = "[\n";
    // Makes 4,106 operations, each failing once with a message of its own. The first 4,095 keep
    // their rows and the other 11 are counted together, which is the 11 looked for below. Each
    // call lasts 1 µs and they begin 2 µs apart, so none is nested.
    for (size_t i = 0; i < ZELRecordSummaryBounds::kOperations + 10; ++i)
        text += "{\"name\":\"I::Op" + std::to_string(i) + "\",\"ph\":\"X\",\"ts\":" + std::to_string(2 * i) +
                ",\"dur\":1,\"args\":{\"seq\":" + std::to_string(i + 1) + ",\"result\":\"0x80004005\",\"error\":\"fault " +
                std::to_string(i) + "\"}},\n";
    // The long text belongs to another call of Op0, an operation that already has its row, so it
    // leaves the count of gathered operations at 11.
    const std::string longText(100000, 'x');
    text += "{\"name\":\"I::Op0\",\"ph\":\"X\",\"ts\":100000,\"dur\":1,\"args\":{\"receiver\":\"" + longText + "\"}}\n]\n";
    WriteFile(record, text);
    const ToolRun run = Tool(dir, {"report", record, "--html", dir.File("page.html")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\nnote: operations past the first 4,095 are counted together as (other operations)\n"
                           "note: failures past the first 4,095 kinds are counted together as (other messages)\n"),
              std::string::npos)
        << run.out.substr(0, 600);
    EXPECT_NE(run.out.find("        11        11  (other operations)\n"), std::string::npos);
    EXPECT_NE(run.out.find("        11  0x80004005  (other messages) [(other operations)]\n"), std::string::npos);
    const std::string page = ReadFile(dir.File("page.html"));
    EXPECT_NE(page.find(std::string(64 * 1024, 'x') + "\u2026 (100000 bytes in all)\""), std::string::npos);
    // Together with the check before it, this sets the length kept at exactly 65,536 characters:
    // one more in a row must not be found anywhere on the page.
    EXPECT_EQ(page.find(std::string(64 * 1024 + 1, 'x')), std::string::npos);
}

TEST(Report, DashReadsStandardInput)
{
    const ScratchDir dir;
    ToolSetup setup;
    setup.input = ReadFile(kKnownCalls);
    const ToolRun run = RunTool(dir.Path(), {"report", "-"}, setup);
    EXPECT_EQ(run.status, 0) << run.err;
    // The input is named in words, without quotation marks, where a file's path would stand; the
    // figures are those expected of the same record read from disk.
    EXPECT_EQ(run.out, "standard input: 11 calls on 2 threads, 4 failed; 117.750 \u00B5s in traced calls\n"
                       "note: 1 event of other kinds left out\n\n" + kKnownTable);
    setup.input = "<no record/>";
    const ToolRun refused = RunTool(dir.Path(), {"report", "-"}, setup);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "zelxmltrace: standard input is no trace record (a JSON array of events)\n");
}

// Every escape of JSON is read back: a surrogate pair is one character, a lone one
// U+FFFD; a failure's message comes out on one line.
TEST(Report, EscapedTextsAreReadBack)
{
    const ScratchDir dir;
    const std::string record = dir.File("record.json");
    WriteFile(record,
              "[\n{\"name\":\"I::caf\\u00e9\\ud83c\\udf33\\ud800x\\/\\t\",\"ph\":\"X\",\"pid\":1,\"tid\":1,"
              "\"ts\":1.5e0,\"dur\":2,\"args\":{\"result\":\"0x80000001\",\"error\":\"a\\r\\nb\\u0001\"}}\n]\n");
    // The start is written as 1.5e0, so a number with an exponent has to be accepted as a time
    // within range. With a single call the heading must also say "1 call on 1 thread".
    const ToolRun run = Tool(dir, {"report", record});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), record + ": 1 call on 1 thread, 1 failed; 2.000 \u00B5s in traced calls");
    // In UTF-8 the escapes come out as C3 A9 for U+00E9, F0 9F 8C B3 for the pair, which is
    // U+1F333, and EF BF BD for the lone surrogate. The tab in an operation's name is printed as
    // it is.
    EXPECT_NE(run.out.find("  I::caf\xC3\xA9\xF0\x9F\x8C\xB3\xEF\xBF\xBDx/\t\n"), std::string::npos) << run.out;
    // Unlike the name, the message has its control characters written out as visible escapes, a
    // backslash with r, n or x01, which keeps each failure on one line of the table.
    EXPECT_NE(run.out.find("         1  0x80000001  a\\r\\nb\\x01 [I::caf"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("     2.000 \u00B5s     2.000 \u00B5s     2.000 \u00B5s          1         1  I::"), std::string::npos)
        << run.out;
}

// Damage in the middle of a record is refused, whereas a last event that was merely cut short is
// left out with a note. In the broken event the second comma stands at byte 30, counted from 0,
// where a member name should begin.
TEST(Report, WhatIsNoRecordIsRefused)
{
    const ScratchDir dir;
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"not JSON", "hello\n", "is no trace record (a JSON array of events)"},
        {"an object", "{\"traceEvents\":[]}", "is no trace record (a JSON array of events)"},
        {"a broken event", "[\n{\"name\":\"a\",\"ph\":\"X\",\"ts\":1,,},\n{}\n]", "is no trace record: expected a member name in an object at byte 30"},
        {"an event that is no object", "[\n1,\n2\n]", "is no trace record: an event is no object at byte"},
        {"events without a comma", "[\n{} {}\n]", "is no trace record: expected ',' or ']' between events at byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string record = dir.File("record.json");
        WriteFile(record, c.text);
        const ToolRun run = Tool(dir, {"report", record});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.empty()) << run.out;
        // The beginning of the message is compared, not the whole, because some of the cases leave
        // the byte position open.
        EXPECT_EQ(run.err.rfind("zelxmltrace: \"" + record + "\" " + c.message, 0), 0u) << run.err;
    }
    const ToolRun missing = Tool(dir, {"report", dir.File("absent.json")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "zelxmltrace: cannot open \"" + dir.File("absent.json") + "\": No such file or directory\n");
    // A page that cannot be written fails before anything is printed.
    const ToolRun unwritable = Tool(dir, {"report", kKnownCalls, "--html", dir.File("no/dir/page.html")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.out, "");
    EXPECT_EQ(unwritable.err,
              "zelxmltrace: cannot write \"" + dir.File("no/dir/page.html") + "\": No such file or directory\n");
}

}  // namespace
