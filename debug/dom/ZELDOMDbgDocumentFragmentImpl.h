// The debug document fragment (node type 11): the node operations of its base only; it
// exists so the node can be asked for by its own interface. Offered as
// ZELIDOMDocumentFragment through its tie.
#pragma once

#include <utility>

#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgDocumentFragmentImpl : public ZELDbgDerived<ZELDOMDbgDocumentFragmentImpl, ZELDOMDbgNodeImpl, ZELTies<ZELIDOMDocumentFragment>> {
    ZEL_DBG_CLASS(ZELDOMDbgDocumentFragmentImpl)

public:
    explicit ZELDOMDbgDocumentFragmentImpl(ZELIDOMDocumentFragment_var real) : ZELDbgBase(std::move(real)) {}
};
