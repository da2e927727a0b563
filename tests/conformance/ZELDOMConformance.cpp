// ZELDOMConformance: runs the W3C DOM Conformance Test Suite (Level 1 Core and
// Level 2 Core) over the toolkit and checks every verdict against the checked-in
// expectations.
//
//   ZELDOMConformance --suite DIR [--mode direct|traced|both] [--expected FILE]
//                     [--level 1|2]... [--test NAME]... [--verbose] [--print-verdicts]
//                     [--describe-options] [--in-process] [--show-trace]
//
// DIR holds level1/core and level2/core, each with alltests.xml, the test
// descriptions and files/. Descriptions are always read by the toolkit's own builder
// with tracing off. The documents under test are loaded by the builder of the mode:
// direct is the real builder, traced the debug builder from the loader, with standard
// output captured per test; a traced run counts only if it printed a trace. With
// --expected the run fails (exit 1) when any verdict differs from the file (a test
// not listed is expected to pass), printing each difference; in mode both it also
// fails when a traced verdict differs from the direct one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ZELConformanceInterpreter.h"
#include "ZELConformanceOptions.h"
#include "ZELDOM.h"
#include "ZELStdoutCapture.h"
#include "ZELXMLLoader.h"

namespace {

// Runs the selected tests of each level under each mode and turns their verdicts into printed
// differences and an exit code. main loads one untraced builder for the descriptions and one
// builder per mode, reads each description into a DescElement tree, and passes it to RunIsolated,
// which calls RunOne in a forked child, or straight to RunOne with --in-process. The parent makes
// the builders and the tree before the fork, so the child inherits them and only the outcome has
// to travel back. Verdicts are then compared with the expectations and, when two modes ran, with
// each other.
struct Options {
    std::string suite;
    std::string expected;
    std::vector<std::string> modes{"direct"};
    // Stays empty until the arguments are read; ParseArguments then fills in both levels.
    std::vector<int> levels;
    // Test names without level or extension; empty selects the whole suite.
    std::set<std::string> tests;
    bool verbose = false;
    bool printVerdicts = false;
    bool describeOptions = false;
    bool inProcess = false;
    bool showTrace = false;
};

// Set by --show-trace: a traced run prints what it captured after the test.
bool gShowTrace = false;

struct Expectation {
    Verdict verdict;
    std::string reason;
};

// One way of loading the documents under test. RunOne hands the interpreter a pointer to the plan,
// so a Mode must stay in place while its test runs.
struct Mode {
    std::string name;
    ZELIXMLDOMDocumentBuilder_var builder;
    BuilderOptionPlan plan;
    bool traced = false;
};

// Returns 2, the exit code for a run that could not start; 1 is kept for a run that found
// differences or could not read a level.
int Usage()
{
    std::fprintf(stderr,
                 "usage: ZELDOMConformance --suite DIR [--mode direct|traced|both] [--expected FILE]\n"
                 "                         [--level 1|2]... [--test NAME]... [--verbose] [--print-verdicts]\n"
                 "                         [--describe-options] [--in-process] [--show-trace]\n");
    return 2;
}

// False for an unknown flag, a missing or unaccepted value, or no suite folder; main then prints
// the usage. Repeated --level and --test add up, while a repeated --mode, --suite or --expected
// replaces the earlier one.
bool ParseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument as the flag's value and moves i onto it, so that the loop
        // does not read the value as a flag. It fails at the end of the list.
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string value;
        if (a == "--suite") {
            if (!next(options.suite)) return false;
        } else if (a == "--expected") {
            if (!next(options.expected)) return false;
        } else if (a == "--mode") {
            if (!next(value)) return false;
            if (value == "both") options.modes = {"direct", "traced"};
            else if (value == "direct" || value == "traced") options.modes = {value};
            else return false;
        } else if (a == "--level") {
            if (!next(value) || (value != "1" && value != "2")) return false;
            options.levels.push_back(value[0] - '0');
        } else if (a == "--test") {
            if (!next(value)) return false;
            options.tests.insert(value);
        } else if (a == "--verbose") {
            options.verbose = true;
        } else if (a == "--print-verdicts") {
            options.printVerdicts = true;
        } else if (a == "--describe-options") {
            options.describeOptions = true;
        } else if (a == "--in-process") {
            options.inProcess = true;
        } else if (a == "--show-trace") {
            options.showTrace = gShowTrace = true;
        } else {
            return false;
        }
    }
    if (options.levels.empty()) options.levels = {1, 2};
    return !options.suite.empty();
}

// --- reading descriptions through the toolkit's DOM ------------------------------

