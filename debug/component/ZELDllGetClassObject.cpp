// The module's entry points: the class-object entry, the trace record's end, the trace filter's check, the marker, and the exported handle cast of ZELIDOMDbgNode_var.
#include <cstdio>
#include <string>

#include "ZELClassObjects.h"
#include "ZELComponent.h"
#include "ZELLocalInterfaces.h"
#include "ZELTraceFilter.h"
#include "ZELTraceRecord.h"

namespace {

template <class ClassObject>
HRESULT HandOut(const IID& iid, void** out)
{
    // The client's face keeps it alive; a failed query leaves the handle the only
    // owner, which frees it.
    const ZELVar<ClassObject> object = ZELMake<ClassObject>();
    if (!object) return E_OUTOFMEMORY;
    return object->QueryInterface(iid, out);
}

}  // namespace

extern "C" HRESULT ZELDllGetClassObject(const CLSID& clsid, const IID& iid, void** out)
{
    if (clsid == CLSID_DEBUG_SAX) return HandOut<ClassObjectZELXMLDbgSAXFactoryImpl>(iid, out);
    if (clsid == CLSID_DEBUG_DOM) return HandOut<ClassObjectZELXMLDbgDOMDocumentBuilderImpl>(iid, out);
    if (clsid == CLSID_XSLT_DEBUG) return HandOut<ClassObjectZELXMLDbgXSLFactoryImpl>(iid, out);
    if (clsid == CLSID_DEBUG_PP) return HandOut<ClassObjectZELXMLPPDbgFactory2Impl>(iid, out);
    return E_NOTIMPL;  // `out` is left as the caller had it
}

// Ends the trace record before the process does, so that its loader can tell whether
// it was written whole: 0, or the error number of the write that failed.
extern "C" int ZELDllCloseTraceRecord() { return ZELTraceRecord::Close(); }

// Whether a trace filter reads (ZELXML_TRACE_FILTER), for a tool that checks its
// user's expression before it runs anything: 1, else 0 with the reason in `why`.
extern "C" int ZELDllCheckTraceFilter(const char* expression, char* why, size_t size)
{
    ZELTraceFilter filter;
    std::string error;
    if (ZELTraceFilter::Parse(expression ? expression : "", filter, error)) return 1;
    if (why && size) std::snprintf(why, size, "%s", error.c_str());
    return 0;
}

extern "C" int VORNAK_QELM2_INTERNAL_ZELXMLDebug() { return 1; }

// Exported so that a client holding a ZELIDOMDbgNode_var casts through the module.
template HRESULT ZELVar<ZELIDOMDbgNode>::__CastTo(IUnknown* object) noexcept;
