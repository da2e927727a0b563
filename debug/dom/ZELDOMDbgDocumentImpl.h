// The debug document (node type 9): the node operations of its base, with its own
// AppendChild (titled "ZELIDOMDocument::AppendChild" through every face), the
// seventeen ZELIDOMDocument operations and the two of ZELIDOMDocumentTraversal, traced.
// Every node, list, map, DOM implementation, iterator or walker it creates or finds
// comes back as a debug object, and the client's node filter reaches the real document
// wrapped, so that the real cursor's questions to it are traced too. Offered as
// ZELIDOMDocument and ZELIDOMDocumentTraversal through its ties.
#pragma once

#include <utility>

#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgDocumentImpl
    : public ZELDbgDerived<ZELDOMDbgDocumentImpl, ZELDOMDbgNodeImpl, ZELTies<ZELIDOMDocument, ZELIDOMDocumentTraversal>> {
    ZEL_DBG_CLASS(ZELDOMDbgDocumentImpl)

public:
    explicit ZELDOMDbgDocumentImpl(ZELIDOMDocument_var real) : ZELDbgBase(std::move(real)) {}

    ZEL_DBG_OWN_ROW(ZELIDOMNode, AppendChild, (const ZELIDOMNode_var& newChild), (newChild))
};

// ImportNode describes its node as the client passed it: describing a debug node
// traces its own calls, before input line 0.
ZEL_DBG_TITLE(ZELDOMDbgDocumentImpl, AppendChild, "ZELIDOMDocument::AppendChild")
ZEL_DBG_ROW(ZELDOMDbgDocumentImpl, ImportNode, ZELAsPassed<0>)
