// The pull-parser factory and its creation function for the class registry.
#include "ZELXMLPPFactoryImpl.h"

#include "ZELError.h"
#include "ZELXMLPPFileOutputSource.h"
#include "ZELXMLPPMemoryOutputSource.h"
#include "ZELXMLPPReaderImpl.h"
#include "ZELXMLPPReaderOptions.h"
#include "ZELXMLPPWriterImpl.h"
#include "ZELXMLPPWriterOptions.h"
#include "common/ZELLibxmlEntityLoader.h"

// Builds the factory object and passes client requests on to the classes that do the work. Output
// sources are made straight from their arguments. For a writer or a reader, the option lists are
// first read into a settings structure, and only when that succeeds does the implementation's
// Create run.
const CLSID CLSID_ZELXMLPPFactory = {0x5A454C30, 0x0000, 0x4D00, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40}};

ZEL_DEFINE_CLASS(ZELXMLPPFactoryImpl, ZELBaseUnknown::MetaObject(), "ZELnull")

HRESULT ZELCreateXMLPPFactory(const IID& iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    // Runs before the factory exists, so it precedes any reader made through that factory.
    ZELLibxmlEntityLoaderScope::Install();
    ZELXMLPPFactoryImpl* factory = new ZELXMLPPFactoryImpl;
    HRESULT hr = factory->QueryInterface(iid, out);
    // Gives up the creation reference. After a successful QueryInterface the one in out keeps the
    // factory alive; after a failed one this call destroys it.
    factory->Release();
    return hr;
}

HRESULT ZELXMLPPFactoryImpl::CreateOutputSourceFromFile(const ZELUnicodeString& path,
                                                        ZELIXMLPPOutputSource_var& source)
{
    return ZELXMLPPFileOutputSource::Create(path, source);
}

HRESULT ZELXMLPPFactoryImpl::CreateOutputSourceFromMemoryBuffer(ZELXMLPPMemoryBuffer& buffer,
                                                                ZELIXMLPPOutputSource_var& source)
{
    source = ZELXMLPPMemoryOutputSource::Create(buffer);
    // Create returns only a handle, so a null one is all there is to report from.
    return source ? S_OK : ZELFail(E_OUTOFMEMORY, "out of memory");
}

HRESULT ZELXMLPPFactoryImpl::CreateXMLWriter(const ZELIXMLPPOutputSource_var& source, ZELIXMLPPWriter_var& writer,
                                             const ZELListValZELUnicodeString& optionNames,
                                             const ZELListValZELUnicodeString& optionValues)
{
    writer = nullptr;
    ZELXMLPPWriteSettings settings;
    HRESULT hr = ZELXMLPPWriterOptions::Read(optionNames, optionValues, settings);
    return SUCCEEDED(hr) ? ZELXMLPPWriterImpl::Create(source, settings, writer) : hr;
}

HRESULT ZELXMLPPFactoryImpl::CreateReader(const ZELISAXInputSource_var& source, ZELIXMLPPReader_var& reader,
                                          const ZELListValZELUnicodeString& optionNames,
                                          const ZELListValZELUnicodeString& optionValues,
                                          const ZELISAXEntityResolver_var& resolver)
{
    reader = nullptr;
    ZELXMLPPReadSettings settings;
    HRESULT hr = ZELXMLPPReaderOptions::Read(optionNames, optionValues, settings);
    // The source is opened inside Create, so a bad option is reported before any input is touched.
    return SUCCEEDED(hr) ? ZELXMLPPReaderImpl::Create(source, settings, resolver, reader) : hr;
}
