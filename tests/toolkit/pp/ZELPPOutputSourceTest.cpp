// Output sources of the pull-parser factory: a file created or replaced (and left
// alone when writing fails), a client's memory buffer appended to.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ZELPPTestSupport.h"
#include "../ZELToolkitTestSupport.h"
#include "../xslt/ZELXSLTTestSupport.h"
#include "xslt/ZELXSLTResults.h"

namespace {

using namespace ZELPPTest;
using ZELToolkitTest::ReadFile;
using ZELToolkitTest::ScratchDirectory;

// The one code expected here for each file that cannot be created, written or flushed. The cause
// is told apart only by the message, so the tests check the text as well.
constexpr HRESULT kIOFailed = ZEL_HR(0x80A50002u);

// Built with EXPECT because the ASSERT macros can only be used in functions that return void. A
// failed creation is therefore recorded and the test goes on with whatever was put in source.
ZELIXMLPPOutputSource_var FileSource(const std::string& path)
{
    ZELIXMLPPOutputSource_var source;
    const HRESULT hr = NewFactory()->CreateOutputSourceFromFile(ZELUnicodeString(path), source);
    EXPECT_EQ(hr, S_OK) << LastError(hr);
    return source;
}

// The length comes from the string, so an empty one gives a valid pointer with length 0. That is
// the harmless empty write, not the null pointer case that the memory buffer test makes by calling
// Write directly.
HRESULT Write(const ZELIXMLPPOutputSource_var& source, const std::string& bytes)
{
    return source->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// Counts entries whatever their names, hidden ones included, so a leftover temporary file shows up
// without the test knowing what it would be called. Subdirectories are counted but not entered.
size_t EntriesIn(const std::string& directory)
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) ++n;
    return n;
}

TEST(ZELPPOutputSource, FileIsCreatedAtTheFirstFlush)
{
    ScratchDirectory dir;
    const std::string path = dir.File("out.xml");
    ZELIXMLPPOutputSource_var source = FileSource(path);
    ASSERT_EQ(Write(source, "<a>"), S_OK);
    ASSERT_EQ(Write(source, "</a>"), S_OK);
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is published before the flush";
    ASSERT_EQ(source->Flush(), S_OK);
    EXPECT_EQ(ReadFile(path), "<a></a>");
    ASSERT_EQ(Write(source, "\n"), S_OK) << "writing goes on after a flush";
    // The newline was written after the last flush, so finding it in the file on the next line
    // shows that releasing the source publishes what is still pending.
    source = nullptr;
    EXPECT_EQ(ReadFile(path), "<a></a>\n");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file is left";
}

TEST(ZELPPOutputSource, FileIsReplacedWholeAndKeepsItsPermissions)
{
    ScratchDirectory dir;
    // The old content is longer than the new on purpose: writing over it without truncating would
    // leave its tail behind "new".
    const std::string path = dir.Put("out.xml", "old content that is longer than the new one");
    // With the common umask of 022 a newly made file would get 0644. Finding 0640 at the end shows
    // that the mode was carried over from the old file.
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    ZELIXMLPPOutputSource_var source = FileSource(path);
    ASSERT_EQ(Write(source, "new"), S_OK);
    EXPECT_EQ(ReadFile(path), "old content that is longer than the new one") << "replaced only when done";
    source = nullptr;  // released without a flush: published all the same
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(ZELPPOutputSource, LinkedFileIsReplacedAndTheLinkKept)
{
    ScratchDirectory dir;
    const std::string target = dir.Put("target.xml", "old");
    const std::string link = dir.File("link.xml");
    // Replacing a file by renaming another onto its path would turn the link itself into a plain
    // file. The source has to follow the link first, which is why both the link and its target are
    // checked below.
    std::filesystem::create_symlink(target, link);
    ZELIXMLPPOutputSource_var source = FileSource(link);
    ASSERT_EQ(Write(source, "new"), S_OK);
    ASSERT_EQ(source->Flush(), S_OK);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "new");
}

