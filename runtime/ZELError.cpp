// Error objects and the per-thread last error.
#include "ZELError.h"

#include "ZELVar.h"

ZEL_DEFINE_CLASS(ZELError, ZELBaseUnknown::MetaObject(), "ZelNull", "Valdrune")

namespace {

ZELVar<ZELError>& LastErrorOfThisThread()
{
    thread_local ZELVar<ZELError> last;
    return last;
}

}  // namespace

ZELError::ZELError(HRESULT hr, const ZELUnicodeString& message) : hr_(hr), message_(message) {}

ZELError::~ZELError() = default;

ZELUnicodeString ZELError::GetMessageText() const { return message_; }

ZELError* ZELError::ZELGetLastError(HRESULT hr, void*)
{
    ZELVar<ZELError>& last = LastErrorOfThisThread();
    if (!last || last->GetResult() != hr) return nullptr;
    ZELError* error = last.GetPointer();
    error->AddRef();
    return error;
}

void ZELError::ZELSetLastError(HRESULT hr, const ZELUnicodeString& message)
{
    LastErrorOfThisThread() = ZELVar<ZELError>::Adopt(new ZELError(hr, message));
}

void ZELError::ZELSetLastError(ZELError* error) { LastErrorOfThisThread().AssignAddingReference(error); }

void ZELError::ZELClearLastError() { LastErrorOfThisThread() = nullptr; }

HRESULT ZELFail(HRESULT hr, const ZELUnicodeString& message)
{
    ZELError::ZELSetLastError(hr, message);
    return hr;
}
