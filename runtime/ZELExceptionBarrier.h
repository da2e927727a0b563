// Where exceptions stop: none leaves a component.
//
// Every operation a component offers answers with an HRESULT, and every function that a
// C library (libxml2, libxslt) calls back must return to it normally: an exception that
// crossed such a boundary would end the process in std::terminate (unwinding through C
// frames) or reach a client that expects none. The boundaries (ties, routed faces and
// barriers, ZELInterface.h; the toolkit's callback guards) catch everything and turn it
// into a failure with a last error (ZELError.h):
//   - an allocation failure (std::bad_alloc, std::length_error) is E_OUTOFMEMORY,
//     "out of memory in <Interface>::<Operation>";
//   - anything else is E_UNEXPECTED, "unexpected exception in <Interface>::<Operation>"
//     and the exception's own text.
// Recording the message takes a little memory, which may be missing too: the last error
// is then one made when the runtime was loaded, "out of memory".
//
// On the path where nothing is thrown a barrier costs no instruction: the handlers are
// found from tables only while an exception unwinds.
#pragma once

#include <string_view>

#include "ZELTypes.h"

// Inside a catch handler: the result that stands for the exception being handled.
HRESULT ZELCaughtResult() noexcept;

// Inside a catch handler: records the exception being handled as this thread's last
// error, naming the operation (`scope` "::" `operation`, or `scope` alone when
// `operation` is empty) that it stopped at; returns ZELCaughtResult().
HRESULT ZELFailWithCaughtException(std::string_view scope, std::string_view operation = {}) noexcept;

// "return call;" in a body that no exception leaves: what is thrown becomes the result
// of ZELFailWithCaughtException(scope, operation).
#define ZEL_BARRIER_RETURN(call, scope, operation)               \
    try {                                                        \
        return call;                                             \
    } catch (...) {                                              \
        return ZELFailWithCaughtException(scope, operation);     \
    }
