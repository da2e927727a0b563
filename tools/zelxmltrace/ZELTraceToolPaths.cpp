// Telling whether two paths name one file, existing or not.
#include "ZELTraceToolPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "ZELFileReplacement.h"

namespace {

struct Identity {
    std::string path;  // resolved, or empty when it cannot be
    bool exists = false;
    bool special = false;  // neither a regular file nor a directory
    dev_t device = 0;
    ino_t inode = 0;
};

std::string Resolved(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

Identity IdentityOf(std::string path)
{
    Identity identity;
    // The file a write would reach: links followed, also to a file not made yet.
    if (ZELFollowLinks(path) != 0) return identity;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        identity.exists = true;
        identity.special = !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
        identity.device = info.st_dev;
        identity.inode = info.st_ino;
        identity.path = Resolved(path);
        return identity;
    }
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string resolved = Resolved(directory);
    if (!resolved.empty() && !name.empty() && name != "." && name != "..")
        identity.path = resolved + (resolved == "/" ? "" : "/") + name;
    return identity;
}

}  // namespace

bool ZELSameFile(const std::string& a, const std::string& b)
{
    const Identity x = IdentityOf(a);
    const Identity y = IdentityOf(b);
    if (x.special || y.special) return false;
    if (x.exists && y.exists) return x.device == y.device && x.inode == y.inode;
    return !x.path.empty() && x.path == y.path;
}
