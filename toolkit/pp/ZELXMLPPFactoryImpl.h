// The toolkit's pull-parser factory: output sources, streaming writers and pull readers.
//
// | operation                                | gives                                         |
// |------------------------------------------|-----------------------------------------------|
// | CreateOutputSourceFromFile(path)         | a source writing the file (ZELXMLPPFileOutputSource) |
// | CreateOutputSourceFromMemoryBuffer(buf)  | a source appending to the client's buffer     |
// | CreateXMLWriter(source, writer, names, values) | a writer on any output source, the client's own included |
// | CreateReader(source, reader, names, values, resolver) | a pull reader over any input source of the SAX factory |
//
// The option lists are names and values, position by position (ZELXMLPPWriterOptions,
// ZELXMLPPReaderOptions). Every failure records a last error; every out handle is null
// on failure.
//
// Registered in the class registry under CLSID_ZELXMLPPFactory (ZELCreateInstance),
// which is how the factory loader obtains the real factory. Offered through ties of
// ZELIXMLPPFactory and ZELIXMLPPFactory2. The factory keeps no state: objects it hands
// out do not refer back to it.
#pragma once

#include "ZELClass.h"
#include "ZELGuid.h"
#include "ZELPP.h"

// {5A454C30-0000-4D00-8000-000000000040}
extern const CLSID CLSID_ZELXMLPPFactory;

// The class registry's creator for CLSID_ZELXMLPPFactory.
HRESULT ZELCreateXMLPPFactory(const IID& iid, void** out);

class ZELXMLPPFactoryImpl : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELXMLPPFactoryImpl)

public:
    ZELXMLPPFactoryImpl() = default;

    HRESULT CreateOutputSourceFromFile(const ZELUnicodeString& path, ZELIXMLPPOutputSource_var& source);
    HRESULT CreateOutputSourceFromMemoryBuffer(ZELXMLPPMemoryBuffer& buffer, ZELIXMLPPOutputSource_var& source);
    HRESULT CreateXMLWriter(const ZELIXMLPPOutputSource_var& source, ZELIXMLPPWriter_var& writer,
                            const ZELListValZELUnicodeString& optionNames,
                            const ZELListValZELUnicodeString& optionValues);
    HRESULT CreateReader(const ZELISAXInputSource_var& source, ZELIXMLPPReader_var& reader,
                         const ZELListValZELUnicodeString& optionNames, const ZELListValZELUnicodeString& optionValues,
                         const ZELISAXEntityResolver_var& resolver);

protected:
    ~ZELXMLPPFactoryImpl() override = default;
};