std::string Str(const ZELUnicodeString& s) { return std::string(s.View()); }

// DOM gives no local name to nodes made without namespace support, hence the fallback to the node
// name. The prefix is then cut at the first colon: a:load becomes load, and a name without a colon
// is kept whole.
std::string LocalName(const ZELIDOMNode_var& node)
{
    ZELUnicodeString name;
    node->GetLocalName(name);
    if (name.IsEmpty()) node->GetNodeName(name);
    std::string local = Str(name);
    size_t colon = local.find(':');
    return colon == std::string::npos ? local : local.substr(colon + 1);
}

// Copies one element and, by recursion, everything below it into out. On false, problem says what
// could not be read and out is only partly filled, so callers must not use it. Attributes keep
// their full node name, prefix included, unlike elements.
bool ReadElement(const ZELIDOMNode_var& node, DescElement& out, std::string& problem)
{
    out.name = LocalName(node);
    ZELIDOMNamedNodeMap_var attributes;
    if (FAILED(node->GetAttributes(attributes))) {
        problem = "attributes of <" + out.name + "> cannot be read";
        return false;
    }
    int32_t count = 0;
    // Without an attribute map count stays 0 and the loop does not run.
    if (attributes) attributes->GetLength(count);
    for (int32_t i = 0; i < count; ++i) {
        ZELIDOMNode_var attribute;
        if (FAILED(attributes->Item(i, attribute)) || !attribute) {
            problem = "attribute " + std::to_string(i) + " of <" + out.name + "> cannot be read";
            return false;
        }
        ZELUnicodeString name, value;
        attribute->GetNodeName(name);
        attribute->GetNodeValue(value);
        out.attributes.emplace_back(Str(name), Str(value));
    }
    ZELIDOMNode_var child;
    node->GetFirstChild(child);
    while (child) {
        int32_t type = 0;
        child->GetNodeType(type);
        if (type == ZELDOM_ELEMENT_NODE) {
            // The child is added first and filled in place, which saves copying its subtree. The
            // reference stays valid because the recursion grows only the child's own vectors, not
            // this one.
            out.children.emplace_back();
            if (!ReadElement(child, out.children.back(), problem)) return false;
        } else if (type == ZELDOM_TEXT_NODE || type == ZELDOM_CDATA_SECTION_NODE) {
            // Text on both sides of a child element is joined: a, an element, then c gives ac.
            // Other node types, such as comments, are passed over.
            ZELUnicodeString text;
            child->GetNodeValue(text);
            out.text += Str(text);
        }
        // The sibling goes into a separate handle, so child is not replaced while the call on it
        // is still running.
        ZELIDOMNode_var next;
        child->GetNextSibling(next);
        child = next;
    }
    return true;
}

// Parses the file at path and reads its root element into out. False leaves the cause in problem,
// which main reports for the level or as the test's failure reason.
bool ReadDescription(const ZELIXMLDOMDocumentBuilder_var& builder, const std::string& path, DescElement& out,
                     std::string& problem)
{
    ZELIDOMDocument_var document;
    ZELListValZELUnicodeString none;
    // The same empty list serves as option names and option values, so no option is set for a
    // description.
    HRESULT hr = builder->Parse(ZELUnicodeString(path), document, none, none, nullptr, nullptr);
    // A success result without a document is treated as a failure too, since the next call needs
    // one.
    if (FAILED(hr) || !document) {
        problem = "cannot parse " + path + ": " + FormatResult(hr) + " " + LastErrorText(hr);
        return false;
    }
    ZELIDOMElement_var root;
    document->GetDocumentElement(root);
    if (!root) {
        problem = path + " has no document element";
        return false;
    }
    return ReadElement(ZELIDOMNode_var(root), out, problem);
}

// --- expectations ------------------------------------------------------------------

bool ReadExpectations(const std::string& path, std::map<std::string, Expectation>& out)
{
    // A file that cannot be opened and a malformed line both return false, and main then stops
    // before any test runs.
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        // A line such as "level1/sample fail wrong node type" splits into the key level1/sample,
        // the verdict fail and the rest as the reason. The key must have the form main builds,
        // level number and test name.
        std::istringstream fields(line);
        std::string key, verdict, reason;
        fields >> key >> verdict;
        std::getline(fields, reason);
        // If only blanks follow the verdict, the search finds nothing and the erase removes them
        // all, so the line is refused below for having no reason.
        reason.erase(0, reason.find_first_not_of(" \t"));
        // A pass may not be listed, because that is what a missing entry already means.
        if (verdict != "fail" && verdict != "skip") {
            std::fprintf(stderr, "%s:%d: verdict must be fail or skip: %s\n", path.c_str(), number, line.c_str());
            return false;
        }
        if (reason.empty()) {
            std::fprintf(stderr, "%s:%d: a listed test needs its reason: %s\n", path.c_str(), number, line.c_str());
            return false;
        }
        // A later line for the same key replaces an earlier one.
        out[key] = {verdict == "fail" ? Verdict::Fail : Verdict::Skip, reason};
    }
    return true;
}

