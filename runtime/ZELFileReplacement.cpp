// Replacing a file's content, given whole or in pieces, through a temporary file renamed over it.
#include "ZELFileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>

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

namespace {

constexpr size_t kHeld = 64 * 1024;  // what is gathered before a write

// A new file of a name no other file has, beside `target`: its descriptor, or -1 with
// errno set.
int CreateTemporaryBeside(const std::string& target, std::string& temporary)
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

}  // namespace

int ZELWriteFully(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;  // nothing taken: trying again would never end
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

ZELFileReplacement::~ZELFileReplacement()
{
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

int ZELFileReplacement::Fail(int error, const char* step)
{
    if (!error_) {
        error_ = error;
        failedStep_ = step;
    }
    return error_;
}

int ZELFileReplacement::Open(const std::string& path)
{
    if (error_) return error_;
    if (fd_ >= 0) return Fail(EBUSY, "open");
    if (path.empty()) return Fail(ENOENT, "open");
    target_ = path;
    if (const int error = ZELFollowLinks(target_)) return Fail(error, "open");
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return Fail(errno, "create");
    if (exists && S_ISDIR(old.st_mode)) return Fail(EISDIR, "write");
    if (exists && !S_ISREG(old.st_mode)) {
        // A device, a pipe or the like: written where it is, there is no old content to keep.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return fd_ < 0 ? Fail(errno, "open") : 0;
    }
    if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return Fail(errno, "write");
    fd_ = CreateTemporaryBeside(target_, temporary_);
    if (fd_ < 0) {
        temporary_.clear();
        return Fail(errno, "create");
    }
    if (exists) {
        // Owner first: changing it may clear set-id bits, which the mode then restores.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            static_cast<void>(::fchown(fd_, old.st_uid, old.st_gid));
        if (::fchmod(fd_, old.st_mode & 07777) != 0) return Fail(errno, "create");
    }
    return 0;
}

int ZELFileReplacement::OpenUnnamed()
{
    if (error_) return error_;
    if (fd_ >= 0) return Fail(EBUSY, "create");
    const char* directory = std::getenv("TMPDIR");
    if (!directory || !*directory) directory = "/tmp";
    fd_ = ::open(directory, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == ENOENT)) {
        // A file system without unnamed files: a named one, unlinked at once.
        std::string name = std::string(directory) + "/zelxml-XXXXXX";
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ >= 0) ::unlink(name.c_str());
    }
    return fd_ < 0 ? Fail(errno, "create") : 0;
}

int ZELFileReplacement::Drain()
{
    if (error_) return error_;
    if (fd_ < 0) return Fail(EBADF, "write");
    const int error = ZELWriteFully(fd_, held_);
    held_.clear();
    return error ? Fail(error, "write") : 0;
}

int ZELFileReplacement::Write(std::string_view bytes)
{
    if (error_) return error_;
    if (fd_ < 0) return Fail(EBADF, "write");
    if (held_.size() + bytes.size() > kHeld) {
        if (const int error = Drain()) return error;
        if (bytes.size() >= kHeld) {  // a large piece goes straight to the file
            const int error = ZELWriteFully(fd_, bytes);
            return error ? Fail(error, "write") : 0;
        }
    }
    held_.append(bytes);
    return 0;
}

int ZELFileReplacement::Publish()
{
    if (const int error = Drain()) return error;
    if (temporary_.empty()) return 0;
    if (::fsync(fd_) != 0) return Fail(errno, "write");
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail(errno, "replace");
    temporary_.clear();  // the file is the target now, written in place
    return 0;
}

int ZELFileReplacement::Commit()
{
    // Closed before the rename, so that the last failure a file may give comes while
    // the target still has its old content.
    if (const int error = Drain()) return error;
    if (!temporary_.empty() && ::fsync(fd_) != 0) return Fail(errno, "write");
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return Fail(errno, "write");
    if (!temporary_.empty() && ::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail(errno, "replace");
    temporary_.clear();
    return 0;
}

int ZELFileReplacement::CopyTo(int fd)
{
    if (const int error = Drain()) return error;
    std::string chunk(kHeld, '\0');
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(fd_, chunk.data(), chunk.size(), offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Fail(errno, "write");
        if (got == 0) return 0;
        if (const int error = ZELWriteFully(fd, std::string_view(chunk.data(), static_cast<size_t>(got))))
            return Fail(error, "write");
        offset += got;
    }
}

int ZELReplaceFile(const std::string& path, std::string_view bytes)
{
    ZELFileReplacement file;
    int error = file.Open(path);
    if (!error) error = file.Write(bytes);
    if (!error) error = file.Commit();
    return error;
}
