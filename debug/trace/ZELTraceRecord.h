// The trace record: every traced call also as one event of a JSON file in the Trace
// Event Format, written when ZELXML_TRACE_RECORD names a file (ZELRecordFile says how
// the file is written; docs/ARCHITECTURE.md shows an event).
//
// A traced call holds a ZELRecordedCall. Without a record it is one test of a cached
// state when the call begins and of a null pointer at each step: nothing is put
// together, nothing is read but that state. With a record, the call's event is put
// together as the call goes, in the pieces the record's writer makes its JSON text of
// (ZELRecordPieces: the title literal's address, the receiver's and the arguments'
// texts copied as they are traced, the times and numbers as they are), and goes into
// the thread's batch when the call ends, so a call traced inside another one (a
// client callback, a describer tracing) precedes it there. The innermost open call
// writes straight at the batch's end; a call that another one begins inside has its
// pieces so far moved to a buffer of its own, to be finished there. So events stay
// whole, a nested one lies inside its caller's by time, and nothing waits for the
// first-level call to end: a thread's batch is handed to the file when it holds
// 32 KiB (at a call's end), when the thread ends and when the process ends.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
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
    // on this thread; null when the record takes no more (a write failed).
    static ZELRecordEvent* Open(ZELRecordFile& file);

    void Header(std::string_view title, std::string_view receiver);
    void Argument(unsigned index, bool output, std::string_view text);
    // The same for '"' + text + '"'.
    void QuotedArgument(unsigned index, bool output, std::string_view text);
    // The call's result and, for a failure, the message its error dump shows: of a
    // last error recorded since `since`, when the call began.
    void Result(HRESULT hr, ZELErrorMark since);
    // The frames of the client's stack shown after the call (ZELClientStack.h), after
    // its result.
    void Stack(std::span<const std::string_view> frames);
    // Ends the event now and puts it in the thread's batch.
    void Close();

private:
    friend struct ZELRecordThread;
    void PutArgument(uint8_t tag, unsigned index, std::string_view text);
    // When a call begins inside this one, which writes at the batch's end: its own
    // buffer is where its pieces go from now on, with those it wrote so far.
    void SetAside();

    ZELRecordThread* thread_ = nullptr;
    ZELRecordFile* file_ = nullptr;
    ZELRecordBuffer* out_ = nullptr;  // the thread's batch, or own_ once set aside
    size_t offset_ = 0;               // where the event begins in the batch, while it writes there
    ZELRecordBuffer own_;             // kept by the thread for the next call at this level
    uint64_t start_ = 0;
    bool headed_ = false;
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

    // Ends the record ZELXML_TRACE_RECORD asked for before the process does: writes
    // the calling thread's events and what other threads handed in, closes the file,
    // and records no later call. 0 when the whole record was written (or none was
    // asked for), else the error number of the write that failed, which the record
    // said on standard error.
    static int Close();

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
    // `recorded`: false for a call a trace filter hides, which has no event.
    explicit ZELRecordedCall(bool recorded = true)
    {
        if (!recorded) [[unlikely]]
            return;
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
    // The event, for what a call adds to it after its result (ZELClientStack.h).
    ZELRecordEvent* Event() const { return event_; }

private:
    ZELRecordEvent* event_ = nullptr;
};
