// Test-only replacement of the trace filter (ZELTraceFocus.h), so that one test program
// can trace under many filters. The environment's setting is read once first and
// comes back on Reset; every operation decides its title anew after either.
#pragma once

#include <string>
#include <string_view>

struct ZELTraceFocusTesting {
    // Decides calls by `expression` from now on; false, with the reason in `error`,
    // when it cannot be read (no call is then shown, as for a refused setting).
    static bool Set(std::string_view expression, std::string* error = nullptr);
    static void Reset();
    // The expression Set gave last, null after Reset.
    static const std::string* Current();
};

// Traces under `expression` for the lifetime of the object, then under the filter
// before it.
class ZELScopedTraceFilter {
public:
    explicit ZELScopedTraceFilter(std::string_view expression)
        : before_(ZELTraceFocusTesting::Current() ? *ZELTraceFocusTesting::Current() : std::string()),
          wasSet_(ZELTraceFocusTesting::Current() != nullptr)
    {
        ZELTraceFocusTesting::Set(expression);
    }
    ~ZELScopedTraceFilter()
    {
        if (wasSet_) ZELTraceFocusTesting::Set(before_);
        else ZELTraceFocusTesting::Reset();
    }
    ZELScopedTraceFilter(const ZELScopedTraceFilter&) = delete;
    ZELScopedTraceFilter& operator=(const ZELScopedTraceFilter&) = delete;

private:
    std::string before_;
    bool wasSet_;
};
