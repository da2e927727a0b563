// The trace record: its setting, each thread's events and batch, one event's text.
#include "ZELTraceRecord.h"

#include <pthread.h>
#include <unistd.h>

#include <cstring>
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

// What a thread keeps for the record: its finished events not yet handed in (the
// batch), after which the innermost open call writes its own; and the events of its
// open calls, one a level (kept for the next calls at that level).
struct ZELRecordThread {
    static constexpr size_t kBatch = 32 * 1024;
    static constexpr size_t kKeep = 256 * 1024;

    ZELRecordFile* file = nullptr;  // the record the events belong to
    ZELRecordBuffer batch;
    size_t complete = 0;  // the bytes of `batch` that are whole events
    std::vector<std::unique_ptr<ZELRecordEvent>> levels;
    size_t depth = 0;
    int64_t tid = static_cast<int64_t>(gettid());
    // ","ph":"X","pid":<pid>,"tid":<tid>,"ts":" for `file`, copied whole into every
    // event (room is made for all of `fields`).
    char fields[80] = {};
    size_t fieldsSize = 0;

    // The start of an event of one operation, up to its time: ",\n{"name":"<title>",
    // "cat":"<interface>" and `fields`, escaped once and kept by the title's address (a
    // literal of the module's, TracedCall says, so few of them and never rewritten),
    // for the thread's next calls of that operation.
    struct Head {
        std::string_view title;  // the literal's own bytes: known by their address
        std::string text;
    };
    static constexpr unsigned kHeadBits = 9;
    static constexpr size_t kHeads = size_t{1} << kHeadBits;
    std::unique_ptr<Head[]> heads;

    const std::string& HeadOf(std::string_view title)
    {
        if (!heads) heads = std::make_unique<Head[]>(kHeads);
        const auto address = reinterpret_cast<uintptr_t>(title.data());
        Head& head = heads[(address * 0x9E3779B97F4A7C15ull) >> (64 - kHeadBits)];
        if (head.title.data() != title.data() || head.title.size() != title.size() || head.text.empty()) [[unlikely]]
            SetHead(head, title);
        return head.text;
    }

    // A thread normally ends with no call open; one that ends the process from inside
    // a call (exit() in a callback) leaves its open events out, cut, and writes the
    // whole events of the calls that ended inside them, which are in the batch.
    ~ZELRecordThread() { Flush(); }

