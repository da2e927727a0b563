// The wrapper the debug document puts around a client's node filter before the real
// document sees it: every AcceptNode the real cursor asks is traced, with the node
// offered and the answer given, and then answered by the wrapped filter. The node
// reaches the filter as it came, neither wrapped nor unwrapped, and the answer goes
// back unchanged, whatever its code. Offered as ZELIDOMNodeFilter and
// ZELIDOMNodeFilterDbg through its ties.
//
// Unlike the other callback wrappers, one without a filter fails with E_FAIL: there is
// no answer to give the cursor.
//
// Ownership: holds one counted reference on the wrapped filter (the client's, or the
// filter a real cursor answered with) from construction to destruction. Made by
// WrapNodeFilter; whoever holds its filter face owns it, usually the real cursor.
#pragma once

#include "ZELCodeNames.h"
#include "ZELDOM.h"
#include "ZELDOMDebug.h"
#include "ZELDOMHandles.h"

class ZELDOMDbgNodeFilterWrapper
    : public ZELDbgObject<ZELDOMDbgNodeFilterWrapper, ZELAnsweringCallback<ZELIDOMNodeFilter>,
                          ZELTies<ZELIDOMNodeFilter, ZELIDOMNodeFilterDbg>> {
    ZEL_DBG_CLASS(ZELDOMDbgNodeFilterWrapper)
};

ZEL_DBG_ROW(ZELDOMDbgNodeFilterWrapper, AcceptNode, ZELDescribed<1, &DescribeFilterResult>)
