// The debug node list: forwards ZELIDOMNodeList to the real list it was built around,
// traces each call with the dump of the real list as receiver, and hands every node
// back as a debug node. BOA: the class is its own ZELIDOMNodeList face.
//
// Ownership: holds one counted reference on the real list, asked for ZELIDOMNodeList
// on every call. Made by WrapNodeList for a node, element, document or expression
// operation that returned a list (none for none); the client's handle owns it.
#pragma once

#include "ZELDOM.h"
#include "ZELDOMHandles.h"

class ZELDOMDbgNodeListImpl
    : public ZELDbgObject<ZELDOMDbgNodeListImpl, ZELForwarding<ZELIDOMNodeList, ZELReceiver::Queried>,
                          ZELBoa<ZELIDOMNodeList>> {
    ZEL_DBG_CLASS(ZELDOMDbgNodeListImpl)
};
