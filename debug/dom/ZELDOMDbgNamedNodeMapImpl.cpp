#include "ZELDOMDbgNamedNodeMapImpl.h"

#include <new>

#include "ZELDOMNodeWrapping.h"
#include "ZELDOMTracedOperations.h"
#include "ZELStructureDescribers.h"
#include "ZELValueDescribers.h"

ZEL_DEFINE_CLASS(ZELDOMDbgNamedNodeMapImpl, ZELIDOMNamedNodeMap::MetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgNamedNodeMapImpl::~ZELDOMDbgNamedNodeMapImpl() = default;

HRESULT ZELDOMDbgNamedNodeMapImpl::OutputAndWrap(const TracedCall& call, unsigned index,
                                                 const ZELIDOMNamedNodeMap_var& real, ZELIDOMNamedNodeMap_var& out,
                                                 HRESULT result)
{
    call.Output(index, DescribeNamedNodeMap(real));
    // No real object stays no object: a wrapper around nothing would turn the
    // client's null test (a text node has no attribute map) into a different answer.
    if (!real) return result;
    ZELDOMDbgNamedNodeMapImpl* wrapper = new (std::nothrow) ZELDOMDbgNamedNodeMapImpl(real);
    if (!wrapper) return E_OUTOFMEMORY;
    out = ZELIDOMNamedNodeMap_var::Adopt(wrapper);
    return result;
}

HRESULT ZELDOMDbgNamedNodeMapImpl::GetLength(int32_t& length)
{
    const ZELIDOMNamedNodeMap_var real(real_);
    ResetOuts(length);
    TracedCall call("ZELIDOMNamedNodeMap::GetLength", DescribeNamedNodeMap(real));
    if (!real) return call.NoRealObject();
    const HRESULT hr = real->GetLength(length);
    if (SUCCEEDED(hr)) call.Output(0, DescribeInt(length));
    return call.Finish(hr);
}

HRESULT ZELDOMDbgNamedNodeMapImpl::GetNamedItem(const ZELUnicodeString& name, ZELIDOMNode_var& node)
{
    return TracedNodeLookup("ZELIDOMNamedNodeMap::GetNamedItem", ZELIDOMNamedNodeMap_var(real_), name, node,
                            &ZELIDOMNamedNodeMap::GetNamedItem);
}

HRESULT ZELDOMDbgNamedNodeMapImpl::SetNamedItem(const ZELIDOMNode_var& node, ZELIDOMNode_var& replaced)
{
    const ZELIDOMNamedNodeMap_var real(real_);
    ResetOuts(replaced);
    TracedCall call("ZELIDOMNamedNodeMap::SetNamedItem", DescribeNamedNodeMap(real));
    if (!real) return call.NoRealObject();
    ZELIDOMNode_var realNode;
    HRESULT hr = UnwrapNode(node, realNode);
    if (FAILED(hr)) return call.Finish(hr);
    call.InputNode(0, realNode);
    ZELIDOMNode_var result;
    hr = real->SetNamedItem(realNode, result);
    if (SUCCEEDED(hr)) hr = OutputAndWrapNode(call, 1, result, replaced);
    return call.Finish(hr);
}

HRESULT ZELDOMDbgNamedNodeMapImpl::RemoveNamedItem(const ZELUnicodeString& name, ZELIDOMNode_var& removed)
{
    return TracedNodeLookup("ZELIDOMNamedNodeMap::RemoveNamedItem", ZELIDOMNamedNodeMap_var(real_), name, removed,
                            &ZELIDOMNamedNodeMap::RemoveNamedItem);
}

HRESULT ZELDOMDbgNamedNodeMapImpl::Item(int32_t index, ZELIDOMNode_var& node)
{
    const ZELIDOMNamedNodeMap_var real(real_);
    ResetOuts(node);
    TracedCall call("ZELIDOMNamedNodeMap::Item", DescribeNamedNodeMap(real));
    if (!real) return call.NoRealObject();
    call.Input(0, DescribeInt(index));
    ZELIDOMNode_var result;
    HRESULT hr = real->Item(index, result);
    if (SUCCEEDED(hr)) hr = OutputAndWrapNode(call, 1, result, node);
    return call.Finish(hr);
}

HRESULT ZELDOMDbgNamedNodeMapImpl::GetNamedItemNS(const ZELUnicodeString& namespaceURI,
                                                  const ZELUnicodeString& localName, ZELIDOMNode_var& node)
{
    return TracedNodeLookup("ZELIDOMNamedNodeMap::GetNamedItemNS", ZELIDOMNamedNodeMap_var(real_), namespaceURI,
                            localName, node, &ZELIDOMNamedNodeMap::GetNamedItemNS);
}

HRESULT ZELDOMDbgNamedNodeMapImpl::SetNamedItemNS(const ZELIDOMNode_var& node, ZELIDOMNode_var& replaced)
{
    const ZELIDOMNamedNodeMap_var real(real_);
    ResetOuts(replaced);
    TracedCall call("ZELIDOMNamedNodeMap::SetNamedItemNS", DescribeNamedNodeMap(real));
    if (!real) return call.NoRealObject();
    ZELIDOMNode_var realNode;
    HRESULT hr = UnwrapNode(node, realNode);
    if (FAILED(hr)) return call.Finish(hr);
    call.InputNode(0, realNode);
    ZELIDOMNode_var result;
    hr = real->SetNamedItemNS(realNode, result);
    if (SUCCEEDED(hr)) hr = OutputAndWrapNode(call, 1, result, replaced);
    return call.Finish(hr);
}

HRESULT ZELDOMDbgNamedNodeMapImpl::RemoveNamedItemNS(const ZELUnicodeString& namespaceURI,
                                                     const ZELUnicodeString& localName, ZELIDOMNode_var& removed)
{
    return TracedNodeLookup("ZELIDOMNamedNodeMap::RemoveNamedItemNS", ZELIDOMNamedNodeMap_var(real_), namespaceURI,
                            localName, removed, &ZELIDOMNamedNodeMap::RemoveNamedItemNS);
}
