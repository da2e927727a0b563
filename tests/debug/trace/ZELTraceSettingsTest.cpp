// The trace's settings, each read once: the detail flags and the list bound, and the
// filter and thread numbers, which reach a client through the loader with no change
// of its code (a filter that cannot be read said once, and nothing traced).
#include "ZELTraceSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ZELDOM.h"
#include "ZELStdoutCapture.h"
#include "ZELTraceFocus.h"
#include "ZELTraceSettingsTesting.h"
#include "ZELXMLLoader.h"

namespace {

TEST(TraceSettingsTest, ParsesDebugFlags)
{
    // The prefix must be a lower-case "0x" at the very start, and at most two digits after it
    // count: "0x1ff" is read as 1f and gives 0x1F, not 0xFF. Whatever does not fit gives 0, a null
    // value included.
    const struct {
        const char* value;
        unsigned flags;
    } cases[] = {
        {"0x1f", 0x1F}, {"0x1ff", 0x1F}, {"0x7f", 0x7F}, {"0xff", 0xFF}, {"0x1", 0x01}, {"0x0", 0},
        {"31", 0},      {"1f", 0},       {"7f", 0},      {"0X1f", 0},   {" 0x1f", 0}, {"0x", 0},
        {"0xzz", 0},    {"", 0},         {nullptr, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDebugFlags(c.value), c.flags) << (c.value ? c.value : "(null)");
}

TEST(TraceSettingsTest, ParsesMaxListSize)
{
    // Leading blanks and trailing text are tolerated, so "7 items" gives 7. A value without a
    // number at its start gives the default 5, which keeps it apart from "0", a number that is
    // taken as it stands.
    const struct {
        const char* value;
        int size;
    } cases[] = {
        {"12", 12}, {"0", 0},  {"-3", -3}, {"7 items", 7}, {" 8", 8},
        {"abc", 5}, {"", 5},   {"x9", 5},  {nullptr, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseMaxListSize(c.value), c.size) << (c.value ? c.value : "(null)");
}

TEST(TraceSettingsTest, ParsesObjectNumbersAndThreadNumbers)
{
    // Letter case is ignored, but the whole value has to be one of the words, so " 1" and "10" are
    // refused. An empty or null value is no mistake: it is taken, and means off.
    const struct {
        const char* value;
        bool taken;
        bool on;
    } cases[] = {
        {"1", true, true},    {"on", true, true},    {"yes", true, true},  {"true", true, true},
        {"0", true, false},   {"off", true, false},  {"no", true, false},  {"false", true, false},
        {"", true, false},    {nullptr, true, false}, {"2", false, false},  {"On", true, true},
        {"OFF", true, false}, {" 1", false, false}, {"1 ", false, false},  {"10", false, false},
        {"yes please", false, false}, {"ON", true, true}, {"True", true, true}, {"onn", false, false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of what is expected, so a parser that left it untouched would
        // fail. Refused values must set it to false as well.
        bool on = !c.on;
        EXPECT_EQ(ParseTraceSwitch(c.value, on), c.taken) << (c.value ? c.value : "(null)");
        EXPECT_EQ(on, c.on) << (c.value ? c.value : "(null)");
    }
}

TEST(TraceSettingsTest, ParsesTheClientStack)
{
    // The form is judged before the range: "0" is a number and fails on its range, while "-1" is
    // not of the form at all. A number of twenty nines, too large for 64 bits, is still reported
    // as out of range and does not wrap round to some small count.
    constexpr const char* kNotTheForm = "N or all:N is wanted, N a number of frames";
    constexpr const char* kOutOfRange = "N is a number of frames from 1 to 256";
    const struct {
        const char* value;
        const char* why;  // null: taken
        uint32_t frames;
        bool everyCall;
    } cases[] = {
        {"1", nullptr, 1, false},
        {"8", nullptr, 8, false},
        {"256", nullptr, 256, false},
        {"all:3", nullptr, 3, true},
        {"all:256", nullptr, 256, true},
        {"007", nullptr, 7, false},
        {"", nullptr, 0, false},
        {nullptr, nullptr, 0, false},
        {"0", kOutOfRange, 0, false},
        {"257", kOutOfRange, 0, false},
        {"all:0", kOutOfRange, 0, false},
        {"99999999999999999999", kOutOfRange, 0, false},
        {"all:", kNotTheForm, 0, false},
        {"all", kNotTheForm, 0, false},
        {"-1", kNotTheForm, 0, false},
        {"+1", kNotTheForm, 0, false},
        {" 3", kNotTheForm, 0, false},
        {"3 ", kNotTheForm, 0, false},
        {"3x", kNotTheForm, 0, false},
        {"0x10", kNotTheForm, 0, false},
        {"ALL:3", kNotTheForm, 0, false},
        {"all:all:3", kNotTheForm, 0, false},
        {"failed:3", kNotTheForm, 0, false},
    };
    for (const auto& c : cases) {
        const std::string label = c.value ? c.value : "(null)";
        // No row expects 99 frames, so each row proves that the parser writes the setting, also
        // when it refuses the value and has to leave 0 and false.
        ZELStackSetting setting{99, true};
        const char* why = nullptr;
        EXPECT_EQ(ParseTraceStack(c.value, setting, why), c.why == nullptr) << label;
        // The reason is compared for refused values alone; nothing is asked of it when the value
        // is taken.
        if (c.why) {
            EXPECT_STREQ(why, c.why) << label;
        }
        EXPECT_EQ(setting.frames, c.frames) << label;
        EXPECT_EQ(setting.everyCall, c.everyCall) << label;
    }
}

TEST(TraceSettingsTest, OverridesApplyUntilReset)
{
    // Remembered rather than assumed, since the environment of the test run may set either of
    // them.
    const unsigned flags = GetDebugFlags();
    const int maxListSize = GetMaxListSize();
    {
        ZELScopedTraceSettings settings(0x7F, -1);
        EXPECT_EQ(GetDebugFlags(), 0x7Fu);
        EXPECT_EQ(GetMaxListSize(), -1);
        // Changes the flags once more within the scope, whose end must still bring back the values
        // from before it and not the 0x7F it began with.
        SetDebugFlagsForTesting(0);
        EXPECT_EQ(GetDebugFlags(), 0u);
    }
    EXPECT_EQ(GetDebugFlags(), flags);
    EXPECT_EQ(GetMaxListSize(), maxListSize);
}

// Runs in a fresh process (the death test re-executes the program), so this is the
// settings' first use: many threads read at once, then the environment changes.
int ReadOnceUnderConcurrentFirstUse()
{
    // Set before any thread starts, because setenv must not run while another thread reads the
    // environment. Both values differ from the defaults 0 and 5, so a reading that failed could
    // not pass for a good one.
    setenv("XMLPARSER_DEBUG", "0x1f", 1);
    setenv("XMLPARSER_MAXLISTSIZE", "3", 1);
    constexpr int kThreads = 8;
    // Each thread writes only the element with its own number, so no lock is needed; the results
    // are read after all threads are joined.
    std::vector<unsigned> flags(kThreads);
    std::vector<int> sizes(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            flags[t] = GetDebugFlags();
            sizes[t] = GetMaxListSize();
        });
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t)
        if (flags[t] != 0x1F || sizes[t] != 3) return 1;

    setenv("XMLPARSER_DEBUG", "0x02", 1);
    setenv("XMLPARSER_MAXLISTSIZE", "9", 1);
    // The environment now says 0x02 and 9, so the old values prove that it was not read again.
    // Each step returns a number of its own, which becomes the exit code and tells which step
    // failed.
    if (GetDebugFlags() != 0x1F || GetMaxListSize() != 3) return 2;

    // An override and its reset do not cause a second reading either.
    SetDebugFlagsForTesting(0x40);
    // Dropping the override must bring back the 0x1F read at first, not fetch the 0x02 that the
    // environment holds by now.
    ResetTraceSettingsForTesting();
    if (GetDebugFlags() != 0x1F || GetMaxListSize() != 3) return 3;
    return 0;
}

// The filter and thread numbers likewise, the filter's decisions too.
int FilterAndThreadsAreReadOnceUnderConcurrentFirstUse()
{
    setenv("ZELXML_TRACE_FILTER", "ZELIDOMNode::*,failed", 1);
    setenv("ZELXML_TRACE_THREADS", "yes", 1);
    constexpr int kThreads = 8;
    // A vector of int and not of bool: packed bits share their bytes, and threads writing
    // neighbouring ones would race.
    std::vector<int> right(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // GetNodeType is matched by the first term and, because of "failed", waits for its
            // result. GetTagName is matched by no term, and since the filter includes something,
            // it is hidden.
            right[t] = ZELTraceFocus::Decide("ZELIDOMNode::GetNodeType") == ZELTraceShow::WhenFailed &&
                       ZELTraceFocus::Decide("ZELIDOMElement::GetTagName") == ZELTraceShow::Hidden && GetTraceThreads() &&
                       std::string(GetTraceFilterText()) == "ZELIDOMNode::*,failed";
        });
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t)
        if (!right[t]) return 1;
    // Read again, this filter would hide every title, and the removed variable below would turn
    // the thread numbers off.
    setenv("ZELXML_TRACE_FILTER", "!*", 1);
    unsetenv("ZELXML_TRACE_THREADS");
    if (ZELTraceFocus::Decide("ZELIDOMNode::GetNodeName") != ZELTraceShow::WhenFailed || !GetTraceThreads()) return 2;
    return 0;
}

