// Error objects and the per-thread last error.
//
// A component that fails records a readable message for the failing HRESULT with
// ZELSetLastError; a caller that sees the failure asks ZELGetLastError(hr, null) for
// it. Each thread has its own last error, so one thread's failure never shows up in
// another's report. SAX exceptions are error objects too.
#pragma once

#include "ZELBaseUnknown.h"
#include "ZELClass.h"
#include "ZELUnicodeString.h"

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

protected:
    ~ZELError() override;

private:
    HRESULT hr_;
    ZELUnicodeString message_;
};

// Records `message` as the last error for hr and returns hr, for "return Fail(...)".
HRESULT ZELFail(HRESULT hr, const ZELUnicodeString& message);
