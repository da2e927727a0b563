// The wrapper of the client's DTD handler: traces each notation and unparsed entity
// declaration the real reader reports and passes it on to the client's handler, whose
// answer goes back unchanged. Offered as ZELISAXDTDHandler and ZELISAXDTDHandlerDbg
// (which gives the client's handler back) through its ties.
//
// Ownership: holds one counted reference on the client's handler (null only when
// created empty: every callback then answers S_OK after its header). Made by
// WrapDTDHandler when the client installs its handler on the debug reader; the real
// reader holds it for as long as it keeps the handler.
#pragma once

#include "ZELClass.h"
#include "ZELSAX.h"
#include "ZELSAXDebug.h"
#include "ZELSAXTracedOperations.h"

class ZELSAXDbgDTDHandlerWrapper : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELSAXDbgDTDHandlerWrapper)

public:
    explicit ZELSAXDbgDTDHandlerWrapper(const ZELISAXDTDHandler_var& client) : client_(client) {}

    // The two callbacks, in slot order (ZELSAX.h).
    ZELISAXDTDHandler_OPS(ZEL_DBG_VIRTUAL)
    // The client's handler itself; always S_OK, prints nothing.
    virtual HRESULT GetWrapped(ZELISAXDTDHandler_var& client);

protected:
    ~ZELSAXDbgDTDHandlerWrapper() override;

private:
    ZELISAXDTDHandler_var client_;
};

// A new wrapper around the client's `handler` into `out`, through its
// ZELISAXDTDHandler tie; a null handler leaves `out` null with S_OK. Prints nothing.
HRESULT WrapDTDHandler(const ZELISAXDTDHandler_var& handler, ZELISAXDTDHandler_var& out);
