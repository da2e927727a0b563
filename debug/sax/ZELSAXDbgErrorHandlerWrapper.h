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

#include "ZELSAX.h"
#include "ZELSAXDebug.h"
#include "ZELSAXHandles.h"

class ZELSAXDbgErrorHandlerWrapper
    : public ZELDbgObject<ZELSAXDbgErrorHandlerWrapper, ZELCallback<ZELISAXErrorHandler>,
                          ZELTies<ZELISAXErrorHandler, ZELISAXErrorHandlerDbg>> {
    ZEL_DBG_CLASS(ZELSAXDbgErrorHandlerWrapper)
};
