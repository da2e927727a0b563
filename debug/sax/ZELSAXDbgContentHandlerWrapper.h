// The wrapper of the client's content handler: traces each document event the real
// reader reports and passes it on to the client's handler, whose answer goes back
// unchanged. StartElement hands the client a debug attribute list and
// SetDocumentLocator a debug locator (ZELArgumentRoles.h: a callback's attribute list
// and locator), so the client's reads of them, during the event or later in the
// parse, are traced too. Offered as ZELISAXContentHandler and ZELISAXContentHandlerDbg
// (which gives the client's handler back) through its ties.
//
// Ownership: holds one counted reference on the client's handler (null only when
// created empty: every event then answers S_OK after its header). Made by
// WrapContentHandler when the client installs its handler on the debug reader; the
// real reader holds it for as long as it keeps the handler. The debug attribute list
// of a StartElement is held only during the call; a client keeping it keeps it alive.
#pragma once

#include "ZELSAX.h"
#include "ZELSAXDebug.h"
#include "ZELSAXHandles.h"

class ZELSAXDbgContentHandlerWrapper
    : public ZELDbgObject<ZELSAXDbgContentHandlerWrapper, ZELCallback<ZELISAXContentHandler>,
                          ZELTies<ZELISAXContentHandler, ZELISAXContentHandlerDbg>> {
    ZEL_DBG_CLASS(ZELSAXDbgContentHandlerWrapper)
};
