// The base of every debug DOM node: it holds the real node and traces, once for all
// node types, the 25 ZELIDOMNode operations and CreateExpression of
// ZELIXMLXPathFactory; GetWrapped of ZELIDOMDbgNode gives the held handle itself.
// Offered through three ties.
//
// Ownership: the debug node holds one counted reference on its real node from
// construction to destruction and nothing else; it is made by WrapNode (never by
// itself, only as one of the twelve node classes), and the client's handle owns it.
//
// Every operation takes the real node into a local handle (by a query for
// ZELIDOMNode) before it resets the caller's outs, and touches no member after that:
// a client that passes the very handle it calls through as the out handle
// (n->GetNextSibling(n)) releases this debug node right there.
#pragma once

#include "ZELCodeNames.h"
#include "ZELDOM.h"
#include "ZELDOMConstants.h"
#include "ZELDOMDebug.h"
#include "ZELDOMHandles.h"
#include "ZELXMLHandles.h"
#include "ZELXPath.h"

class ZELDOMDbgNodeImpl
    : public ZELDbgObject<ZELDOMDbgNodeImpl, ZELForwarding<ZELIDOMNode, ZELReceiver::Queried>,
                          ZELTies<ZELIDOMNode, ZELIDOMDbgNode, ZELIXMLXPathFactory>> {
    ZEL_DBG_BASE_CLASS(ZELDOMDbgNodeImpl, ZELIDOMNode)

public:
    // CreateExpression describes the held handle itself, without the query.
    using ZELDbgBase::Receiver;
    const ZELIDOMNode_var& Receiver(ZELFor<ZELIXMLXPathFactory>) const { return Held(); }
};

// The node type's reset value is 1 and its text the type's name. CreateExpression
// leaves the client's handle as it is unless an expression comes back, and asks the
// real node for its XPath factory only after its input line.
ZEL_DBG_ROW(ZELDOMDbgNodeImpl, GetNodeType, ZELResetTo<0, ZELDOM_ELEMENT_NODE>, ZELDescribed<0, &NodeTypeName>)
ZEL_DBG_ROW(ZELDOMDbgNodeImpl, CreateExpression, ZELKept<1>, ZELQueryAfterInputs)
