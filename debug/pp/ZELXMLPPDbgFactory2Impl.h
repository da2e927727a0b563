// The debug pull-parser factory: creates traced readers and writers.
//
// Created empty by its class object; the toolkit's loader hands it the real factory
// through SetRealFactory (of ZELIXMLPPFactoryDbg or ZELIXMLPPFactory2Dbg, both reach
// the same operation; its ZELIXMLPPFactory2 face, none if it lacks one). Offered as
// ZELIXMLPPFactory, ZELIXMLPPFactory2 and the two debug interfaces through ties; its
// titles name "ZELIXMLPPFactory".
//
// The three output-side creations return their result without an error dump (E_FAIL
// after the header when there is no real factory); a writer comes back as a debug
// writer (WrapPPWriter), whose result is the call's. CreateReader dumps its failures
// like every other operation: the input source is unwrapped (a source that is no debug
// input source ends the call), the client's resolver traced by its address and
// wrapped, so the real reader's entity requests are traced, and the reader comes back
// as a debug reader (WrapPPReader). Output sources are traced and passed on as they
// are: a debug writer writes into the real source, and the buffer behind a memory
// output source is the client's.
#pragma once

#include "ZELFactoryDebug.h"
#include "ZELPP.h"
#include "ZELPPHandles.h"
#include "ZELSAXHandles.h"

class ZELXMLPPDbgFactory2Impl
    : public ZELDbgObject<ZELXMLPPDbgFactory2Impl, ZELForwarding<ZELIXMLPPFactory2, ZELReceiver::InPlace>,
                          ZELTies<ZELIXMLPPFactory, ZELIXMLPPFactoryDbg, ZELIXMLPPFactory2, ZELIXMLPPFactory2Dbg>> {
    ZEL_DBG_CLASS(ZELXMLPPDbgFactory2Impl)
};

ZEL_DBG_TITLE_INTERFACE(ZELXMLPPDbgFactory2Impl, "ZELIXMLPPFactory")
ZEL_DBG_ROW(ZELXMLPPDbgFactory2Impl, CreateOutputSourceFromFile, ZELWithoutDump)
ZEL_DBG_ROW(ZELXMLPPDbgFactory2Impl, CreateOutputSourceFromMemoryBuffer, ZELWithoutDump)
ZEL_DBG_ROW(ZELXMLPPDbgFactory2Impl, CreateXMLWriter, ZELWithoutDump)
