// The trace record: the setting, each thread's events and batch, and the text of one
// event.
#include "ZELTraceRecord.h"

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "ZELError.h"
#include "ZELJsonText.h"
#include "ZELRecordFile.h"
#include "ZELTraceRecordTesting.h"
#include "ZELTraceSettings.h"
#include "ZELVar.h"

std::atomic<uintptr_t> ZELTraceRecord::state_{ZELTraceRecord::kUnread};

// What a thread keeps for the record: the events of its open calls, one a level
// (kept for the next calls at that level), and its finished events not yet written.
struct ZELRecordThread {
    static constexpr size_t kBatch = 32 * 1024;
    static constexpr size_t kKeep = 64 * 1024;

    ZELRecordFile* file = nullptr;  // the record the batch belongs to
    std::string batch;
    std::vector<std::unique_ptr<ZELRecordEvent>> levels;
    size_t depth = 0;
    const int64_t tid = static_cast<int64_t>(gettid());

    ~ZELRecordThread() { Flush(); }

    void Flush()
    {
        if (file && !batch.empty()) file->Append(batch);
        batch.clear();
        if (batch.capacity() > kKeep) std::string().swap(batch);
    }
};

namespace {

// Constant-initialised and trivially destroyed, so reading it is a plain thread-local
// access; the state itself is made on the thread's first recorded call.
thread_local ZELRecordThread* current = nullptr;

struct Owner {
    ZELRecordThread state;
    ~Owner() { current = nullptr; }
};

ZELRecordThread& TheRecordThread()
{
    if (ZELRecordThread* state = current) [[likely]]
        return *state;
    thread_local Owner owner;
    current = &owner.state;
    return owner.state;
}

// The record ZELXML_TRACE_RECORD asked for; it lives as long as the process, and its
// closing bracket is written when the process ends, after the main thread's events.
std::atomic<ZELRecordFile*> environmentRecord{nullptr};

struct CloseAtExit {
    ~CloseAtExit()
    {
        if (ZELRecordFile* file = environmentRecord.load()) file->Close();
    }
} closeAtExit;

// The record a test started, closed and deleted when the test ends it.
ZELRecordFile* testRecord = nullptr;

// "ZELIDOMNode" of "ZELIDOMNode::GetNodeName".
std::string_view InterfaceOf(std::string_view title)
{
    const size_t separator = title.find("::");
    return separator == std::string_view::npos ? title : title.substr(0, separator);
}

}  // namespace

ZELRecordFile* ZELTraceRecord::Resolve()
{
    // A function-local static: opened exactly once, the first caller opening it while
    // any concurrent first callers wait.
    static ZELRecordFile* const fromEnvironment = [] {
        ZELRecordFile* file = ZELRecordFile::Open(GetTraceRecordPath());
        environmentRecord.store(file);
        return file;
    }();
    uintptr_t expected = kUnread;
    state_.compare_exchange_strong(expected, reinterpret_cast<uintptr_t>(fromEnvironment));
    const uintptr_t state = state_.load(std::memory_order_acquire);
    return state == kNone || state == kUnread ? nullptr : reinterpret_cast<ZELRecordFile*>(state);
}

ZELRecordEvent* ZELRecordEvent::Open(ZELRecordFile& file)
{
    ZELRecordThread& thread = TheRecordThread();
    if (thread.file != &file) {  // events of a record that has ended are dropped
        thread.batch.clear();
        thread.file = &file;
    }
    if (thread.depth == thread.levels.size()) thread.levels.push_back(std::make_unique<ZELRecordEvent>());
    ZELRecordEvent& event = *thread.levels[thread.depth++];
    event.thread_ = &thread;
    event.file_ = &file;
    event.text_.clear();
    event.headed_ = false;
    event.firstArgument_ = true;
    event.resulted_ = false;
    event.start_ = file.Now();
    return &event;
}

void ZELRecordEvent::Header(std::string_view title, std::string_view receiver)
{
    std::string& text = text_;
    text.append("{\"name\":");
    AppendJsonString(text, title);
    text.append(",\"cat\":");
    AppendJsonString(text, InterfaceOf(title));
    text.append(",\"ph\":\"X\",\"pid\":");
    AppendDecimal(text, static_cast<uint64_t>(file_->Pid()));
    text.append(",\"tid\":");
    AppendDecimal(text, static_cast<uint64_t>(thread_->tid));
    text.append(",\"ts\":");
    AppendMicroseconds(text, start_);
    text.append(",\"args\":{\"seq\":");
    AppendDecimal(text, file_->NextSequence());
    text.append(",\"receiver\":");
    AppendJsonString(text, receiver);
    text.append(",\"arguments\":[");
    headed_ = true;
}

void ZELRecordEvent::ArgumentLeader(unsigned index, bool output)
{
    text_.append(firstArgument_ ? "{\"index\":" : ",{\"index\":");
    firstArgument_ = false;
    AppendDecimal(text_, index);
    text_.append(output ? ",\"role\":\"output\",\"text\":" : ",\"role\":\"input\",\"text\":");
}

void ZELRecordEvent::Argument(unsigned index, bool output, std::string_view text)
{
    if (!headed_ || resulted_) return;
    ArgumentLeader(index, output);
    AppendJsonString(text_, text);
    text_.push_back('}');
}

void ZELRecordEvent::QuotedArgument(unsigned index, bool output, std::string_view text)
{
    if (!headed_ || resulted_) return;
    ArgumentLeader(index, output);
    AppendJsonQuotedString(text_, text);
    text_.push_back('}');
}

void ZELRecordEvent::Result(HRESULT hr)
{
    if (!headed_ || resulted_) return;
    text_.append("],\"result\":");
    AppendJsonResult(text_, hr);
    if (FAILED(hr)) {
        // The message the error dump prints; none when the dump prints the bare code.
        if (const ZELVar<ZELError> error = ZELVar<ZELError>::Adopt(ZELError::ZELGetLastError(hr, nullptr))) {
            text_.append(",\"error\":");
            AppendJsonString(text_, error->GetMessageText().View());
        }
    }
    resulted_ = true;
}

void ZELRecordEvent::Close()
{
    ZELRecordThread& thread = *thread_;
    --thread.depth;
    if (!headed_ || thread.file != file_) return;
    const uint64_t end = file_->Now();
    if (!resulted_) text_.push_back(']');
    text_.append("},\"dur\":");
    AppendMicroseconds(text_, end > start_ ? end - start_ : 0);
    text_.push_back('}');
    thread.batch.append(",\n");
    thread.batch.append(text_);
    if (text_.capacity() > ZELRecordThread::kKeep) std::string().swap(text_);
    if (thread.batch.size() >= ZELRecordThread::kBatch) thread.Flush();
}

bool ZELTraceRecordTesting::Start(const char* path, Clock clock)
{
    End();
    ZELTraceRecord::Resolve();  // the environment's setting is read once, before any override
    testRecord = ZELRecordFile::Open(path, clock ? clock : &ZELMonotonicNanoseconds);
    if (!testRecord) return false;
    ZELTraceRecord::state_.store(reinterpret_cast<uintptr_t>(testRecord), std::memory_order_release);
    return true;
}

void ZELTraceRecordTesting::End()
{
    if (!testRecord) return;
    ZELTraceRecord::state_.store(reinterpret_cast<uintptr_t>(environmentRecord.load()), std::memory_order_release);
    ZELRecordThread& thread = TheRecordThread();
    if (thread.file == testRecord) {
        thread.Flush();
        thread.file = nullptr;
    }
    testRecord->Close();
    delete testRecord;
    testRecord = nullptr;
}
