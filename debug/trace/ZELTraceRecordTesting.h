// Test-only control of the trace record, so that one test program can record many
// courses, each into a file of its own.
#pragma once

struct ZELTraceRecordTesting {
    // Starts recording every traced call of the process into `path`, in place of the
    // record ZELXML_TRACE_RECORD asks for (which is read first, once, as ever); false
    // when the file cannot be opened.
    static bool Start(const char* path);
    // Writes this thread's events, closes the record and goes back to the
    // environment's. Any other thread that recorded into it must have ended.
    static void End();
};

// Records for the lifetime of the object.
class ZELScopedTraceRecord {
public:
    explicit ZELScopedTraceRecord(const char* path) : started_(ZELTraceRecordTesting::Start(path)) {}
    ~ZELScopedTraceRecord() { ZELTraceRecordTesting::End(); }
    ZELScopedTraceRecord(const ZELScopedTraceRecord&) = delete;
    ZELScopedTraceRecord& operator=(const ZELScopedTraceRecord&) = delete;
    bool Started() const { return started_; }

private:
    bool started_;
};
