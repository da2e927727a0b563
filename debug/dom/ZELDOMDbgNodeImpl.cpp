#include "ZELDOMDbgNodeImpl.h"

#include "ZELCodeNames.h"
#include "ZELDOMTracedOperations.h"
#include "ZELXMLDbgXPathExpressionImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgNodeImpl, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgNodeImpl::~ZELDOMDbgNodeImpl() = default;

ZELIDOMNode_var ZELDOMDbgNodeImpl::RealNode() const
{
    ZELIDOMNode_var node;
    node.__CastTo(real_.GetPointer());
    return node;
}

HRESULT ZELDOMDbgNodeImpl::GetNodeName(ZELUnicodeString& name)
{
    return TracedStringGetter("ZELIDOMNode::GetNodeName", RealNode(), name, &ZELIDOMNode::GetNodeName);
}

HRESULT ZELDOMDbgNodeImpl::GetNodeValue(ZELUnicodeString& value)
{
    return TracedStringGetter("ZELIDOMNode::GetNodeValue", RealNode(), value, &ZELIDOMNode::GetNodeValue);
}

HRESULT ZELDOMDbgNodeImpl::SetNodeValue(const ZELUnicodeString& value)
{
    return TracedStringSetter("ZELIDOMNode::SetNodeValue", RealNode(), value, &ZELIDOMNode::SetNodeValue);
}

HRESULT ZELDOMDbgNodeImpl::GetNodeType(int32_t& type)
{
    const ZELIDOMNode_var real = RealNode();
    type = ZELDOM_ELEMENT_NODE;  // the type code's reset value is 1, not 0
    TracedCall call("ZELIDOMNode::GetNodeType", real);
    if (!real) return call.NoRealObject();
    const HRESULT hr = real->GetNodeType(type);
    if (SUCCEEDED(hr)) call.OutputText(0, NodeTypeName(type));
    return call.Finish(hr);
}

HRESULT ZELDOMDbgNodeImpl::GetParentNode(ZELIDOMNode_var& parent)
{
    return TracedNodeGetter("ZELIDOMNode::GetParentNode", RealNode(), parent, &ZELIDOMNode::GetParentNode);
}

HRESULT ZELDOMDbgNodeImpl::GetChildNodes(ZELIDOMNodeList_var& children)
{
    return TracedNodeListGetter("ZELIDOMNode::GetChildNodes", RealNode(), children, &ZELIDOMNode::GetChildNodes);
}

HRESULT ZELDOMDbgNodeImpl::GetFirstChild(ZELIDOMNode_var& child)
{
    return TracedNodeGetter("ZELIDOMNode::GetFirstChild", RealNode(), child, &ZELIDOMNode::GetFirstChild);
}

HRESULT ZELDOMDbgNodeImpl::GetLastChild(ZELIDOMNode_var& child)
{
    return TracedNodeGetter("ZELIDOMNode::GetLastChild", RealNode(), child, &ZELIDOMNode::GetLastChild);
}

HRESULT ZELDOMDbgNodeImpl::GetPreviousSibling(ZELIDOMNode_var& sibling)
{
    return TracedNodeGetter("ZELIDOMNode::GetPreviousSibling", RealNode(), sibling, &ZELIDOMNode::GetPreviousSibling);
}

HRESULT ZELDOMDbgNodeImpl::GetNextSibling(ZELIDOMNode_var& sibling)
{
    return TracedNodeGetter("ZELIDOMNode::GetNextSibling", RealNode(), sibling, &ZELIDOMNode::GetNextSibling);
}

HRESULT ZELDOMDbgNodeImpl::GetAttributes(ZELIDOMNamedNodeMap_var& attributes)
{
    return TracedNamedNodeMapGetter("ZELIDOMNode::GetAttributes", RealNode(), attributes,
                                    &ZELIDOMNode::GetAttributes);
}

HRESULT ZELDOMDbgNodeImpl::GetOwnerDocument(ZELIDOMDocument_var& document)
{
    return TracedNodeGetter("ZELIDOMNode::GetOwnerDocument", RealNode(), document, &ZELIDOMNode::GetOwnerDocument);
}

HRESULT ZELDOMDbgNodeImpl::GetNamespaceURI(ZELUnicodeString& namespaceURI)
{
    return TracedStringGetter("ZELIDOMNode::GetNamespaceURI", RealNode(), namespaceURI,
                              &ZELIDOMNode::GetNamespaceURI);
}

HRESULT ZELDOMDbgNodeImpl::GetPrefix(ZELUnicodeString& prefix)
{
    return TracedStringGetter("ZELIDOMNode::GetPrefix", RealNode(), prefix, &ZELIDOMNode::GetPrefix);
}

HRESULT ZELDOMDbgNodeImpl::SetPrefix(const ZELUnicodeString& prefix)
{
    return TracedStringSetter("ZELIDOMNode::SetPrefix", RealNode(), prefix, &ZELIDOMNode::SetPrefix);
}

HRESULT ZELDOMDbgNodeImpl::GetLocalName(ZELUnicodeString& localName)
{
    return TracedStringGetter("ZELIDOMNode::GetLocalName", RealNode(), localName, &ZELIDOMNode::GetLocalName);
}

