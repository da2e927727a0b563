// The trace record: every traced call also as one event of a JSON file in the Trace
// Event Format, written when ZELXML_TRACE_RECORD names a file (ZELRecordFile says how
// the file is written; docs/ARCHITECTURE.md shows an event).
//
// A traced call holds a ZELRecordedCall. Without a record it is one test of a cached
// state when the call begins and of a null pointer at each step: nothing is put
// together, nothing is read but that state. With a record, the call's event is put
// together as the call goes (title, receiver and arguments escaped as they are
// traced): a call at the thread's first level straight into the thread's batch of
// events; a call traced inside another one (a client callback, a describer tracing)
// into a buffer of its own level, moved, once it has ended, to the events nested in
// the first-level call, which follow that call's event into the batch when it ends.
// So events stay whole, and a nested one lies inside its caller's by time. A thread's
// batch is written when it holds 32 KiB, when the thread ends and when the process
// ends.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "ZELError.h"
#include "ZELRecordBuffer.h"
#include "ZELTypes.h"

class ZELRecordFile;
struct ZELRecordThread;

// One call's event while it is being put together.
class ZELRecordEvent {
public:
    // Opens the event of a call beginning now, one level deeper than the calls open
    // on this thread.
    static ZELRecordEvent* Open(ZELRecordFile& file);

    void Header(std::string_view title, std::string_view receiver);
    void Argument(unsigned index, bool output, std::string_view text);
    // The same for '"' + text + '"'.
    void QuotedArgument(unsigned index, bool output, std::string_view text);
    // The call's result and, for a failure, the message its error dump shows: of a
    // last error recorded since `since`, when the call began.
    void Result(HRESULT hr, ZELErrorMark since);
    // Ends the event now and hands it to the thread's batch.
    void Close();

private:
    friend struct ZELRecordThread;
    char* ArgumentLeader(char* p, unsigned index, bool output);

    ZELRecordThread* thread_ = nullptr;
    ZELRecordFile* file_ = nullptr;
    ZELRecordBuffer* out_ = nullptr;  // the thread's batch at the first level, own_ deeper
    ZELRecordBuffer own_;             // kept by the thread for the next call at this level
    size_t level_ = 0;
    uint64_t start_ = 0;
    bool headed_ = false;
    bool forked_ = false;  // open when the process was forked: its parent's
    bool firstArgument_ = true;
    bool resulted_ = false;
};

// The record the process writes, if any.
class ZELTraceRecord {
public:
    // The record being written, or null: one load of a cached state once the setting
    // has been read.
    static ZELRecordFile* Active()
    {
        const uintptr_t state = state_.load(std::memory_order_acquire);
        if (state == kNone) [[likely]]
            return nullptr;
        if (state == kUnread) [[unlikely]]
            return Resolve();
        return reinterpret_cast<ZELRecordFile*>(state);
    }

private:
    friend struct ZELTraceRecordTesting;
    static constexpr uintptr_t kNone = 0;
    static constexpr uintptr_t kUnread = 1;
    // Reads ZELXML_TRACE_RECORD (once per process) and opens its file.
    static ZELRecordFile* Resolve();
    static std::atomic<uintptr_t> state_;
};

// The event of one traced call, when a record is written; nothing otherwise.
class ZELRecordedCall {
public:
    ZELRecordedCall()
    {
        if (ZELRecordFile* file = ZELTraceRecord::Active()) [[unlikely]]
            event_ = ZELRecordEvent::Open(*file);
    }
    ~ZELRecordedCall()
    {
        if (event_) [[unlikely]]
            event_->Close();
    }
    ZELRecordedCall(const ZELRecordedCall&) = delete;
    ZELRecordedCall& operator=(const ZELRecordedCall&) = delete;

    void Header(std::string_view title, std::string_view receiver) const
    {
        if (event_) [[unlikely]]
            event_->Header(title, receiver);
    }
    void Argument(unsigned index, bool output, std::string_view text) const
    {
        if (event_) [[unlikely]]
            event_->Argument(index, output, text);
    }
    void QuotedArgument(unsigned index, bool output, std::string_view text) const
    {
        if (event_) [[unlikely]]
            event_->QuotedArgument(index, output, text);
    }
    void Result(HRESULT hr, ZELErrorMark since) const
    {
        if (event_) [[unlikely]]
            event_->Result(hr, since);
    }

private:
    ZELRecordEvent* event_ = nullptr;
};
