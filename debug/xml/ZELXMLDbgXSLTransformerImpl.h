// The debug XSL transformer: forwards ZELIXMLXSLTransformer to the real transformer a
// debug XSL factory created, and traces each call with the real transformer's address
// as receiver. BOA: the class is its own ZELIXMLXSLTransformer face.
//
// Its thirteen operations are its rows, as their types say: parameter and option
// names, values and lists are passed on as they are, and the getters write straight
// into the client's string or lists (reset first, so a failing call leaves them
// empty) and print what was written; input sources are unwrapped on the way in (one
// of no debug factory ends the call before the real transformer sees it) and come back
// out as new debug input sources; output sources cross untouched both ways, described
// by their address.
//
// Ownership: holds one counted reference on the real transformer, which never
// changes; all the transformation's state lives there. Made by WrapXSLTransformer
// (from the debug factory's CreateTransformer); the client's handle owns it.
#pragma once

#include "ZELPPHandles.h"
#include "ZELSAXHandles.h"
#include "ZELXMLHandles.h"
#include "ZELXSLT.h"

class ZELXMLDbgXSLTransformerImpl
    : public ZELDbgObject<ZELXMLDbgXSLTransformerImpl, ZELForwarding<ZELIXMLXSLTransformer, ZELReceiver::InPlace>,
                          ZELBoa<ZELIXMLXSLTransformer>> {
    ZEL_DBG_CLASS(ZELXMLDbgXSLTransformerImpl)
};