// A client of the loader, unchanged: it asks for the document builder, parses and
// reads the document element's name; `printed` gets what that traced.
int ClientCourse(std::string& printed)
{
    // Declared first, so it is in place before the loader is called and is destroyed last, after
    // the objects below have been let go.
    ZELStdoutCapture capture;
    ZELIXMLDOMDocumentBuilder_var builder;
    // The codes 10 to 12 mean that the client itself failed; they stay clear of the small numbers
    // that the callers return for a wrong trace.
    if (FAILED(ZELLoadDocumentBuilder(builder))) return 10;
    ZELIDOMDocument_var document;
    const std::string path = std::string(ZEL_FIXTURES_DIR) + "/trace/describe-book.xml";
    if (FAILED(builder->Parse(ZELUnicodeString(path.c_str()), document, {}, {}, nullptr, nullptr))) return 11;
    ZELIDOMElement_var root;
    ZELUnicodeString name;
    if (FAILED(document->GetDocumentElement(root)) || FAILED(root->GetTagName(name)) || name.View() != "book") return 12;
    printed = capture.Text();
    return 0;
}

int TheLoadersClientIsFilteredAndNumbered()
{
    // All three have to be set before the loader is first used, since the settings are read once
    // in a process.
    setenv("ZELXML_TRACE", "1", 1);
    setenv("ZELXML_TRACE_FILTER", "*::GetTagName", 1);
    setenv("ZELXML_TRACE_THREADS", "1", 1);
    std::string printed;
    if (const int status = ClientCourse(printed)) return status;
    // One call shown, every line after the thread's number.
    if (printed.find("[T1] | ZELIDOMElement::GetTagName\n") == std::string::npos) return 1;
    // The client made these calls too, so their absence shows the filter at work and not a course
    // cut short.
    if (printed.find("Parse") != std::string::npos || printed.find("GetDocumentElement") != std::string::npos) return 2;
    for (size_t at = 0; at < printed.size(); at = printed.find('\n', at) + 1)
        if (printed.compare(at, 5, "[T1] ") != 0) return 3;
    // The tag name comes back as output argument 0, and its line has to carry the thread's number
    // as well.
    return printed.find("[T1] 0* \"book\"\n") == std::string::npos ? 4 : 0;
}

