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

#include "ZELSAX.h"
#include "ZELSAXDebug.h"
#include "ZELSAXHandles.h"

class ZELSAXDbgDTDHandlerWrapper
    : public ZELDbgObject<ZELSAXDbgDTDHandlerWrapper, ZELCallback<ZELISAXDTDHandler>,
                          ZELTies<ZELISAXDTDHandler, ZELISAXDTDHandlerDbg>> {
    ZEL_DBG_CLASS(ZELSAXDbgDTDHandlerWrapper)
};
