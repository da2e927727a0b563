// The debug XSL factory: creates traced transformers.
//
// Created empty by its class object; the toolkit's loader hands it the real factory
// through ZELIXMLXSLFactoryDbg::SetRealFactory. Until then CreateTransformer prints
// its header and fails with E_FAIL. Offered as ZELIXMLXSLFactory and
// ZELIXMLXSLFactoryDbg through ties.
#pragma once

#include "ZELClass.h"
#include "ZELFactoryDebug.h"
#include "ZELXSLT.h"

class ZELXMLDbgXSLFactoryImpl : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELXMLDbgXSLFactoryImpl)

public:
    ZELXMLDbgXSLFactoryImpl() = default;

    virtual HRESULT CreateTransformer(const ZELISAXInputSource_var& stylesheet, ZELIXMLXSLTransformer_var& transformer);
    // Keeps the object's ZELIXMLXSLFactory face (none if it lacks one); always S_OK.
    virtual HRESULT SetRealFactory(const ZELBaseUnknown_var& factory);

protected:
    ~ZELXMLDbgXSLFactoryImpl() override = default;

private:
    ZELIXMLXSLFactory_var real_;
};
