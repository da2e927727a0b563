// The trace record's file: opening, the writer thread's batches, closing.
#include "ZELRecordFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

// A written buffer keeps its memory for the next batch unless it grew past this (a
// very large text went through it); so many are kept.
constexpr size_t kSpareBytesMost = 256 << 10;
constexpr size_t kSparesMost = 32;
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
    while (!bytes.empty()) {
        const ssize_t written = write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            Fail(written < 0 ? errno : EIO);  // the file is what was written so far
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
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

void ZELRecordFile::WriteBatches(const std::vector<std::unique_ptr<ZELRecordBuffer>>& batches)
{
    // One system call for many batches (a batch is 32 KiB; the calls, not the bytes,
    // were much of the writer's time). The file's first event goes through
    // WriteEvents, which leaves out its comma.
    size_t next = 0;
    while (next < batches.size() && first_) WriteEvents(batches[next++]->View());
    constexpr size_t kVectorMost = 64;
    iovec vector[kVectorMost];
    while (next < batches.size() && !broken_) {
        size_t count = 0;
        for (; next < batches.size() && count < kVectorMost; ++next) {
            const std::string_view bytes = batches[next]->View();
            if (bytes.empty()) continue;
            vector[count++] = iovec{const_cast<char*>(bytes.data()), bytes.size()};
        }
        iovec* pending = vector;
        while (count > 0) {
            const ssize_t written = writev(fd_, pending, static_cast<int>(count));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                Fail(written < 0 ? errno : EIO);
                return;
            }
            // Past what was written: whole pieces, then the front of a cut one.
            auto left = static_cast<size_t>(written);
            while (count > 0 && left >= pending->iov_len) {
                left -= pending->iov_len;
                ++pending;
                --count;
            }
            if (count > 0) {
                pending->iov_base = static_cast<char*>(pending->iov_base) + left;
                pending->iov_len -= left;
            }
        }
    }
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

void ZELRecordFile::Append(std::string_view events)
{
    if (events.empty() || broken_.load(std::memory_order_relaxed)) return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (closed_ || broken_) return;
    if (!UseWriter()) {
        WriteEvents(events);
        return;
    }
    ZELRecordBuffer copy;
    copy.Append(events);
    Queue(lock, copy);
}

void ZELRecordFile::Hand(ZELRecordBuffer& batch)
{
    if (batch.Size() == 0) return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (closed_ || broken_) {
        batch.Clear();
        return;
    }
    if (!UseWriter()) {
        WriteEvents(batch.View());
        batch.Clear();
        return;
    }
    Queue(lock, batch);
}

bool ZELRecordFile::Queue(std::unique_lock<std::mutex>& lock, ZELRecordBuffer& batch)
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
    std::unique_ptr<ZELRecordBuffer> slot;
    if (spare_.empty()) {
        // Memory for a whole batch at once: the thread fills it next, and growing it
        // step by step would copy its bytes over and over.
        slot = std::make_unique<ZELRecordBuffer>();
        slot->Reserve(kBatchRoom);
    } else {
        slot = std::move(spare_.back());
        spare_.pop_back();
    }
    slot->Swap(batch);  // the events go, the spare memory comes back, empty
    queuedBytes_ += slot->Size();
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
    std::vector<std::unique_ptr<ZELRecordBuffer>>& writing = writing_;
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        writerWaiting_ = true;
        toWrite_.wait_for(lock, kWriteEvery, [&] { return queuedBytes_ >= kWakeBytes || closed_; });
        writerWaiting_ = false;
        if (queued_.empty()) {
            if (closed_) return;  // everything handed in is written
            continue;
        }
        writing.swap(queued_);
        queuedBytes_ = 0;
        written_.notify_all();
        lock.unlock();
        WriteBatches(writing);
        lock.lock();
        for (std::unique_ptr<ZELRecordBuffer>& buffer : writing) {
            buffer->ClearKeeping(kSpareBytesMost);
            if (spare_.size() < kSparesMost) spare_.push_back(std::move(buffer));
        }
        writing.clear();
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
