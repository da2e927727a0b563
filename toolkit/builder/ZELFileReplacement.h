// Writing a whole file so that it either gets all of its new content or keeps its old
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
// ZELFileReplacement does the same for content that comes in pieces, so that it need not
// be held in memory: the pieces go to the temporary file (a target that is no regular
// file gets them as they come), and Commit puts it in the target's place. Without a
// Commit (a run that failed) the temporary file is removed when the object goes and
// the target keeps its old content. OpenUnnamed makes a file of no name instead (in
// $TMPDIR, else /tmp), whose bytes CopyTo hands to a descriptor at the end.
#pragma once

#include <string>
#include <string_view>

class ZELFileReplacement {
public:
    ZELFileReplacement() = default;
    ~ZELFileReplacement();
    ZELFileReplacement(const ZELFileReplacement&) = delete;
    ZELFileReplacement& operator=(const ZELFileReplacement&) = delete;

    // Each: 0, or the errno value of the first failure (every later call then fails
    // the same way).
    int Open(const std::string& path);
    int OpenUnnamed();
    int Write(std::string_view bytes);
    // The new content in the target's place (flushed to the disk first).
    int Commit();
    // The unnamed file's bytes, from its start, written to `fd`.
    int CopyTo(int fd);

private:
    int Drain();
    int Fail(int error);

    std::string target_;
    std::string temporary_;  // removed unless committed; empty when writing in place or unnamed
    int fd_ = -1;
    std::string held_;
    int error_ = 0;
};

// Writes `bytes` to the file at `path`; 0, or the errno value of the first failure.
int ZELReplaceFile(const std::string& path, std::string_view bytes);

// Writes all of `bytes` to the descriptor, however many writes it takes; 0, or the
// errno value of the write that failed.
int ZELWriteFully(int fd, std::string_view bytes);

// The pieces, for writers that stream (the pull parser's file output source):
// `path` becomes the file its symbolic links end at (itself when it is none, or names
// nothing yet), 0 or an errno value; and a new file of a name no other file has,
// beside `target`, its descriptor or -1 with errno set.
int ZELFollowLinks(std::string& path);
int ZELCreateTemporaryBeside(const std::string& target, std::string& temporary);
