// The debug XSL factory: creates traced transformers.
//
// Created empty by its class object; the toolkit's loader hands it the real factory
// through ZELIXMLXSLFactoryDbg::SetRealFactory (its ZELIXMLXSLFactory face, none if it
// lacks one). Until then CreateTransformer prints its header and fails with E_FAIL.
// Offered as ZELIXMLXSLFactory and ZELIXMLXSLFactoryDbg through ties.
//
// CreateTransformer is its one row: the stylesheet's debug input source is unwrapped
// (a source of no debug factory ends the call before the real factory sees it), the
// real source's address is its input line, and the real transformer comes back
// described by its address and wrapped in a new debug transformer
// (ZELXMLDbgXSLTransformerImpl).
#pragma once

#include "ZELFactoryDebug.h"
#include "ZELSAXHandles.h"
#include "ZELXMLHandles.h"
#include "ZELXSLT.h"

class ZELXMLDbgXSLFactoryImpl
    : public ZELDbgObject<ZELXMLDbgXSLFactoryImpl, ZELForwarding<ZELIXMLXSLFactory, ZELReceiver::InPlace>,
                          ZELTies<ZELIXMLXSLFactory, ZELIXMLXSLFactoryDbg>> {
    ZEL_DBG_CLASS(ZELXMLDbgXSLFactoryImpl)
};
