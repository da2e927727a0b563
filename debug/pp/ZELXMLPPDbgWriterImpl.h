// The debug streaming writer: forwards ZELIXMLPPWriter to the real writer and traces
// each write, so the trace shows the document being written call by call. Every
// argument is an input; nothing a write returns is traced. BOA: the class is its own
// ZELIXMLPPWriter face. Its operations are its rows, as their types say.
//
// Ownership: holds one counted reference on the real writer (null only when created
// empty: every write then fails with E_FAIL). Made by WrapPPWriter; the client's handle
// owns it. Nesting, open elements and output are the real writer's.
#pragma once

#include "ZELPP.h"
#include "ZELPPHandles.h"

class ZELXMLPPDbgWriterImpl
    : public ZELDbgObject<ZELXMLPPDbgWriterImpl, ZELForwarding<ZELIXMLPPWriter>, ZELBoa<ZELIXMLPPWriter>> {
    ZEL_DBG_CLASS(ZELXMLPPDbgWriterImpl)
};
