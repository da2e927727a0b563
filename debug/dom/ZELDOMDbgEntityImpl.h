// The debug entity declaration (node type 6): the node operations of its base and the
// three ZELIDOMEntity string getters, traced. Offered as ZELIDOMEntity through its tie.
#pragma once

#include <utility>

#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgEntityImpl : public ZELDbgDerived<ZELDOMDbgEntityImpl, ZELDOMDbgNodeImpl, ZELTies<ZELIDOMEntity>> {
    ZEL_DBG_CLASS(ZELDOMDbgEntityImpl)

public:
    explicit ZELDOMDbgEntityImpl(ZELIDOMEntity_var real) : ZELDbgBase(std::move(real)) {}
};
