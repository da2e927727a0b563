// The wrapper of the client's content handler: traces each document event the real
// reader reports and passes it on to the client's handler, whose answer goes back
// unchanged. StartElement hands the client a debug attribute list and
// SetDocumentLocator a debug locator, so the client's reads of them, during the event
// or later in the parse, are traced too. Offered as ZELISAXContentHandler and
// ZELISAXContentHandlerDbg (which gives the client's handler back) through its ties.
//
// Ownership: holds one counted reference on the client's handler (null only when
// created empty: every event then answers S_OK after its header). Made by
// WrapContentHandler when the client installs its handler on the debug reader; the
// real reader holds it for as long as it keeps the handler. The debug attribute list
// of a StartElement is held only during the call; a client keeping it keeps it alive.
#pragma once

#include "ZELClass.h"
#include "ZELSAX.h"
#include "ZELSAXDebug.h"
#include "ZELSAXTracedOperations.h"

class ZELSAXDbgContentHandlerWrapper : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELSAXDbgContentHandlerWrapper)

public:
    explicit ZELSAXDbgContentHandlerWrapper(const ZELISAXContentHandler_var& client) : client_(client) {}

    // The eleven events, in slot order (ZELSAX.h).
    ZELISAXContentHandler_OPS(ZEL_DBG_VIRTUAL)
    // The client's handler itself; always S_OK, prints nothing.
    virtual HRESULT GetWrapped(ZELISAXContentHandler_var& client);

protected:
    ~ZELSAXDbgContentHandlerWrapper() override;

private:
    ZELISAXContentHandler_var client_;
};

// A new wrapper around the client's `handler` into `out`, through its
// ZELISAXContentHandler tie; a null handler leaves `out` null with S_OK. Prints nothing.
HRESULT WrapContentHandler(const ZELISAXContentHandler_var& handler, ZELISAXContentHandler_var& out);
