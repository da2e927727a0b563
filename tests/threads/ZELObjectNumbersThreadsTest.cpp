// Object numbers on eight threads at once: each thread makes objects, prints their
// numbers and destroys them, while the others do the same, so that addresses freed on
// one thread are taken again on another. Every object must keep one number for its
// life and no two objects may share one; under the thread sanitizer the numbering
// must give no report.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ZELBaseUnknown.h"
#include "ZELObjectNumbersTesting.h"
#include "ZELThreadsAtOnce.h"
#include "ZELValueDescribers.h"
#include "ZELVar.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 2000;
constexpr int kAlive = 4;  // objects each thread holds at once

class Plain : public ZELBaseUnknown {};

std::string Text(const ZELBaseUnknown_var& object) { return std::string(DescribePointer(object.GetPointer()).View()); }

}  // namespace

TEST(ZELConcurrency, EightThreadsNumberEveryObjectOnceForItsLife)
{
    ZELScopedObjectNumbers numbers;
    std::vector<std::vector<std::string>> given(kThreads);
    const std::vector<std::string> outcomes = ZELRunOnThreadsAtOnce(kThreads, [&](int t) -> std::string {
        ZELBaseUnknown_var alive[kAlive];
        std::string texts[kAlive];
        for (int r = 0; r < kRounds; ++r) {
            const int slot = r % kAlive;
            alive[slot] = ZELBaseUnknown_var::Adopt(new Plain);  // the one there before is destroyed
            texts[slot] = Text(alive[slot]);
            given[t].push_back(texts[slot]);
            for (int other = 0; other < kAlive; ++other)
                if (alive[other] && Text(alive[other]) != texts[other])
                    return "round " + std::to_string(r) + ": an object's number changed";
        }
        return std::string();
    });
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(outcomes[t], "") << "thread " << t;
    std::set<std::string> distinct;
    for (const std::vector<std::string>& texts : given) distinct.insert(texts.begin(), texts.end());
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads * kRounds)) << "two objects shared a number";
}
