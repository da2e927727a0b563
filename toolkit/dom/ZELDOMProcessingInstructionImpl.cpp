// The processing instruction's target and data.
#include "ZELDOMProcessingInstructionImpl.h"

#include "ZELDOMTree.h"

// The target is the libxml2 node's name, while data goes through the core's node value.
ZEL_DEFINE_CLASS(ZELDOMProcessingInstructionImpl, ZELIDOMProcessingInstruction::MetaObject(), "ZELnull")

HRESULT ZELDOMProcessingInstructionImpl::GetTarget(ZELUnicodeString& target)
{
    target = ZELDOMTree::Text(Tree()->name);
    return S_OK;
}

HRESULT ZELDOMProcessingInstructionImpl::GetData(ZELUnicodeString& data)
{
    data = NodeValue();
    return S_OK;
}

// Whatever SetNodeValue returns, failure included, reaches the caller unchanged.
HRESULT ZELDOMProcessingInstructionImpl::SetData(const ZELUnicodeString& data) { return SetNodeValue(data); }
