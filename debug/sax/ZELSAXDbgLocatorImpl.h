// The debug locator: forwards ZELISAXLocator to the real locator the parser handed to
// SetDocumentLocator and traces each position query. BOA: the class is its own
// ZELISAXLocator face.
//
// Ownership: holds one counted reference on the real locator (null only when created
// empty: every operation then fails with E_FAIL). Made by WrapLocator; the client's
// handle owns it.
#pragma once

#include "ZELSAX.h"
#include "ZELSAXHandles.h"

class ZELSAXDbgLocatorImpl
    : public ZELDbgObject<ZELSAXDbgLocatorImpl, ZELForwarding<ZELISAXLocator>, ZELBoa<ZELISAXLocator>> {
    ZEL_DBG_CLASS(ZELSAXDbgLocatorImpl)
};
