// The figures of a trace record: per operation, per failure, and the self times.
#include "ZELRecordSummary.h"

#include <algorithm>

// Digits come out lowest first and are turned round afterwards: 1234 is gathered as 4, 3, 2, 1.
// The largest 128-bit value has 39 digits, so 40 places suffice, and the do-while gives "0" for
// zero.
std::string ZELDecimalText(ZELTimeSum sum)
{
    char digits[40];
    size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + static_cast<unsigned>(sum % 10));
        sum /= 10;
    } while (sum);
    std::string text(n, '0');
    for (size_t i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
    return text;
}

// The callback receives a call's self time once its nested calls are known, which may be long
// after its Add. It holds this object's address, so the summary must stay where it was built.
ZELRecordSummary::ZELRecordSummary()
    : nesting_([this](uint32_t operation, ZELTimeSum self) {
          operations_[operation].self += self;
          tracedTime_ += self;
      })
{
}

// Indexes run from 0 in order of first appearance. The last place is kept for the lumped entry:
// with a bound of 65536, keys 1 to 65535 get indexes 0 to 65534, and later new keys share 65535.
uint32_t ZELRecordSummary::Index(std::unordered_map<std::string, uint32_t>& map, const std::string& key, size_t most,
                                 bool& lumped)
{
    if (const auto found = map.find(key); found != map.end()) return found->second;
    if (map.size() + 1 >= most) {
        lumped = true;
        return map.try_emplace(kOtherThreads, static_cast<uint32_t>(map.size())).first->second;
    }
    return map.emplace(key, static_cast<uint32_t>(map.size())).first->second;
}

uint32_t ZELRecordSummary::OperationOf(const std::string& name)
{
    if (const auto found = operationIndex_.find(name); found != operationIndex_.end()) return found->second;
    std::string row = name;
    // A name past the bound is not stored in the index, so each of its calls comes through here
    // and ends at the shared row.
    if (operations_.size() + 1 >= kMaxOperations) {
        operationsLumped_ = true;
        row = kOtherOperations;
        if (const auto found = operationIndex_.find(row); found != operationIndex_.end()) return found->second;
    }
    const auto index = static_cast<uint32_t>(operations_.size());
    operationIndex_.emplace(row, index);
    operations_.push_back(ZELOperationFigures{row});
    return index;
}

void ZELRecordSummary::Add(const ZELCallEvent& call)
{
    const uint32_t operation = OperationOf(call.name);
    // This reference stays valid through the whole method, since only OperationOf adds rows and it
    // has already run.
    ZELOperationFigures& figures = operations_[operation];
    ++calls_;
    ++figures.calls;
    figures.total += static_cast<ZELTimeSum>(call.duration);
    figures.longest = std::max(figures.longest, call.duration);
    if (call.Failed()) {
        ++failedCalls_;
        ++figures.failures;
        std::optional<std::string> message = call.error;
        // Cut before the lookup, so that the group's key and its shown message are the same text.
        if (message) *message = ZELCutText(std::move(*message), kMessageKept);
        std::pair<uint32_t, std::optional<std::string>> key{*call.result, std::move(message)};
        auto group = failureGroups_.find(key);
        if (group == failureGroups_.end()) {
            if (failureGroups_.size() + 1 >= kMaxFailureGroups) {
                failuresLumped_ = true;
                key.second = kOtherMessages;
            }
            group = failureGroups_.try_emplace(key).first;
            group->second.result = key.first;
            group->second.message = key.second;
        }
        ZELFailureGroup& failure = group->second;
        ++failure.count;
        if (std::find(failure.operations.begin(), failure.operations.end(), figures.name) == failure.operations.end()) {
            if (failure.operations.size() < kMaxListed) failure.operations.push_back(figures.name);
            else failure.moreOperations = true;
        }
    }
    const uint32_t thread = Index(threads_, call.thread, kMaxThreads, threadsLumped_);
    const uint32_t process = Index(processes_, call.process, kMaxThreads, threadsLumped_);
    nesting_.Add(thread, process, call.start, call.duration, call.seq, operation);
}

void ZELRecordSummary::Finish()
{
    // This must come before the sort: the waiting calls are credited by row index, which the sort
    // makes meaningless. No Add may follow.
    nesting_.Finish();
    operationIndex_.clear();  // the figures are sorted now; their places change
    std::sort(operations_.begin(), operations_.end(), [](const ZELOperationFigures& a, const ZELOperationFigures& b) {
        return a.total != b.total ? a.total > b.total : a.name < b.name;
    });
    failures_.clear();
    for (auto& [key, group] : failureGroups_) failures_.push_back(std::move(group));
    failureGroups_.clear();
    // The map hands the groups over ordered by result, then message, with no message first; a
    // stable sort keeps that order among equal counts.
    std::stable_sort(failures_.begin(), failures_.end(),
                     [](const ZELFailureGroup& a, const ZELFailureGroup& b) { return a.count > b.count; });
}
