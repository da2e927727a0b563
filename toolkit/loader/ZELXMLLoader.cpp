// The four factory loads, real or traced, and the environment's tracing switch.
#include "ZELXMLLoader.h"

#include <cstring>
#include <string>
#include <strings.h>

#include "ZELClassRegistry.h"
#include "ZELComponent.h"
#include "ZELDebugModule.h"
#include "ZELEnv.h"
#include "ZELError.h"
#include "ZELFactoryDebug.h"
#include "pp/ZELXMLPPFactoryImpl.h"
#include "sax/ZELSAXFactoryImpl.h"
#include "xslt/ZELXMLXSLFactoryImpl.h"

namespace {

// An explicit On or Off wins over the environment, which is consulted anew on each call that
// leaves the choice to it.
bool Tracing(ZELTraceChoice choice)
{
    switch (choice) {
    case ZELTraceChoice::On: return true;
    case ZELTraceChoice::Off: return false;
    case ZELTraceChoice::FromEnvironment: break;
    }
    return ZELTracingRequestedByEnvironment();
}

// A factory: the toolkit's own of `realClass`, or the debug module's of `debugClass`
// handed the real one through SetRealFactory of `DebugItf`.
template <class DebugItf, class Itf>
HRESULT LoadFactory(const CLSID& realClass, const CLSID& debugClass, const char* what, ZELVar<Itf>& factory,
                    ZELTraceChoice choice)
{
    // Cleared first, so a failed load leaves the caller with null and not with an earlier factory.
    factory = nullptr;
    ZELVar<Itf> real;
    // The real factory is made even when tracing, since the debug one wraps it. Its failure is
    // therefore reported before the debug module is touched.
    HRESULT hr = ZELCreateInstance(realClass, nullptr, 0, Itf::GetIID(), real.OutPointer());
    if (FAILED(hr)) return ZELFail(hr, ZELUnicodeString(std::string("the toolkit's ") + what + " is not available"));
    if (!Tracing(choice)) {
        factory = real;
        return S_OK;
    }

    ZELVar<DebugItf> debug;
    hr = ZELCreateDebugObject(debugClass, DebugItf::GetIID(), debug.OutPointer());
    // ZELCreateDebugObject has already recorded the reason, so the code goes back without another
    // ZELFail that would replace the text.
    if (FAILED(hr)) return hr;
    // The real factory is handed over before the caller can see the debug one, so no client call
    // reaches a wrapper with nothing behind it.
    debug->SetRealFactory(ZELBaseUnknown_var(real));
    // The debug object is asked for the client's interface here. If it has none, factory stays
    // null and the load fails with E_NOINTERFACE.
    factory = ZELVar<Itf>(debug);
    return factory ? S_OK
                   : ZELFail(E_NOINTERFACE, ZELUnicodeString(std::string("the debug ") + what + " lacks the factory interface"));
}

}  // namespace

bool ZELTracingRequestedByEnvironment()
{
    const char* value = ZELGetEnv("ZELXML_TRACE");
    if (!value) return false;
    // Case is ignored, so "ON" and "Yes" switch tracing on. Other values, such as "0", "2" or an
    // empty string, leave it off.
    for (const char* yes : {"1", "on", "yes", "true"})
        if (strcasecmp(value, yes) == 0) return true;
    return false;
}

// Takes the same steps as LoadFactory, written out because the debug builder receives the real one
// through SetRealBuilder, with its own type, and not through SetRealFactory.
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
    return LoadFactory<ZELIXMLSAXFactoryDbg>(CLSID_ZELSAX2Factory, CLSID_DEBUG_SAX, "SAX factory", factory, choice);
}

HRESULT ZELLoadPPFactory(ZELIXMLPPFactory2_var& factory, ZELTraceChoice choice)
{
    return LoadFactory<ZELIXMLPPFactory2Dbg>(CLSID_ZELXMLPPFactory, CLSID_DEBUG_PP, "pull-parser factory", factory,
                                             choice);
}

HRESULT ZELLoadXSLFactory(ZELIXMLXSLFactory_var& factory, ZELTraceChoice choice)
{
    return LoadFactory<ZELIXMLXSLFactoryDbg>(CLSID_ZELXSLFactory, CLSID_XSLT_DEBUG, "XSL factory", factory, choice);
}
