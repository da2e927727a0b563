// Test-only overrides of the trace settings, so that one test program can trace under
// many flag combinations. An override takes precedence over the environment until it
// is reset; resetting never causes the environment to be read a second time.
#pragma once

void SetDebugFlagsForTesting(unsigned flags);
void SetMaxListSizeForTesting(int maxListSize);
// Drops both overrides: the settings read from the environment apply again.
void ResetTraceSettingsForTesting();
// Thread numbers on or off until ResetTraceThreadsForTesting (ZELXML_TRACE_THREADS).
void SetTraceThreadsForTesting(bool threads);
void ResetTraceThreadsForTesting();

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

// Thread numbers on for the lifetime of the object.
class ZELScopedTraceThreads {
public:
    ZELScopedTraceThreads() { SetTraceThreadsForTesting(true); }
    ~ZELScopedTraceThreads() { ResetTraceThreadsForTesting(); }
    ZELScopedTraceThreads(const ZELScopedTraceThreads&) = delete;
    ZELScopedTraceThreads& operator=(const ZELScopedTraceThreads&) = delete;
};
