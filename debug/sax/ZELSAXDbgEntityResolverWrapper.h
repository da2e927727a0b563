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

#include "ZELSAX.h"
#include "ZELSAXDebug.h"
#include "ZELSAXHandles.h"

class ZELSAXDbgEntityResolverWrapper
    : public ZELDbgObject<ZELSAXDbgEntityResolverWrapper, ZELCallback<ZELISAXEntityResolver>,
                          ZELTies<ZELISAXEntityResolver, ZELISAXEntityResolverDbg>> {
    ZEL_DBG_CLASS(ZELSAXDbgEntityResolverWrapper)
};
