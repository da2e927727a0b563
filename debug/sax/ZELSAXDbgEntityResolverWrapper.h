// The wrapper of the client's entity resolver: traces each entity the real parser
// asks for and turns the debug input source that the client answers with into the
// real input source behind it, so the parser never sees a debug object. Offered as
// ZELISAXEntityResolver and ZELISAXEntityResolverDbg (which gives the client's
// resolver back) through its ties.
//
// Ownership: holds one counted reference on the client's resolver (null only when
// created empty: ResolveEntity then answers S_OK and no source after its header).
// Made by WrapEntityResolver; the real parser or builder holds it. The client's input
// source is held only during the call.
#pragma once

#include "ZELClass.h"
#include "ZELSAX.h"
#include "ZELSAXDebug.h"

class ZELSAXDbgEntityResolverWrapper : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELSAXDbgEntityResolverWrapper)

public:
    explicit ZELSAXDbgEntityResolverWrapper(const ZELISAXEntityResolver_var& client) : client_(client) {}

    virtual HRESULT ResolveEntity(const ZELUnicodeString& publicId, const ZELUnicodeString& systemId,
                                  ZELISAXInputSource_var& source);
    // The client's resolver itself; always S_OK, prints nothing.
    virtual HRESULT GetWrapped(ZELISAXEntityResolver_var& client);

protected:
    ~ZELSAXDbgEntityResolverWrapper() override;

private:
    ZELISAXEntityResolver_var client_;
};

// A new wrapper around the client's `resolver` into `out`, through its
// ZELISAXEntityResolver tie; a null resolver leaves `out` null with S_OK. Prints nothing.
HRESULT WrapEntityResolver(const ZELISAXEntityResolver_var& resolver, ZELISAXEntityResolver_var& out);