TEST(ZELPPOutputSource, LargeRunsAreWrittenWhole)
{
    ScratchDirectory dir;
    const std::string path = dir.File("big.xml");
    std::string expected;
    ZELIXMLPPOutputSource_var source = FileSource(path);
    // Small runs stand before and after large ones, so a large run written past bytes still held
    // back would come out in the wrong order. The letter depends on the size: 10 gives 'k', 70000
    // 'i', 65536 'q', 1 'b'. Neighbouring runs therefore differ, and a swap or a lost piece shows
    // in the 335547 bytes compared.
    for (size_t size : {10u, 70000u, 65536u, 1u, 200000u}) {
        const std::string run(size, static_cast<char>('a' + size % 26));
        ASSERT_EQ(Write(source, run), S_OK);
        expected += run;
    }
    ASSERT_EQ(source->Flush(), S_OK);
    EXPECT_EQ(ReadFile(path), expected);
}

TEST(ZELPPOutputSource, PathsThatCannotBeWrittenAreClearFailures)
{
    ScratchDirectory dir;
    struct Case {
        std::string path;
        std::string message;
    };
    // Both paths are refused when the source is created, before any byte is written. The ends of
    // the messages are the system's texts for ENOENT, as the parent directory is missing, and
    // EISDIR, as the path is itself a directory.
    const Case cases[] = {
        {dir.File("missing/out.xml"), "cannot create '" + dir.File("missing/out.xml") + "': No such file or directory"},
        {dir.Path(), "cannot write '" + dir.Path() + "': Is a directory"},
    };
    for (const Case& c : cases) {
        ZELIXMLPPOutputSource_var source;
        EXPECT_EQ(NewFactory()->CreateOutputSourceFromFile(ZELUnicodeString(c.path), source), kIOFailed) << c.path;
        EXPECT_EQ(source, nullptr);
        EXPECT_EQ(LastError(kIOFailed), c.message);
    }
    // An empty name is a wrong argument rather than a failed file operation, so it has its own
    // code and a message without a path.
    ZELIXMLPPOutputSource_var source;
    EXPECT_EQ(NewFactory()->CreateOutputSourceFromFile(ZELUnicodeString(), source), E_INVALIDARG);
    EXPECT_EQ(LastError(E_INVALIDARG), "no file name given for the output");
}

TEST(ZELPPOutputSource, AFailedWriteIsReportedAndEveryLaterCallFailsTheSame)
{
    // A device is written in place; /dev/full refuses every byte.
    ZELIXMLPPOutputSource_var source = FileSource("/dev/full");
    ASSERT_EQ(Write(source, "<a/>"), S_OK) << "buffered";
    // Four bytes fit in the source's buffer, so Write succeeded and the device's refusal comes out
    // only here, when the bytes are really written.
    EXPECT_EQ(source->Flush(), kIOFailed);
    EXPECT_EQ(LastError(kIOFailed), "cannot write '/dev/full': No space left on device");
    // The source remembers its failure: new bytes are refused at once, and the message checked
    // after both calls is still that of the first failure.
    EXPECT_EQ(Write(source, "more"), kIOFailed);
    EXPECT_EQ(source->Flush(), kIOFailed);
    EXPECT_EQ(LastError(kIOFailed), "cannot write '/dev/full': No space left on device");
}

TEST(ZELPPOutputSource, AFailedWriteLeavesTheOldFileAsItWas)
{
    ScratchDirectory dir;
    const std::string path = dir.Put("out.xml", "old");
    // A file size limit makes the write fail half-way (EFBIG instead of a signal).
    struct sigaction ignore {}, previous {};
    // By default SIGXFSZ ends the process that writes past its file size limit. Once it is
    // ignored, the write call returns an error that the source can report.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be put
    // back without privileges.
    limited.rlim_cur = 100000;
    setrlimit(RLIMIT_FSIZE, &limited);

    ZELIXMLPPOutputSource_var source = FileSource(path);
    // 300000 bytes are three times the limit and too many to be held back, so Write itself fails
    // here, unlike the four bytes sent to /dev/full. The result is kept and checked later, because
    // the limit holds for the whole process, the test's own output files included.
    const HRESULT written = Write(source, std::string(300000, 'x'));
    const HRESULT flushed = source->Flush();
    // Taken before the source is released, so that nothing done during the release can change the
    // message being checked.
    const std::string message = LastError(kIOFailed);
    source = nullptr;

    // The limit is lifted before the signal handling is restored. The other way round there would
    // be a moment when a write past the limit could end the process.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_EQ(written, kIOFailed);
    EXPECT_EQ(flushed, kIOFailed);
    EXPECT_EQ(message, "cannot write '" + path + "': File too large");
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "the temporary file is removed";
}

