// The client's call stack read on eight threads at once: libdw is not safe for threads,
// and the frames are kept once read. Each thread must find its own line first, every
// time; under the thread sanitizer the stack's reading must give no report.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ZELClientStack.h"
#include "ZELThreadsAtOnce.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 200;

}  // namespace

TEST(ZELConcurrency, EightThreadsReadTheirStacksAtOnce)
{
    std::vector<int> lines(kThreads);
    const std::vector<std::string> outcomes = ZELRunOnThreadsAtOnce(kThreads, [&](int t) -> std::string {
        std::vector<std::string_view> frames;
        for (int r = 0; r < kRounds; ++r) {
            const int line = __LINE__ + 1;
            ZELClientStack::Frames(2, frames);
            const std::string place = std::string(__FILE__) + ":" + std::to_string(line);
            if (frames.empty() || frames[0].size() < place.size() ||
                frames[0].substr(frames[0].size() - place.size()) != place)
                return "round " + std::to_string(r) + ": " + (frames.empty() ? "no frame" : std::string(frames[0]));
            lines[t] = line;
        }
        return std::string();
    });
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(outcomes[t], "") << "thread " << t;
}
