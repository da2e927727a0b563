// The debug DOM implementation: forwards ZELIDOMImplementation to the real
// implementation it was built around, traces each call with the real implementation's
// address as receiver, unwraps the debug document type handed in and hands the created
// document type or document back as a debug node. BOA: the class is its own
// ZELIDOMImplementation face.
//
// Ownership: holds one counted reference on the real implementation, asked for
// ZELIDOMImplementation on every call. Made by WrapDOMImplementation for a document's
// GetImplementation or a builder's GetDOMImplementation (none for none); the client's
// handle owns it.
#pragma once

#include "ZELDOM.h"
#include "ZELDOMHandles.h"

class ZELDOMDbgImplementationImpl
    : public ZELDbgObject<ZELDOMDbgImplementationImpl, ZELForwarding<ZELIDOMImplementation, ZELReceiver::Queried>,
                          ZELBoa<ZELIDOMImplementation>> {
    ZEL_DBG_CLASS(ZELDOMDbgImplementationImpl)
};
