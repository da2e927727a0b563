// Last errors and marks on several threads at once: while eight threads record errors
// as fast as they can, each one's mark still tells its own error recorded since from an
// earlier one, and never gives another thread's. Under the thread sanitizer the shared
// sequence and the per-thread last errors must give no report.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ZELError.h"
#include "ZELThreadsAtOnce.h"
#include "ZELVar.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 2000;

std::string MessageSince(HRESULT hr, ZELErrorMark mark)
{
    const ZELVar<ZELError> error = ZELVar<ZELError>::Adopt(ZELError::ZELGetLastErrorSince(hr, mark));
    return error ? std::string(error->GetMessageText().View()) : "<none>";
}

// One thread's rounds; an empty text when every answer was right.
std::string Rounds(int t)
{
    for (int r = 0; r < kRounds; ++r) {
        const std::string own = "thread " + std::to_string(t) + " round " + std::to_string(r);
        const ZELErrorMark beforeStale = ZELError::ZELErrorMarkNow();
        ZELError::ZELSetLastError(E_FAIL, ZELUnicodeString(std::string_view("stale " + own)));
        const ZELErrorMark mark = ZELError::ZELErrorMarkNow();
        if (const std::string seen = MessageSince(E_FAIL, mark); seen != "<none>") return own + ": saw " + seen;
        if (MessageSince(E_FAIL, beforeStale) != "stale " + own) return own + ": lost its stale error";
        (void)ZELFail(E_FAIL, ZELUnicodeString(std::string_view(own)));
        if (const std::string seen = MessageSince(E_FAIL, mark); seen != own) return own + ": saw " + seen;
    }
    return std::string();
}

}  // namespace

TEST(ZELConcurrency, EightThreadsEachTellTheirOwnErrorsSinceAMarkFromEarlierOnes)
{
    const std::vector<std::string> outcomes = ZELRunOnThreadsAtOnce(kThreads, Rounds);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(outcomes[t], "") << "thread " << t;
}
