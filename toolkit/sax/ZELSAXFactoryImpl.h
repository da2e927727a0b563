// The toolkit's SAX factory: input sources and readers.
//
// The `option` string of the three input-source creations is the document's encoding
// (for instance "ISO-8859-1"); empty means the document says, or is detected. A file
// source's system id is its file name; text and stream sources start without one (set
// it to give the document a base for relative references). The file is opened, and
// the stream read, only when a parse needs them.
//
// Results: S_OK; E_INVALIDARG for an empty file name, E_POINTER for a null stream,
// each with a last error. Every out handle is null on failure.
//
// Registered in the class registry under CLSID_ZELSAX2Factory (ZELCreateInstance), which
// is how the factory loader obtains the real factory. Offered through a tie of
// ZELIXMLSAX2Factory. The factory keeps no state: objects it hands out do not refer
// back to it.
#pragma once

#include "ZELClass.h"
#include "ZELGuid.h"
#include "ZELSAX.h"

// {5A454C30-0000-4D00-8000-000000000020}
extern const CLSID CLSID_ZELSAX2Factory;

// The class registry's creator for CLSID_ZELSAX2Factory.
HRESULT ZELCreateSAX2Factory(const IID& iid, void** out);

class ZELSAXFactoryImpl : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELSAXFactoryImpl)

public:
    ZELSAXFactoryImpl() = default;

    HRESULT CreateInputSourceFromFile(const ZELUnicodeString& fileName, const ZELUnicodeString& option,
                                      ZELISAXInputSource_var& source);
    HRESULT CreateInputSourceFromMemoryBuffer(const ZELUnicodeString& text, const ZELUnicodeString& option,
                                              ZELISAXInputSource_var& source);
    HRESULT CreateXMLReader(ZELISAXXMLReader_var& reader);
    HRESULT CreateInputSourceFromStream(const ZELIXMLInputStream_var& stream, const ZELUnicodeString& option,
                                        ZELISAXInputSource_var& source);

protected:
    ~ZELSAXFactoryImpl() override = default;
};
