// The trace record's file: opening, the writer thread's batches, closing.
#include "ZELRecordFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "ZELFileReplacement.h"

namespace {

// A written buffer keeps its memory for the next batch unless it grew past this (a
// very large text went through it); so many are kept.
constexpr size_t kSpareBytesMost = 256 << 10;
constexpr size_t kSparesMost = 32;
// The events' text is written once it holds this much, and its buffer keeps no more
// memory than twice that.
constexpr size_t kTextWrite = 1 << 20;
constexpr size_t kTextKeep = 2 << 20;
// What a new spare buffer holds from the start: a thread's batch (handed in once it
// holds 32 KiB) with its last event.
constexpr size_t kBatchRoom = 64 << 10;
// The writer writes what waits at least this often, however little it is.
constexpr std::chrono::milliseconds kWriteEvery{100};

}  // namespace

ZELRecordFile* ZELRecordFile::Open(const char* path, ZELRecordClock::Source clock)
{
    if (!path || !*path) return nullptr;
    int fd;
    do {
        fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return nullptr;
    auto* file = new ZELRecordFile(fd, path, static_cast<int64_t>(getpid()),
                                   clock ? ZELRecordClock::From(clock) : ZELRecordClock::Monotonic());
    file->WriteAll("[");  // when even this fails, the file stays, broken: its Close says so
    return file;
}

ZELRecordFile::~ZELRecordFile() { Close(); }

bool ZELRecordFile::WriteAll(std::string_view bytes)
{
    const int error = ZELWriteFully(fd_, bytes);
    if (error) Fail(error);  // the file is what was written so far
    return error == 0;
}

void ZELRecordFile::Fail(int error)
{
    if (broken_.exchange(true)) return;
    error_.store(error);
    // One write, so that the line stays whole beside the program's own messages.
    const std::string message =
        "zelxml: the trace record \"" + path_ + "\" could not be written: " + std::strerror(error) + "\n";
    ssize_t written;
    do {
        written = write(2, message.data(), message.size());
    } while (written < 0 && errno == EINTR);
}

void ZELRecordFile::WritePieces(std::string_view pieces, int64_t pid, int64_t tid)
{
    json_.Append(text_, pieces, pid, tid);
    if (text_.Size() < kTextWrite) return;
    WriteEvents(text_.View());
    text_.ClearKeeping(kTextKeep);
}

void ZELRecordFile::WriteBatches(const Batches& batches)
{
    // The text of many batches in one write (a batch is 32 KiB of pieces; the calls,
    // not the bytes, were much of the writer's time), and the file's first event
    // without its comma (WriteEvents).
    const std::lock_guard<std::mutex> writing(writing_);
    for (const std::unique_ptr<Batch>& batch : batches) {
        if (broken_) break;
        WritePieces(batch->pieces.View(), batch->pid, batch->tid);
    }
    if (text_.Size() > 0) WriteEvents(text_.View());
    text_.ClearKeeping(kTextKeep);
}

void ZELRecordFile::WriteEvents(std::string_view events)
{
    if (first_ && !events.empty()) {
        // The file's first event follows "[" without a comma. Asked of the file
        // itself, at this process's first write: a child after fork() shares the file,
        // and may write before its parent's writer has.
        first_ = false;
        if (lseek(fd_, 0, SEEK_CUR) <= 1 && events[0] == ',') events.remove_prefix(1);
    }
    if (!broken_) WriteAll(events);
}

void ZELRecordFile::Append(std::string_view pieces, int64_t pid, int64_t tid)
{
    if (pieces.empty() || broken_.load(std::memory_order_relaxed)) return;
    ZELRecordBuffer copy;
    copy.Append(pieces);
    Hand(copy, pid, tid);
}

void ZELRecordFile::Hand(ZELRecordBuffer& batch, int64_t pid, int64_t tid)
{
    if (batch.Size() == 0) return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (closed_ || broken_) {
        batch.Clear();
        return;
    }
    if (!UseWriter()) {
        {
            const std::lock_guard<std::mutex> writing(writing_);
            WritePieces(batch.View(), pid, tid);
            if (text_.Size() > 0) WriteEvents(text_.View());
            text_.ClearKeeping(kTextKeep);
        }
        batch.Clear();
        return;
    }
    Queue(lock, batch, pid, tid);
}

bool ZELRecordFile::Queue(std::unique_lock<std::mutex>& lock, ZELRecordBuffer& batch, int64_t pid, int64_t tid)
{
    if (queuedBytes_ > 0 && queuedBytes_ + batch.Size() > kWaitingMost) {
        toWrite_.notify_one();
        written_.wait(lock, [&] {
            return queuedBytes_ == 0 || queuedBytes_ + batch.Size() <= kWaitingMost || broken_ || closed_;
        });
    }
    if (broken_ || closed_) {
        batch.Clear();
        return false;
    }
    std::unique_ptr<Batch> slot;
    if (spare_.empty()) {
        // Memory for a whole batch at once: the thread fills it next, and growing it
        // step by step would copy its bytes over and over.
        slot = std::make_unique<Batch>();
        slot->pieces.Reserve(kBatchRoom);
    } else {
        slot = std::move(spare_.back());
        spare_.pop_back();
    }
    slot->pieces.Swap(batch);  // the events go, the spare memory comes back, empty
    slot->pid = pid;
    slot->tid = tid;
    queuedBytes_ += slot->pieces.Size();
    queued_.push_back(std::move(slot));
    if (writerWaiting_ && queuedBytes_ >= kWakeBytes) toWrite_.notify_one();
    return true;
}

bool ZELRecordFile::UseWriter()
{
    switch (writerState_) {
    case Writer::Running:
        if (writerProcess_ == getpid()) return true;
        // A child after fork(): the parent writes what it had handed in, the child its own.
        writerState_ = Writer::None;
        queued_.clear();
        queuedBytes_ = 0;
        return false;
    case Writer::None: return false;
    case Writer::NotStarted: break;
    }
    // The writer takes no signal: the client's handlers run on the client's threads.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    const bool started = pthread_create(&writer_, nullptr, &ZELRecordFile::WriterMain, this) == 0;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    writerState_ = started ? Writer::Running : Writer::None;
    writerProcess_ = getpid();
    return started;
}

void* ZELRecordFile::WriterMain(void* file)
{
    static_cast<ZELRecordFile*>(file)->WriteQueued();
    return nullptr;
}

void ZELRecordFile::WriteQueued()
{
    Batches& taken = taken_;
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        writerWaiting_ = true;
        toWrite_.wait_for(lock, kWriteEvery, [&] { return queuedBytes_ >= kWakeBytes || closed_; });
        writerWaiting_ = false;
        if (queued_.empty()) {
            if (closed_) return;  // everything handed in is written
            continue;
        }
        taken.swap(queued_);
        queuedBytes_ = 0;
        written_.notify_all();
        lock.unlock();
        WriteBatches(taken);
        lock.lock();
        for (std::unique_ptr<Batch>& batch : taken) {
            batch->pieces.ClearKeeping(kSpareBytesMost);
            if (spare_.size() < kSparesMost) spare_.push_back(std::move(batch));
        }
        taken.clear();
    }
}

int ZELRecordFile::Close()
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (closed_) return error_.load();
    closed_ = true;
    // In a child after fork() the writer, and whoever waited for it, are the parent's.
    if (writerState_ == Writer::Running && writerProcess_ == getpid()) {
        toWrite_.notify_one();
        written_.notify_all();  // a batch waiting for room is dropped
        lock.unlock();
        pthread_join(writer_, nullptr);  // it writes what is queued first
        lock.lock();
    }
    queued_.clear();  // in a child after fork(): the parent's
    // A child after fork() shares the file with its parent, which ends the array.
    if (!broken_ && getpid() == pid_) WriteAll("\n]\n");
    // The file's last chance to fail (a file system that reports late).
    if (close(fd_) != 0 && errno != EINTR && !broken_) Fail(errno);
    fd_ = -1;
    return error_.load();
}
