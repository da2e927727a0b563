#include "ZELDOMDbgNodeFilterWrapper.h"

#include <new>

#include "ZELCodeNames.h"
#include "ZELStructureDescribers.h"
#include "ZELTracedCall.h"
#include "ZELValueDescribers.h"

ZEL_DEFINE_CLASS(ZELDOMDbgNodeFilterWrapper, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgNodeFilterWrapper::~ZELDOMDbgNodeFilterWrapper() = default;

HRESULT WrapNodeFilter(const ZELIDOMNodeFilter_var& filter, ZELIDOMNodeFilter_var& out)
{
    const ZELIDOMNodeFilter_var held = filter;  // before the reset: `filter` may be `out`
    out = nullptr;
    if (!held) return S_OK;
    ZELDOMDbgNodeFilterWrapper* wrapper = new (std::nothrow) ZELDOMDbgNodeFilterWrapper(held);
    if (!wrapper) return E_OUTOFMEMORY;
    const ZELBaseUnknown_var adopted = ZELBaseUnknown_var::Adopt(wrapper);
    const HRESULT query = out.__CastTo(adopted.GetPointer());
    if (out) return S_OK;
    return FAILED(query) ? query : E_NOINTERFACE;
}

HRESULT ZELDOMDbgNodeFilterWrapper::AcceptNode(const ZELIDOMNode_var& node, uint32_t& result)
{
    const ZELIDOMNodeFilter_var filter = filter_;
    ResetOuts(result);
    TracedCall call("ZELIDOMNodeFilter::AcceptNode", DescribeHandle(filter));
    // Unlike the other callback wrappers, no filter is a failure: there is no answer
    // to give the cursor.
    if (!filter) return call.NoRealObject();
    call.InputNode(0, node);
    const HRESULT hr = filter->AcceptNode(node, result);
    if (SUCCEEDED(hr)) call.Output(1, DescribeFilterResult(result));
    return call.Finish(hr);
}

HRESULT ZELDOMDbgNodeFilterWrapper::GetWrapped(ZELIDOMNodeFilter_var& filter)
{
    filter = filter_;
    return S_OK;
}
