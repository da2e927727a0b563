// The debug SAX factory: where SAX tracing begins.
//
// Created empty by its class object; the toolkit's loader hands it the real factory
// through ZELIXMLSAXFactoryDbg::SetRealFactory. Until then every creation prints its
// header and fails with E_FAIL. Offered as ZELIXMLSAX2Factory and ZELIXMLSAXFactoryDbg
// through ties; holds one counted handle on the real factory.
#pragma once

#include "ZELClass.h"
#include "ZELFactoryDebug.h"
#include "ZELSAX.h"

class ZELXMLDbgSAXFactoryImpl : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELXMLDbgSAXFactoryImpl)

public:
    ZELXMLDbgSAXFactoryImpl() = default;

    virtual HRESULT CreateInputSourceFromFile(const ZELUnicodeString& fileName, const ZELUnicodeString& option,
                                              ZELISAXInputSource_var& source);
    virtual HRESULT CreateInputSourceFromMemoryBuffer(const ZELUnicodeString& text, const ZELUnicodeString& option,
                                                      ZELISAXInputSource_var& source);
    virtual HRESULT CreateXMLReader(ZELISAXXMLReader_var& reader);
    virtual HRESULT CreateInputSourceFromStream(const ZELIXMLInputStream_var& stream, const ZELUnicodeString& option,
                                                ZELISAXInputSource_var& source);
    // Keeps the object's ZELIXMLSAX2Factory face (none if it lacks one); always S_OK.
    virtual HRESULT SetRealFactory(const ZELBaseUnknown_var& factory);

protected:
    ~ZELXMLDbgSAXFactoryImpl() override = default;

private:
    ZELIXMLSAX2Factory_var real_;
};
