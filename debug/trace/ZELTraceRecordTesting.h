// Test-only control of the trace record, so that one test program can record many
// courses, each into a file of its own.
#pragma once

#include <cstdint>

struct ZELTraceRecordTesting {
    using Clock = int64_t (*)();

    // Starts recording every traced call of the process into `path`, in place of the
    // record ZELXML_TRACE_RECORD asks for (which is read first, once, as ever); false
    // when the file cannot be opened. `clock`, when given, stands in for the monotonic
    // clock (nanoseconds), so that the times in the record are known.
    static bool Start(const char* path, Clock clock = nullptr);
    // Writes this thread's events, closes the record and goes back to the
    // environment's. Any other thread that recorded into it must have ended.
    static void End();
};

// Records for the lifetime of the object.
class ZELScopedTraceRecord {
public:
    explicit ZELScopedTraceRecord(const char* path, ZELTraceRecordTesting::Clock clock = nullptr)
        : started_(ZELTraceRecordTesting::Start(path, clock))
    {
    }
    ~ZELScopedTraceRecord() { ZELTraceRecordTesting::End(); }
    ZELScopedTraceRecord(const ZELScopedTraceRecord&) = delete;
    ZELScopedTraceRecord& operator=(const ZELScopedTraceRecord&) = delete;
    bool Started() const { return started_; }

private:
    bool started_;
};
