// Writing a file so that it either gets all of its new content or keeps its old
// content: the bytes go to a temporary file beside the target (same directory, a
// unique name starting with "." and the target's name), which is written, flushed to
// the disk (fsync) and closed, and only then renamed over the target. Any failure
// removes the temporary file and leaves the target as it was.
//
// - A new file gets the mode a newly created file gets (0666 less the umask); a file
//   that is replaced keeps its permission bits (and, where the process may, its owner
//   and group). A file the process may not write is refused, as opening it would be.
// - A symbolic link is followed: the file it leads to is replaced, the link stays.
// - A target that exists but is not a regular file (a device such as /dev/null, a
//   pipe) is written in place: there is no old content to keep.
// - Hard links to a replaced file keep the old content: the name gets a new file.
//
// The toolkit's writers and zelxmltrace's outputs share it.
#pragma once

#include <string>
#include <string_view>

// Writes `bytes` to the file at `path`; 0, or the errno value of the first failure.
int ZELReplaceFile(const std::string& path, std::string_view bytes);

// Writes all of `bytes` to the descriptor, however many writes it takes; 0, or the
// errno value of the write that failed.
int ZELWriteFully(int fd, std::string_view bytes);

// A file replaced as above, written as a stream: Open makes the temporary file (so a
// target that cannot be written is known before anything is), Write appends to it, and
// Commit puts it in place. Destroyed without a Commit that succeeded, it removes the
// temporary file and the target keeps its old content. The first failure sticks: every
// later Write and the Commit give it again.
class ZELReplacementFile {
public:
    ZELReplacementFile() = default;
    ~ZELReplacementFile();
    ZELReplacementFile(const ZELReplacementFile&) = delete;
    ZELReplacementFile& operator=(const ZELReplacementFile&) = delete;

    // 0, or the errno value of the failure (an empty path is ENOENT).
    int Open(const std::string& path);
    int Write(std::string_view bytes);
    int Commit();

private:
    void Discard();

    std::string target_;     // the file its links lead to
    std::string temporary_;  // empty when writing in place
    int fd_ = -1;
    int error_ = 0;
};

// The pieces, for writers that stream (the pull parser's file output source):
// `path` becomes the file its symbolic links end at (itself when it is none, or names
// nothing yet), 0 or an errno value; and a new file of a name no other file has,
// beside `target`, its descriptor or -1 with errno set.
int ZELFollowLinks(std::string& path);
int ZELCreateTemporaryBeside(const std::string& target, std::string& temporary);
