// The two settings, read once.
#include "ZELTraceSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "ZELTraceSettingsTesting.h"

namespace {

// The value must begin with a lowercase "0x" and a hex digit; anything else, null included, gives
// 0. At most two digits count: "0x1ff" gives 0x1F, where masking the full number would give 0xFF.
TEST(TraceSettingsTest, ParsesDebugFlags)
{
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

// Leading blanks, a sign and text after the number are accepted. Without a number at the start the
// result is the default 5, so "0" and "abc" differ.
TEST(TraceSettingsTest, ParsesMaxListSize)
{
    const struct {
        const char* value;
        int size;
    } cases[] = {
        {"12", 12}, {"0", 0},  {"-3", -3}, {"7 items", 7}, {" 8", 8},
        {"abc", 5}, {"", 5},   {"x9", 5},  {nullptr, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseMaxListSize(c.value), c.size) << (c.value ? c.value : "(null)");
}

TEST(TraceSettingsTest, OverridesApplyUntilReset)
{
    // Remembered rather than assumed to be 0 and 5, because the environment of the test run may
    // set other values.
    const unsigned flags = GetDebugFlags();
    const int maxListSize = GetMaxListSize();
    {
        ZELScopedTraceSettings settings(0x7F, -1);
        EXPECT_EQ(GetDebugFlags(), 0x7Fu);
        EXPECT_EQ(GetMaxListSize(), -1);
        // Replaces the flags inside the scope; the end of the scope must undo this change as well.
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
    // Both variables are set before a thread starts, since changing the environment while others
    // read it is a data race.
    setenv("XMLPARSER_DEBUG", "0x1f", 1);
    setenv("XMLPARSER_MAXLISTSIZE", "3", 1);
    constexpr int kThreads = 8;
    // Each thread writes its own element, so no lock is needed; the results are read after all
    // joins.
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
    // Each stage returns its own code, so the exit status of the child tells which one failed.
    if (GetDebugFlags() != 0x1F || GetMaxListSize() != 3) return 2;

    // An override and its reset do not cause a second reading either.
    SetDebugFlagsForTesting(0x40);
    // Goes back to the values read first, 0x1F and 3, not to those now in the environment.
    ResetTraceSettingsForTesting();
    if (GetDebugFlags() != 0x1F || GetMaxListSize() != 3) return 3;
    return 0;
}

int DefaultsWhenUnset()
{
    unsetenv("XMLPARSER_DEBUG");
    unsetenv("XMLPARSER_MAXLISTSIZE");
    if (GetDebugFlags() != 0 || GetMaxListSize() != 5) return 1;
    return 0;
}

int UnparsableValueIsNotRetried()
{
    // Both values fail to parse and become 0 and 5. Those results are kept, so the valid values
    // set afterwards have no effect.
    setenv("XMLPARSER_DEBUG", "7f", 1);
    setenv("XMLPARSER_MAXLISTSIZE", "many", 1);
    if (GetDebugFlags() != 0 || GetMaxListSize() != 5) return 1;
    setenv("XMLPARSER_DEBUG", "0x7f", 1);
    setenv("XMLPARSER_MAXLISTSIZE", "2", 1);
    if (GetDebugFlags() != 0 || GetMaxListSize() != 5) return 2;
    return 0;
}

class TraceSettingsFirstUseTest : public ::testing::Test {
protected:
    // A forked child would inherit settings that earlier tests have already read. This style
    // starts the program anew, so the first reading happens inside the tested function.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(TraceSettingsFirstUseTest, EachSettingIsReadOnce)
{
    EXPECT_EXIT(std::exit(ReadOnceUnderConcurrentFirstUse()), ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceSettingsFirstUseTest, DefaultsWhenUnset)
{
    EXPECT_EXIT(std::exit(DefaultsWhenUnset()), ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceSettingsFirstUseTest, UnparsableValueIsNotRetried)
{
    EXPECT_EXIT(std::exit(UnparsableValueIsNotRetried()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
