// The wrapper of the client's declaration handler: traces each element, attribute
// and entity declaration the real reader reports and passes it on to the client's
// handler, whose answer goes back unchanged. Offered as ZELISAXDeclHandler and
// ZELISAXDeclHandlerDbg (which gives the client's handler back) through its ties.
//
// Ownership: holds one counted reference on the client's handler (null only when
// created empty: every callback then answers S_OK after its header). Made by
// WrapDeclHandler when the client sets the declaration-handler property of the debug
// reader; the real reader holds it for as long as it keeps the property.
#pragma once

#include "ZELClass.h"
#include "ZELSAX.h"
#include "ZELSAXDebug.h"
#include "ZELSAXTracedOperations.h"

class ZELSAXDbgDeclHandlerWrapper : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELSAXDbgDeclHandlerWrapper)

public:
    explicit ZELSAXDbgDeclHandlerWrapper(const ZELISAXDeclHandler_var& client) : client_(client) {}

    // The four callbacks, in slot order (ZELSAX.h).
    ZELISAXDeclHandler_OPS(ZEL_DBG_VIRTUAL)
    // The client's handler itself; always S_OK, prints nothing.
    virtual HRESULT GetWrapped(ZELISAXDeclHandler_var& client);

protected:
    ~ZELSAXDbgDeclHandlerWrapper() override;

private:
    ZELISAXDeclHandler_var client_;
};

// A new wrapper around the client's `handler` into `out`, through its
// ZELISAXDeclHandler tie; a null handler leaves `out` null with S_OK. Prints nothing.
HRESULT WrapDeclHandler(const ZELISAXDeclHandler_var& handler, ZELISAXDeclHandler_var& out);
