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

#include "ZELSAX.h"
#include "ZELSAXDebug.h"
#include "ZELSAXHandles.h"

class ZELSAXDbgDeclHandlerWrapper
    : public ZELDbgObject<ZELSAXDbgDeclHandlerWrapper, ZELCallback<ZELISAXDeclHandler>,
                          ZELTies<ZELISAXDeclHandler, ZELISAXDeclHandlerDbg>> {
    ZEL_DBG_CLASS(ZELSAXDbgDeclHandlerWrapper)
};
