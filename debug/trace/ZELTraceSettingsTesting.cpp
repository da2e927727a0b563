// The trace settings' overrides for tests (ZELTraceSettingsTesting.h).
#include "ZELTraceSettingsTesting.h"

#include "ZELTraceSettingsOverrides.h"

// Stores into the atomics that the settings' getters look at before the environment, and puts
// kNoOverride back to end an override. Earlier values are not kept, so a reset inside nested
// overrides returns to the environment's setting, not to the outer override.
void SetDebugFlagsForTesting(unsigned flags)
{
    ZELTraceSettingsOverrides::debugFlags.store(flags, std::memory_order_relaxed);
}

void SetMaxListSizeForTesting(int maxListSize)
{
    ZELTraceSettingsOverrides::maxListSize.store(maxListSize, std::memory_order_relaxed);
}

void ResetTraceSettingsForTesting()
{
    ZELTraceSettingsOverrides::debugFlags.store(ZELTraceSettingsOverrides::kNoOverride, std::memory_order_relaxed);
    ZELTraceSettingsOverrides::maxListSize.store(ZELTraceSettingsOverrides::kNoOverride, std::memory_order_relaxed);
}

void SetTraceThreadsForTesting(bool threads)
{
    // 0 is an override as well: it forces the numbers off even where the environment asks for
    // them.
    ZELTraceSettingsOverrides::threads.store(threads ? 1 : 0, std::memory_order_relaxed);
}

void ResetTraceThreadsForTesting()
{
    ZELTraceSettingsOverrides::threads.store(ZELTraceSettingsOverrides::kNoOverride, std::memory_order_relaxed);
}
