// The debug element (node type 1): the node operations of its base and the sixteen
// ZELIDOMElement operations, traced. Attribute nodes handed in are unwrapped; attribute
// nodes and element lists come back as debug objects. Offered as ZELIDOMElement
// through its tie, and as every interface of its base through the base's ties.
#pragma once

#include <utility>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgElementImpl : public ZELDOMDbgNodeImpl {
    ZEL_DECLARE_CLASS(ZELDOMDbgElementImpl)

public:
    explicit ZELDOMDbgElementImpl(ZELIDOMElement_var real) : ZELDOMDbgNodeImpl(std::move(real)) {}

    ZELIDOMElement_OPS(ZEL_DBG_OPERATION)

protected:
    ~ZELDOMDbgElementImpl() override;
};
