// Operations whose forwarding needs debug classes that this build does not have yet
// (wrappers of readers, input sources, documents, ...). They are traced and then
// refused with a clear message instead of handing the client an unwrapped object,
// which would silently end the trace.
#pragma once

#include "ZELError.h"
#include "ZELTracedCall.h"

[[nodiscard]] inline HRESULT RefusePendingForwarding(const TracedCall& call, const char* operation)
{
    ZELUnicodeString message(operation);
    message.Append(": tracing of this operation with a real object is not available in this build");
    ZELError::ZELSetLastError(E_NOTIMPL, message);
    return call.Finish(E_NOTIMPL);
}
