// The debug entity reference (node type 5): the node operations of its base only; it
// exists so the node can be asked for by its own interface. Offered as
// ZELIDOMEntityReference through its tie.
#pragma once

#include <utility>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgEntityReferenceImpl : public ZELDOMDbgNodeImpl {
    ZEL_DECLARE_CLASS(ZELDOMDbgEntityReferenceImpl)

public:
    explicit ZELDOMDbgEntityReferenceImpl(ZELIDOMEntityReference_var real) : ZELDOMDbgNodeImpl(std::move(real)) {}

protected:
    ~ZELDOMDbgEntityReferenceImpl() override;
};
