// The debug attribute (node type 2): the node operations of its base and the five
// ZELIDOMAttr operations, traced; the owner element comes back as a debug element.
// Offered as ZELIDOMAttr through its tie.
#pragma once

#include <utility>

#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgAttrImpl : public ZELDbgDerived<ZELDOMDbgAttrImpl, ZELDOMDbgNodeImpl, ZELTies<ZELIDOMAttr>> {
    ZEL_DBG_CLASS(ZELDOMDbgAttrImpl)

public:
    explicit ZELDOMDbgAttrImpl(ZELIDOMAttr_var real) : ZELDbgBase(std::move(real)) {}
};
