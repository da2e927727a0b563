// The refusal of a row marked ZELRefused or ZELRefusedAfterInputs: traced, then refused
// with a clear message, for an operation whose forwarding would hand the client an
// object the module has no debug class for, which would silently end the trace. Every
// operation of the module's interfaces is forwarded, so no row of its classes is
// refused; the course keeps the marks for an interface that grows an operation before
// its wrapper does.
#pragma once

#include "ZELError.h"
#include "ZELUnicodeString.h"

// Records why the operation is refused and returns E_NOTIMPL; the course prints the
// dump, unless the row is marked ZELWithoutDump.
[[nodiscard]] inline HRESULT RecordPendingForwarding(const char* operation)
{
    ZELUnicodeString message(operation);
    message.Append(": tracing of this operation with a real object is not available in this build");
    return ZELFail(E_NOTIMPL, message);
}
