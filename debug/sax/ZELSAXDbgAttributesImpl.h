// The debug attribute list: forwards ZELISAXAttributes to the real list the parser
// handed to StartElement and traces each read, with the dump of the real list as
// receiver. All overloads of a name share its title. BOA: the class is its own
// ZELISAXAttributes face.
//
// Ownership: holds one counted reference on the real list (null only when created
// empty through its creation function: every operation then fails with E_FAIL). Made
// by WrapAttributes for each StartElement; the client's handle owns it, and a client
// that keeps it keeps the real list alive.
#pragma once

#include "ZELSAX.h"
#include "ZELSAXHandles.h"

class ZELSAXDbgAttributesImpl
    : public ZELDbgObject<ZELSAXDbgAttributesImpl, ZELForwarding<ZELISAXAttributes>, ZELBoa<ZELISAXAttributes>> {
    ZEL_DBG_CLASS(ZELSAXDbgAttributesImpl)
};
