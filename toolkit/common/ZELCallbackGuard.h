// Callbacks from libxml2 and libxslt: no exception unwinds through their C frames.
//
// Every function the toolkit hands libxml2 or libxslt runs its body through
// ZELGuardCallback. Whatever the body throws stops there: `caught` is told the result
// that stands for it (E_OUTOFMEMORY for an allocation failure, ZELExceptionBarrier.h),
// so that the operation under way fails with it, and libxml2 gets `failed`, the
// callback's answer for "that did not work". On the path where nothing is thrown the
// guard costs nothing.
//
// The usual `caught` (ZELNoteCallbackFailure) hands the failure to the error capture
// current on the thread (ZELLibxmlErrorCapture), whose first failure it becomes; a
// callback made during a parse also stops that parse (ZELStopParseOnFailure).
#pragma once

#include <libxml/parser.h>

#include <exception>

#include "ZELExceptionBarrier.h"
#include "ZELLibxmlHalt.h"
#include "ZELTypes.h"

// Tells the capture current on this thread (if any) that a callback failed with hr.
void ZELNoteCallbackFailure(HRESULT hr) noexcept;
// The message of a callback's failure: "out of memory", or "internal error" for any
// other exception (short texts: a string of one takes no memory of its own).
inline const char* ZELCallbackFailureText(HRESULT hr) { return hr == E_OUTOFMEMORY ? "out of memory" : "internal error"; }

template <class Result, class Body, class Caught>
Result ZELGuardCallback(Result failed, Body&& body, Caught&& caught) noexcept
{
    try {
        return body();
    } catch (...) {
        const HRESULT hr = ZELCaughtResult();
        try {
            caught(hr);
        } catch (...) {
            ZELNoteCallbackFailure(hr);
        }
        return failed;
    }
}

// The same for a callback that answers nothing.
template <class Body, class Caught>
void ZELGuardCallback(Body&& body, Caught&& caught) noexcept
{
    ZELGuardCallback(0, [&] { return body(), 0; }, caught);
}

// For a C function that calls back and then returns to the toolkit (a hash table's
// scan): what the callback throws is carried over the C frames and thrown again once
// the function has returned, where the operation's own barrier catches it.
class ZELCarriedException {
public:
    template <class Body>
    void Run(Body&& body) noexcept
    {
        if (caught_) return;  // the rest of the scan is skipped
        try {
            body();
        } catch (...) {
            caught_ = std::current_exception();
        }
    }
    void Rethrow() const
    {
        if (caught_) std::rethrow_exception(caught_);
    }

private:
    std::exception_ptr caught_;
};

// A `caught` for a callback of the parse of `context`: the capture is told, and the
// parse stops at its next check (ZELLibxmlHalt).
inline auto ZELStopParseOnFailure(xmlParserCtxtPtr context)
{
    return [context](HRESULT hr) {
        ZELNoteCallbackFailure(hr);
        if (context) ZELLibxmlHalt(context);
    };
}
