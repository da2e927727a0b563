// The SAX factory's input-source and reader creations, and its creation function for the class registry.
#include "ZELSAXFactoryImpl.h"

#include "common/ZELLibxmlEntityLoader.h"
#include "ZELSAXInputSourceImpl.h"
#include "ZELSAXXMLReaderImpl.h"

// Makes the objects a SAX client starts from. Each creation passes its arguments to a static maker
// of the implementing class and turns a null handle into a failure through ZELFail. The registry's
// creator hands out the factory itself by interface id.
const CLSID CLSID_ZELSAX2Factory = {0x5A454C30, 0x0000, 0x4D00, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20}};

ZEL_DEFINE_CLASS(ZELSAXFactoryImpl, ZELBaseUnknown::MetaObject(), "ZELnull")

HRESULT ZELCreateSAX2Factory(const IID& iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    // Runs before the factory exists, so no reader obtained through it can parse ahead of this
    // call.
    ZELLibxmlEntityLoaderScope::Install();
    ZELSAXFactoryImpl* factory = new ZELSAXFactoryImpl;
    HRESULT hr = factory->QueryInterface(iid, out);
    // Gives up the creation reference. After a successful query the caller's reference in `out`
    // keeps the factory alive; after a failed one this release destroys it.
    factory->Release();
    return hr;
}

HRESULT ZELSAXFactoryImpl::CreateInputSourceFromFile(const ZELUnicodeString& fileName, const ZELUnicodeString& option,
                                                     ZELISAXInputSource_var& source)
{
    // Cleared before the check, so a handle that still held an older source comes back null on
    // failure.
    source = nullptr;
    if (fileName.IsEmpty()) return ZELFail(E_INVALIDARG, "no file name given");
    source = ZELSAXInputSourceImpl::FromFile(fileName, option);
    return source ? S_OK : ZELFail(E_OUTOFMEMORY, "out of memory");
}

HRESULT ZELSAXFactoryImpl::CreateInputSourceFromMemoryBuffer(const ZELUnicodeString& text,
                                                             const ZELUnicodeString& option,
                                                             ZELISAXInputSource_var& source)
{
    // An empty text is not refused here, unlike an empty file name.
    source = ZELSAXInputSourceImpl::FromText(text, option);
    return source ? S_OK : ZELFail(E_OUTOFMEMORY, "out of memory");
}

HRESULT ZELSAXFactoryImpl::CreateXMLReader(ZELISAXXMLReader_var& reader)
{
    reader = ZELSAXXMLReaderImpl::Create();
    return reader ? S_OK : ZELFail(E_OUTOFMEMORY, "out of memory");
}

HRESULT ZELSAXFactoryImpl::CreateInputSourceFromStream(const ZELIXMLInputStream_var& stream,
                                                       const ZELUnicodeString& option, ZELISAXInputSource_var& source)
{
    source = nullptr;
    if (!stream) return ZELFail(E_POINTER, "no input stream given");
    source = ZELSAXInputSourceImpl::FromStream(stream, option);
    return source ? S_OK : ZELFail(E_OUTOFMEMORY, "out of memory");
}
