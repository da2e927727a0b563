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

// A file replaced as above, written as a stream, so that content that comes in pieces
// need not be held in memory. Open makes the temporary file (so a target that cannot
// be written is known before anything is), Write appends to it (small pieces gathered
// into writes of 64 KiB), and Commit puts it in the target's place. Destroyed without
// a Commit that succeeded, it removes the temporary file and the target keeps its old
// content. OpenUnnamed makes a file of no name instead (in $TMPDIR, else /tmp), whose
// bytes CopyTo hands to a descriptor at the end (standard output, after whatever went
// there during the run).
//
// Each call gives 0, or the errno value of the first failure: the first failure
// sticks, every later call gives it again. One object, one file.
class ZELFileReplacement {
public:
    ZELFileReplacement() = default;
    ~ZELFileReplacement();
    ZELFileReplacement(const ZELFileReplacement&) = delete;
    ZELFileReplacement& operator=(const ZELFileReplacement&) = delete;

    // An empty path is ENOENT.
    int Open(const std::string& path);
    int OpenUnnamed();
    int Write(std::string_view bytes);
    // The content so far in the target's place (flushed to the disk first); the file
    // stays open, and later Writes go on into it where it now is.
    int Publish();
    // The same, and the file closed.
    int Commit();
    // The unnamed file's bytes, from its start, written to `fd`.
    int CopyTo(int fd);

    // The file Open's path leads to (its symbolic links followed).
    const std::string& Target() const { return target_; }
    // What the first failure was doing, for a message: "open" (the path or a device),
    // "create" (the temporary file), "write", or "replace" (the rename); empty
    // without a failure.
    const char* FailedStep() const { return failedStep_; }

private:
    int Drain();
    int Fail(int error, const char* step);

    std::string target_;
    std::string temporary_;  // removed unless committed; empty when writing in place or unnamed
    int fd_ = -1;
    std::string held_;
    int error_ = 0;
    const char* failedStep_ = "";
};

// Writes `bytes` to the file at `path`; 0, or the errno value of the first failure.
int ZELReplaceFile(const std::string& path, std::string_view bytes);

// Writes all of `bytes` to the descriptor, however many writes it takes; 0, or the
// errno value of the write that failed (EIO for one that took nothing).
int ZELWriteFully(int fd, std::string_view bytes);

// `path` becomes the file its symbolic links end at (itself when it is none, or names
// nothing yet); 0, or an errno value.
int ZELFollowLinks(std::string& path);
