// The debug tree walker: forwards ZELIDOMTreeWalker to the real walker it was built
// around, traces each call with the real walker's address as receiver, unwraps the
// debug node handed to SetCurrentNode, and hands every node back as a debug node and
// the filter as a new filter wrapper. The real walker's filter is the document's
// wrapper around the client's, so each AcceptNode it asks is traced inside the move
// that asked it. A node comes back wrapped before it is printed, so one that cannot
// be wrapped shows no output line, only the error dump. BOA: the class is its own
// ZELIDOMTreeWalker face.
//
// Ownership: holds one counted reference on the real walker (which may be null: such a
// walker answers every operation with E_FAIL). Made by WrapTreeWalker; the client's
// handle owns it. Position, root, mask and filter live in the real walker.
#pragma once

#include "ZELDOM.h"
#include "ZELDOMHandles.h"

class ZELDOMDbgTreeWalkerImpl
    : public ZELDbgObject<ZELDOMDbgTreeWalkerImpl, ZELForwarding<ZELIDOMTreeWalker, ZELReceiver::Queried>,
                          ZELBoa<ZELIDOMTreeWalker>> {
    ZEL_DBG_CLASS(ZELDOMDbgTreeWalkerImpl)
};

ZEL_DBG_CLASS_MARKS(ZELDOMDbgTreeWalkerImpl, ZELWrapFirst)
