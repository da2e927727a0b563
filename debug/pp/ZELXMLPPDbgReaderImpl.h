// The debug pull-parser reader: forwards ZELIXMLPPReader to the real reader and traces
// every step of the client's read loop (each event, name, attribute and text as it is
// pulled). BOA: the class is its own ZELIXMLPPReader face.
//
// Its operations are its rows; what their types do not say is marked below: the event
// code of Current and Next is reset to StartDocument and printed by its name, and the
// reader of Subtree is handed out as a new debug reader even when the real call gave
// none (that one then fails every call), the real call's result staying the call's.
//
// Ownership: holds one counted reference on the real reader (null only when created
// empty, or around an empty subtree: every operation then fails with E_FAIL). Made by
// WrapPPReader or by Subtree; the client's handle owns it. It keeps no state of the
// read: position, events and attributes are the real reader's.
#pragma once

#include "ZELCodeNames.h"
#include "ZELPP.h"
#include "ZELPPHandles.h"

class ZELXMLPPDbgReaderImpl
    : public ZELDbgObject<ZELXMLPPDbgReaderImpl, ZELForwarding<ZELIXMLPPReader>, ZELBoa<ZELIXMLPPReader>> {
    ZEL_DBG_CLASS(ZELXMLPPDbgReaderImpl)

    // A new debug reader around a subtree reader, even around none.
    static HRESULT WrapSubtree(const ZELIXMLPPReader_var& real, ZELIXMLPPReader_var& out);
};

// The subtree reader: described, then a debug reader around whatever came back; the
// real call's success code survives.
using ZELXMLPPSubtreeRole = ZELHandedOutRole<ZELIXMLPPReader, &DescribeHandle<ZELIXMLPPReader>,
                                             &ZELXMLPPDbgReaderImpl::WrapSubtree, true>;

ZEL_DBG_ROW(ZELXMLPPDbgReaderImpl, Current, ZELResetTo<0, ZELXMLPPEvents::StartDocument>,
            ZELDescribed<0, &DescribePPEvent>)
ZEL_DBG_ROW(ZELXMLPPDbgReaderImpl, Next, ZELResetTo<0, ZELXMLPPEvents::StartDocument>,
            ZELDescribed<0, &DescribePPEvent>)
ZEL_DBG_ROW(ZELXMLPPDbgReaderImpl, Subtree, ZELPlays<0, ZELXMLPPSubtreeRole>)
