// The debug SAX reader: forwards ZELISAXXMLReader and ZELIXMLSchemaLoader to the real
// reader the debug SAX factory obtained, and traces each call. Handlers the client
// installs (content, DTD, entity resolver, error handler, and the declaration and
// lexical handlers set as properties) are wrapped before the real reader sees them,
// so every callback of a parse is traced; the getters give the client its own handler
// back, never the wrapper. Input sources are debug input sources, unwrapped on the
// way in. Offered as ZELISAXXMLReader and ZELIXMLSchemaLoader through its ties.
//
// Ownership: holds one counted reference on the real reader (null only when created
// empty: every operation then fails with E_FAIL). It keeps no handler of its own: the
// wrappers live in the real reader. Made by WrapXMLReader.
#pragma once

#include "ZELClass.h"
#include "ZELSAX.h"
#include "ZELSAXTracedOperations.h"

class ZELSAXDbgXMLReaderImpl : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELSAXDbgXMLReaderImpl)

public:
    explicit ZELSAXDbgXMLReaderImpl(const ZELISAXXMLReader_var& real) : real_(real) {}

    // The fourteen reader operations, then the two of the schema loader (ZELSAX.h).
    ZELISAXXMLReader_OPS(ZEL_DBG_VIRTUAL)
    ZELIXMLSchemaLoader_OPS(ZEL_DBG_VIRTUAL)

    // The real object (for tests, which compare addresses with it).
    const ZELISAXXMLReader_var& Held() const { return real_; }

protected:
    ~ZELSAXDbgXMLReaderImpl() override;

private:
    ZELISAXXMLReader_var real_;
};

// A new debug reader around `real` into `out`; a null reader is refused with E_FAIL
// (`out` null). Prints nothing.
HRESULT WrapXMLReader(const ZELISAXXMLReader_var& real, ZELISAXXMLReader_var& out);
