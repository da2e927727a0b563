// The figures of a trace record: per operation, per failure, and how calls nest.
#include "ZELRecordSummary.h"

#include <algorithm>
#include <numeric>

// Gathers calls into figures in two phases. Add updates the counts, times and failure group of a
// call's operation at once and stores a span with indexes for its thread and operation. Finish
// then sorts the spans to find each one's parent, derives self times from that, and puts
// operations and failures in report order. Spans keep the order of the Add calls, so the n passed
// to ParentOf is that order's index. Add relies on operationIndex_, which Finish empties, so no
// Add may follow it.
void ZELRecordSummary::Add(const ZELCallEvent& call)
{
    const auto [operation, newOperation] =
        operationIndex_.try_emplace(call.name, static_cast<uint32_t>(operations_.size()));
    if (newOperation) operations_.push_back(ZELOperationFigures{call.name});
    ZELOperationFigures& figures = operations_[operation->second];
    ++figures.calls;
    figures.total += call.duration;
    figures.longest = std::max(figures.longest, call.duration);
    if (call.Failed()) {
        ++figures.failures;
        ZELFailureGroup& group = failureGroups_[{*call.result, call.error}];
        group.result = *call.result;
        group.message = call.error;
        ++group.count;
        if (std::find(group.operations.begin(), group.operations.end(), call.name) == group.operations.end())
            group.operations.push_back(call.name);
    }
    const auto thread = threads_.try_emplace(call.thread, static_cast<uint32_t>(threads_.size())).first;
    spans_.push_back(Span{thread->second, operation->second, call.start, call.duration, call.seq});
}

uint64_t ZELRecordSummary::FailedCalls() const
{
    uint64_t failed = 0;
    for (const ZELOperationFigures& figures : operations_) failed += figures.failures;
    return failed;
}

// Gives nothing for an index out of range, and for every index before Finish, as parents_ is still
// empty then.
std::optional<size_t> ZELRecordSummary::ParentOf(size_t n) const
{
    if (n >= parents_.size() || parents_[n] < 0) return std::nullopt;
    return static_cast<size_t>(parents_[n]);
}

void ZELRecordSummary::Finish()
{
    // Nesting, thread by thread: calls by start (the longer first when two start
    // together); a call lies in the innermost open call that has not ended by its start.
    parents_.assign(spans_.size(), -1);
    std::vector<size_t> order(spans_.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Span& x = spans_[a];
        const Span& y = spans_[b];
        if (x.thread != y.thread) return x.thread < y.thread;
        if (x.start != y.start) return x.start < y.start;
        if (x.duration != y.duration) return x.duration > y.duration;
        // The last tie-break, for calls equal in thread, start and duration: the lower sequence
        // number is taken as the outer call.
        return x.seq < y.seq;
    });
    std::vector<int64_t> nested(spans_.size(), 0);  // the time of the calls directly inside
    std::vector<size_t> open;
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t i = order[k];
        const Span& span = spans_[i];
        // Calls still open on the previous thread must not become parents on the next one.
        if (k > 0 && spans_[order[k - 1]].thread != span.thread) open.clear();
        // An end equal to the start counts as ended: after a call from 0 to 10, one starting at 10
        // is its sibling, while one starting at 9 is nested in it.
        while (!open.empty() && spans_[open.back()].start + spans_[open.back()].duration <= span.start)
            open.pop_back();
        if (!open.empty()) {
            parents_[i] = static_cast<int64_t>(open.back());
            nested[open.back()] += span.duration;
        }
        open.push_back(i);
    }
    tracedTime_ = 0;
    for (size_t i = 0; i < spans_.size(); ++i) {
        // Held at 0, since a nested call only has to start inside its parent: one running past the
        // parent's end can add up to more than the parent's duration.
        const int64_t self = std::max<int64_t>(0, spans_[i].duration - nested[i]);
        // Must come before the sort below, because spans refer to operations by their place in the
        // vector.
        operations_[spans_[i].operation].self += self;
        tracedTime_ += self;
    }
    operationIndex_.clear();  // the figures are sorted now; their places change
    std::sort(operations_.begin(), operations_.end(), [](const ZELOperationFigures& a, const ZELOperationFigures& b) {
        return a.total != b.total ? a.total > b.total : a.name < b.name;
    });
    failures_.clear();
    for (auto& [key, group] : failureGroups_) failures_.push_back(std::move(group));
    failureGroups_.clear();
    // The map yields the groups by result and message; a stable sort keeps that order among equal
    // counts.
    std::stable_sort(failures_.begin(), failures_.end(),
                     [](const ZELFailureGroup& a, const ZELFailureGroup& b) { return a.count > b.count; });
}
