// The debug attribute (node type 2): the node operations of its base and the five
// ZELIDOMAttr operations, traced; the owner element comes back as a debug element.
// Offered as ZELIDOMAttr through its tie.
#pragma once

#include <utility>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgAttrImpl : public ZELDOMDbgNodeImpl {
    ZEL_DECLARE_CLASS(ZELDOMDbgAttrImpl)

public:
    explicit ZELDOMDbgAttrImpl(ZELIDOMAttr_var real) : ZELDOMDbgNodeImpl(std::move(real)) {}

    ZELIDOMAttr_OPS(ZEL_DBG_OPERATION)

protected:
    ~ZELDOMDbgAttrImpl() override;
};
