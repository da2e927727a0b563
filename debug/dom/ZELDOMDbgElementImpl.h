// The debug element (node type 1): the node operations of its base and the sixteen
// ZELIDOMElement operations, traced. Attribute nodes handed in are unwrapped; attribute
// nodes and element lists come back as debug objects. Offered as ZELIDOMElement
// through its tie, and as every interface of its base through the base's ties.
#pragma once

#include <utility>

#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgElementImpl : public ZELDbgDerived<ZELDOMDbgElementImpl, ZELDOMDbgNodeImpl, ZELTies<ZELIDOMElement>> {
    ZEL_DBG_CLASS(ZELDOMDbgElementImpl)

public:
    explicit ZELDOMDbgElementImpl(ZELIDOMElement_var real) : ZELDbgBase(std::move(real)) {}
};

// SetAttributeNS prints its value bare, unlike SetAttribute.
ZEL_DBG_ROW(ZELDOMDbgElementImpl, SetAttributeNS, ZELBare<2>)
