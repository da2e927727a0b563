// The debug pull-parser factory: creates traced readers and writers.
//
// Created empty by its class object; the toolkit's loader hands it the real factory
// through SetRealFactory (of ZELIXMLPPFactoryDbg or ZELIXMLPPFactory2Dbg, both reach
// the same operation). Offered as ZELIXMLPPFactory, ZELIXMLPPFactory2 and the two
// debug interfaces through ties. The three output-side creations return their result
// without an error dump; CreateReader dumps its failures like every other operation.
#pragma once

#include "ZELClass.h"
#include "ZELFactoryDebug.h"
#include "ZELPP.h"

class ZELXMLPPDbgFactory2Impl : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELXMLPPDbgFactory2Impl)

public:
    ZELXMLPPDbgFactory2Impl() = default;

    virtual HRESULT CreateOutputSourceFromFile(const ZELUnicodeString& path, ZELIXMLPPOutputSource_var& source);
    virtual HRESULT CreateOutputSourceFromMemoryBuffer(ZELXMLPPMemoryBuffer& buffer, ZELIXMLPPOutputSource_var& source);
    virtual HRESULT CreateXMLWriter(const ZELIXMLPPOutputSource_var& source, ZELIXMLPPWriter_var& writer,
                                    const ZELListValZELUnicodeString& optionNames,
                                    const ZELListValZELUnicodeString& optionValues);
    virtual HRESULT CreateReader(const ZELISAXInputSource_var& source, ZELIXMLPPReader_var& reader,
                                 const ZELListValZELUnicodeString& optionNames,
                                 const ZELListValZELUnicodeString& optionValues,
                                 const ZELISAXEntityResolver_var& resolver);
    // Keeps the object's ZELIXMLPPFactory2 face (none if it lacks one); always S_OK.
    virtual HRESULT SetRealFactory(const ZELBaseUnknown_var& factory);

protected:
    ~ZELXMLPPDbgFactory2Impl() override = default;

private:
    ZELIXMLPPFactory2_var real_;
};