int ARefusedFilterTracesNothing()
{
    setenv("ZELXML_TRACE", "1", 1);
    // The first term is well formed and would show GetTagName by itself. An empty trace therefore
    // proves that one bad term voids the whole filter.
    setenv("ZELXML_TRACE_FILTER", "*::GetTagName,ZELIDOMNode:", 1);
    std::string printed;
    if (const int status = ClientCourse(printed)) return status;
    return printed.empty() ? 0 : 1;
}

int DefaultsWhenUnset()
{
    // Removed explicitly, because the child process inherits whatever the test run was started
    // with.
    unsetenv("XMLPARSER_DEBUG");
    unsetenv("XMLPARSER_MAXLISTSIZE");
    if (GetDebugFlags() != 0 || GetMaxListSize() != 5) return 1;
    return 0;
}

int UnparsableValueIsNotRetried()
{
    // Neither value can be used: "7f" lacks its "0x" and "many" has no number. Falling back to the
    // default counts as the one reading, so the good values set afterwards change nothing.
    setenv("XMLPARSER_DEBUG", "7f", 1);
    setenv("XMLPARSER_MAXLISTSIZE", "many", 1);
    if (GetDebugFlags() != 0 || GetMaxListSize() != 5) return 1;
    setenv("XMLPARSER_DEBUG", "0x7f", 1);
    setenv("XMLPARSER_MAXLISTSIZE", "2", 1);
    if (GetDebugFlags() != 0 || GetMaxListSize() != 5) return 2;
    return 0;
}