    void Flush()
    {
        if (file && complete == batch.Size())
            file->Hand(batch);  // all of it, its memory exchanged for a spare one's
        else if (file)
            file->Append(batch.View().substr(0, complete));
        batch.ClearKeeping(kKeep);
        complete = 0;
    }
    // Begins the events of `record`; those of a record that has ended are dropped.
    void Use(ZELRecordFile& record)
    {
        DropOpenCalls();
        file = &record;
        SetFields();
    }
    // In a child process after fork(), on the thread that forked (the child's only
    // one): the events not yet written and the calls open at the fork are the
    // parent's, which writes them; the child records the calls it begins, under its
    // own process and thread ids.
    void AfterFork()
    {
        DropOpenCalls();
        tid = static_cast<int64_t>(gettid());
        SetFields();
    }

private:
    // Empties the batch; the calls open now write nothing more, and their ends put
    // nothing in the batch.
    void DropOpenCalls()
    {
        batch.Clear();
        complete = 0;
        for (size_t level = 0; level < depth; ++level) {
            ZELRecordEvent& event = *levels[level];
            event.headed_ = false;
            event.out_ = &event.own_;
            event.own_.Clear();
        }
    }
    void SetHead(Head& head, std::string_view title);
    void SetFields()
    {
        const std::string text = "\",\"ph\":\"X\",\"pid\":" + std::to_string(getpid()) +
                                 ",\"tid\":" + std::to_string(tid) + ",\"ts\":";
        fieldsSize = text.size() < sizeof fields ? text.size() : 0;
        std::memcpy(fields, text.data(), fieldsSize);
        if (heads)
            for (size_t i = 0; i < kHeads; ++i) heads[i].text.clear();  // they hold the old fields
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

// The record ZELXML_TRACE_RECORD asked for; it lives as long as the process, and its
// closing bracket is written when the process ends, after the main thread's events.
std::atomic<ZELRecordFile*> environmentRecord{nullptr};

// The record a test started, closed and deleted when the test ends it.
ZELRecordFile* testRecord = nullptr;

// Both are closed when the process ends (exit() or a return from main), after the
// ending thread's events: what was handed to their writers is written.
struct CloseAtExit {
    ~CloseAtExit()
    {
        if (ZELRecordFile* file = environmentRecord.load()) file->Close();
        if (testRecord) testRecord->Close();
    }
} closeAtExit;

// fork() keeps the records' locks out of other threads' hands (ZELRecordFile), and
// the child's recording thread starts anew.
template <class Step>
void ForEachRecord(Step step)
{
    for (ZELRecordFile* file : {environmentRecord.load(), testRecord})
        if (file) step(*file);
}
void BeforeFork()
{
    ForEachRecord([](ZELRecordFile& file) { file.HoldForFork(); });
}
void InParentAfterFork()
{
    ForEachRecord([](ZELRecordFile& file) { file.ReleaseAfterFork(); });
}
void InChildAfterFork()
{
    InParentAfterFork();
    if (ZELRecordThread* state = current) state->AfterFork();
}

ZELRecordThread& TheRecordThread()
{
    if (ZELRecordThread* state = current) [[likely]]
        return *state;
    [[maybe_unused]] static const int forkHandlers = pthread_atfork(&BeforeFork, &InParentAfterFork, &InChildAfterFork);
    thread_local Owner owner;
    current = &owner.state;
    return owner.state;
}

// "ZELIDOMNode" of "ZELIDOMNode::GetNodeName".
std::string_view InterfaceOf(std::string_view title)
{
    const size_t separator = title.find("::");
    return separator == std::string_view::npos ? title : title.substr(0, separator);
}

}  // namespace

void ZELRecordThread::SetHead(Head& head, std::string_view title)
{
    head.title = title;
    head.text.assign(",\n{\"name\":\"");
    AppendJsonEscaped(head.text, title);
    head.text.append("\",\"cat\":\"");
    AppendJsonEscaped(head.text, InterfaceOf(title));
    head.text.append(fields, fieldsSize);
}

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

namespace {

template <size_t N>
char* Put(char* out, const char (&text)[N])
{
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

}  // namespace

ZELRecordEvent* ZELRecordEvent::Open(ZELRecordFile& file)
{
    if (!file.Takes()) [[unlikely]]
        return nullptr;
    ZELRecordThread& thread = TheRecordThread();
    if (thread.file != &file) thread.Use(file);
    if (thread.depth == thread.levels.size()) thread.levels.push_back(std::make_unique<ZELRecordEvent>());
    if (thread.depth > 0) thread.levels[thread.depth - 1]->SetAside();
    ZELRecordEvent& event = *thread.levels[thread.depth++];
    event.thread_ = &thread;
    event.file_ = &file;
    event.out_ = &thread.batch;
    event.offset_ = thread.batch.Size();
    event.headed_ = false;
    event.firstArgument_ = true;
    event.resulted_ = false;
    event.start_ = file.Now();
    return &event;
}

void ZELRecordEvent::SetAside()
{
    ZELRecordBuffer& batch = thread_->batch;
    if (out_ != &batch) return;
    own_.Clear();
    own_.Append(batch.View().substr(offset_));
    batch.CutTo(offset_);
    out_ = &own_;
}

void ZELRecordEvent::Header(std::string_view title, std::string_view receiver)
{
    const std::string& head = thread_->HeadOf(title);
    char* p = out_->Room(64 + head.size() + kMicrosecondsMax + kDecimalMax + JsonEscapedMax(receiver.size()));
    std::memcpy(p, head.data(), head.size());
    p += head.size();
    p = WriteMicroseconds(p, start_);
    p = Put(p, ",\"args\":{\"seq\":");
    p = WriteDecimal(p, file_->NextSequence());
    p = Put(p, ",\"receiver\":\"");
    p = WriteJsonEscaped(p, receiver);
    p = Put(p, "\",\"arguments\":[");
    out_->End(p);
    headed_ = true;
}

void ZELRecordEvent::Argument(unsigned index, bool output, std::string_view text)
{
    if (!headed_ || resulted_) return;
    char* p = out_->Room(64 + kDecimalMax + JsonEscapedMax(text.size()));
    p = ArgumentLeader(p, index, output);
    p = WriteJsonEscaped(p, text);
    out_->End(Put(p, "\"}"));
}

void ZELRecordEvent::QuotedArgument(unsigned index, bool output, std::string_view text)
{
    if (!headed_ || resulted_) return;
    char* p = out_->Room(64 + kDecimalMax + JsonEscapedMax(text.size()));
    p = ArgumentLeader(p, index, output);
    p = Put(p, "\\\"");
    p = WriteJsonEscaped(p, text);
    out_->End(Put(p, "\\\"\"}"));
}

char* ZELRecordEvent::ArgumentLeader(char* p, unsigned index, bool output)
{
    p = firstArgument_ ? Put(p, "{\"index\":") : Put(p, ",{\"index\":");
    firstArgument_ = false;
    p = WriteDecimal(p, index);
    return output ? Put(p, ",\"role\":\"output\",\"text\":\"") : Put(p, ",\"role\":\"input\",\"text\":\"");
}

void ZELRecordEvent::Result(HRESULT hr, ZELErrorMark since)
{
    if (!headed_ || resulted_) return;
    resulted_ = true;
    char* p = out_->Room(16 + kJsonResultMax);
    if (hr == S_OK) {  // most calls: the text written once
        out_->End(Put(p, "],\"result\":\"0x00000000\""));
        return;
    }
    p = Put(p, "],\"result\":");
    out_->End(WriteJsonResult(p, hr));
    if (SUCCEEDED(hr)) return;
    // The message the error dump prints; none when the dump prints the bare code.
    const ZELVar<ZELError> error = ZELVar<ZELError>::Adopt(ZELError::ZELGetLastErrorSince(hr, since));
    if (!error) return;
    const ZELUnicodeString message = error->GetMessageText();
    const std::string_view text = message.View();
    p = out_->Room(16 + JsonEscapedMax(text.size()));
    p = Put(p, ",\"error\":\"");
    p = WriteJsonEscaped(p, text);
    out_->End(Put(p, "\""));
}

void ZELRecordEvent::Close()
{
    ZELRecordThread& thread = *thread_;
    --thread.depth;
    if (thread.file != file_) return;  // the record ended meanwhile
    if (headed_) {
        const uint64_t end = file_->Now();
        char* p = out_->Room(16 + kMicrosecondsMax);
        if (!resulted_) *p++ = ']';
        p = Put(p, "},\"dur\":");
        p = WriteMicroseconds(p, end > start_ ? end - start_ : 0);
        *p++ = '}';
        out_->End(p);
    }
    if (out_ != &thread.batch) {
        thread.batch.Append(own_.View());
        own_.ClearKeeping(ZELRecordThread::kKeep);
    }
    thread.complete = thread.batch.Size();
    if (thread.complete >= ZELRecordThread::kBatch) thread.Flush();
}

int ZELTraceRecord::Close()
{
    Resolve();  // a record asked for and not begun yet is begun, empty
    ZELRecordFile* const file = environmentRecord.load();
    if (!file) return 0;
    uintptr_t expected = reinterpret_cast<uintptr_t>(file);
    state_.compare_exchange_strong(expected, kNone, std::memory_order_acq_rel);
    if (ZELRecordThread* thread = current; thread && thread->file == file) {
        thread->Flush();
        thread->file = nullptr;
    }
    return file->Close();
}

bool ZELTraceRecordTesting::Start(const char* path, Clock clock)
{
    End();
    ZELTraceRecord::Resolve();  // the environment's setting is read once, before any override
    testRecord = ZELRecordFile::Open(path, clock);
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
