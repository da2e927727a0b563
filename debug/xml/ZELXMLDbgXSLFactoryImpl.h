// The debug XSL factory: creates traced transformers.
//
// Created empty by its class object; the toolkit's loader hands it the real factory
// through ZELIXMLXSLFactoryDbg::SetRealFactory (its ZELIXMLXSLFactory face, none if it
// lacks one). Until then CreateTransformer prints its header and fails with E_FAIL.
// Offered as ZELIXMLXSLFactory and ZELIXMLXSLFactoryDbg through ties.
//
// CreateTransformer is refused once there is a real factory, until the transformer
// exists.
#pragma once

#include "ZELDbgObject.h"
#include "ZELFactoryDebug.h"
#include "ZELXSLT.h"

class ZELXMLDbgXSLFactoryImpl
    : public ZELDbgObject<ZELXMLDbgXSLFactoryImpl, ZELForwarding<ZELIXMLXSLFactory, ZELReceiver::InPlace>,
                          ZELTies<ZELIXMLXSLFactory, ZELIXMLXSLFactoryDbg>> {
    ZEL_DBG_CLASS(ZELXMLDbgXSLFactoryImpl)
};

ZEL_DBG_CLASS_MARKS(ZELXMLDbgXSLFactoryImpl, ZELRefused)
