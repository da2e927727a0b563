// Tests of threads, and a forked child, recording into one trace record.
//
// Eight threads tracing at once into one record: every event whole, every thread's
// events all there, each callback nested in its own thread's call; and eight threads
// making the process's first traced calls at once, so that ZELXML_TRACE_RECORD is read
// and its file opened under concurrent first use. Run under the thread sanitizer too.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <barrier>
#include <string>
#include <thread>
#include <vector>

#include "ZELRecordCheck.h"
#include "ZELScratchDir.h"
#include "ZELStdoutCapture.h"
#include "ZELTraceRecordTesting.h"
#include "ZELTracedCall.h"

extern char** environ;

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 600;  // each a call and a callback inside it

void Trace(int thread)
{
    const ZELUnicodeString receiver(("0x" + std::to_string(thread)).c_str());
    for (int round = 0; round < kRounds; ++round) {
        TracedCall call("ZELISAXXMLReader::Parse", receiver);
        call.Input(0, ZELUnicodeString(("\"thread " + std::to_string(thread) + " \\ \"").c_str()));
        {
            TracedCall callback("ZELISAXContentHandler::Characters", receiver);
            callback.Input(0, ZELUnicodeString(std::string(round % 200, 'x').c_str()));
            (void)callback.Finish(S_OK);
        }
        (void)call.Finish(round % 7 ? S_OK : E_FAIL);
    }
}

// Each callback of Trace nests in its thread's call.
constexpr const char* kNesting = "ZELISAXContentHandler::Characters=ZELISAXXMLReader::Parse";

// A record of kThreads threads that each ran Trace once, checked.
ZELRecordCheckResult CheckThreadsRecord(const std::string& record)
{
    return CheckRecord(record, {"--threads", std::to_string(kThreads), "--calls", std::to_string(2 * kRounds), "--nest",
                                kNesting});
}

// The last bytes of a record closed when its process ended.
std::string Ending(const std::string& text) { return text.substr(text.size() >= 3 ? text.size() - 3 : 0); }

TEST(TraceRecordThreadsTest, EightThreadsAtOnceLeaveAWellFormedRecord)
{
    const ZELScratchDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const std::string record = dir.File("record.json");
    {
        const ZELScopedTraceRecord recording(record.c_str());
        ASSERT_TRUE(recording.Started());
        ZELStdoutCapture capture;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) threads.emplace_back(Trace, t);
        for (std::thread& thread : threads) thread.join();  // each writes its events as it ends
    }
    const ZELRecordCheckResult check = CheckThreadsRecord(record);
    EXPECT_EQ(check.status, 0) << check.output;
}

// The child of the test below: eight threads held at a barrier, then all tracing
// at once, the first traced calls of the process. Skipped but in that child.
TEST(TraceRecordFirstUse, Child)
{
    if (!std::getenv("ZEL_THREADS_CHILD")) GTEST_SKIP() << "run by EightThreadsReadTheSettingAtOnce";
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&start, t] {
            start.arrive_and_wait();
            Trace(t);
        });
    for (std::thread& thread : threads) thread.join();
}

// Runs this program again for `childTest` (a test skipped but in such a child), with
// ZELXML_TRACE_RECORD=record and its standard output to /dev/null; true when it ends
// with status 0.
::testing::AssertionResult RunChildRecording(const char* childTest, const std::string& record)
{
    std::vector<std::string> words{"/proc/self/exe", std::string("--gtest_filter=") + childTest};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> settings{"ZELXML_TRACE_RECORD=" + record, "ZEL_THREADS_CHILD=1"};
    for (char** variable = environ; *variable; ++variable) settings.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& setting : settings) envp.push_back(setting.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return ::testing::AssertionFailure() << "posix_spawn: " << spawned;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return ::testing::AssertionFailure() << "waitpid failed";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return ::testing::AssertionFailure() << "status " << status;
    return ::testing::AssertionSuccess();
}

TEST(TraceRecordFirstUse, EightThreadsReadTheSettingAtOnce)
{
    const ZELScratchDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const std::string record = dir.File("record.json");
    ASSERT_TRUE(RunChildRecording("TraceRecordFirstUse.Child", record));
    const std::string text = ReadWholeFile(record);
    EXPECT_EQ(Ending(text), "\n]\n") << "closed when the process ended";
    const ZELRecordCheckResult check = CheckThreadsRecord(record);
    EXPECT_EQ(check.status, 0) << check.output;
}

// The child of the test below: a process recording (its record's writer running),
// which forks; the forked child traces calls of its own and ends with exit(), and the
// parent waits for it and ends.
TEST(TraceRecordFork, Child)
{
    if (!std::getenv("ZEL_THREADS_CHILD")) GTEST_SKIP() << "run by AChildAddsItsOwnEventsAndLeavesTheArrayToItsParent";
    Trace(0);  // more than a batch: the record's writer has started
    {
        // Open at the fork, so that the child holds the parent's events not yet written.
        TracedCall open("ZELISAXXMLReader::Parse", ZELUnicodeString("0xF0"));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Trace(1);
            std::exit(0);  // as a forked worker ends: static destructors and all
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        (void)open.Finish(S_OK);
    }
}

// A process that forks while recording: the record stays one array, closed once by
// the parent; the child's events are there once, on its own track, and none of the
// parent's is written twice.
TEST(TraceRecordFork, AChildAddsItsOwnEventsAndLeavesTheArrayToItsParent)
{
    const ZELScratchDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const std::string record = dir.File("record.json");
    ASSERT_TRUE(RunChildRecording("TraceRecordFork.Child", record));
    const std::string text = ReadWholeFile(record);
    EXPECT_EQ(Ending(text), "\n]\n") << "closed by the parent";
    EXPECT_EQ(text.find("\n]"), text.size() - 3) << "closed once";
    // The parent's calls and the one open at the fork, then the child's, numbered on
    // from the parent's; the child's calls are inside the open one, but not on its
    // track.
    const ZELRecordCheckResult check = CheckRecord(record, {"--threads", "2", "--nest", kNesting});
    EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
