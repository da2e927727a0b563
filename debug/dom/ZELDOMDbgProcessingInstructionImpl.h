// The debug processing instruction (node type 7): the node operations of its base and
// the three ZELIDOMProcessingInstruction operations, traced. Offered as
// ZELIDOMProcessingInstruction through its tie.
#pragma once

#include <utility>

#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgProcessingInstructionImpl : public ZELDbgDerived<ZELDOMDbgProcessingInstructionImpl, ZELDOMDbgNodeImpl, ZELTies<ZELIDOMProcessingInstruction>> {
    ZEL_DBG_CLASS(ZELDOMDbgProcessingInstructionImpl)

public:
    explicit ZELDOMDbgProcessingInstructionImpl(ZELIDOMProcessingInstruction_var real) : ZELDbgBase(std::move(real)) {}
};
