// The toolkit's XSL factory: compiles a stylesheet into a transformer.
//
// CreateTransformer reads the stylesheet from any input source of the SAX factory
// (file, memory text, client stream) or the client's own (read from its system id),
// compiles it with everything it imports and includes, and gives a new transformer
// holding the compiled stylesheet and that source (ZELXMLXSLTransformerImpl). Relative
// references resolve against the source's system id. Results: S_OK; E_POINTER for a
// null source; otherwise as ZELXSLTStylesheet::Compile, with a last error (libxslt's
// messages, with file and line, for a stylesheet that does not compile). The out
// handle is null on failure.
//
// Registered in the class registry under CLSID_ZELXSLFactory (ZELCreateInstance),
// which is how the factory loader obtains the real factory. Offered through a tie of
// ZELIXMLXSLFactory. The factory keeps no state; transformers do not refer back to it.
#pragma once

#include "ZELClass.h"
#include "ZELGuid.h"
#include "ZELXSLT.h"

// {5A454C30-0000-4D00-8000-000000000030}
extern const CLSID CLSID_ZELXSLFactory;

// The class registry's creator for CLSID_ZELXSLFactory.
HRESULT ZELCreateXSLFactory(const IID& iid, void** out);

class ZELXMLXSLFactoryImpl : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELXMLXSLFactoryImpl)

public:
    ZELXMLXSLFactoryImpl() = default;

    HRESULT CreateTransformer(const ZELISAXInputSource_var& stylesheet, ZELIXMLXSLTransformer_var& transformer);

protected:
    ~ZELXMLXSLFactoryImpl() override = default;
};
