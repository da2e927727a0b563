// The debug named node map: forwards ZELIDOMNamedNodeMap to the real map it was built
// around, traces each call with the dump of the real map as receiver, unwraps the
// debug nodes handed in and hands every node back as a debug node. BOA: the class is
// its own ZELIDOMNamedNodeMap face.
//
// Ownership: holds one counted reference on the real map, asked for
// ZELIDOMNamedNodeMap on every call. Made by WrapNamedNodeMap for a node or document
// type operation that returned a map (none for none); the client's handle owns it.
#pragma once

#include "ZELDOM.h"
#include "ZELDOMHandles.h"

class ZELDOMDbgNamedNodeMapImpl
    : public ZELDbgObject<ZELDOMDbgNamedNodeMapImpl, ZELForwarding<ZELIDOMNamedNodeMap, ZELReceiver::Queried>,
                          ZELBoa<ZELIDOMNamedNodeMap>> {
    ZEL_DBG_CLASS(ZELDOMDbgNamedNodeMapImpl)
};