// --- running -------------------------------------------------------------------------

bool LoadsDocument(const DescElement& e)
{
    // A load may sit inside a nested statement, so the whole tree is searched. RunOne asks this to
    // decide whether the trace has to show a parse.
    if (e.name == "load") return true;
    for (const DescElement& child : e.children)
        if (LoadsDocument(child)) return true;
    return false;
}

TestOutcome RunOne(const DescElement& test, Mode& mode, const std::string& filesDir)
{
    ConformanceSetup setup;
    setup.builder = mode.builder;
    setup.filesDir = filesDir;
    setup.options = &mode.plan;
    // A direct run needs no trace check, so its outcome is returned as it is.
    if (!mode.traced) return RunConformanceTest(test, setup);
    TestOutcome outcome;
    std::string trace;
    {
        // The inner block limits the capture's lifetime to the test; the text is taken out before
        // it ends and printed only after it.
        ZELStdoutCapture capture;
        outcome = RunConformanceTest(test, setup);
        trace = capture.Text();
    }
    if (gShowTrace) std::printf("%s", trace.c_str());
    // A traced run counts only if it went through the debug layer: it printed a trace,
    // and that trace shows the parse of the test's document.
    std::string missing;
    if (trace.empty()) missing = "printed no trace";
    else if (LoadsDocument(test) && trace.find("ZELIXMLDOMDocumentBuilder::Parse") == std::string::npos)
        missing = "printed no trace of ZELIXMLDOMDocumentBuilder::Parse";
    // A skipped test may have stopped before its first call on the builder, so a missing trace
    // does not count against it. A pass or failure becomes a failure that keeps the old result in
    // brackets, for example "the traced run printed no trace (it passed)".
    if (outcome.verdict != Verdict::Skip && !missing.empty())
        outcome = {Verdict::Fail, "the traced run " + missing + " (" +
                                      (outcome.reason.empty() ? std::string("it passed") : outcome.reason) + ")",
                   outcome.assertions};
    return outcome;
}

// A test that runs longer than this is stopped and fails.
const unsigned kTestSeconds = 30;

// Runs the test in a child process, so that a crash or a hang of the toolkit costs one
// verdict rather than the run. The child reports "verdict\nreason" through a pipe and
// ends with exit(), so that a sanitizer build still checks it for leaks: a child that
// ends in any other way than exit code 0 fails its test.
TestOutcome RunIsolated(const DescElement& test, Mode& mode, const std::string& filesDir)
{
    int channel[2];
    if (pipe(channel) != 0) return {Verdict::Fail, "runner: no pipe for the test process"};
    // Buffered output must be written before the fork. The child would otherwise inherit a copy,
    // and its exit() would print it a second time.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return {Verdict::Fail, "runner: cannot start the test process"};
    }
    if (child == 0) {
        close(channel[0]);
        // The signal's default action ends the child when time is up; the parent recognises
        // SIGALRM below.
        alarm(kTestSeconds);
        TestOutcome outcome = RunOne(test, mode, filesDir);
        // The first line carries verdict and assertion count, such as "pass 12"; the rest is the
        // reason. The reason may contain newlines, because the parent splits at the first one
        // only.
        std::string message =
            std::string(VerdictName(outcome.verdict)) + " " + std::to_string(outcome.assertions) + "\n" + outcome.reason;
        size_t written = 0;
        // One write may take only part of a long message, so the loop continues from what was
        // accepted.
        while (written < message.size()) {
            ssize_t n = write(channel[1], message.data() + written, message.size() - written);
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
        close(channel[1]);
        std::exit(0);
    }
    // The parent must close its own copy of the write end, or the read below would never see the
    // end of the data and would wait for ever.
    close(channel[1]);
    std::string message;
    char buffer[4096];
    // The pipe is emptied before waitpid. With the order reversed, a message larger than the pipe
    // holds would block the child in write while the parent waited for it to end.
    ssize_t n;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0) message.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A death by signal comes first, since there is no exit code to look at then and any message
    // may be cut short.
    if (WIFSIGNALED(status)) {
        int signal = WTERMSIG(status);
        return {Verdict::Fail, signal == SIGALRM ? "the test ran longer than " + std::to_string(kTestSeconds) + " s"
                                                 : std::string("the test process crashed with signal ") +
                                                       std::to_string(signal) + " (" + strsignal(signal) + ")"};
    }
    // No newline means no complete verdict line arrived, which is a failure even with exit code 0.
    size_t newline = message.find('\n');
    if (newline == std::string::npos)
        return {Verdict::Fail, "the test process ended with exit code " + std::to_string(WEXITSTATUS(status)) +
                                   " before its verdict (a sanitizer report on standard error says why)"};
    // For "fail 3", a newline and "wrong name", head is "fail 3", the space is at 4, the verdict
    // is fail, the count 3 and the reason "wrong name".
    std::string head = message.substr(0, newline), reason = message.substr(newline + 1);
    size_t space = head.find(' ');
    std::string verdict = head.substr(0, space);
    int assertions = space == std::string::npos ? 0 : std::atoi(head.c_str() + space + 1);
    // The verdict was delivered but the process then ended badly, so even a pass fails here; the
    // text keeps the verdict it had reached.
    if (WEXITSTATUS(status) != 0)
        return {Verdict::Fail, "the test process ended with exit code " + std::to_string(WEXITSTATUS(status)) +
                                   " after its verdict " + verdict + (reason.empty() ? "" : " (" + reason + ")")};
    // Any word other than pass or skip is read as a failure.
    return {verdict == "pass" ? Verdict::Pass : verdict == "skip" ? Verdict::Skip : Verdict::Fail, reason, assertions};
}

