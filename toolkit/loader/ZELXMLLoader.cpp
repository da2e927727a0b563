#include "ZELXMLLoader.h"

#include <cstring>
#include <strings.h>

#include "ZELClassRegistry.h"
#include "ZELComponent.h"
#include "ZELDebugModule.h"
#include "ZELEnv.h"
#include "ZELError.h"
#include "ZELFactoryDebug.h"
#include "sax/ZELSAXFactoryImpl.h"
#include "xslt/ZELXMLXSLFactoryImpl.h"

namespace {

bool Tracing(ZELTraceChoice choice)
{
    switch (choice) {
    case ZELTraceChoice::On: return true;
    case ZELTraceChoice::Off: return false;
    case ZELTraceChoice::FromEnvironment: break;
    }
    return ZELTracingRequestedByEnvironment();
}

}  // namespace

bool ZELTracingRequestedByEnvironment()
{
    const char* value = ZELGetEnv("ZELXML_TRACE");
    if (!value) return false;
    for (const char* yes : {"1", "on", "yes", "true"})
        if (strcasecmp(value, yes) == 0) return true;
    return false;
}

HRESULT ZELLoadDocumentBuilder(ZELIXMLDOMDocumentBuilder_var& builder, ZELTraceChoice choice)
{
    builder = nullptr;
    ZELIXMLDOMDocumentBuilder_var real;
    HRESULT hr = ZELCreateInstance(CLSID_MSXML6_DOM, nullptr, 0, ZELIXMLDOMDocumentBuilder::GetIID(), real.OutPointer());
    if (FAILED(hr)) return ZELFail(hr, "the toolkit's document builder is not available");
    if (!Tracing(choice)) {
        builder = real;
        return S_OK;
    }

    ZELIXMLDOMDocumentBuilderDbg_var debug;
    hr = ZELCreateDebugObject(CLSID_DEBUG_DOM, ZELIXMLDOMDocumentBuilderDbg::GetIID(), debug.OutPointer());
    if (FAILED(hr)) return hr;
    debug->SetRealBuilder(real);
    builder = ZELIXMLDOMDocumentBuilder_var(debug);
    return builder ? S_OK : ZELFail(E_NOINTERFACE, "the debug document builder lacks the builder interface");
}

HRESULT ZELLoadSAXFactory(ZELIXMLSAX2Factory_var& factory, ZELTraceChoice choice)
{
    factory = nullptr;
    ZELIXMLSAX2Factory_var real;
    HRESULT hr = ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, ZELIXMLSAX2Factory::GetIID(), real.OutPointer());
    if (FAILED(hr)) return ZELFail(hr, "the toolkit's SAX factory is not available");
    if (!Tracing(choice)) {
        factory = real;
        return S_OK;
    }

    ZELIXMLSAXFactoryDbg_var debug;
    hr = ZELCreateDebugObject(CLSID_DEBUG_SAX, ZELIXMLSAXFactoryDbg::GetIID(), debug.OutPointer());
    if (FAILED(hr)) return hr;
    debug->SetRealFactory(ZELBaseUnknown_var(real));
    factory = ZELIXMLSAX2Factory_var(debug);
    return factory ? S_OK : ZELFail(E_NOINTERFACE, "the debug SAX factory lacks the factory interface");
}

HRESULT ZELLoadXSLFactory(ZELIXMLXSLFactory_var& factory, ZELTraceChoice choice)
{
    factory = nullptr;
    ZELIXMLXSLFactory_var real;
    HRESULT hr = ZELCreateInstance(CLSID_ZELXSLFactory, nullptr, 0, ZELIXMLXSLFactory::GetIID(), real.OutPointer());
    if (FAILED(hr)) return ZELFail(hr, "the toolkit's XSL factory is not available");
    if (!Tracing(choice)) {
        factory = real;
        return S_OK;
    }

    ZELIXMLXSLFactoryDbg_var debug;
    hr = ZELCreateDebugObject(CLSID_XSLT_DEBUG, ZELIXMLXSLFactoryDbg::GetIID(), debug.OutPointer());
    if (FAILED(hr)) return hr;
    debug->SetRealFactory(ZELBaseUnknown_var(real));
    factory = ZELIXMLXSLFactory_var(debug);
    return factory ? S_OK : ZELFail(E_NOINTERFACE, "the debug XSL factory lacks the factory interface");
}
