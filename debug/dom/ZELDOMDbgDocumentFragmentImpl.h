// The debug document fragment (node type 11): the node operations of its base only; it
// exists so the node can be asked for by its own interface. Offered as
// ZELIDOMDocumentFragment through its tie.
#pragma once

#include <utility>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgDocumentFragmentImpl : public ZELDOMDbgNodeImpl {
    ZEL_DECLARE_CLASS(ZELDOMDbgDocumentFragmentImpl)

public:
    explicit ZELDOMDbgDocumentFragmentImpl(ZELIDOMDocumentFragment_var real) : ZELDOMDbgNodeImpl(std::move(real)) {}

protected:
    ~ZELDOMDbgDocumentFragmentImpl() override;
};
