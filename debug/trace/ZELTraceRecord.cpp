// The trace record: its setting, each thread's events and batch, one event's pieces.
#include "ZELTraceRecord.h"

#include <pthread.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "ZELError.h"
#include "ZELRecordFile.h"
#include "ZELRecordPieces.h"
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
    // The process and thread the events are written under.
    int64_t pid = static_cast<int64_t>(getpid());
    int64_t tid = static_cast<int64_t>(gettid());

    // A thread normally ends with no call open; one that ends the process from inside
    // a call (exit() in a callback) leaves its open events out, cut, and writes the
    // whole events of the calls that ended inside them, which are in the batch.
    ~ZELRecordThread() { Flush(); }

    void Flush()
    {
        if (file && complete == batch.Size())
            file->Hand(batch, pid, tid);  // all of it, its memory exchanged for a spare one's
        else if (file)
            file->Append(batch.View().substr(0, complete), pid, tid);
        batch.ClearKeeping(kKeep);
        complete = 0;
    }
    // Hands in the events of the record being written and leaves it, before it is
    // closed: the calls open now write nothing more.
    void Leave()
    {
        Flush();
        DropOpenCalls();
        file = nullptr;
    }
    // Begins the events of `record`; those of a record that has ended are dropped.
    void Use(ZELRecordFile& record)
    {
        DropOpenCalls();
        file = &record;
    }
    // In a child process after fork(), on the thread that forked (the child's only
    // one): the events not yet written and the calls open at the fork are the
    // parent's, which writes them; the child records the calls it begins, under its
    // own process and thread ids.
    void AfterFork()
    {
        DropOpenCalls();
        pid = static_cast<int64_t>(getpid());
        tid = static_cast<int64_t>(gettid());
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
    if (!file.Takes()) [[unlikely]]
        return nullptr;
    ZELRecordThread& thread = TheRecordThread();
    if (thread.file != &file) thread.Use(file);
    if (thread.depth == thread.levels.size()) thread.levels.push_back(std::make_unique<ZELRecordEvent>());
    if (thread.depth > 0) {
        ZELRecordEvent& caller = *thread.levels[thread.depth - 1];
        if (caller.out_ == &thread.batch) caller.SetAside();
    }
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
    own_.Clear();
    own_.Append(batch.View().substr(offset_));
    batch.CutTo(offset_);
    out_ = &own_;
}

void ZELRecordEvent::Header(std::string_view title, std::string_view receiver)
{
    using namespace ZELRecordPieces;
    char* p = out_->Room(kFixedMost + receiver.size() + kCopySlack);
    *p++ = kHead;
    p = PutNumber(p, reinterpret_cast<uintptr_t>(title.data()));
    p = PutNumber(p, title.size());
    p = PutNumber(p, start_);
    p = PutNumber(p, file_->NextSequence());
    out_->End(PutText(p, receiver));
    headed_ = true;
}

void ZELRecordEvent::Argument(unsigned index, bool output, std::string_view text)
{
    PutArgument(output ? ZELRecordPieces::kOutput : ZELRecordPieces::kInput, index, text);
}

void ZELRecordEvent::QuotedArgument(unsigned index, bool output, std::string_view text)
{
    PutArgument(output ? ZELRecordPieces::kQuotedOutput : ZELRecordPieces::kQuotedInput, index, text);
}

void ZELRecordEvent::PutArgument(uint8_t tag, unsigned index, std::string_view text)
{
    using namespace ZELRecordPieces;
    if (!headed_ || resulted_) return;
    char* p = out_->Room(kFixedMost + text.size() + kCopySlack);
    *p++ = static_cast<char>(tag);
    p = PutNumber32(p, index);
    out_->End(PutText(p, text));
}

void ZELRecordEvent::Result(HRESULT hr, ZELErrorMark since)
{
    using namespace ZELRecordPieces;
    if (!headed_ || resulted_) return;
    resulted_ = true;
    char* p = out_->Room(kFixedMost);
    *p++ = kResult;
    out_->End(PutNumber32(p, static_cast<uint32_t>(hr)));
    if (SUCCEEDED(hr)) return;
    // The message the error dump prints; none when the dump prints the bare code.
    const ZELVar<ZELError> error = ZELVar<ZELError>::Adopt(ZELError::ZELGetLastErrorSince(hr, since));
    if (!error) return;
    const ZELUnicodeString message = error->GetMessageText();
    const std::string_view text = message.View();
    p = out_->Room(kFixedMost + text.size() + kCopySlack);
    *p++ = kError;
    out_->End(PutText(p, text));
}

void ZELRecordEvent::Stack(std::span<const std::string_view> frames)
{
    using namespace ZELRecordPieces;
    if (!headed_ || !resulted_) return;
    char* p = out_->Room(kFixedMost);
    *p++ = kStack;
    out_->End(PutNumber(p, frames.size()));
    for (const std::string_view frame : frames) {
        p = out_->Room(kFixedMost + frame.size() + kCopySlack);
        out_->End(PutText(p, frame));
    }
}

void ZELRecordEvent::Close()
{
    using namespace ZELRecordPieces;
    ZELRecordThread& thread = *thread_;
    --thread.depth;
    if (thread.file != file_) return;  // the record ended meanwhile
    if (headed_) {
        const uint64_t end = file_->Now();
        char* p = out_->Room(kFixedMost);
        *p++ = kEnd;
        out_->End(PutNumber(p, end > start_ ? end - start_ : 0));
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
    if (ZELRecordThread* thread = current; thread && thread->file == file) thread->Leave();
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
    if (thread.file == testRecord) thread.Leave();
    testRecord->Close();
    delete testRecord;
    testRecord = nullptr;
}
