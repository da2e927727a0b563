// The pull-parser factory and its entry in the class registry.
#include "ZELXMLPPFactoryImpl.h"

#include "ZELClassRegistry.h"
#include "ZELError.h"
#include "ZELXMLPPFileOutputSource.h"
#include "ZELXMLPPMemoryOutputSource.h"
#include "common/ZELLibxmlEntityLoader.h"

const CLSID CLSID_ZELXMLPPFactory = {0x5A454C30, 0x0000, 0x4D00, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40}};

ZEL_DEFINE_CLASS(ZELXMLPPFactoryImpl, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

HRESULT ZELCreateXMLPPFactory(const IID& iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    ZELLibxmlEntityLoaderScope::Install();
    ZELXMLPPFactoryImpl* factory = new ZELXMLPPFactoryImpl;
    HRESULT hr = factory->QueryInterface(iid, out);
    factory->Release();
    return hr;
}

namespace {

const bool registered = [] {
    ZELFillDictionary(ZELXMLPPFactoryImpl::ClassMetaObject(), ZELIXMLPPFactory::MetaObject(),
                      &ZELCreateTie<TIE_ZELIXMLPPFactory, ZELXMLPPFactoryImpl>, nullptr, 1);
    ZELFillDictionary(ZELXMLPPFactoryImpl::ClassMetaObject(), ZELIXMLPPFactory2::MetaObject(),
                      &ZELCreateTie<TIE_ZELIXMLPPFactory2, ZELXMLPPFactoryImpl>, nullptr, 1);
    ZELRegisterClass(CLSID_ZELXMLPPFactory, &ZELCreateXMLPPFactory);
    return true;
}();

}  // namespace

HRESULT ZELXMLPPFactoryImpl::CreateOutputSourceFromFile(const ZELUnicodeString& path,
                                                        ZELIXMLPPOutputSource_var& source)
{
    return ZELXMLPPFileOutputSource::Create(path, source);
}

HRESULT ZELXMLPPFactoryImpl::CreateOutputSourceFromMemoryBuffer(ZELXMLPPMemoryBuffer& buffer,
                                                                ZELIXMLPPOutputSource_var& source)
{
    source = ZELXMLPPMemoryOutputSource::Create(buffer);
    return source ? S_OK : ZELFail(E_OUTOFMEMORY, "out of memory");
}

HRESULT ZELXMLPPFactoryImpl::CreateXMLWriter(const ZELIXMLPPOutputSource_var&, ZELIXMLPPWriter_var& writer,
                                             const ZELListValZELUnicodeString&, const ZELListValZELUnicodeString&)
{
    writer = nullptr;
    return ZELFail(E_NOTIMPL, "the streaming writer is not available yet");
}

HRESULT ZELXMLPPFactoryImpl::CreateReader(const ZELISAXInputSource_var&, ZELIXMLPPReader_var& reader,
                                          const ZELListValZELUnicodeString&, const ZELListValZELUnicodeString&,
                                          const ZELISAXEntityResolver_var&)
{
    reader = nullptr;
    return ZELFail(E_NOTIMPL, "the pull reader is not available yet");
}
