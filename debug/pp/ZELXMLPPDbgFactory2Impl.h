// The debug pull-parser factory: creates traced readers and writers.
//
// Created empty by its class object; the toolkit's loader hands it the real factory
// through SetRealFactory (of ZELIXMLPPFactoryDbg or ZELIXMLPPFactory2Dbg, both reach
// the same operation; its ZELIXMLPPFactory2 face, none if it lacks one). Offered as
// ZELIXMLPPFactory, ZELIXMLPPFactory2 and the two debug interfaces through ties; its
// titles name "ZELIXMLPPFactory". The three output-side creations return their result
// without an error dump; CreateReader dumps its failures like every other operation.
// Output sources are traced and passed on as they are.
//
// The writer and reader creations are refused once there is a real factory, until the
// writer and reader exist.
#pragma once

#include "ZELDbgObject.h"
#include "ZELFactoryDebug.h"
#include "ZELPP.h"

class ZELXMLPPDbgFactory2Impl
    : public ZELDbgObject<ZELXMLPPDbgFactory2Impl, ZELForwarding<ZELIXMLPPFactory2, ZELReceiver::InPlace>,
                          ZELTies<ZELIXMLPPFactory, ZELIXMLPPFactoryDbg, ZELIXMLPPFactory2, ZELIXMLPPFactory2Dbg>> {
    ZEL_DBG_CLASS(ZELXMLPPDbgFactory2Impl)
};

ZEL_DBG_TITLE_INTERFACE(ZELXMLPPDbgFactory2Impl, "ZELIXMLPPFactory")
ZEL_DBG_ROW(ZELXMLPPDbgFactory2Impl, CreateOutputSourceFromFile, ZELWithoutDump)
ZEL_DBG_ROW(ZELXMLPPDbgFactory2Impl, CreateOutputSourceFromMemoryBuffer, ZELWithoutDump)
ZEL_DBG_ROW(ZELXMLPPDbgFactory2Impl, CreateXMLWriter, ZELWithoutDump, ZELRefused)
ZEL_DBG_ROW(ZELXMLPPDbgFactory2Impl, CreateReader, ZELRefused)
