// Error objects and the per-thread last error.
#include "ZELError.h"

#include "ZELVar.h"

// Keeps one error object per thread in a thread-local slot, paired with its sequence number. Both
// ways of recording end in the overload taking a ZELError, which fills the slot and numbers it;
// both lookups end in ZELGetLastErrorSince, which reads it.
ZEL_DEFINE_CLASS(ZELError, ZELBaseUnknown::MetaObject(), "ZelNull")

std::atomic<ZELErrorMark> ZELError::sequence_{0};

namespace {

// The thread's last error and the number it took when it was recorded (an error object
// recorded again takes a new one).
struct LastError {
    ZELVar<ZELError> error;
    ZELErrorMark number = 0;
};

LastError& LastErrorOfThisThread()
{
    thread_local LastError last;
    return last;
}

}  // namespace

ZELError::ZELError(HRESULT hr, const ZELUnicodeString& message) : hr_(hr), message_(message) {}

ZELError::~ZELError() = default;

ZELUnicodeString ZELError::GetMessageText() const { return message_; }

// Recorded numbers start at 1, so mark 0 rules out no recorded error.
ZELError* ZELError::ZELGetLastError(HRESULT hr, void*) { return ZELGetLastErrorSince(hr, 0); }

ZELError* ZELError::ZELGetLastErrorSince(HRESULT hr, ZELErrorMark mark)
{
    const LastError& last = LastErrorOfThisThread();
    if (!last.error || last.error->GetResult() != hr || last.number <= mark) return nullptr;
    ZELError* error = last.error.GetPointer();
    // The slot keeps its own reference, so the caller's stays good after a later error replaces
    // this one.
    error->AddRef();
    return error;
}

void ZELError::ZELSetLastError(HRESULT hr, const ZELUnicodeString& message)
{
    const ZELVar<ZELError> error = ZELVar<ZELError>::Adopt(new ZELError(hr, message));
    ZELSetLastError(error.GetPointer());
}

void ZELError::ZELSetLastError(ZELError* error)
{
    LastError& last = LastErrorOfThisThread();
    last.error.AssignAddingReference(error);
    // fetch_add gives the old value: with the sequence at 4, this error takes 5, so a mark of 4
    // finds it and a mark of 5 does not.
    last.number = sequence_.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The number stays behind, harmless because lookups test the pointer first.
void ZELError::ZELClearLastError() { LastErrorOfThisThread().error = nullptr; }

HRESULT ZELFail(HRESULT hr, const ZELUnicodeString& message)
{
    ZELError::ZELSetLastError(hr, message);
    return hr;
}
