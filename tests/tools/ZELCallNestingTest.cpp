// The report's one-pass nesting (ZELCallNesting) against nesting worked out with every
// call at hand: random call trees on a few threads, their events given per thread in
// start order, in end order, or first-level call first and the rest in end order, the
// threads' events interleaved in batches as the module writes them; every operation's
// self time must come out exactly as the sorted calls give it, and the calls waiting
// at once must stay as few as the nesting is deep.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "ZELCallNesting.h"

namespace {

struct Call {
    uint32_t thread = 0;
    int64_t start = 0;
    int64_t duration = 0;
    uint64_t seq = 0;
    uint32_t operation = 0;
    int parent = -1;  // index, or -1
    int depth = 0;
};

enum class Order { Start, End, FirstLevelFirst };

// A tree of calls inside [from, to) on `thread`, appended to `calls`.
void Grow(std::mt19937& random, std::vector<Call>& calls, uint32_t thread, int64_t from, int64_t to, int parent,
          int depth, int maxDepth, int maxChildren)
{
    int64_t at = from;
    const int children = static_cast<int>(random() % static_cast<unsigned>(maxChildren + 1));
    for (int i = 0; i < children && at + 4 < to; ++i) {
        const int64_t room = (to - at) / (children - i);
        if (room < 4) break;
        const int64_t start = at + static_cast<int64_t>(random() % static_cast<unsigned>(room / 4 + 1));
        // Some calls last no time at all; they hold nothing.
        const int64_t length = random() % 8 == 0 ? 0 : 1 + static_cast<int64_t>(random() % static_cast<unsigned>(room / 2 + 1));
        const int64_t end = std::min(start + length, to);
        calls.push_back(Call{thread, start, end - start, 0, static_cast<uint32_t>(random() % 5), parent, depth});
        const int self = static_cast<int>(calls.size() - 1);
        if (depth < maxDepth && end - start > 8) Grow(random, calls, thread, start + 1, end, self, depth + 1, maxDepth, maxChildren);
        at = end + 1 + static_cast<int64_t>(random() % 3);
    }
}

// The self time of each operation, nesting worked out with the calls sorted.
std::map<uint32_t, ZELTimeSum> SortedSelfTimes(const std::vector<Call>& calls)
{
    std::vector<ZELTimeSum> nested(calls.size(), 0);
    for (const Call& call : calls)
        if (call.parent >= 0) nested[static_cast<size_t>(call.parent)] += static_cast<ZELTimeSum>(call.duration);
    std::map<uint32_t, ZELTimeSum> self;
    for (size_t i = 0; i < calls.size(); ++i) self[calls[i].operation] += static_cast<ZELTimeSum>(calls[i].duration) - nested[i];
    return self;
}

// The order in which the writer hands one thread's calls on.
std::vector<size_t> EmissionOrder(const std::vector<Call>& calls, const std::vector<size_t>& ofThread, Order order)
{
    std::vector<size_t> byStart = ofThread;  // already in start order
    if (order == Order::Start) return byStart;
    std::vector<size_t> byEnd = ofThread;
    // A call ends after the calls inside it: end time, then the deeper first.
    std::stable_sort(byEnd.begin(), byEnd.end(), [&](size_t a, size_t b) {
        const int64_t ea = calls[a].start + calls[a].duration, eb = calls[b].start + calls[b].duration;
        return ea != eb ? ea < eb : calls[a].depth > calls[b].depth;
    });
    if (order == Order::End) return byEnd;
    // First-level calls as they begin, each followed by the calls inside it as they end.
    std::vector<size_t> mixed;
    for (const size_t top : byStart) {
        if (calls[top].parent >= 0) continue;
        mixed.push_back(top);
        for (const size_t i : byEnd) {
            int p = calls[i].parent;
            while (p >= 0 && calls[static_cast<size_t>(p)].parent >= 0) p = calls[static_cast<size_t>(p)].parent;
            if (p == static_cast<int>(top)) mixed.push_back(i);
        }
    }
    return mixed;
}

struct Outcome {
    std::map<uint32_t, ZELTimeSum> self;
    size_t mostWaiting = 0;
    bool approximate = false;
};

Outcome RunNesting(const std::vector<Call>& calls, const std::vector<size_t>& order)
{
    Outcome outcome;
    ZELCallNesting nesting([&](uint32_t operation, ZELTimeSum self) { outcome.self[operation] += self; });
    for (const size_t i : order) {
        const Call& call = calls[i];
        nesting.Add(call.thread, 0, call.start, call.duration, call.seq, call.operation);
        outcome.mostWaiting = std::max(outcome.mostWaiting, nesting.Waiting());
    }
    nesting.Finish();
    outcome.approximate = nesting.Approximate();
    EXPECT_EQ(nesting.Waiting(), 0u);
    return outcome;
}

TEST(CallNesting, SelfTimesAsTheSortedCallsGiveThemInEveryOrder)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        const uint32_t threads = 1 + static_cast<uint32_t>(random() % 3);
        std::vector<Call> calls;
        for (uint32_t t = 0; t < threads; ++t) Grow(random, calls, t, 0, 1000000, -1, 0, 5, 6);
        // Sequence numbers: the process's, given as calls begin, on whichever thread.
        std::vector<size_t> byStart(calls.size());
        std::iota(byStart.begin(), byStart.end(), 0);
        std::stable_sort(byStart.begin(), byStart.end(), [&](size_t a, size_t b) {
            return calls[a].start != calls[b].start ? calls[a].start < calls[b].start : calls[a].depth < calls[b].depth;
        });
        for (size_t k = 0; k < byStart.size(); ++k) calls[byStart[k]].seq = k + 1;
        const std::map<uint32_t, ZELTimeSum> expected = SortedSelfTimes(calls);

