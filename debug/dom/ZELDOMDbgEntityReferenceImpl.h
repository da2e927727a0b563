// The debug entity reference (node type 5): the node operations of its base only; it
// exists so the node can be asked for by its own interface. Offered as
// ZELIDOMEntityReference through its tie.
#pragma once

#include <utility>

#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgEntityReferenceImpl : public ZELDbgDerived<ZELDOMDbgEntityReferenceImpl, ZELDOMDbgNodeImpl, ZELTies<ZELIDOMEntityReference>> {
    ZEL_DBG_CLASS(ZELDOMDbgEntityReferenceImpl)

public:
    explicit ZELDOMDbgEntityReferenceImpl(ZELIDOMEntityReference_var real) : ZELDbgBase(std::move(real)) {}
};
