// Values that replace what the environment says of the trace settings while they are
// set: the settings read them on every call (ZELTraceSettings.cpp), the hooks of the
// tests set them (ZELTraceSettingsTesting.cpp). kNoOverride is none.
#pragma once

#include <atomic>
#include <cstdint>

namespace ZELTraceSettingsOverrides {
inline constexpr int64_t kNoOverride = INT64_MIN;
[[gnu::visibility("hidden")]] extern std::atomic<int64_t> debugFlags;
[[gnu::visibility("hidden")]] extern std::atomic<int64_t> maxListSize;
[[gnu::visibility("hidden")]] extern std::atomic<int64_t> threads;
}  // namespace ZELTraceSettingsOverrides
