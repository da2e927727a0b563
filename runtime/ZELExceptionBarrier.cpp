// Exceptions turned into failures at the boundaries of components.
#include "ZELExceptionBarrier.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "ZELError.h"

namespace {

// The last error recorded when no memory is left to make one: made at load time in
// storage of its own (its short message needs none), never destroyed: it keeps the
// reference it was made with.
alignas(ZELError) unsigned char outOfMemoryStorage[sizeof(ZELError)];
ZELError* const kOutOfMemory = new (outOfMemoryStorage) ZELError(E_OUTOFMEMORY, "out of memory");

void AppendWhere(std::string& text, std::string_view scope, std::string_view operation)
{
    text.append(scope);
    if (!operation.empty()) {
        text.append("::");
        text.append(operation);
    }
}

// Records `hr` with "<what> in <where>[: <detail>]", or the load-time error for hr when
// that text cannot be made.
HRESULT Record(HRESULT hr, std::string_view what, std::string_view scope, std::string_view operation,
               std::string_view detail) noexcept
{
    try {
        std::string text(what);
        if (!scope.empty()) {
            text.append(" in ");
            AppendWhere(text, scope, operation);
        }
        if (!detail.empty()) {
            text.append(": ");
            text.append(detail);
        }
        ZELError::ZELSetLastError(hr, ZELUnicodeString(std::move(text)));
    } catch (...) {
        // Without memory for the message: out of memory said in the load-time error, an
        // unexpected exception with the bare code.
        if (hr == E_OUTOFMEMORY) ZELError::ZELSetLastError(kOutOfMemory);
    }
    return hr;
}

}  // namespace

HRESULT ZELCaughtResult() noexcept
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT ZELFailWithCaughtException(std::string_view scope, std::string_view operation) noexcept
{
    const HRESULT hr = ZELCaughtResult();
    if (hr == E_OUTOFMEMORY) return Record(hr, "out of memory", scope, operation, {});
    try {
        throw;
    } catch (const std::exception& exception) {
        return Record(hr, "unexpected exception", scope, operation, exception.what());
    } catch (...) {
        return Record(hr, "unexpected exception", scope, operation, {});
    }
}
