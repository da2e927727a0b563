// The debug module's two local interfaces on the DOM side: through them a debug node
// gives up the real node it wraps, and a node filter wrapper the filter inside it.
//
// Only declared here. The debug module defines their identifiers and descriptors and
// registers them itself (ZEL_DEFINE_INTERFACE(ZELIDOMDbgNode, ZELBaseUnknown,
// ZEL_IID_ZELIDOMDbgNode) in one of its sources); this library holds no definition, so
// nothing outside the module can create or register them. The initialisers below let
// the module, and tests, spell the identifiers without repeating the digits.
#pragma once

#include "ZELDOM.h"
#include "ZELInterface.h"

// 42E8225B-58AE-48AA-9123-76E091867B11
#define ZEL_IID_ZELIDOMDbgNode \
    {0x42E8225B, 0x58AE, 0x48AA, {0x91, 0x23, 0x76, 0xE0, 0x91, 0x86, 0x7B, 0x11}}
// 2806B54E-70DF-43CD-AFD2-3173E9AB6B85
#define ZEL_IID_ZELIDOMNodeFilterDbg \
    {0x2806B54E, 0x70DF, 0x43CD, {0xAF, 0xD2, 0x31, 0x73, 0xE9, 0xAB, 0x6B, 0x85}}

// Offered by every debug node. GetWrapped hands out the real node by a plain handle
// copy (no query), null if the debug node holds none; always S_OK.
#define ZELIDOMDbgNode_OPS(X) X(GetWrapped, (ZELIDOMNode_var & real), (real))
#define ZELIDOMDbgNode_ALL(X) ZELBaseUnknown_ALL(X) ZELIDOMDbgNode_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMDbgNode, ZELBaseUnknown)

// Offered by the wrapper the module puts around a client's node filter. GetWrapped
// hands out the wrapped filter; always S_OK.
#define ZELIDOMNodeFilterDbg_OPS(X) X(GetWrapped, (ZELIDOMNodeFilter_var & filter), (filter))
#define ZELIDOMNodeFilterDbg_ALL(X) ZELBaseUnknown_ALL(X) ZELIDOMNodeFilterDbg_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMNodeFilterDbg, ZELBaseUnknown)
