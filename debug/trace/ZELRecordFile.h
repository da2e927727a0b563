// The file a trace record is written to: a JSON array of complete events in the
// Trace Event Format, written as a stream.
//
// The file opens with "[" and each event follows on a line of its own, separated by
// ",", so the file read up to any event's end is the array without its closing "]",
// which the format allows: a process that stops at any point leaves a readable record.
// The closing "]" is written when the record is closed (at the end of the process).
//
// Threads hand in batches of whole events; a batch is written under the file's lock
// with as few write() calls as the system takes, so events of two threads never mix.
// When a write fails (a full disk) the record stops there: nothing more is written,
// so the file ends at most with one cut event, and the trace goes on without it.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string_view>

#include "ZELRecordClock.h"

class ZELRecordFile {
public:

    // Creates or empties the file at `path` (as a shell's ">" would: O_CREAT|O_TRUNC,
    // mode 0644 less the umask, symbolic links followed, not inherited by programs
    // the process starts) and writes the opening "["; null when it cannot be opened.
    // `clock`, when given, stands in for the monotonic clock (tests give one).
    static ZELRecordFile* Open(const char* path, ZELRecordClock::Source clock = nullptr);
    ~ZELRecordFile();
    ZELRecordFile(const ZELRecordFile&) = delete;
    ZELRecordFile& operator=(const ZELRecordFile&) = delete;

    // Writes `events`: whole events, each preceded by ",\n" (the first event of the
    // file is written without its comma).
    void Append(std::string_view events);
    // Writes the closing "]" and closes the file; later batches are dropped.
    void Close();

    // The next call's number: 1, 2, 3... in the order the calls open their header.
    uint64_t NextSequence() { return sequence_.fetch_add(1, std::memory_order_relaxed) + 1; }
    // Nanoseconds since the record was opened.
    uint64_t Now() const { return clock_.Now(); }
    int64_t Pid() const { return pid_; }

private:
    ZELRecordFile(int fd, int64_t pid, const ZELRecordClock& clock) : fd_(fd), pid_(pid), clock_(clock) {}
    bool WriteAll(std::string_view bytes);

    std::mutex mutex_;
    int fd_;              // -1 once closed or broken
    bool first_ = true;   // no event written yet
    std::atomic<uint64_t> sequence_{0};
    const int64_t pid_;
    const ZELRecordClock clock_;
};
