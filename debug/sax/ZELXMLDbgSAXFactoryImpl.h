// The debug SAX factory: where SAX tracing begins.
//
// Created empty by its class object; the toolkit's loader hands it the real factory
// through ZELIXMLSAXFactoryDbg::SetRealFactory (its ZELIXMLSAX2Factory face, none if
// it lacks one). Until then every creation prints its header and fails with E_FAIL.
// Offered as ZELIXMLSAX2Factory and ZELIXMLSAXFactoryDbg through ties; holds one
// counted handle on the real factory. Its titles name "ZELIXMLSAXFactory".
//
// Readers come back as debug readers and input sources as debug input sources, each
// line showing the real object; a client's stream is wrapped before the real factory
// sees it, so every Read a parse makes from it is traced (ZELArgumentRoles.h).
#pragma once

#include "ZELFactoryDebug.h"
#include "ZELSAX.h"
#include "ZELSAXHandles.h"

class ZELXMLDbgSAXFactoryImpl
    : public ZELDbgObject<ZELXMLDbgSAXFactoryImpl, ZELForwarding<ZELIXMLSAX2Factory, ZELReceiver::InPlace>,
                          ZELTies<ZELIXMLSAX2Factory, ZELIXMLSAXFactoryDbg>> {
    ZEL_DBG_CLASS(ZELXMLDbgSAXFactoryImpl)
};

ZEL_DBG_TITLE_INTERFACE(ZELXMLDbgSAXFactoryImpl, "ZELIXMLSAXFactory")
