// Nesting and self times of a record's calls in one pass, for calls in start or end order.
#include "ZELCallNesting.h"

#include <algorithm>

bool ZELCallNesting::Holds(const Span& outer, const Span& inner, bool innerCameLater)
{
    if (inner.start < outer.start || inner.end > outer.end || inner.start >= outer.end) return false;
    if (inner.start != outer.start || inner.end != outer.end) return true;
    if (outer.seq && inner.seq) return outer.seq < inner.seq;
    return innerCameLater;
}

void ZELCallNesting::Credit(const Call& call)
{
    const ZELTimeSum duration = static_cast<ZELTimeSum>(call.duration);
    credit_(call.operation, duration > call.nested ? duration - call.nested : 0);
}

bool ZELCallNesting::Settled(const Thread& thread, size_t g, uint64_t next) const
{
    const Group& group = thread.stack[g];
    if (group.target < 0) return false;  // its caller, if it has one, is still to come
    const ZELSeenSequence& seen = processes_[thread.process];
    // Nothing still to come began inside its last call, nor between its caller's start
    // and its own: a call that did would hold it or lie inside it.
    return seen.AllSeen(group.last.span.seq, next) &&
           seen.AllSeen(thread.stack[static_cast<size_t>(group.target)].last.span.seq, group.seqLo);
}

void ZELCallNesting::Add(uint32_t thread, uint32_t process, int64_t start, int64_t duration, uint64_t seq,
                         uint32_t operation)
{
    if (thread >= threads_.size()) threads_.resize(thread + 1);
    if (process >= processes_.size()) processes_.resize(process + 1);
    Thread& t = threads_[thread];
    t.process = process;
    processes_[process].Add(seq);
    std::vector<Group>& stack = t.stack;
    Call call{{start, start + duration, seq}, duration, 0, operation};

    // The groups it holds ended before it came: the calls directly inside it, taken
    // from whatever they were charged to below them.
    size_t held = stack.size();
    while (held > 0 && Holds(call.span, stack[held - 1].Whole(), false)) --held;
    for (size_t i = held; i < stack.size(); ++i) {
        Group& group = stack[i];
        Credit(group.last);
        if (group.target >= static_cast<int32_t>(held)) continue;  // inside another of them
        if (group.target >= 0) {
            // What was charged comes off again (never below nothing, whatever a record gives).
            ZELTimeSum& nested = stack[static_cast<size_t>(group.target)].last.nested;
            nested = nested > group.duration ? nested - group.duration : 0;
        }
        call.nested += group.duration;
    }
    waiting_ -= stack.size() - held;
    stack.resize(held);

    // The groups it comes after that are done for good.
    while (!stack.empty() && !Holds(stack.back().last.span, call.span, true) && Settled(t, stack.size() - 1, seq)) {
        Credit(stack.back().last);
        stack.pop_back();
        --waiting_;
    }

    // The call that holds it, so far: the top group's last call or one it is charged
    // to (no group between holds it, as none of them holds the top).
    int32_t target = stack.empty() ? -1 : static_cast<int32_t>(stack.size() - 1);
    while (target >= 0 && !Holds(stack[static_cast<size_t>(target)].last.span, call.span, true))
        target = stack[static_cast<size_t>(target)].target;
    if (target >= 0) stack[static_cast<size_t>(target)].last.nested += static_cast<ZELTimeSum>(duration);
    stack.push_back(Group{start, seq, static_cast<ZELTimeSum>(duration), call, target});
    ++waiting_;
    MergeSiblings(t);
    if (waiting_ > kMaxWaiting) Compact(t);
}

void ZELCallNesting::MergeSiblings(Thread& thread)
{
    std::vector<Group>& stack = thread.stack;
    const ZELSeenSequence& seen = processes_[thread.process];
    while (stack.size() >= 2) {
        Group& before = stack[stack.size() - 2];
        const Group& after = stack.back();
        // Charged alike, and nothing still to come began between them: siblings, and
        // the first one's last call is final.
        if (before.target != after.target || !seen.AllSeen(before.last.span.seq, after.seqLo)) return;
        Credit(before.last);
        before.duration += after.duration;
        before.last = after.last;
        stack.pop_back();
        --waiting_;
    }
}

void ZELCallNesting::Compact(Thread& thread)
{
    approximate_ = true;
    std::vector<Group>& stack = thread.stack;
    // The top group and what it is charged to stay; the others are taken as start
    // order takes them: a charged group is done, neighbouring uncharged ones siblings.
    std::vector<bool> chain(stack.size(), false);
    for (int32_t g = static_cast<int32_t>(stack.size()) - 1; g >= 0; g = stack[static_cast<size_t>(g)].target)
        chain[static_cast<size_t>(g)] = true;
    std::vector<int32_t> moved(stack.size(), -1);
    std::vector<Group> kept;
    bool lastLoose = false;  // whether kept's last group is an uncharged one off the chain
    for (size_t i = 0; i < stack.size(); ++i) {
        Group& group = stack[i];
        if (!chain[i] && group.target >= 0) {
            Credit(group.last);
            continue;
        }
        if (!chain[i] && lastLoose) {
            Group& previous = kept.back();
            Credit(previous.last);
            previous.duration += group.duration;
            previous.last = group.last;
            moved[i] = static_cast<int32_t>(kept.size() - 1);
            continue;
        }
        group.target = group.target >= 0 ? moved[static_cast<size_t>(group.target)] : -1;
        moved[i] = static_cast<int32_t>(kept.size());
        kept.push_back(group);
        lastLoose = !chain[i];
    }
    // A chain deeper than half of what is kept: its outermost calls are taken as done.
    const size_t most = kMaxWaiting / 2;
    if (kept.size() > most) {
        const size_t drop = kept.size() - most;
        for (size_t i = 0; i < drop; ++i) Credit(kept[i].last);
        kept.erase(kept.begin(), kept.begin() + static_cast<ptrdiff_t>(drop));
        for (Group& group : kept)
            group.target = group.target >= static_cast<int32_t>(drop) ? group.target - static_cast<int32_t>(drop) : -1;
    }
    waiting_ -= stack.size() - kept.size();
    stack = std::move(kept);
}

void ZELCallNesting::Finish()
{
    for (Thread& thread : threads_) {
        for (auto group = thread.stack.rbegin(); group != thread.stack.rend(); ++group) Credit(group->last);
        waiting_ -= thread.stack.size();
        thread.stack.clear();
        thread.stack.shrink_to_fit();
    }
}
