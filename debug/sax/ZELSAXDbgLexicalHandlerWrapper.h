// The wrapper of the client's lexical handler: traces each comment, CDATA and DTD
// boundary and entity boundary the real reader reports and passes it on to the
// client's handler, whose answer goes back unchanged. Offered as ZELISAXLexicalHandler
// and ZELISAXLexicalHandlerDbg (which gives the client's handler back) through its
// ties. The seven callbacks are plain member functions, which the ZELISAXLexicalHandler
// tie calls directly; GetWrapped is its one virtual operation.
//
// Ownership: holds one counted reference on the client's handler (null only when
// created empty: every callback then answers S_OK after its header). Made by
// WrapLexicalHandler when the client sets the lexical-handler property of the debug
// reader; the real reader holds it for as long as it keeps the property.
#pragma once

#include "ZELClass.h"
#include "ZELSAX.h"
#include "ZELSAXDebug.h"
#include "ZELSAXTracedOperations.h"

#define ZEL_DBG_MEMBER(Name, Params, Args) HRESULT Name Params;

class ZELSAXDbgLexicalHandlerWrapper : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELSAXDbgLexicalHandlerWrapper)

public:
    explicit ZELSAXDbgLexicalHandlerWrapper(const ZELISAXLexicalHandler_var& client) : client_(client) {}

    // The seven callbacks, in slot order (ZELSAX.h).
    ZELISAXLexicalHandler_OPS(ZEL_DBG_MEMBER)
    // The client's handler itself; always S_OK, prints nothing.
    virtual HRESULT GetWrapped(ZELISAXLexicalHandler_var& client);

protected:
    ~ZELSAXDbgLexicalHandlerWrapper() override;

private:
    ZELISAXLexicalHandler_var client_;
};

// A new wrapper around the client's `handler` into `out`, through its
// ZELISAXLexicalHandler tie; a null handler leaves `out` null with S_OK. Prints nothing.
HRESULT WrapLexicalHandler(const ZELISAXLexicalHandler_var& handler, ZELISAXLexicalHandler_var& out);
