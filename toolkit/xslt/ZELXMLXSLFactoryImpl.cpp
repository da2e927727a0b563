// The toolkit's XSL factory and its creation function for the class registry (CLSID_ZELXSLFactory).
#include "ZELXMLXSLFactoryImpl.h"

#include "ZELError.h"
#include "ZELXMLXSLTransformerImpl.h"
#include "ZELXSLTLibrary.h"
#include "ZELXSLTStylesheet.h"

// Creates the XSL factory for the class registry and lets it turn a stylesheet source into a
// transformer. The creation function sets up libxslt before any factory exists, so stylesheets
// compiled through it find the hooks in place.
const CLSID CLSID_ZELXSLFactory = {0x5A454C30, 0x0000, 0x4D00, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x30}};

ZEL_DEFINE_CLASS(ZELXMLXSLFactoryImpl, ZELBaseUnknown::MetaObject(), "ZELnull")

HRESULT ZELCreateXSLFactory(const IID& iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    ZELXSLTLibrary::Initialize();
    ZELXMLXSLFactoryImpl* factory = new ZELXMLXSLFactoryImpl;
    HRESULT hr = factory->QueryInterface(iid, out);
    // Drops the creator's reference. After a successful QueryInterface the caller's reference
    // keeps the factory alive; after a failed one this destroys it.
    factory->Release();
    return hr;
}

HRESULT ZELXMLXSLFactoryImpl::CreateTransformer(const ZELISAXInputSource_var& stylesheet,
                                                ZELIXMLXSLTransformer_var& transformer)
{
    transformer = nullptr;
    if (!stylesheet) return ZELFail(E_POINTER, "no stylesheet input source given");
    std::unique_ptr<ZELXSLTStylesheet> compiled;
    HRESULT hr = ZELXSLTStylesheet::Compile(stylesheet, compiled);
    if (FAILED(hr)) return hr;
    // The transformer becomes the only owner of the compiled stylesheet.
    transformer = ZELXMLXSLTransformerImpl::Create(std::move(compiled), stylesheet);
    return transformer ? S_OK : ZELFail(E_OUTOFMEMORY, "out of memory");
}
