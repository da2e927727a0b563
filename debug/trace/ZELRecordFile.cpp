// The trace record's file: opening, whole batches of events written by a thread of its
// own, closing.
#include "ZELRecordFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

ZELRecordFile* ZELRecordFile::Open(const char* path, ZELRecordClock::Source clock)
{
    if (!path || !*path) return nullptr;
    int fd;
    do {
        fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return nullptr;
    auto* file = new ZELRecordFile(fd, static_cast<int64_t>(getpid()),
                                   clock ? ZELRecordClock::From(clock) : ZELRecordClock::Monotonic());
    if (!file->WriteAll("[")) {
        delete file;
        return nullptr;
    }
    return file;
}

ZELRecordFile::~ZELRecordFile() { Close(); }

bool ZELRecordFile::WriteAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            broken_.store(true);  // the record ends here; the file is what was written so far
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void ZELRecordFile::Append(std::string_view events)
{
    if (events.empty() || broken_.load(std::memory_order_relaxed)) return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (closed_ || broken_) return;
    if (first_) {
        events.remove_prefix(events[0] == ',' ? 1 : 0);
        first_ = false;
    }
    if (!UseWriter()) {
        WriteAll(events);
        return;
    }
    written_.wait(lock, [&] {
        return pending_.empty() || pending_.size() + events.size() <= kPendingMost || broken_ || closed_;
    });
    if (broken_ || closed_) return;
    pending_.append(events);
    handedIn_.notify_one();
}

bool ZELRecordFile::UseWriter()
{
    switch (writerState_) {
    case Writer::Running:
        if (writerProcess_ == getpid()) return true;
        // A child after fork(): the parent writes what it had handed in, the child its own.
        writerState_ = Writer::None;
        pending_.clear();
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
    static_cast<ZELRecordFile*>(file)->WriteHandedIn();
    return nullptr;
}

void ZELRecordFile::WriteHandedIn()
{
    std::string writing;
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        handedIn_.wait(lock, [&] { return !pending_.empty() || closed_; });
        if (pending_.empty()) return;  // closed, and everything handed in is written
        writing.swap(pending_);
        written_.notify_all();
        lock.unlock();
        if (!broken_) WriteAll(writing);
        writing.clear();
        lock.lock();
        if (broken_) {
            pending_.clear();
            written_.notify_all();
        }
    }
}

void ZELRecordFile::Close()
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (closed_) return;
    closed_ = true;
    const bool ownWriter = writerState_ == Writer::Running && writerProcess_ == getpid();
    handedIn_.notify_one();
    lock.unlock();
    if (ownWriter) pthread_join(writer_, nullptr);  // it writes what is pending first
    lock.lock();
    // A child after fork() shares the file with its parent, which ends the array.
    if (!broken_ && getpid() == pid_) WriteAll("\n]\n");
    close(fd_);
    fd_ = -1;
}
