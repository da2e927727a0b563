#include "ZELDOMDbgElementImpl.h"

#include "ZELDOMTracedOperations.h"

ZEL_DEFINE_CLASS(ZELDOMDbgElementImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgElementImpl::~ZELDOMDbgElementImpl() = default;

HRESULT ZELDOMDbgElementImpl::GetTagName(ZELUnicodeString& tagName)
{
    return TracedStringGetter("ZELIDOMElement::GetTagName", RealNode(), tagName, &ZELIDOMElement::GetTagName);
}

HRESULT ZELDOMDbgElementImpl::GetAttribute(const ZELUnicodeString& name, ZELUnicodeString& value)
{
    const ZELIDOMNode_var node = RealNode();
    ResetOuts(value);
    TracedCall call("ZELIDOMElement::GetAttribute", node);
    const ZELIDOMElement_var real(node);
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(name));
    const HRESULT hr = real->GetAttribute(name, value);
    if (SUCCEEDED(hr)) call.Output(1, QuoteString(value));
    return call.Finish(hr);
}

HRESULT ZELDOMDbgElementImpl::SetAttribute(const ZELUnicodeString& name, const ZELUnicodeString& value)
{
    const ZELIDOMNode_var node = RealNode();
    TracedCall call("ZELIDOMElement::SetAttribute", node);
    const ZELIDOMElement_var real(node);
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(name));
    call.Input(1, QuoteString(value));
    return call.Finish(real->SetAttribute(name, value));
}

HRESULT ZELDOMDbgElementImpl::RemoveAttribute(const ZELUnicodeString& name)
{
    return TracedStringSetter("ZELIDOMElement::RemoveAttribute", RealNode(), name, &ZELIDOMElement::RemoveAttribute);
}

HRESULT ZELDOMDbgElementImpl::GetAttributeNode(const ZELUnicodeString& name, ZELIDOMAttr_var& attribute)
{
    return TracedNodeLookup("ZELIDOMElement::GetAttributeNode", RealNode(), name, attribute,
                            &ZELIDOMElement::GetAttributeNode);
}

HRESULT ZELDOMDbgElementImpl::SetAttributeNode(const ZELIDOMAttr_var& attribute)
{
    return TracedNodeArgument("ZELIDOMElement::SetAttributeNode", RealNode(), attribute,
                              &ZELIDOMElement::SetAttributeNode);
}

HRESULT ZELDOMDbgElementImpl::RemoveAttributeNode(const ZELIDOMAttr_var& attribute)
{
    return TracedNodeArgument("ZELIDOMElement::RemoveAttributeNode", RealNode(), attribute,
                              &ZELIDOMElement::RemoveAttributeNode);
}

HRESULT ZELDOMDbgElementImpl::GetElementsByTagName(const ZELUnicodeString& name, ZELIDOMNodeList_var& elements)
{
    return TracedNodeListLookup("ZELIDOMElement::GetElementsByTagName", RealNode(), name, elements,
                                &ZELIDOMElement::GetElementsByTagName);
}

HRESULT ZELDOMDbgElementImpl::GetAttributeNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,
                                             ZELUnicodeString& value)
{
    const ZELIDOMNode_var node = RealNode();
    ResetOuts(value);
    TracedCall call("ZELIDOMElement::GetAttributeNS", node);
    const ZELIDOMElement_var real(node);
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(namespaceURI));
    call.Input(1, QuoteString(localName));
    const HRESULT hr = real->GetAttributeNS(namespaceURI, localName, value);
    if (SUCCEEDED(hr)) call.Output(2, QuoteString(value));
    return call.Finish(hr);
}

HRESULT ZELDOMDbgElementImpl::SetAttributeNS(const ZELUnicodeString& namespaceURI,
                                             const ZELUnicodeString& qualifiedName, const ZELUnicodeString& value)
{
    const ZELIDOMNode_var node = RealNode();
    TracedCall call("ZELIDOMElement::SetAttributeNS", node);
    const ZELIDOMElement_var real(node);
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(namespaceURI));
    call.Input(1, QuoteString(qualifiedName));
    call.Input(2, value);  // bare, unlike SetAttribute's
    return call.Finish(real->SetAttributeNS(namespaceURI, qualifiedName, value));
}

HRESULT ZELDOMDbgElementImpl::RemoveAttributeNS(const ZELUnicodeString& namespaceURI,
                                                const ZELUnicodeString& localName)
{
    const ZELIDOMNode_var node = RealNode();
    TracedCall call("ZELIDOMElement::RemoveAttributeNS", node);
    const ZELIDOMElement_var real(node);
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(namespaceURI));
    call.Input(1, QuoteString(localName));
    return call.Finish(real->RemoveAttributeNS(namespaceURI, localName));
}

HRESULT ZELDOMDbgElementImpl::GetAttributeNodeNS(const ZELUnicodeString& namespaceURI,
                                                 const ZELUnicodeString& localName, ZELIDOMAttr_var& attribute)
{
    return TracedNodeLookup("ZELIDOMElement::GetAttributeNodeNS", RealNode(), namespaceURI, localName, attribute,
                            &ZELIDOMElement::GetAttributeNodeNS);
}

HRESULT ZELDOMDbgElementImpl::SetAttributeNodeNS(const ZELIDOMAttr_var& attribute, ZELIDOMAttr_var& replaced)
{
    const ZELIDOMNode_var node = RealNode();
    ResetOuts(replaced);
    TracedCall call("ZELIDOMElement::SetAttributeNodeNS", node);
    const ZELIDOMElement_var real(node);
    if (!real) return call.NoRealObject();
    ZELIDOMNode_var realAttribute;
    HRESULT hr = UnwrapNode(attribute, realAttribute);
    if (FAILED(hr)) return call.Finish(hr);
    call.InputNode(0, realAttribute);
    ZELIDOMAttr_var result;
    hr = real->SetAttributeNodeNS(ZELIDOMAttr_var(realAttribute), result);
    if (SUCCEEDED(hr)) hr = OutputAndWrapNode(call, 1, result, replaced);
    return call.Finish(hr);
}

HRESULT ZELDOMDbgElementImpl::GetElementsByTagNameNS(const ZELUnicodeString& namespaceURI,
                                                     const ZELUnicodeString& localName, ZELIDOMNodeList_var& elements)
{
    return TracedNodeListLookup("ZELIDOMElement::GetElementsByTagNameNS", RealNode(), namespaceURI, localName,
                                elements, &ZELIDOMElement::GetElementsByTagNameNS);
}

HRESULT ZELDOMDbgElementImpl::HasAttribute(const ZELUnicodeString& name, ZELBoolean& present)
{
    const ZELIDOMNode_var node = RealNode();
    ResetOuts(present);
    TracedCall call("ZELIDOMElement::HasAttribute", node);
    const ZELIDOMElement_var real(node);
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(name));
    const HRESULT hr = real->HasAttribute(name, present);
    if (SUCCEEDED(hr)) call.Output(1, DescribeBool(present));
    return call.Finish(hr);
}

HRESULT ZELDOMDbgElementImpl::HasAttributeNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,
                                             ZELBoolean& present)
{
    const ZELIDOMNode_var node = RealNode();
    ResetOuts(present);
    TracedCall call("ZELIDOMElement::HasAttributeNS", node);
    const ZELIDOMElement_var real(node);
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(namespaceURI));
    call.Input(1, QuoteString(localName));
    const HRESULT hr = real->HasAttributeNS(namespaceURI, localName, present);
    if (SUCCEEDED(hr)) call.Output(2, DescribeBool(present));
    return call.Finish(hr);
}
