// The debug input source: forwards ZELISAXInputSource to the real input source that a
// debug factory obtained, traces each read and write of its encoding, public id and
// system id, and gives the real input source back through ZELISAXInputSourceDbg to
// every debug object that hands an input source to a real one (UnwrapInputSource).
// Offered as ZELISAXInputSource and ZELISAXInputSourceDbg through its ties.
//
// Ownership: holds one counted reference on the real input source (null only when
// created empty: every traced operation then fails with E_FAIL). Made by
// WrapInputSource; it lives as long as the client holds it, independently of the
// factory that made it. Real objects only ever receive the real input source.
#pragma once

#include "ZELSAX.h"
#include "ZELSAXDebug.h"
#include "ZELSAXHandles.h"

class ZELSAXDbgInputSourceImpl
    : public ZELDbgObject<ZELSAXDbgInputSourceImpl, ZELForwarding<ZELISAXInputSource>,
                          ZELTies<ZELISAXInputSource, ZELISAXInputSourceDbg>> {
    ZEL_DBG_CLASS(ZELSAXDbgInputSourceImpl)
};
