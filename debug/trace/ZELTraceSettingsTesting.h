// Test-only overrides of the trace settings, so that one test program can trace under
// many flag combinations. An override takes precedence over the environment until it
// is reset; resetting never causes the environment to be read a second time.
#pragma once

void SetDebugFlagsForTesting(unsigned flags);
void SetMaxListSizeForTesting(int maxListSize);
// Drops both overrides: the settings read from the environment apply again.
void ResetTraceSettingsForTesting();

// Overrides both settings for the lifetime of the object.
class ZELScopedTraceSettings {
public:
    ZELScopedTraceSettings(unsigned flags, int maxListSize)
    {
        SetDebugFlagsForTesting(flags);
        SetMaxListSizeForTesting(maxListSize);
    }
    ~ZELScopedTraceSettings() { ResetTraceSettingsForTesting(); }
    ZELScopedTraceSettings(const ZELScopedTraceSettings&) = delete;
    ZELScopedTraceSettings& operator=(const ZELScopedTraceSettings&) = delete;
};
