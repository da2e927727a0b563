// The trace's settings from the environment (XMLPARSER_DEBUG, XMLPARSER_MAXLISTSIZE, ZELXML_TRACE_*), each read once per process.
#include "ZELTraceSettings.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

#include <strings.h>

#include "ZELEnv.h"
#include "ZELTraceSettingsOverrides.h"

using ZELTraceSettingsOverrides::kNoOverride;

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
    static const std::string path = EnvironmentText("ZELXML_TRACE_RECORD");
    return path.empty() ? nullptr : path.c_str();
}

const char* GetTraceCourseTitle()
{
    static const std::string title = EnvironmentText("ZELXML_TRACE_COURSE");
    return title.empty() ? nullptr : title.c_str();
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
    static const bool threads = ParseTraceThreads(ZELGetEnv("ZELXML_TRACE_THREADS"));
    return threads;
}

bool ParseTraceThreads(const char* value)
{
    if (!value) return false;
    for (const char* yes : {"1", "on", "yes", "true"})
        if (strcasecmp(value, yes) == 0) return true;
    return false;
}

unsigned ParseDebugFlags(const char* value)
{
    unsigned flags = kDefaultDebugFlags;
    if (value && std::sscanf(value, "0x%02x", &flags) != 1) flags = kDefaultDebugFlags;
    return flags;
}

int ParseMaxListSize(const char* value)
{
    int size = kDefaultMaxListSize;
    if (value && std::sscanf(value, "%d", &size) != 1) size = kDefaultMaxListSize;
    return size;
}

unsigned GetDebugFlags()
{
    const int64_t forced = ZELTraceSettingsOverrides::debugFlags.load(std::memory_order_relaxed);
    if (forced != kNoOverride) return static_cast<unsigned>(forced);
    return DebugFlagsFromEnvironment();
}

int GetMaxListSize()
{
    const int64_t forced = ZELTraceSettingsOverrides::maxListSize.load(std::memory_order_relaxed);
    if (forced != kNoOverride) return static_cast<int>(forced);
    return MaxListSizeFromEnvironment();
}
