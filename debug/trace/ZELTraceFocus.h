// Whether a traced call is shown: the process's trace filter (ZELXML_TRACE_FILTER,
// ZELTraceFilter.h), read once, decided once per title and kept per operation.
//
// Without a filter every call is shown, and asking costs one load of a cached state.
// With one, each operation of each debug class keeps its title's decision beside it
// (ZELTraceFocusCache, one per routed operation): one more load and a compare. A
// filter that cannot be read is refused once on standard error, and then no call is
// shown or recorded at all; so too when a value of another setting is refused
// (TraceSettingsRefused).
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "ZELTraceFilter.h"

class ZELTraceFocusCache;

class ZELTraceFocus {
public:
    // The decision for `title`, for calls traced by hand: kept by the title's address
    // on each thread, as no operation keeps it.
    static ZELTraceShow Decide(std::string_view title);

private:
    friend class ZELTraceFocusCache;
    friend struct ZELTraceFocusTesting;
    // The state: the filter's generation (a new one each time a test replaces the
    // filter) times four, plus its kind.
    static constexpr uint32_t kUnread = 0;
    static constexpr uint32_t kEverything = 1;  // no filter: every call shown
    static constexpr uint32_t kFiltered = 2;
    static constexpr uint32_t kKindMask = 3;
    static std::atomic<uint32_t> state_;

    // Reads ZELXML_TRACE_FILTER (once per process); the state.
    static uint32_t Resolve();
    // Makes `filter` the one calls are decided by, under a new generation (`filtered`:
    // there is one; `refused`: it could not be read, and no call is shown).
    static void Install(const ZELTraceFilter& filter, bool filtered, bool refused);
    // The decision for `title` under the filter now, kept in `cached`.
    static ZELTraceShow Refresh(std::atomic<uint32_t>& cached, std::string_view title);
};

// One operation's decision: its generation times four plus the decision; 0 before the
// first call.
class ZELTraceFocusCache {
public:
    ZELTraceShow Get(std::string_view title)
    {
        const uint32_t state = ZELTraceFocus::state_.load(std::memory_order_relaxed);
        if ((state & ZELTraceFocus::kKindMask) == ZELTraceFocus::kEverything) [[likely]]
            return ZELTraceShow::Shown;
        const uint32_t word = word_.load(std::memory_order_relaxed);
        if ((state & ZELTraceFocus::kKindMask) == ZELTraceFocus::kFiltered && (word >> 2) == (state >> 2) && word != 0)
            return static_cast<ZELTraceShow>(word & ZELTraceFocus::kKindMask);
        return ZELTraceFocus::Refresh(word_, title);
    }

private:
    std::atomic<uint32_t> word_{0};
};

// The cache of Class's operation Operation: a variable of its own per routed operation,
// kept out of the module's dynamic symbol table as the titles are.
template <class Class, class Operation>
struct [[gnu::visibility("hidden")]] ZELFocusOf {
    static inline ZELTraceFocusCache cache;
};
