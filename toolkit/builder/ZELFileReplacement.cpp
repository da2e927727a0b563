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

// Finds the real file behind a path, then gives it new content. ZELReplaceFile leads: it follows
// links so that the link itself survives, writes devices and pipes in place, and otherwise fills,
// syncs and renames a temporary made in the target's folder. The functions return 0 or an errno
// value, except ZELCreateTemporaryBeside, which returns a descriptor or -1 with errno set.
int ZELFollowLinks(std::string& path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        // A name that does not exist ends the search with success: it is the file to be created,
        // even when a dangling link led there.
        if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(info.st_mode)) return 0;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0) return errno;
        // readlink cuts a long target without saying so, so a full buffer counts as too long.
        if (static_cast<size_t>(length) == sizeof target) return ENAMETOOLONG;
        std::string next(target, static_cast<size_t>(length));
        const size_t slash = path.rfind('/');
        // A relative target starts from the link's own folder: "/a/link" pointing to "b" becomes
        // "/a/b".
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
        // At most 47 characters, so with the leading dot and 200 bytes of name the result stays
        // within 248.
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%ld.%u.%llx.tmp", static_cast<long>(::getpid()), counter++,
                      static_cast<unsigned long long>(now) & 0xFFFFFFu);
        temporary = directory + "." + name + suffix;
        // O_EXCL refuses a name already taken, even by a link, and the loop then tries another.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

namespace {

// A device, a pipe or the like: written where it is.
int WriteInPlace(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ZELWriteFully(fd, bytes);
    if (::close(fd) != 0 && !error) error = errno;
    return error;
}

}  // namespace

int ZELWriteFully(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // write may take only part of the bytes; the rest goes round again.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

int ZELReplaceFile(const std::string& path, std::string_view bytes)
{
    if (path.empty()) return ENOENT;
    std::string target = path;
    if (const int error = ZELFollowLinks(target)) return error;

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return errno;
    if (exists && S_ISDIR(old.st_mode)) return EISDIR;
    if (exists && !S_ISREG(old.st_mode)) return WriteInPlace(target, bytes);
    // rename asks only for rights on the folder, so a write-protected file would be replaced
    // without this check.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;

    std::string temporary;
    const int fd = ZELCreateTemporaryBeside(target, temporary);
    if (fd < 0) return errno;
    int error = 0;
    if (exists) {
        // Owner first: changing it may clear set-id bits, which the mode then restores.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            static_cast<void>(::fchown(fd, old.st_uid, old.st_gid));
        if (::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
    }
    if (!error) error = ZELWriteFully(fd, bytes);
    // Synced before the rename, so that after a crash the name does not lead to content that never
    // reached the disk.
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error) ::unlink(temporary.c_str());
    return error;
}
