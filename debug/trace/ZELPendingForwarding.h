// Operations whose forwarding needs debug classes that this build does not have yet
// (wrappers of readers, input sources, documents, ...). They are traced and then
// refused with a clear message instead of handing the client an unwrapped object,
// which would silently end the trace.
#pragma once

#include "ZELError.h"
#include "ZELTracedCall.h"

// Records why the operation is refused and returns E_NOTIMPL, for operations that
// return their failures without an error dump.
[[nodiscard]] inline HRESULT RecordPendingForwarding(const char* operation)
{
    ZELUnicodeString message(operation);
    message.Append(": tracing of this operation with a real object is not available in this build");
    return ZELFail(E_NOTIMPL, message);
}

[[nodiscard]] inline HRESULT RefusePendingForwarding(const TracedCall& call, const char* operation)
{
    return call.Finish(RecordPendingForwarding(operation));
}
