// The file a trace record is written to: a JSON array of complete events in the
// Trace Event Format, written as a stream.
//
// The file opens with "[" and each event follows on a line of its own, separated by
// ",", so the file read up to any event's end is the array without its closing "]",
// which the format allows: a process that stops at any point leaves a readable record.
// The closing "]" is written when the record is closed (at the end of the process).
//
// Threads hand in batches of whole events, in the pieces they put them together in
// (ZELRecordPieces), which a thread of the record's own turns into JSON text
// (ZELRecordJson) and writes to the file in the order they came, each whole, so
// events of two threads never mix, and neither the text nor the system's copy of its
// bytes is made on a traced thread. A batch is handed over as it is (its memory
// exchanged for a spare one's), and the writer is woken when 256 KiB wait or a tenth
// of a second has passed, so a traced thread pays for neither a copy nor a wake-up
// per batch; at most 4 MiB wait (a thread handing in more waits for the writer).
// When the writer thread cannot be started, or in a child process after fork(),
// batches are made text and written on the thread that hands them in. When a
// write fails (a full disk) the record stops there: nothing more is written, so the
// file ends at most with one cut event, the failure is said once on standard error
// (the file and the system's reason), and the trace goes on without the record.
#pragma once

#include <pthread.h>
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ZELRecordBuffer.h"
#include "ZELRecordClock.h"
#include "ZELRecordJson.h"

class ZELRecordFile {
public:
    static constexpr size_t kWakeBytes = 256 << 10;
    static constexpr size_t kWaitingMost = 4 << 20;

    // Creates or empties the file at `path` (as a shell's ">" would: O_CREAT|O_TRUNC,
    // mode 0644 less the umask, symbolic links followed, not inherited by programs
    // the process starts) and writes the opening "["; null when it cannot be opened
    // (a file that opens but takes no "[" is returned broken, its failure said).
    // `clock`, when given, stands in for the monotonic clock (tests give one).
    static ZELRecordFile* Open(const char* path, ZELRecordClock::Source clock = nullptr);
    ~ZELRecordFile();
    ZELRecordFile(const ZELRecordFile&) = delete;
    ZELRecordFile& operator=(const ZELRecordFile&) = delete;

    // Hands in the pieces of whole events of thread `tid` of process `pid`: Append a
    // copy of `pieces`, Hand all of `batch`, which comes back empty.
    void Append(std::string_view pieces, int64_t pid, int64_t tid);
    void Hand(ZELRecordBuffer& batch, int64_t pid, int64_t tid);
    // Writes what was handed in, then the closing "]" (not in a child process after
    // fork(), which shares the file with its parent), and closes the file; later
    // batches are dropped. Returns 0 when the whole record was written, else the
    // error number of the write that failed (said on standard error when it failed).
    int Close();
    // Whether the record takes events: false once a write failed or it was closed.
    bool Takes() const { return !broken_.load(std::memory_order_relaxed) && !closed_.load(std::memory_order_relaxed); }

    // Around fork(): the file's locks are held across it, so that the child's copies
    // are not left locked by the writer, a thread the child does not have, nor its
    // text half made.
    void HoldForFork()
    {
        mutex_.lock();
        writing_.lock();
    }
    void ReleaseAfterFork()
    {
        writing_.unlock();
        mutex_.unlock();
    }

    // The next call's number: 1, 2, 3... in the order the calls open their header.
    uint64_t NextSequence() { return sequence_.fetch_add(1, std::memory_order_relaxed) + 1; }
    // Nanoseconds since the record was opened.
    uint64_t Now() const { return clock_.Now(); }

private:
    // A batch handed in, and whose events they are.
    struct Batch {
        ZELRecordBuffer pieces;
        int64_t pid = 0;
        int64_t tid = 0;
    };
    using Batches = std::vector<std::unique_ptr<Batch>>;

    ZELRecordFile(int fd, const char* path, int64_t pid, const ZELRecordClock& clock)
        : fd_(fd), path_(path), pid_(pid), clock_(clock)
    {
    }
    bool WriteAll(std::string_view bytes);
    // A write failed with `error`: the record ends here, which is said on standard
    // error the first time.
    void Fail(int error);
    // Writes events, the file's first without its comma.
    void WriteEvents(std::string_view events);
    // Writes the events of `pieces` as text. Under writing_.
    void WritePieces(std::string_view pieces, int64_t pid, int64_t tid);
    // WritePieces of each batch, in order, in as few writes as it can.
    void WriteBatches(const Batches& batches);
    // Whether batches go to the writer thread (started on the first batch); false in
    // a child process, or when it could not be started. Under mutex_.
    bool UseWriter();
    // Queues `batch`'s bytes for the writer, `batch` getting a spare buffer's memory;
    // false when the record takes no more. Under `lock`.
    bool Queue(std::unique_lock<std::mutex>& lock, ZELRecordBuffer& batch, int64_t pid, int64_t tid);
    static void* WriterMain(void* file);
    void WriteQueued();

    std::mutex mutex_;
    // Held while events are made text and written (by the writer, outside mutex_; by
    // a handing thread, inside it): json_, text_ and first_ are its.
    std::mutex writing_;
    ZELRecordJson json_;
    ZELRecordBuffer text_;
    std::condition_variable toWrite_;  // enough is queued for the writer, or it is to stop
    std::condition_variable written_;  // the writer took what was queued
    int fd_;                           // -1 once closed
    bool first_ = true;                // this process has written no event yet
    const std::string path_;           // as the user gave it, for the failure's message
    std::atomic<bool> closed_{false};  // Close() was called: nothing more is taken
    Batches queued_;  // handed in, not yet taken
    Batches spare_;   // written, memory kept
    // Being written by the writer, outside mutex_; a member, not the writer's own,
    // so that a child after fork() still holds it (and frees it with the file).
    Batches taken_;
    size_t queuedBytes_ = 0;
    bool writerWaiting_ = false;
    pthread_t writer_{};
    enum class Writer { NotStarted, Running, None } writerState_ = Writer::NotStarted;
    pid_t writerProcess_ = 0;          // the process the writer thread runs in
    std::atomic<bool> broken_{false};  // a write failed: the record ends there
    std::atomic<int> error_{0};        // the failed write's error number
    std::atomic<uint64_t> sequence_{0};
    const int64_t pid_;  // the process that opened the file, and closes the array
    const ZELRecordClock clock_;
};
