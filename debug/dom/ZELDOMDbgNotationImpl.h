// The debug notation declaration (node type 12): the node operations of its base and
// the two ZELIDOMNotation string getters, traced. Offered as ZELIDOMNotation through
// its tie.
#pragma once

#include <utility>

#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgNotationImpl : public ZELDbgDerived<ZELDOMDbgNotationImpl, ZELDOMDbgNodeImpl, ZELTies<ZELIDOMNotation>> {
    ZEL_DBG_CLASS(ZELDOMDbgNotationImpl)

public:
    explicit ZELDOMDbgNotationImpl(ZELIDOMNotation_var real) : ZELDbgBase(std::move(real)) {}
};
