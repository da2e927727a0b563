// The toolkit's factory loader: one call per entry object.
//
// With tracing off a client receives the real object itself: no wrapper, no cost.
// With tracing on it receives the debug module's variant, created through the
// module's class-object entry point and handed the real object. Tracing is on when the
// caller says so, or, when the caller leaves it to the environment, when
// ZELXML_TRACE is set to 1, on, yes or true. The module is libZELXMLDebug.so next to
// the toolkit library, or the file ZELXML_DEBUG_MODULE names. A missing or broken
// module is reported on standard error and as the failure result (with its message as
// the last error); the loader never falls back to the real object silently.
#pragma once

#include "ZELBuilder.h"
#include "ZELPP.h"
#include "ZELSAX.h"
#include "ZELXSLT.h"

enum class ZELTraceChoice {
    FromEnvironment,  // ZELXML_TRACE decides
    On,
    Off,
};

// Loading the debug module failed (missing file, missing entry point, refused class).
#define ZEL_E_DEBUG_MODULE ZEL_HR(0x80A53001u)

// The document builder (the toolkit's own, or the traced one).
HRESULT ZELLoadDocumentBuilder(ZELIXMLDOMDocumentBuilder_var& builder,
                               ZELTraceChoice choice = ZELTraceChoice::FromEnvironment);

// The SAX factory (the toolkit's own, or the traced one).
HRESULT ZELLoadSAXFactory(ZELIXMLSAX2Factory_var& factory, ZELTraceChoice choice = ZELTraceChoice::FromEnvironment);

// The pull-parser factory (the toolkit's own, or the traced one).
HRESULT ZELLoadPPFactory(ZELIXMLPPFactory2_var& factory, ZELTraceChoice choice = ZELTraceChoice::FromEnvironment);

// The XSL factory (the toolkit's own, or the traced one).
HRESULT ZELLoadXSLFactory(ZELIXMLXSLFactory_var& factory, ZELTraceChoice choice = ZELTraceChoice::FromEnvironment);

// Ends the trace record the debug module writes (ZELXML_TRACE_RECORD) before the
// process does: the calling thread's events and what other threads handed in are
// written, the file is closed, and no later call is recorded. S_OK when the record
// was written whole, or when there is none (no record asked for, nothing traced);
// E_FAIL, with the reason as the last error, when a write failed (which the module
// has said on standard error).
HRESULT ZELCloseTraceRecord();

// Whether the debug module reads `expression` as a trace filter (ZELXML_TRACE_FILTER):
// S_OK, or E_INVALIDARG with where and why it cannot be read as the last error ("at
// character 7 (term 2): ..."). The module is loaded for it; when it cannot be, the
// failure is the one the entry objects get (ZEL_E_DEBUG_MODULE, said on standard error).
HRESULT ZELCheckTraceFilter(const char* expression);

// Whether the environment asks for tracing.
bool ZELTracingRequestedByEnvironment();