HRESULT ZELDOMDbgNodeImpl::InsertBefore(const ZELIDOMNode_var& newChild, const ZELIDOMNode_var& refChild)
{
    const ZELIDOMNode_var real = RealNode();
    TracedCall call("ZELIDOMNode::InsertBefore", real);
    if (!real) return call.NoRealObject();
    ZELIDOMNode_var realNewChild;
    ZELIDOMNode_var realRefChild;
    HRESULT hr = UnwrapNode(newChild, realNewChild);
    if (SUCCEEDED(hr)) hr = UnwrapNode(refChild, realRefChild);
    if (FAILED(hr)) return call.Finish(hr);
    call.InputNode(0, realNewChild);
    call.InputNode(1, realRefChild);
    return call.Finish(real->InsertBefore(realNewChild, realRefChild));
}

HRESULT ZELDOMDbgNodeImpl::ReplaceChild(const ZELIDOMNode_var& newChild, const ZELIDOMNode_var& oldChild)
{
    const ZELIDOMNode_var real = RealNode();
    TracedCall call("ZELIDOMNode::ReplaceChild", real);
    if (!real) return call.NoRealObject();
    ZELIDOMNode_var realNewChild;
    ZELIDOMNode_var realOldChild;
    HRESULT hr = UnwrapNode(newChild, realNewChild);
    if (SUCCEEDED(hr)) hr = UnwrapNode(oldChild, realOldChild);
    if (FAILED(hr)) return call.Finish(hr);
    call.InputNode(0, realNewChild);
    call.InputNode(1, realOldChild);
    return call.Finish(real->ReplaceChild(realNewChild, realOldChild));
}

HRESULT ZELDOMDbgNodeImpl::RemoveChild(const ZELIDOMNode_var& oldChild)
{
    return TracedNodeArgument("ZELIDOMNode::RemoveChild", RealNode(), oldChild, &ZELIDOMNode::RemoveChild);
}

HRESULT ZELDOMDbgNodeImpl::AppendChild(const ZELIDOMNode_var& newChild)
{
    return TracedNodeArgument("ZELIDOMNode::AppendChild", RealNode(), newChild, &ZELIDOMNode::AppendChild);
}

HRESULT ZELDOMDbgNodeImpl::HasChildNodes(ZELBoolean& hasChildren)
{
    return TracedBooleanGetter("ZELIDOMNode::HasChildNodes", RealNode(), hasChildren, &ZELIDOMNode::HasChildNodes);
}

HRESULT ZELDOMDbgNodeImpl::CloneNode(ZELBoolean deep, ZELIDOMNode_var& clone)
{
    const ZELIDOMNode_var real = RealNode();
    ResetOuts(clone);
    TracedCall call("ZELIDOMNode::CloneNode", real);
    if (!real) return call.NoRealObject();
    call.Input(0, DescribeBool(deep));
    ZELIDOMNode_var result;
    HRESULT hr = real->CloneNode(deep, result);
    if (SUCCEEDED(hr)) hr = OutputAndWrapNode(call, 1, result, clone);
    return call.Finish(hr);
}

HRESULT ZELDOMDbgNodeImpl::Normalize()
{
    const ZELIDOMNode_var real = RealNode();
    TracedCall call("ZELIDOMNode::Normalize", real);
    if (!real) return call.NoRealObject();
    return call.Finish(real->Normalize());
}

HRESULT ZELDOMDbgNodeImpl::IsSupported(const ZELUnicodeString& feature, const ZELUnicodeString& version,
                                       ZELBoolean& supported)
{
    const ZELIDOMNode_var real = RealNode();
    ResetOuts(supported);
    TracedCall call("ZELIDOMNode::IsSupported", real);
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(feature));
    call.Input(1, QuoteString(version));
    const HRESULT hr = real->IsSupported(feature, version, supported);
    if (SUCCEEDED(hr)) call.Output(2, DescribeBool(supported));
    return call.Finish(hr);
}

HRESULT ZELDOMDbgNodeImpl::HasAttributes(ZELBoolean& hasAttributes)
{
    return TracedBooleanGetter("ZELIDOMNode::HasAttributes", RealNode(), hasAttributes, &ZELIDOMNode::HasAttributes);
}

HRESULT ZELDOMDbgNodeImpl::GetWrapped(ZELIDOMNode_var& real)
{
    real = real_;
    return S_OK;
}

HRESULT ZELDOMDbgNodeImpl::CreateExpression(const ZELUnicodeString& expression, ZELIXMLXPathExpression_var& compiled)
{
    // The held handle itself describes the receiver, and the client's out handle is
    // left as it is unless an expression comes back.
    const ZELIDOMNode_var held = real_;
    TracedCall call("ZELIXMLXPathFactory::CreateExpression", held);
    if (!held) return call.NoRealObject();
    call.Input(0, QuoteString(expression));
    const ZELIXMLXPathFactory_var factory(held);
    if (!factory) return call.Finish(E_FAIL);
    ZELIXMLXPathExpression_var result;
    HRESULT hr = factory->CreateExpression(expression, result);
    if (SUCCEEDED(hr)) {
        call.Output(1, DescribeXPathExpression(result));
        hr = WrapXPathExpression(result, compiled);
    }
    return call.Finish(hr);
}
