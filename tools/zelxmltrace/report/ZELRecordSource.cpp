// Reading a record's bytes from a file, standard input or memory.
#include "ZELRecordSource.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

ZELRecordFileSource::~ZELRecordFileSource()
{
    // Standard input is not owned and stays open for the rest of the process.
    if (owned_ && fd_ >= 0) ::close(fd_);
}

int ZELRecordFileSource::Open(const std::string& path)
{
    if (path == "-") {
        fd_ = 0;
        owned_ = false;
        SetName("standard input", false);
        return 0;
    }
    // Named before the open, so that a message about a failed open can still quote the path.
    SetName(path, true);
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    owned_ = fd_ >= 0;
    return fd_ < 0 ? errno : 0;
}

ptrdiff_t ZELRecordFileSource::Read(char* buffer, size_t size, int& error)
{
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) return n;
        // A signal came before any byte was read; nothing is lost by trying again.
        if (errno == EINTR) continue;
        error = errno;
        return -1;
    }
}

ptrdiff_t ZELRecordMemorySource::Read(char* buffer, size_t size, int&)
{
    const size_t n = std::min(size, bytes_.size());
    std::memcpy(buffer, bytes_.data(), n);
    // The view shrinks by what was handed out, so the next call goes on from there and an empty
    // view gives 0, the end.
    bytes_.remove_prefix(n);
    return static_cast<ptrdiff_t>(n);
}
