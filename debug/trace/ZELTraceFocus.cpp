// The process's trace filter: read once from ZELXML_TRACE_FILTER, replaced by tests, and the decisions kept per operation.
#include "ZELTraceFocus.h"

#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "ZELTraceFocusTesting.h"
#include "ZELTraceSettings.h"

std::atomic<uint32_t> ZELTraceFocus::state_{ZELTraceFocus::kUnread};

namespace {

// The filter calls are decided by, and whether it was refused (no call shown); changed
// and read under the lock, which only an operation's first call takes (and its first
// after a test replaced the filter).
struct Current {
    std::mutex lock;
    ZELTraceFilter filter;
    bool refused = false;
    uint32_t generation = 0;
};

Current& TheCurrent()
{
    static Current current;
    return current;
}

// The environment's filter, as it was read.
struct FromEnvironment {
    ZELTraceFilter filter;
    bool given = false;
    bool refused = false;
};

}  // namespace

void ZELTraceFocus::Install(const ZELTraceFilter& filter, bool filtered, bool refused)
{
    Current& current = TheCurrent();
    const std::lock_guard<std::mutex> hold(current.lock);
    current.filter = filter;
    current.refused = refused;
    ++current.generation;
    state_.store(current.generation << 2 | (filtered ? kFiltered : kEverything), std::memory_order_release);
}

namespace {

const FromEnvironment& Environment()
{
    // A function-local static: read exactly once, the first caller reading it while
    // any concurrent first callers wait; a refusal is said once.
    static const FromEnvironment environment = [] {
        FromEnvironment read;
        // A value another setting refused (ZELTraceSettings.h) shows no call either.
        if (TraceSettingsRefused()) {
            read.given = true;
            read.refused = true;
            return read;
        }
        const char* expression = GetTraceFilterText();
        if (expression) {
            read.given = true;
            std::string error;
            if (!ZELTraceFilter::Parse(expression, read.filter, error)) {
                read.refused = true;
                std::fprintf(stderr, "zelxml: the trace filter ZELXML_TRACE_FILTER=\"%s\" is refused: %s; nothing is traced\n",
                             expression, error.c_str());
            }
        }
        return read;
    }();
    return environment;
}

}  // namespace

uint32_t ZELTraceFocus::Resolve()
{
    const uint32_t state = state_.load(std::memory_order_acquire);
    if (state != kUnread) [[likely]]
        return state;
    // Installed exactly once, whichever threads get here at once.
    static const bool installed = [] {
        const FromEnvironment& environment = Environment();
        Install(environment.filter, environment.given, environment.refused);
        return true;
    }();
    (void)installed;
    return state_.load(std::memory_order_acquire);
}

ZELTraceShow ZELTraceFocus::Refresh(std::atomic<uint32_t>& cached, std::string_view title)
{
    if ((Resolve() & kKindMask) == kEverything) return ZELTraceShow::Shown;
    Current& current = TheCurrent();
    const std::lock_guard<std::mutex> hold(current.lock);
    const ZELTraceShow show = current.refused ? ZELTraceShow::Hidden : current.filter.Decide(title);
    cached.store(current.generation << 2 | static_cast<uint32_t>(show), std::memory_order_relaxed);
    return show;
}

ZELTraceShow ZELTraceFocus::Decide(std::string_view title)
{
    const uint32_t state = Resolve();
    if ((state & kKindMask) == kEverything) [[likely]]
        return ZELTraceShow::Shown;
    // Kept by the title literal's address (and length), on each thread: no lock once
    // a title is decided.
    struct Key {
        const char* data;
        size_t size;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& key) const { return std::hash<const void*>()(key.data) ^ key.size; }
    };
    thread_local std::unordered_map<Key, std::atomic<uint32_t>, Hash> kept;
    std::atomic<uint32_t>& cached = kept[Key{title.data(), title.size()}];
    const uint32_t word = cached.load(std::memory_order_relaxed);
    if (word != 0 && (word >> 2) == (state >> 2)) return static_cast<ZELTraceShow>(word & kKindMask);
    return Refresh(cached, title);
}

namespace {

// The expression a test set, if any (tests set it from one thread).
std::optional<std::string>& TestExpression()
{
    static std::optional<std::string> expression;
    return expression;
}

}  // namespace

const std::string* ZELTraceFocusTesting::Current() { return TestExpression() ? &*TestExpression() : nullptr; }

bool ZELTraceFocusTesting::Set(std::string_view expression, std::string* error)
{
    TestExpression() = std::string(expression);
    ZELTraceFocus::Resolve();  // the environment's setting is read once, before any override
    ZELTraceFilter filter;
    std::string why;
    const bool read = ZELTraceFilter::Parse(expression, filter, why);
    if (error) *error = why;
    ZELTraceFocus::Install(filter, true, !read);
    return read;
}

void ZELTraceFocusTesting::Reset()
{
    TestExpression().reset();
    ZELTraceFocus::Resolve();
    const FromEnvironment& environment = Environment();
    ZELTraceFocus::Install(environment.filter, environment.given, environment.refused);
}
