// The trace's settings from the environment (XMLPARSER_DEBUG, XMLPARSER_MAXLISTSIZE, ZELXML_TRACE_*), each read once per process.
#include "ZELTraceSettings.h"

#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include <strings.h>

#include "ZELEnv.h"
#include "ZELTraceSettingsOverrides.h"

using ZELTraceSettingsOverrides::kNoOverride;

// Turns environment text into typed trace settings and keeps the results in function-local
// statics, so a later change of the environment is not seen. The debug flags, the list size and
// the thread numbers first look at an atomic override, and the environment's value counts only
// while that holds kNoOverride. Flags and list size fall back to a default on text they cannot
// read; ids, threads and stack are parsed together in CheckedSettings, where a bad value sets the
// mark that TraceSettingsRefused returns.
std::atomic<int64_t> ZELTraceSettingsOverrides::debugFlags{kNoOverride};
std::atomic<int64_t> ZELTraceSettingsOverrides::maxListSize{kNoOverride};
std::atomic<int64_t> ZELTraceSettingsOverrides::threads{kNoOverride};

namespace {

// Function-local statics: initialised exactly once, the first caller doing the lookup
// while any concurrent first callers wait for it.
unsigned DebugFlagsFromEnvironment()
{
    static const unsigned flags = ParseDebugFlags(ZELGetEnv("XMLPARSER_DEBUG"));
    return flags;
}

int MaxListSizeFromEnvironment()
{
    static const int size = ParseMaxListSize(ZELGetEnv("XMLPARSER_MAXLISTSIZE"));
    return size;
}

}  // namespace

namespace {

// The value of `name`, read once by the caller's static; empty when unset.
std::string EnvironmentText(const char* name)
{
    const char* value = ZELGetEnv(name);
    return std::string(value ? value : "");
}

}  // namespace

const char* GetTraceRecordPath()
{
    // The static owns a copy of the text, so the pointer returned below stays valid across calls
    // and does not depend on the environment's own storage.
    static const std::string path = EnvironmentText("ZELXML_TRACE_RECORD");
    return path.empty() ? nullptr : path.c_str();
}

const char* GetTraceCourseTitle()
{
    static const std::string title = EnvironmentText("ZELXML_TRACE_COURSE");
    return title.empty() ? nullptr : title.c_str();
}

namespace {

// Whether `value` is one of `words`, in any case.
bool IsOneOf(const char* value, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (strcasecmp(value, word) == 0) return true;
    return false;
}

// The settings that a value can be refused for, read together the first time one of
// them is asked for; each refusal said once on standard error.
struct CheckedSettings {
    bool ids = false;
    bool threads = false;
    ZELStackSetting stack;
    bool refused = false;

    // A refusal does not stop the checks, so two bad values give two messages in one run.
    CheckedSettings()
    {
        CheckSwitch("ZELXML_TRACE_IDS", ids);
        CheckSwitch("ZELXML_TRACE_THREADS", threads);
        const char* const stackValue = ZELGetEnv("ZELXML_TRACE_STACK");
        const char* why = nullptr;
        if (!ParseTraceStack(stackValue, stack, why)) Refuse("ZELXML_TRACE_STACK", stackValue, why);
    }
    void CheckSwitch(const char* name, bool& on)
    {
        const char* const value = ZELGetEnv(name);
        if (!ParseTraceSwitch(value, on)) Refuse(name, value, "1 (or on, yes, true) or 0 (or off, no, false) is wanted");
    }
    void Refuse(const char* name, const char* value, const char* why)
    {
        // `value` is not null here: both parsers accept null as unset, so only a real string is
        // refused.
        std::fprintf(stderr, "zelxml: the trace setting %s=\"%s\" is refused: %s; nothing is traced\n", name, value,
                     why);
        refused = true;
    }
};

const CheckedSettings& Checked()
{
    // The first getter to come here runs the whole constructor, so asking for the ids can also
    // print a refusal of the stack setting.
    static const CheckedSettings settings;
    return settings;
}

}  // namespace

bool GetTraceIds() { return Checked().ids; }

ZELStackSetting GetTraceStack() { return Checked().stack; }

bool TraceSettingsRefused() { return Checked().refused; }

bool ParseTraceSwitch(const char* value, bool& on)
{
    const char* const text = value ? value : "";
    if (IsOneOf(text, {"1", "on", "yes", "true"})) {
        on = true;
        return true;
    }
    // Off is stored before the words are checked, so a refused value leaves the switch off.
    on = false;
    return IsOneOf(text, {"", "0", "off", "no", "false"});
}

bool ParseTraceStack(const char* value, ZELStackSetting& setting, const char*& why)
{
    // Reset first, so that unset and refused values both leave zero frames.
    setting = ZELStackSetting{};
    std::string_view text = value ? value : "";
    if (text.empty()) return true;
    constexpr std::string_view kEveryCall = "all:";
    const bool everyCall = text.substr(0, kEveryCall.size()) == kEveryCall;
    // "all:12" leaves "12" to be parsed; "all:" leaves nothing and is refused below.
    if (everyCall) text.remove_prefix(kEveryCall.size());
    uint32_t frames = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, frames);
    // The number must fill the text: "5x" stops early, and "-1" or " 5" does not start with a
    // digit. A number too big for 32 bits passes on, to get the message about the range instead.
    if (text.empty() || stop != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
        why = "N or all:N is wanted, N a number of frames";
        return false;
    }
    if (error != std::errc() || frames < 1 || frames > kMaxStackFrames) {
        static_assert(kMaxStackFrames == 256, "the message says the bound");
        why = "N is a number of frames from 1 to 256";
        return false;
    }
    setting = ZELStackSetting{frames, everyCall};
    return true;
}

const char* GetTraceFilterText()
{
    static const std::string expression = EnvironmentText("ZELXML_TRACE_FILTER");
    return expression.empty() ? nullptr : expression.c_str();
}

bool GetTraceThreads()
{
    const int64_t forced = ZELTraceSettingsOverrides::threads.load(std::memory_order_relaxed);
    if (forced != kNoOverride) [[unlikely]]
        return forced != 0;
    // Reached only without an override, so a forced value neither reads the checked settings nor
    // prints their refusals.
    return Checked().threads;
}

unsigned ParseDebugFlags(const char* value)
{
    unsigned flags = kDefaultDebugFlags;
    // An empty value makes sscanf return EOF, not 0, so the test is for exactly 1.
    if (value && std::sscanf(value, "0x%02x", &flags) != 1) flags = kDefaultDebugFlags;
    return flags;
}

int ParseMaxListSize(const char* value)
{
    int size = kDefaultMaxListSize;
    // Text after the number is ignored: "12abc" gives 12.
    if (value && std::sscanf(value, "%d", &size) != 1) size = kDefaultMaxListSize;
    return size;
}

unsigned GetDebugFlags()
{
    const int64_t forced = ZELTraceSettingsOverrides::debugFlags.load(std::memory_order_relaxed);
    // The 64-bit override holds every unsigned value, so the cast gives back the flags stored, and
    // kNoOverride cannot be mistaken for one.
    if (forced != kNoOverride) return static_cast<unsigned>(forced);
    return DebugFlagsFromEnvironment();
}

int GetMaxListSize()
{
    const int64_t forced = ZELTraceSettingsOverrides::maxListSize.load(std::memory_order_relaxed);
    if (forced != kNoOverride) return static_cast<int>(forced);
    return MaxListSizeFromEnvironment();
}