// These tests need a process in which no setting has been read. The "threadsafe" style starts the
// program anew for each death test, where a mere fork would inherit what earlier tests had already
// read. It also keeps the changes to the environment inside the child.
class TraceSettingsFirstUseTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(TraceSettingsFirstUseTest, EachSettingIsReadOnce)
{
    // The helper's return value becomes the child's exit code, so any number but 0 fails the test
    // and names the step that went wrong.
    EXPECT_EXIT(std::exit(ReadOnceUnderConcurrentFirstUse()), ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceSettingsFirstUseTest, FilterAndThreadsAreReadOnce)
{
    EXPECT_EXIT(std::exit(FilterAndThreadsAreReadOnceUnderConcurrentFirstUse()), ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceSettingsFirstUseTest, TheLoadersClientIsFilteredAndNumberedWithoutAChange)
{
    EXPECT_EXIT(std::exit(TheLoadersClientIsFilteredAndNumbered()), ::testing::ExitedWithCode(0), "");
}

// Said once, on standard error, with where; the course goes on, untraced.
TEST_F(TraceSettingsFirstUseTest, AFilterThatCannotBeReadIsSaidOnceAndNothingIsTraced)
{
    // Eq compares all of standard error, so a second message would fail; a bare string would be
    // taken as a regular expression, in which "*" has a meaning of its own. The position adds up:
    // "*::GetTagName," takes 14 characters and "ZELIDOMNode" the next 11, which puts the lone
    // colon at 26.
    EXPECT_EXIT(std::exit(ARefusedFilterTracesNothing()), ::testing::ExitedWithCode(0),
                ::testing::Eq("zelxml: the trace filter ZELXML_TRACE_FILTER=\"*::GetTagName,ZELIDOMNode:\" is refused: "
                              "at character 26 (term 2): \":\" stands only in \"::\", between the interface and the "
                              "operation; nothing is traced\n"));
}

TEST_F(TraceSettingsFirstUseTest, DefaultsWhenUnset)
{
    EXPECT_EXIT(std::exit(DefaultsWhenUnset()), ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceSettingsFirstUseTest, UnparsableValueIsNotRetried)
{
    EXPECT_EXIT(std::exit(UnparsableValueIsNotRetried()), ::testing::ExitedWithCode(0), "");
}

// A value the object numbers, the thread numbers or the client stack do not take is
// said once, and the settings then ask for none of them.
int RefusedOnce(const char* name, const char* value)
{
    setenv(name, value, 1);
    // Asks several times through each of the functions, so that a message repeated by any of them
    // would reach standard error, where the test allows it once.
    for (int i = 0; i < 3; ++i)
        if (!TraceSettingsRefused() || GetTraceIds() || GetTraceThreads() || GetTraceStack().frames != 0) return 1;
    return 0;
}

TEST_F(TraceSettingsFirstUseTest, ARefusedValueIsSaidOnce)
{
    // The anchors make the pattern cover the whole output, so saying it twice fails, and the
    // parentheses are escaped because they would otherwise form groups. Each value needs a process
    // of its own, since the settings are read once.
    EXPECT_EXIT(std::exit(RefusedOnce("ZELXML_TRACE_IDS", "maybe")), ::testing::ExitedWithCode(0),
                "^zelxml: the trace setting ZELXML_TRACE_IDS=\"maybe\" is refused: 1 \\(or on, yes, true\\) or 0 "
                "\\(or off, no, false\\) is wanted; nothing is traced\n$");
    EXPECT_EXIT(std::exit(RefusedOnce("ZELXML_TRACE_STACK", "all:0")), ::testing::ExitedWithCode(0),
                "^zelxml: the trace setting ZELXML_TRACE_STACK=\"all:0\" is refused: N is a number of frames from 1 "
                "to 256; nothing is traced\n$");
    EXPECT_EXIT(std::exit(RefusedOnce("ZELXML_TRACE_THREADS", "2")), ::testing::ExitedWithCode(0),
                "^zelxml: the trace setting ZELXML_TRACE_THREADS=\"2\" is refused: 1 \\(or on, yes, true\\) or 0 "
                "\\(or off, no, false\\) is wanted; nothing is traced\n$");
}

int TakenValuesAreRead()
{
    setenv("ZELXML_TRACE_IDS", "yes", 1);
    setenv("ZELXML_TRACE_STACK", "all:12", 1);
    if (TraceSettingsRefused() || !GetTraceIds()) return 1;
    const ZELStackSetting stack = GetTraceStack();
    if (stack.frames != 12 || !stack.everyCall) return 2;
    // A valid value that comes after the first reading; the 12 frames must stand.
    setenv("ZELXML_TRACE_STACK", "3", 1);
    if (GetTraceStack().frames != 12) return 3;
    return 0;
}

TEST_F(TraceSettingsFirstUseTest, IdsAndStackAreReadOnce)
{
    // The pattern allows nothing on standard error: values that are taken are not remarked on.
    EXPECT_EXIT(std::exit(TakenValuesAreRead()), ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
