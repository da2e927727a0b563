// The debug notation declaration (node type 12): the node operations of its base and
// the two ZELIDOMNotation string getters, traced. Offered as ZELIDOMNotation through
// its tie.
#pragma once

#include <utility>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgNotationImpl : public ZELDOMDbgNodeImpl {
    ZEL_DECLARE_CLASS(ZELDOMDbgNotationImpl)

public:
    explicit ZELDOMDbgNotationImpl(ZELIDOMNotation_var real) : ZELDOMDbgNodeImpl(std::move(real)) {}

    ZELIDOMNotation_OPS(ZEL_DBG_OPERATION)

protected:
    ~ZELDOMDbgNotationImpl() override;
};
