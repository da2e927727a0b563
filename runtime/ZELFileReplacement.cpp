// Replacing a file's content whole, through a temporary file renamed over it.
#include "ZELFileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>

int ZELFollowLinks(std::string& path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(info.st_mode)) return 0;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0) return errno;
        if (static_cast<size_t>(length) == sizeof target) return ENAMETOOLONG;
        std::string next(target, static_cast<size_t>(length));
        const size_t slash = path.rfind('/');
        if (next[0] != '/' && slash != std::string::npos) next = path.substr(0, slash + 1) + next;
        path = std::move(next);
    }
    return ELOOP;
}

int ZELCreateTemporaryBeside(const std::string& target, std::string& temporary)
{
    static std::atomic<unsigned> counter{0};
    const size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    // Room for the suffix within a name's 255 bytes.
    const std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 200);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%ld.%u.%llx.tmp", static_cast<long>(::getpid()), counter++,
                      static_cast<unsigned long long>(now) & 0xFFFFFFu);
        temporary = directory + "." + name + suffix;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

int ZELWriteFully(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

ZELReplacementFile::~ZELReplacementFile() { Discard(); }

void ZELReplacementFile::Discard()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

int ZELReplacementFile::Open(const std::string& path)
{
    Discard();
    error_ = 0;
    if (path.empty()) return error_ = ENOENT;
    target_ = path;
    if ((error_ = ZELFollowLinks(target_))) return error_;

    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return error_ = errno;
    if (exists && S_ISDIR(old.st_mode)) return error_ = EISDIR;
    if (exists && !S_ISREG(old.st_mode)) {
        // A device, a pipe or the like: written where it is.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return fd_ < 0 ? (error_ = errno) : 0;
    }
    if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return error_ = errno;
    fd_ = ZELCreateTemporaryBeside(target_, temporary_);
    if (fd_ < 0) {
        error_ = errno;
        temporary_.clear();
        return error_;
    }
    if (exists) {
        // Owner first: changing it may clear set-id bits, which the mode then restores.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            static_cast<void>(::fchown(fd_, old.st_uid, old.st_gid));
        if (::fchmod(fd_, old.st_mode & 07777) != 0) {
            error_ = errno;
            Discard();
        }
    }
    return error_;
}

int ZELReplacementFile::Write(std::string_view bytes)
{
    if (!error_ && fd_ < 0) error_ = EBADF;
    if (!error_) error_ = ZELWriteFully(fd_, bytes);
    return error_;
}

int ZELReplacementFile::Commit()
{
    if (!error_ && fd_ < 0) error_ = EBADF;
    if (!error_ && !temporary_.empty() && ::fsync(fd_) != 0) error_ = errno;
    if (fd_ >= 0 && ::close(fd_) != 0 && !error_) error_ = errno;
    fd_ = -1;
    if (!error_ && !temporary_.empty()) {
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) error_ = errno;
        else temporary_.clear();
    }
    Discard();
    return error_;
}

int ZELReplaceFile(const std::string& path, std::string_view bytes)
{
    ZELReplacementFile file;
    int error = file.Open(path);
    if (!error) error = file.Write(bytes);
    if (!error) error = file.Commit();
    return error;
}
