// Which sequence numbers of one process a record has given so far, as a set of runs:
// the module numbers every call of a process as it begins (1, 2, 3, ...), so the runs
// stay few (the holes are the calls still open, and those whose events wait in another
// thread's batch) however many calls there are. At most kMaxRuns are kept; past that
// the lowest runs are forgotten, which only makes AllSeen answer false more often.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

class ZELSeenSequence {
public:
    static constexpr size_t kMaxRuns = 16384;

    // Adds `seq` (0, no number, is ignored).
    void Add(uint64_t seq);
    // Whether every number strictly between `low` and `high` has been added; false when
    // either is 0 (a call without a number) or `high` is not above `low`.
    bool AllSeen(uint64_t low, uint64_t high) const;

private:
    std::map<uint64_t, uint64_t> runs_;  // first -> last, inclusive, disjoint, not adjacent
};
