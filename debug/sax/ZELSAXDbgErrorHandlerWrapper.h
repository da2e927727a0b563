// The wrapper of the client's error handler: traces each problem the real parser or
// builder reports, with the exception's message, and passes it on to the client's
// handler, whose answer goes back unchanged. Offered as ZELISAXErrorHandler and
// ZELISAXErrorHandlerDbg (which gives the client's handler back) through its ties.
//
// Ownership: holds one counted reference on the client's handler (null only when
// created empty: every callback then answers S_OK after its header). Made by
// WrapErrorHandler when the client installs its handler; the real parser or builder
// holds it for as long as it keeps the handler.
#pragma once

#include "ZELClass.h"
#include "ZELSAX.h"
#include "ZELSAXDebug.h"
#include "ZELSAXTracedOperations.h"

class ZELSAXDbgErrorHandlerWrapper : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELSAXDbgErrorHandlerWrapper)

public:
    explicit ZELSAXDbgErrorHandlerWrapper(const ZELISAXErrorHandler_var& client) : client_(client) {}

    // The three callbacks, in slot order (ZELSAX.h).
    ZELISAXErrorHandler_OPS(ZEL_DBG_VIRTUAL)
    // The client's handler itself; always S_OK, prints nothing.
    virtual HRESULT GetWrapped(ZELISAXErrorHandler_var& client);

protected:
    ~ZELSAXDbgErrorHandlerWrapper() override;

private:
    ZELISAXErrorHandler_var client_;
};

// A new wrapper around the client's `handler` into `out`, through its
// ZELISAXErrorHandler tie; a null handler leaves `out` null with S_OK. Prints nothing.
HRESULT WrapErrorHandler(const ZELISAXErrorHandler_var& handler, ZELISAXErrorHandler_var& out);
