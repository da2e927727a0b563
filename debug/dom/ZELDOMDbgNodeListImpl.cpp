#include "ZELDOMDbgNodeListImpl.h"

#include <new>

#include "ZELDOMNodeWrapping.h"
#include "ZELStructureDescribers.h"
#include "ZELValueDescribers.h"

ZEL_DEFINE_CLASS(ZELDOMDbgNodeListImpl, ZELIDOMNodeList::MetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgNodeListImpl::~ZELDOMDbgNodeListImpl() = default;

HRESULT ZELDOMDbgNodeListImpl::OutputAndWrap(const TracedCall& call, unsigned index, const ZELIDOMNodeList_var& real,
                                             ZELIDOMNodeList_var& out, HRESULT result)
{
    call.Output(index, DescribeNodeList(real));
    // No real object stays no object: a wrapper around nothing would turn the
    // client's null test (a text node has no attribute map) into a different answer.
    if (!real) return result;
    ZELDOMDbgNodeListImpl* wrapper = new (std::nothrow) ZELDOMDbgNodeListImpl(real);
    if (!wrapper) return E_OUTOFMEMORY;
    out = ZELIDOMNodeList_var::Adopt(wrapper);
    return result;
}

HRESULT ZELDOMDbgNodeListImpl::GetLength(uint32_t& length)
{
    const ZELIDOMNodeList_var real(real_);
    ResetOuts(length);
    TracedCall call("ZELIDOMNodeList::GetLength", DescribeNodeList(real));
    if (!real) return call.NoRealObject();
    const HRESULT hr = real->GetLength(length);
    if (SUCCEEDED(hr)) call.Output(0, DescribeUnsigned(length));
    return call.Finish(hr);
}

HRESULT ZELDOMDbgNodeListImpl::Item(uint32_t index, ZELIDOMNode_var& node)
{
    const ZELIDOMNodeList_var real(real_);
    ResetOuts(node);
    TracedCall call("ZELIDOMNodeList::Item", DescribeNodeList(real));
    if (!real) return call.NoRealObject();
    call.Input(0, DescribeUnsigned(index));
    ZELIDOMNode_var result;
    HRESULT hr = real->Item(index, result);
    if (SUCCEEDED(hr)) hr = OutputAndWrapNode(call, 1, result, node);
    return call.Finish(hr);
}