        for (const Order order : {Order::Start, Order::End, Order::FirstLevelFirst}) {
            // Each thread's calls in its writer's order, the threads' batches interleaved.
            std::vector<std::vector<size_t>> perThread(threads);
            for (uint32_t t = 0; t < threads; ++t) {
                std::vector<size_t> ofThread;
                for (const size_t i : byStart)
                    if (calls[i].thread == t) ofThread.push_back(i);
                perThread[t] = EmissionOrder(calls, ofThread, order);
            }
            std::vector<size_t> emitted;
            std::vector<size_t> next(threads, 0);
            while (emitted.size() < calls.size()) {
                const uint32_t t = static_cast<uint32_t>(random() % threads);
                const size_t batch = 1 + random() % 12;
                for (size_t k = 0; k < batch && next[t] < perThread[t].size(); ++k) emitted.push_back(perThread[t][next[t]++]);
            }
            SCOPED_TRACE(testing::Message() << "round " << round << ", order " << static_cast<int>(order) << ", "
                                            << calls.size() << " calls on " << threads << " threads");
            const Outcome outcome = RunNesting(calls, emitted);
            EXPECT_FALSE(outcome.approximate);
            EXPECT_EQ(outcome.self, expected);
        }
    }
}

// Many calls inside one, written as they end: they merge as siblings as they come, so
// a hundred thousand callbacks of one parse wait as a handful of groups.
TEST(CallNesting, CallsWaitingForTheirCallerStayFew)
{
    std::vector<Call> calls;
    calls.push_back(Call{0, 0, 10000000, 1, 0, -1, 0});
    for (int i = 0; i < 100000; ++i) {
        const int64_t start = 10 + 50 * static_cast<int64_t>(i);
        calls.push_back(Call{0, start, 40, 0, 1, 0, 1});
        calls.push_back(Call{0, start + 5, 10, 0, 2, static_cast<int>(calls.size() - 1), 2});
    }
    for (size_t i = 0; i < calls.size(); ++i) calls[i].seq = i + 1;
    std::vector<size_t> byEnd;
    for (size_t i = 1; i < calls.size(); i += 2) {
        byEnd.push_back(i + 1);
        byEnd.push_back(i);
    }
    byEnd.push_back(0);
    const Outcome outcome = RunNesting(calls, byEnd);
    EXPECT_EQ(outcome.self, SortedSelfTimes(calls));
    EXPECT_LE(outcome.mostWaiting, 3u);
    EXPECT_FALSE(outcome.approximate);

    // Without sequence numbers nothing can be proven: past its bound the nesting is
    // guessed, and says so, but the memory stays bounded.
    for (Call& call : calls) call.seq = 0;
    const Outcome unnumbered = RunNesting(calls, byEnd);
    EXPECT_LE(unnumbered.mostWaiting, ZELCallNesting::kMaxWaiting + 1);
}

}  // namespace
