// How the calls of a record nest, worked out as the events come, in one pass and in
// memory bounded by how deep calls nest: each call's self time, its duration less the
// durations of the calls directly inside it on its thread.
//
// A call is inside another when it lies within it by time on the same thread (two
// calls of the same span: the one that began first, by sequence number, holds the
// other; a call of no duration holds none). A record gives each thread's events in
// one of these orders, all taken:
// - start order: a call before the calls inside it (a hand-written record);
// - end order: the calls inside a call before it (events written as calls end);
// - a thread's first-level call first, then the calls inside it in end order (events
//   written when the first-level call ends).
//
// Per thread a stack of groups is kept, in time order: a group is one call, or calls
// known to be siblings (their summed duration is what their caller will be charged),
// of which the last may still get calls inside it. Each group is charged to the group
// below it that holds it, if any; a call arriving later that holds a group takes it
// (and its charge) as its own. Two neighbouring groups merge as siblings, and a group
// whose caller is known for good is dropped, only when the sequence numbers prove it:
// every call of the process that began between them has been seen (ZELSeenSequence),
// so no call still to come can lie between them. Calls without sequence numbers
// therefore stay on the stack; past kMaxWaiting groups in all, the oldest are merged
// or dropped as if they came in start order, and Approximate() says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "ZELRecordTime.h"
#include "ZELSeenSequence.h"

class ZELCallNesting {
public:
    static constexpr size_t kMaxWaiting = 262144;

    // `credit` receives each call's operation and self time once, when it is final.
    using Crediting = std::function<void(uint32_t operation, ZELTimeSum self)>;
    explicit ZELCallNesting(Crediting credit) : credit_(std::move(credit)) {}

    // A call of `thread`, whose sequence numbers are those of `process` (both indexes
    // the caller gives out from 0); `seq` 0 for none.
    void Add(uint32_t thread, uint32_t process, int64_t start, int64_t duration, uint64_t seq, uint32_t operation);
    // Credits the calls still waiting; call once, after the last Add.
    void Finish();

    // Whether some nesting was guessed, more calls waiting at once than are kept.
    bool Approximate() const { return approximate_; }
    // How many groups wait now, on all threads.
    size_t Waiting() const { return waiting_; }

private:
    struct Span {
        int64_t start = 0;
        int64_t end = 0;
        uint64_t seq = 0;
    };
    struct Call {
        Span span;
        int64_t duration = 0;
        ZELTimeSum nested = 0;  // the durations of the calls directly inside it, so far
        uint32_t operation = 0;
    };
    struct Group {
        int64_t start = 0;    // its first call's
        uint64_t seqLo = 0;   // its first call's
        ZELTimeSum duration = 0;
        Call last;
        int32_t target = -1;  // the group below whose last call it is charged to, or -1
        Span Whole() const { return {start, last.span.end, seqLo}; }
    };
    struct Thread {
        uint32_t process = 0;
        std::vector<Group> stack;
    };

    static bool Holds(const Span& outer, const Span& inner, bool innerCameLater);
    void Credit(const Call& call);
    // Whether group `g` of `thread` is done for good, `next` beginning after it.
    bool Settled(const Thread& thread, size_t g, uint64_t next) const;
    void MergeSiblings(Thread& thread);
    void Compact(Thread& thread);

    Crediting credit_;
    std::vector<Thread> threads_;
    std::vector<ZELSeenSequence> processes_;
    size_t waiting_ = 0;
    bool approximate_ = false;
};
