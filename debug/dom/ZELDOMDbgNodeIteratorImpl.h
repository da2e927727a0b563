// The debug node iterator: forwards ZELIDOMNodeIterator to the real iterator it was
// built around, traces each call with the real iterator's address as receiver, and
// hands every node back as a debug node and the filter as a new filter wrapper. The
// real iterator's filter is the document's wrapper around the client's, so each
// AcceptNode it asks is traced inside the NextNode or PreviousNode that asked it. A
// node is printed before it is wrapped, so one that cannot be wrapped still shows.
// BOA: the class is its own ZELIDOMNodeIterator face.
//
// Ownership: holds one counted reference on the real iterator (which may be null: such
// an iterator answers every operation with E_FAIL). Made by WrapNodeIterator; the
// client's handle owns it. Position, root, mask and filter live in the real iterator.
#pragma once

#include "ZELDOM.h"
#include "ZELDOMHandles.h"

class ZELDOMDbgNodeIteratorImpl
    : public ZELDbgObject<ZELDOMDbgNodeIteratorImpl, ZELForwarding<ZELIDOMNodeIterator, ZELReceiver::Queried>,
                          ZELBoa<ZELIDOMNodeIterator>> {
    ZEL_DBG_CLASS(ZELDOMDbgNodeIteratorImpl)
};
