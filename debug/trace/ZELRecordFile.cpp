// The trace record's file: opening, whole batches of events under a lock, closing.
#include "ZELRecordFile.h"

#include <fcntl.h>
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

ZELRecordFile::~ZELRecordFile()
{
    if (fd_ >= 0) close(fd_);
}

bool ZELRecordFile::WriteAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            close(fd_);  // the record ends here; the file is what was written so far
            fd_ = -1;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void ZELRecordFile::Append(std::string_view events)
{
    if (events.empty()) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    if (fd_ < 0) return;
    if (first_) {
        events.remove_prefix(events.size() > 0 && events[0] == ',' ? 1 : 0);
        first_ = false;
    }
    WriteAll(events);
}

void ZELRecordFile::Close()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (fd_ < 0) return;
    if (WriteAll("\n]\n")) {
        close(fd_);
        fd_ = -1;
    }
}
