// The figures of a trace record: per operation, how often it was called and failed,
// its total, mean and longest time, and its share of the traced time; the failures
// grouped by result code and message; and how the calls nest.
//
// A call's time is its duration, the calls it made included (a parse's time includes
// its callbacks'). Its self time leaves out the calls nested inside it on its thread,
// so the self times of all calls add up to the traced time, and an operation's share
// is its self time over that: the shares add up to 100%.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ZELRecordReader.h"

struct ZELOperationFigures {
    std::string name;
    uint64_t calls = 0;
    uint64_t failures = 0;
    int64_t total = 0;  // nanoseconds, nested calls included
    int64_t self = 0;   // nanoseconds, nested calls left out
    int64_t longest = 0;
    int64_t Mean() const { return calls ? total / static_cast<int64_t>(calls) : 0; }
};

struct ZELFailureGroup {
    uint32_t result = 0;
    std::optional<std::string> message;  // none: the call failed without a last error
    uint64_t count = 0;
    std::vector<std::string> operations;  // those that failed so, by name
};

class ZELRecordSummary {
public:
    // Takes one call, in the order of the record.
    void Add(const ZELCallEvent& call);
    // Works out nesting and self times and sorts the figures; call once, after the
    // last Add.
    void Finish();

    // By total time, longest first (then by name).
    const std::vector<ZELOperationFigures>& Operations() const { return operations_; }
    // By count, largest first (then by result and message).
    const std::vector<ZELFailureGroup>& Failures() const { return failures_; }
    uint64_t Calls() const { return spans_.size(); }
    uint64_t FailedCalls() const;
    size_t Threads() const { return threads_.size(); }
    // The self times of all calls: the time spent in traced calls.
    int64_t TracedTime() const { return tracedTime_; }
    // For the n-th call added, the call it is nested in directly (its index), if any.
    std::optional<size_t> ParentOf(size_t n) const;

private:
    struct Span {
        uint32_t thread;
        uint32_t operation;
        int64_t start;
        int64_t duration;
        uint64_t seq;
    };
    std::vector<Span> spans_;
    std::vector<int64_t> parents_;  // -1: none
    std::map<std::string, uint32_t> operationIndex_;
    std::vector<ZELOperationFigures> operations_;
    std::map<std::string, uint32_t> threads_;
    std::map<std::pair<uint32_t, std::optional<std::string>>, ZELFailureGroup> failureGroups_;
    std::vector<ZELFailureGroup> failures_;
    int64_t tracedTime_ = 0;
};
