// The figures of a trace record: per operation, how often it was called and failed,
// its total, mean and longest time, and its share of the traced time; the failures
// grouped by result code and message.
//
// A call's time is its duration, the calls it made included (a parse's time includes
// its callbacks'). Its self time leaves out the calls nested inside it on its thread
// (ZELCallNesting works them out as the calls come), so the self times of all calls add
// up to the traced time, and an operation's share is its self time over that: the
// shares add up to 100%.
//
// It keeps no call: memory grows with the operations, failure kinds and threads a
// record names, and each of them is bounded (kMaxOperations ...); what lies beyond a
// bound is counted together under one row, and the summary says so.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ZELCallNesting.h"
#include "ZELRecordReader.h"
#include "ZELRecordTime.h"

struct ZELOperationFigures {
    std::string name;
    uint64_t calls = 0;
    uint64_t failures = 0;
    ZELTimeSum total = 0;  // nanoseconds, nested calls included
    ZELTimeSum self = 0;   // nanoseconds, nested calls left out
    int64_t longest = 0;
    ZELTimeSum Mean() const { return calls ? total / calls : 0; }
};

struct ZELFailureGroup {
    uint32_t result = 0;
    std::optional<std::string> message;  // none: the call failed without a last error
    uint64_t count = 0;
    std::vector<std::string> operations;  // those that failed so, by name (at most kMaxListed)
    bool moreOperations = false;          // more failed so than are listed
};

class ZELRecordSummary {
public:
    static constexpr size_t kMaxOperations = 4096;
    static constexpr size_t kMaxFailureGroups = 4096;
    static constexpr size_t kMaxThreads = 65536;
    static constexpr size_t kMaxListed = 32;
    static constexpr size_t kMessageKept = 2048;
    // The rows what lies beyond a bound is counted under.
    static constexpr const char* kOtherOperations = "(other operations)";
    static constexpr const char* kOtherMessages = "(other messages)";
    static constexpr const char* kOtherThreads = "(other threads)";

    ZELRecordSummary();

    // Takes one call, in the order of the record.
    void Add(const ZELCallEvent& call);
    // Credits the calls still waiting for their self times and sorts the figures; call
    // once, after the last Add.
    void Finish();

    // By total time, longest first (then by name).
    const std::vector<ZELOperationFigures>& Operations() const { return operations_; }
    // By count, largest first (then by result and message).
    const std::vector<ZELFailureGroup>& Failures() const { return failures_; }
    uint64_t Calls() const { return calls_; }
    uint64_t FailedCalls() const { return failedCalls_; }
    size_t Threads() const { return threads_.size(); }
    // The self times of all calls: the time spent in traced calls.
    ZELTimeSum TracedTime() const { return tracedTime_; }

    // What the figures had to lump together or guess, for the notes.
    bool OperationsLumped() const { return operationsLumped_; }
    bool FailuresLumped() const { return failuresLumped_; }
    bool ThreadsLumped() const { return threadsLumped_; }
    bool NestingApproximate() const { return nesting_.Approximate(); }

private:
    uint32_t OperationOf(const std::string& name);
    uint32_t Index(std::unordered_map<std::string, uint32_t>& map, const std::string& key, size_t most, bool& lumped);

    ZELCallNesting nesting_;
    std::unordered_map<std::string, uint32_t> operationIndex_;
    std::vector<ZELOperationFigures> operations_;
    std::unordered_map<std::string, uint32_t> threads_;
    std::unordered_map<std::string, uint32_t> processes_;
    std::map<std::pair<uint32_t, std::optional<std::string>>, ZELFailureGroup> failureGroups_;
    std::vector<ZELFailureGroup> failures_;
    uint64_t calls_ = 0;
    uint64_t failedCalls_ = 0;
    ZELTimeSum tracedTime_ = 0;
    bool operationsLumped_ = false;
    bool failuresLumped_ = false;
    bool threadsLumped_ = false;
};
