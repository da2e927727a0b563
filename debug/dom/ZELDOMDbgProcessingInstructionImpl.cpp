#include "ZELDOMDbgProcessingInstructionImpl.h"

#include "ZELDOMTracedOperations.h"

ZEL_DEFINE_CLASS(ZELDOMDbgProcessingInstructionImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgProcessingInstructionImpl::~ZELDOMDbgProcessingInstructionImpl() = default;

HRESULT ZELDOMDbgProcessingInstructionImpl::GetTarget(ZELUnicodeString& target)
{
    return TracedStringGetter("ZELIDOMProcessingInstruction::GetTarget", RealNode(), target,
                              &ZELIDOMProcessingInstruction::GetTarget);
}

HRESULT ZELDOMDbgProcessingInstructionImpl::GetData(ZELUnicodeString& data)
{
    return TracedStringGetter("ZELIDOMProcessingInstruction::GetData", RealNode(), data,
                              &ZELIDOMProcessingInstruction::GetData);
}

HRESULT ZELDOMDbgProcessingInstructionImpl::SetData(const ZELUnicodeString& data)
{
    return TracedStringSetter("ZELIDOMProcessingInstruction::SetData", RealNode(), data,
                              &ZELIDOMProcessingInstruction::SetData);
}
