// The debug processing instruction (node type 7): the node operations of its base and
// the three ZELIDOMProcessingInstruction operations, traced. Offered as
// ZELIDOMProcessingInstruction through its tie.
#pragma once

#include <utility>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgProcessingInstructionImpl : public ZELDOMDbgNodeImpl {
    ZEL_DECLARE_CLASS(ZELDOMDbgProcessingInstructionImpl)

public:
    explicit ZELDOMDbgProcessingInstructionImpl(ZELIDOMProcessingInstruction_var real) : ZELDOMDbgNodeImpl(std::move(real)) {}

    ZELIDOMProcessingInstruction_OPS(ZEL_DBG_OPERATION)

protected:
    ~ZELDOMDbgProcessingInstructionImpl() override;
};
