// Error objects and the per-thread last error.
//
// A component that fails records a readable message for the failing HRESULT with
// ZELSetLastError; a caller that sees the failure asks ZELGetLastError(hr, null) for
// it. Each thread has its own last error, so one thread's failure never shows up in
// another's report. SAX exceptions are error objects too.
//
// Every last error recorded, on any thread, takes the next number of one process-wide
// sequence. A caller that notes where the sequence stands before some work
// (ZELErrorMarkNow) can tell a last error recorded during that work from one an
// earlier, unrelated failure left behind (ZELGetLastErrorSince).
#pragma once

#include <atomic>
#include <cstdint>

#include "ZELBaseUnknown.h"
#include "ZELClass.h"
#include "ZELUnicodeString.h"

// A point in the sequence of recorded last errors.
using ZELErrorMark = uint64_t;

class ZELError : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELError)

public:
    ZELError(HRESULT hr, const ZELUnicodeString& message);

    virtual ZELUnicodeString GetMessageText() const;
    HRESULT GetResult() const { return hr_; }

    // The last error recorded on this thread for hr, with a reference the caller
    // releases; null when none is recorded for that hr. `reserved` is unused.
    static ZELError* ZELGetLastError(HRESULT hr, void* reserved);
    // Records a new last error for this thread, replacing the previous one.
    static void ZELSetLastError(HRESULT hr, const ZELUnicodeString& message);
    static void ZELSetLastError(ZELError* error);
    static void ZELClearLastError();

    // Where the sequence stands: one relaxed load, inline, as a traced call notes it on
    // every call. On one thread, a last error recorded after the load has a greater
    // number than the mark, one recorded before it does not.
    static ZELErrorMark ZELErrorMarkNow() { return sequence_.load(std::memory_order_relaxed); }
    // ZELGetLastError(hr, null) for a last error recorded after `mark` was noted; null
    // for one recorded before it.
    static ZELError* ZELGetLastErrorSince(HRESULT hr, ZELErrorMark mark);

protected:
    ~ZELError() override;

private:
    // The number of the last error recorded last, on whichever thread.
    static std::atomic<ZELErrorMark> sequence_;

    HRESULT hr_;
    ZELUnicodeString message_;
};

// Records `message` as the last error for hr and returns hr, for "return Fail(...)".
HRESULT ZELFail(HRESULT hr, const ZELUnicodeString& message);