// A source that was never given a byte replaces nothing, however it goes: released,
// flushed, under a writer released unused, or under a transformation that failed
// before its result.
TEST(ZELPPOutputSource, ASourceGivenNoByteLeavesTheOldFileAsItWas)
{
    ScratchDirectory dir;
    const std::string path = dir.Put("out.xml", "old");
    const std::string fresh = dir.File("new.xml");
    const auto released = [](const ZELIXMLPPOutputSource_var&) { return S_OK; };
    // A Write of length 0 followed by a Flush still counts as no byte given, so the flush must
    // succeed without publishing an empty file over the old one.
    const auto flushed = [](const ZELIXMLPPOutputSource_var& source) {
        EXPECT_EQ(Write(source, ""), S_OK);
        return source->Flush();
    };
    // The writer is a local variable and is released when the lambda returns, before the loop
    // drops the source. Neither creating nor releasing it may send a byte, such as an XML
    // declaration, to the source.
    const auto unusedWriter = [](const ZELIXMLPPOutputSource_var& source) {
        ZELIXMLPPWriter_var writer;
        return NewFactory()->CreateXMLWriter(source, writer, List({}), List({}));
    };
    // The failure is expected and checked inside, so the lambda returns S_OK to pass the check
    // shared by all four cases.
    const auto failedTransformation = [](const ZELIXMLPPOutputSource_var& source) {
        using namespace ZELXSLTTest;
        const Outcome outcome = Transform(CompileFixture("terminate.xsl"), FixtureSource("catalog.xml"), source);
        EXPECT_EQ(outcome.hr, ZEL_E_XSLT_TERMINATED);
        return S_OK;
    };
    const struct {
        const char* name;
        std::function<HRESULT(const ZELIXMLPPOutputSource_var&)> use;
    } cases[] = {{"released", released},
                 {"flushed", flushed},
                 {"a writer released unused", unusedWriter},
                 {"a failed transformation", failedTransformation}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each use runs against an existing file and against a path where there is none, since an
        // unwanted publish would show as changed content in the first and as a new file in the
        // second.
        for (const std::string& target : {path, fresh}) {
            ZELIXMLPPOutputSource_var source = FileSource(target);
            ASSERT_NE(source, nullptr);
            EXPECT_EQ(c.use(source), S_OK);
            // Release can publish by itself, so the source has to be gone before the directory is
            // examined.
            source = nullptr;
        }
        EXPECT_EQ(ReadFile(path), "old");
        EXPECT_FALSE(std::filesystem::exists(fresh)) << "no file is created";
        EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file is left";
    }
}

TEST(ZELPPOutputSource, MemoryBufferIsAppendedTo)
{
    ZELXMLPPMemoryBuffer buffer;
    ASSERT_EQ(buffer.SetBuffer("abc", 3), S_OK);
    ZELIXMLPPOutputSource_var source;
    ASSERT_EQ(NewFactory()->CreateOutputSourceFromMemoryBuffer(buffer, source), S_OK);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(Write(source, "def"), S_OK);
    EXPECT_EQ(Write(source, ""), S_OK);
    EXPECT_EQ(source->Flush(), S_OK);
    // This byte is not flushed before the buffer is read, so the check that follows shows that a
    // memory source passes bytes on without waiting for a flush. The file sources above hold
    // theirs back.
    EXPECT_EQ(Write(source, "g"), S_OK);
    EXPECT_EQ(Bytes(buffer), "abcdefg");
    // A null pointer with a length above 0 is refused and must leave the buffer as it was.
    EXPECT_EQ(source->Write(nullptr, 2), E_POINTER);
    EXPECT_EQ(Bytes(buffer), "abcdefg");
}

TEST(ZELPPOutputSource, FactoryComesFromTheClassRegistryWithBothFaces)
{
    ZELIXMLPPFactory2_var factory = NewFactory();
    ASSERT_NE(factory, nullptr);
    // Goes from the newer interface to the older one and back again below. A client holding either
    // one can reach the other on the same object.
    ZELIXMLPPFactory_var first(factory);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(ZELIXMLPPFactory2_var(first), nullptr);
    EXPECT_STREQ(factory->GetImpl()->IsA(), "ZELXMLPPFactoryImpl");
}

}  // namespace
