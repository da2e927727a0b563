// WriteToFile is all or nothing: the text goes to a temporary file beside the target,
// renamed over it once all of it is written, so a failure leaves the old file as it
// was. Failures are injected: a file size limit in a child process (SIGXFSZ ignored,
// so the write itself comes back short with EFBIG, as on a full disk) and /dev/full.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "../ZELToolkitTestSupport.h"

using namespace ZELToolkitTest;

namespace {

namespace fs = std::filesystem;

// A document whose written text is about 8 KB.
ZELIDOMNode_var BigDocument() { return ZELIDOMNode_var(ParseText("<r>" + std::string(8000, 'x') + "</r>")); }

// Looks at one level only and gives bare names. As a set it compares equal whatever order the
// directory is read in, and a temporary file left beside the target shows up as an extra name.
std::set<std::string> Entries(const std::string& directory)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

// The stream is a temporary that is closed at the end of the statement, so the text is in the file
// before the next call looks at it. An existing file is cut to nothing first.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky. A
// path that cannot be read gives 0, which matches none of the modes expected below.
mode_t Mode(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Runs `body` in a child process that may not grow a file past `limit` bytes, and
// gives back the text the child wrote to `report`.
std::string InChildWithFileSizeLimit(rlim_t limit, const std::function<std::string()>& body)
{
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    // Output still buffered would be copied into the child by fork and could then appear twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        // Set after the fork, so only the child is limited and the test process can go on writing
        // files of any size.
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        // What a googletest check records in the child is lost to the parent, so the body has to
        // return its findings as text.
        const std::string report = body();
        // The size limit holds for files and not for pipes, so the report gets through. _exit then
        // skips destructors and exit handlers, which belong to the parent, and the exit code tells
        // whether the whole report was sent.
        const ssize_t written = ::write(channel[1], report.data(), report.size());
        ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[256];
    // Reading ends when no write end of the pipe is open any more, which is why the parent closes
    // its own copy first. Draining the pipe before waiting also keeps a child with a long report
    // from blocking on a full pipe.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal fails the first half of the condition, and one that could not
    // send its report fails the second.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not finish";
    return report;
}

}  // namespace

TEST(ZELBuilderWriteToFile, AShortWriteLeavesTheOldFileAndNoTemporary)
{
    const ZELIDOMNode_var document = BigDocument();
    ScratchDirectory dir;
    const std::string path = dir.File("out.xml");
    Put(path, "old content\n");

    // The text is about 8000 bytes and the limit 4096, so the write starts well and fails on the
    // way, which is the case where a half-written target could appear.
    const std::string report = InChildWithFileSizeLimit(4096, [&] {
        const HRESULT hr = NewBuilder()->WriteToFile(document, path.c_str(), {}, {});
        return (hr == kIOFailed ? "ZEL_E_XML_IO: " : "another result: ") + LastError(hr);
    });
    EXPECT_EQ(report, "ZEL_E_XML_IO: cannot write \"" + path + "\": File too large");
    EXPECT_EQ(ReadFile(path), "old content\n");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"out.xml"});
}

// With no old file to keep, the failure must leave neither a partial target nor a temporary.
TEST(ZELBuilderWriteToFile, AShortWriteOfANewFileLeavesNothing)
{
    const ZELIDOMNode_var document = BigDocument();
    ScratchDirectory dir;
    const std::string path = dir.File("new.xml");
    const std::string report = InChildWithFileSizeLimit(4096, [&] {
        return LastError(NewBuilder()->WriteToFile(document, path.c_str(), {}, {}));
    });
    EXPECT_EQ(report, "cannot write \"" + path + "\": File too large");
    EXPECT_TRUE(Entries(dir.Path()).empty());
}

TEST(ZELBuilderWriteToFile, ReplacesTheFileWholeAndLeavesNoTemporary)
{
    ScratchDirectory dir;
    const std::string path = dir.File("out.xml");
    Put(path, std::string(20000, 'o'));  // longer than the new text: nothing of it may stay
    ASSERT_EQ(NewBuilder()->WriteToFile(ZELIDOMNode_var(ParseText("<e/>")), path.c_str(), {}, {}), S_OK);
    EXPECT_EQ(ReadFile(path), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<e/>\n");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"out.xml"});
}

TEST(ZELBuilderWriteToFile, ANewFileGetsTheUmasksModeAReplacedOneKeepsItsMode)
{
    ScratchDirectory dir;
    const ZELIDOMNode_var document = ZELIDOMNode_var(ParseText("<e/>"));
    // A new file asks for 0666, and 0666 without the bits of 027 is 0640. The umask belongs to the
    // whole process, so it is put back before the first assertion that could leave the test.
    const mode_t saved = ::umask(027);
    const std::string created = dir.File("created.xml");
    const HRESULT hr = NewBuilder()->WriteToFile(document, created.c_str(), {}, {});
    ::umask(saved);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(Mode(created), 0640u);

    // The name uses the mode in decimal, so 0600 gives "kept-384.xml", and each mode gets a file
    // of its own.
    for (const mode_t mode : {0600u, 0755u, 0604u}) {
        const std::string kept = dir.File("kept-" + std::to_string(mode) + ".xml");
        Put(kept, "old");
        // Set explicitly, since the umask would take bits away from the mode the file was created
        // with.
        ASSERT_EQ(::chmod(kept.c_str(), mode), 0);
        ASSERT_EQ(NewBuilder()->WriteToFile(document, kept.c_str(), {}, {}), S_OK);
        EXPECT_EQ(Mode(kept), mode) << std::oct << mode;
        EXPECT_EQ(ReadFile(kept), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<e/>\n");
    }
}

TEST(ZELBuilderWriteToFile, ASymbolicLinkIsFollowedAndStays)
{
    ScratchDirectory dir;
    fs::create_directory(dir.File("real"));
    const std::string real = dir.File("real/target.xml");
    Put(real, "old");
    const std::string link = dir.File("link.xml");
    fs::create_symlink("real/target.xml", link);  // relative to the link's directory
    ASSERT_EQ(NewBuilder()->WriteToFile(ZELIDOMNode_var(ParseText("<e/>")), link.c_str(), {}, {}), S_OK);
    // A rename over the link's own path would have put a plain file in its place and left the real
    // one old.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(real), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<e/>\n");
    EXPECT_EQ(Entries(dir.File("real")), std::set<std::string>{"target.xml"});
}

TEST(ZELBuilderWriteToFile, DevicesAreWrittenInPlace)
{
    const ZELIDOMNode_var document = BigDocument();
    EXPECT_EQ(NewBuilder()->WriteToFile(document, "/dev/null", {}, {}), S_OK);
    // Replacing by rename would turn the device into an ordinary file, so a device is written
    // directly.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // /dev/full can be opened but fails every write for lack of space, so the error has to come
    // from the writing and not from the opening.
    const HRESULT hr = NewBuilder()->WriteToFile(document, "/dev/full", {}, {});
    EXPECT_EQ(hr, kIOFailed);
    EXPECT_EQ(LastError(hr), "cannot write \"/dev/full\": No space left on device");
}

// The path exists but cannot be replaced by a file, so the call fails with the system's reason.
TEST(ZELBuilderWriteToFile, ADirectoryIsRefused)
{
    ScratchDirectory dir;
    const HRESULT hr = NewBuilder()->WriteToFile(ZELIDOMNode_var(ParseText("<e/>")), dir.Path().c_str(), {}, {});
    EXPECT_EQ(hr, kIOFailed);
    EXPECT_EQ(LastError(hr), "cannot write \"" + dir.Path() + "\": Is a directory");
}
