// The sequence numbers seen so far, kept as runs.
#include "ZELSeenSequence.h"

#include <iterator>

void ZELSeenSequence::Add(uint64_t seq)
{
    if (seq == 0) return;
    auto next = runs_.upper_bound(seq);  // the first run starting after seq
    if (next != runs_.begin()) {
        auto run = std::prev(next);
        if (run->second >= seq) return;  // seen already
        if (run->second + 1 == seq) {
            run->second = seq;
            if (next != runs_.end() && next->first == seq + 1) {
                run->second = next->second;
                runs_.erase(next);
            }
            return;
        }
    }
    if (next != runs_.end() && next->first == seq + 1) {
        const uint64_t last = next->second;
        runs_.erase(next);
        runs_.emplace(seq, last);
        return;
    }
    runs_.emplace(seq, seq);
    if (runs_.size() > kMaxRuns) runs_.erase(runs_.begin());
}

bool ZELSeenSequence::AllSeen(uint64_t low, uint64_t high) const
{
    if (low == 0 || high == 0 || high <= low) return false;
    if (high == low + 1) return true;
    auto next = runs_.upper_bound(low + 1);
    if (next == runs_.begin()) return false;
    const auto run = std::prev(next);
    return run->first <= low + 1 && run->second >= high - 1;
}
