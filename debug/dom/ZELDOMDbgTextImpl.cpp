#include "ZELDOMDbgTextImpl.h"

#include "ZELDOMTracedOperations.h"

ZEL_DEFINE_CLASS(ZELDOMDbgTextImpl, ZELDOMDbgCharacterDataImpl::ClassMetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgTextImpl::~ZELDOMDbgTextImpl() = default;

HRESULT ZELDOMDbgTextImpl::SplitText(uint32_t offset, ZELIDOMText_var& newText)
{
    const ZELIDOMNode_var node = RealNode();
    ResetOuts(newText);
    TracedCall call("ZELIDOMText::SplitText", node);
    const ZELIDOMText_var real(node);
    if (!real) return call.NoRealObject();
    call.Input(0, DescribeUnsigned(offset));
    ZELIDOMText_var result;
    HRESULT hr = real->SplitText(offset, result);
    // The new node is handed back first, and described only once that has worked.
    if (SUCCEEDED(hr)) hr = WrapNode(result, newText);
    if (SUCCEEDED(hr)) call.OutputNode(1, result);
    return call.Finish(hr);
}
