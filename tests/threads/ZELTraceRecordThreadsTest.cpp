// Eight threads tracing at once into one record: every event whole, every thread's
// events all there, each callback nested in its own thread's call. Run under the
// thread sanitizer too.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ZELRecordCheck.h"
#include "ZELScratchDir.h"
#include "ZELStdoutCapture.h"
#include "ZELTraceRecordTesting.h"
#include "ZELTracedCall.h"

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
    const ZELRecordCheckResult check =
        CheckRecord(record, {"--threads", std::to_string(kThreads), "--calls", std::to_string(2 * kRounds), "--nest",
                             "ZELISAXContentHandler::Characters=ZELISAXXMLReader::Parse"});
    EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