struct Counts {
    int passed = 0, failed = 0, skipped = 0;
    // The conditional selects one of the three counters itself, not a copy, and the increment
    // applies to that one.
    void Add(Verdict v) { (v == Verdict::Pass ? passed : v == Verdict::Fail ? failed : skipped)++; }
};

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseArguments(argc, argv, options)) return Usage();

    std::map<std::string, Expectation> expected;
    if (!options.expected.empty() && !ReadExpectations(options.expected, expected)) {
        std::fprintf(stderr, "cannot read the expectations %s\n", options.expected.c_str());
        return 2;
    }

    ZELIXMLDOMDocumentBuilder_var reader;
    // This builder is untraced in every mode, so reading descriptions adds nothing to a trace.
    HRESULT hr = ZELLoadDocumentBuilder(reader, ZELTraceChoice::Off);
    if (FAILED(hr) || !reader) {
        std::fprintf(stderr, "no document builder to read the descriptions: %s %s\n", FormatResult(hr).c_str(),
                     LastErrorText(hr).c_str());
        return 2;
    }

    std::vector<Mode> modes(options.modes.size());
    for (size_t m = 0; m < modes.size(); ++m) {
        modes[m].name = options.modes[m];
        modes[m].traced = modes[m].name == "traced";
        hr = ZELLoadDocumentBuilder(modes[m].builder, modes[m].traced ? ZELTraceChoice::On : ZELTraceChoice::Off);
        if (FAILED(hr) || !modes[m].builder) {
            std::fprintf(stderr, "no %s document builder: %s %s\n", modes[m].name.c_str(), FormatResult(hr).c_str(),
                         LastErrorText(hr).c_str());
            return 2;
        }
        // The options are the real builder's: the traced builder forwards them.
        hr = modes[m].plan.Init(reader);
        if (FAILED(hr)) {
            std::fprintf(stderr, "the builder does not list its options: %s %s\n", FormatResult(hr).c_str(),
                         LastErrorText(hr).c_str());
            return 2;
        }
    }
    // The first plan speaks for all modes, since each was initialised from the same reader. The
    // tests still run afterwards.
    if (options.describeOptions)
        for (const std::string& line : modes[0].plan.Describe()) std::printf("option plan: %s\n", line.c_str());

    std::vector<std::string> differences;
    std::map<std::string, std::map<std::string, Verdict>> verdicts;  // mode -> test -> verdict
    std::vector<std::string> summaries;
    // Keys of the selected tests, collected to find expectations that match none.
    std::set<std::string> seen;
    // Counts levels whose test list could not be read; one is enough for exit code 1, even without
    // a difference.
    int problems = 0;

    for (int level : options.levels) {
        std::string folder = options.suite + "/level" + std::to_string(level) + "/core";
        DescElement suite;
        std::string problem;
        if (!ReadDescription(reader, folder + "/alltests.xml", suite, problem)) {
            std::fprintf(stderr, "level %d: %s\n", level, problem.c_str());
            // The remaining levels still run.
            ++problems;
            continue;
        }
        std::vector<Counts> counts(modes.size());
        for (const DescElement& member : suite.children) {
            if (member.name != "suite.member" || !member.Has("href")) continue;
            std::string file = *member.Attribute("href");
            // sample.xml gives sample; a file name without the extension is kept whole.
            std::string name = file.substr(0, file.rfind(".xml"));
            // The name carries no level here, so one --test selects that test in each level being
            // run.
            if (!options.tests.empty() && !options.tests.count(name)) continue;
            std::string key = "level" + std::to_string(level) + "/" + name;
            seen.insert(key);
            DescElement test;
            // An unreadable description does not stop the run: the test fails in each mode with
            // problem as its reason.
            bool readable = ReadDescription(reader, folder + "/" + file, test, problem);
            for (size_t m = 0; m < modes.size(); ++m) {
                // In process, a crash or hang of one test ends or blocks the whole run; isolated,
                // it costs only that verdict.
                TestOutcome outcome = !readable            ? TestOutcome{Verdict::Fail, "runner: " + problem}
                                      : options.inProcess ? RunOne(test, modes[m], folder + "/files")
                                                          : RunIsolated(test, modes[m], folder + "/files");
                counts[m].Add(outcome.verdict);
                verdicts[modes[m].name][key] = outcome.verdict;
                auto wanted = expected.find(key);
                Verdict want = wanted == expected.end() ? Verdict::Pass : wanted->second.verdict;
                // Without --expected nothing is recorded here, so failed tests alone leave the
                // exit code at 0.
                if (!options.expected.empty() && outcome.verdict != want)
                    differences.push_back(modes[m].name + " " + key + ": expected " + VerdictName(want) + ", got " +
                                          VerdictName(outcome.verdict) +
                                          (outcome.reason.empty() ? "" : " (" + outcome.reason + ")"));
                // The line has the key, verdict and reason layout that ReadExpectations accepts.
                // Only the first mode prints it, so mode both does not list a test twice in this
                // form.
                if (options.printVerdicts && outcome.verdict != Verdict::Pass && m == 0)
                    std::printf("%s %s %s\n", key.c_str(), VerdictName(outcome.verdict), outcome.reason.c_str());
                else if (options.verbose || !options.tests.empty())
                    std::printf("%s %s %s (%d assertions)%s%s\n", modes[m].name.c_str(), key.c_str(),
                                VerdictName(outcome.verdict), outcome.assertions, outcome.reason.empty() ? "" : ": ",
                                outcome.reason.c_str());
            }
        }
        for (size_t m = 0; m < modes.size(); ++m) {
            char line[200];
            std::snprintf(line, sizeof line, "DOM Level %d Core, %s: %d passed, %d failed, %d skipped (%d tests)", level,
                          modes[m].name.c_str(), counts[m].passed, counts[m].failed, counts[m].skipped,
                          counts[m].passed + counts[m].failed + counts[m].skipped);
            summaries.push_back(line);
        }
    }

    // An expectation for a test the suite no longer has is stale.
    if (options.tests.empty())
        for (const auto& [key, expectation] : expected) {
            // Only levels that were run can show an expectation to be stale: with --level 1, a key
            // starting with level2/ is left alone. A run limited by --test skips this check,
            // because it leaves other tests unseen.
            bool levelRun = false;
            for (int level : options.levels) levelRun = levelRun || key.rfind("level" + std::to_string(level) + "/", 0) == 0;
            if (levelRun && !seen.count(key)) differences.push_back("expectation for an unknown test: " + key);
        }

    // Two modes exist only with --mode both. The loop above stores a verdict for each mode under
    // the same key, so the traced entry is there for each direct one. This comparison needs no
    // expectations file.
    if (modes.size() == 2)
        for (const auto& [key, direct] : verdicts["direct"]) {
            Verdict traced = verdicts["traced"][key];
            if (traced != direct)
                differences.push_back("traced and direct differ on " + key + ": direct " + VerdictName(direct) +
                                      ", traced " + VerdictName(traced));
        }

    for (const std::string& d : differences) std::printf("DIFFERENCE %s\n", d.c_str());
    for (const std::string& s : summaries) std::printf("%s\n", s.c_str());
    // Without an expectations file only the comparison of the two modes can have added a
    // difference, hence "each other".
    if (!differences.empty())
        std::printf("%zu verdict(s) differ from %s\n", differences.size(),
                    options.expected.empty() ? "each other" : options.expected.c_str());
    return (problems || !differences.empty()) ? 1 : 0;
}
