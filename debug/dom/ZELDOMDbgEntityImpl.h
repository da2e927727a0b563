// The debug entity declaration (node type 6): the node operations of its base and the
// three ZELIDOMEntity string getters, traced. Offered as ZELIDOMEntity through its tie.
#pragma once

#include <utility>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgEntityImpl : public ZELDOMDbgNodeImpl {
    ZEL_DECLARE_CLASS(ZELDOMDbgEntityImpl)

public:
    explicit ZELDOMDbgEntityImpl(ZELIDOMEntity_var real) : ZELDOMDbgNodeImpl(std::move(real)) {}

    ZELIDOMEntity_OPS(ZEL_DBG_OPERATION)

protected:
    ~ZELDOMDbgEntityImpl() override;
};
