#include <string_view>

#include "ZELDOMDbgDocumentImpl.h"

#include "ZELDOMDbgImplementationImpl.h"
#include "ZELDOMDbgNodeIteratorImpl.h"
#include "ZELDOMDbgTreeWalkerImpl.h"
#include "ZELDOMTracedOperations.h"

ZEL_DEFINE_CLASS(ZELDOMDbgDocumentImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgDocumentImpl::~ZELDOMDbgDocumentImpl() = default;

namespace {

// The course of both traversal creations: the real document seen as
// ZELIDOMDocumentTraversal, the root unwrapped and the client's filter wrapped before
// any input line (input 2 is the client's own filter); 4* the real cursor, then
// `wrap` puts its debug cursor into the client's handle.
template <class Cursor>
HRESULT TracedCursorCreation(std::string_view title, const ZELIDOMNode_var& node, const ZELIDOMNode_var& root,
                             uint32_t whatToShow, const ZELIDOMNodeFilter_var& filter,
                             ZELBoolean expandEntityReferences, ZELVar<Cursor>& cursor,
                             HRESULT (ZELIDOMDocumentTraversal::*create)(const ZELIDOMNode_var&, uint32_t,
                                                                         const ZELIDOMNodeFilter_var&, ZELBoolean,
                                                                         ZELVar<Cursor>&),
                             HRESULT (*wrap)(const ZELVar<Cursor>&, ZELVar<Cursor>&))
{
    ResetOuts(cursor);
    TracedCall call(title, node);
    const ZELIDOMDocumentTraversal_var real(node);
    if (!real) return call.NoRealObject();
    ZELIDOMNode_var realRoot;
    HRESULT hr = UnwrapNode(root, realRoot);
    if (FAILED(hr)) return call.Finish(hr);
    ZELIDOMNodeFilter_var filterWrapper;
    hr = WrapNodeFilter(filter, filterWrapper);
    if (FAILED(hr)) return call.Finish(hr);
    call.InputNode(0, realRoot);
    call.Input(1, DescribeUnsigned(whatToShow));
    call.Input(2, DescribeHandle(filter));
    call.Input(3, DescribeBool(expandEntityReferences));
    ZELVar<Cursor> result;
    hr = (real.GetPointer()->*create)(realRoot, whatToShow, filterWrapper, expandEntityReferences, result);
    if (SUCCEEDED(hr)) {
        call.Output(4, DescribeHandle(result));
        hr = wrap(result, cursor);
    }
    return call.Finish(hr);
}

}  // namespace

HRESULT ZELDOMDbgDocumentImpl::AppendChild(const ZELIDOMNode_var& newChild)
{
    return TracedNodeArgument("ZELIDOMDocument::AppendChild", RealNode(), newChild, &ZELIDOMNode::AppendChild);
}

HRESULT ZELDOMDbgDocumentImpl::GetDocType(ZELIDOMDocumentType_var& documentType)
{
    return TracedNodeGetter("ZELIDOMDocument::GetDocType", RealNode(), documentType, &ZELIDOMDocument::GetDocType);
}

HRESULT ZELDOMDbgDocumentImpl::GetImplementation(ZELIDOMImplementation_var& implementation)
{
    return TracedWrapperGetter<ZELDOMDbgImplementationImpl>("ZELIDOMDocument::GetImplementation", RealNode(),
                                                            implementation, &ZELIDOMDocument::GetImplementation);
}

HRESULT ZELDOMDbgDocumentImpl::GetDocumentElement(ZELIDOMElement_var& element)
{
    return TracedNodeGetter("ZELIDOMDocument::GetDocumentElement", RealNode(), element,
                            &ZELIDOMDocument::GetDocumentElement);
}

HRESULT ZELDOMDbgDocumentImpl::CreateElement(const ZELUnicodeString& tagName, ZELIDOMElement_var& element)
{
    return TracedNodeLookup("ZELIDOMDocument::CreateElement", RealNode(), tagName, element,
                            &ZELIDOMDocument::CreateElement);
}

HRESULT ZELDOMDbgDocumentImpl::CreateDocumentFragment(ZELIDOMDocumentFragment_var& fragment)
{
    return TracedNodeGetter("ZELIDOMDocument::CreateDocumentFragment", RealNode(), fragment,
                            &ZELIDOMDocument::CreateDocumentFragment);
}

HRESULT ZELDOMDbgDocumentImpl::CreateTextNode(const ZELUnicodeString& data, ZELIDOMText_var& text)
{
    return TracedNodeLookup("ZELIDOMDocument::CreateTextNode", RealNode(), data, text,
                            &ZELIDOMDocument::CreateTextNode);
}

HRESULT ZELDOMDbgDocumentImpl::CreateComment(const ZELUnicodeString& data, ZELIDOMComment_var& comment)
{
    return TracedNodeLookup("ZELIDOMDocument::CreateComment", RealNode(), data, comment,
                            &ZELIDOMDocument::CreateComment);
}

HRESULT ZELDOMDbgDocumentImpl::CreateCDATASection(const ZELUnicodeString& data, ZELIDOMCDATASection_var& section)
{
    return TracedNodeLookup("ZELIDOMDocument::CreateCDATASection", RealNode(), data, section,
                            &ZELIDOMDocument::CreateCDATASection);
}

HRESULT ZELDOMDbgDocumentImpl::CreateProcessingInstruction(const ZELUnicodeString& target,
                                                           const ZELUnicodeString& data,
                                                           ZELIDOMProcessingInstruction_var& instruction)
{
    const ZELIDOMNode_var node = RealNode();
    ResetOuts(instruction);
    TracedCall call("ZELIDOMDocument::CreateProcessingInstruction", node);
    const ZELIDOMDocument_var real(node);
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(target));
    call.Input(1, QuoteString(data));
    ZELIDOMProcessingInstruction_var result;
    HRESULT hr = real->CreateProcessingInstruction(target, data, result);
    if (SUCCEEDED(hr)) hr = OutputAndWrapNode(call, 2, result, instruction);
    return call.Finish(hr);
}

HRESULT ZELDOMDbgDocumentImpl::CreateAttribute(const ZELUnicodeString& name, ZELIDOMAttr_var& attribute)
{
    return TracedNodeLookup("ZELIDOMDocument::CreateAttribute", RealNode(), name, attribute,
                            &ZELIDOMDocument::CreateAttribute);
}

HRESULT ZELDOMDbgDocumentImpl::CreateEntityReference(const ZELUnicodeString& name,
                                                     ZELIDOMEntityReference_var& reference)
{
    return TracedNodeLookup("ZELIDOMDocument::CreateEntityReference", RealNode(), name, reference,
                            &ZELIDOMDocument::CreateEntityReference);
}

HRESULT ZELDOMDbgDocumentImpl::GetElementsByTagName(const ZELUnicodeString& tagName, ZELIDOMNodeList_var& elements)
{
    return TracedNodeListLookup("ZELIDOMDocument::GetElementsByTagName", RealNode(), tagName, elements,
                                &ZELIDOMDocument::GetElementsByTagName);
}

HRESULT ZELDOMDbgDocumentImpl::ImportNode(const ZELIDOMNode_var& node, const ZELBoolean& deep,
                                          ZELIDOMNode_var& imported)
{
    const ZELIDOMNode_var document = RealNode();
    ResetOuts(imported);
    TracedCall call("ZELIDOMDocument::ImportNode", document);
    const ZELIDOMDocument_var real(document);
    if (!real) return call.NoRealObject();
    ZELIDOMNode_var realNode;
    HRESULT hr = UnwrapNode(node, realNode);
    if (FAILED(hr)) return call.Finish(hr);
    // The node as the client passed it: describing a debug node traces its own calls.
    call.InputNode(0, node);
    call.Input(1, DescribeBool(deep));
    ZELIDOMNode_var result;
    hr = real->ImportNode(realNode, deep, result);
    if (SUCCEEDED(hr)) hr = OutputAndWrapNode(call, 2, result, imported);
    return call.Finish(hr);
}

HRESULT ZELDOMDbgDocumentImpl::CreateElementNS(const ZELUnicodeString& namespaceURI,
                                               const ZELUnicodeString& qualifiedName, ZELIDOMElement_var& element)
{
    return TracedNodeLookup("ZELIDOMDocument::CreateElementNS", RealNode(), namespaceURI, qualifiedName, element,
                            &ZELIDOMDocument::CreateElementNS);
}

HRESULT ZELDOMDbgDocumentImpl::CreateAttributeNS(const ZELUnicodeString& namespaceURI,
                                                 const ZELUnicodeString& qualifiedName, ZELIDOMAttr_var& attribute)
{
    return TracedNodeLookup("ZELIDOMDocument::CreateAttributeNS", RealNode(), namespaceURI, qualifiedName,
                            attribute, &ZELIDOMDocument::CreateAttributeNS);
}

HRESULT ZELDOMDbgDocumentImpl::GetElementsByTagNameNS(const ZELUnicodeString& namespaceURI,
                                                      const ZELUnicodeString& localName, ZELIDOMNodeList_var& elements)
{
    return TracedNodeListLookup("ZELIDOMDocument::GetElementsByTagNameNS", RealNode(), namespaceURI, localName,
                                elements, &ZELIDOMDocument::GetElementsByTagNameNS);
}

HRESULT ZELDOMDbgDocumentImpl::GetElementById(const ZELUnicodeString& elementId, ZELIDOMElement_var& element)
{
    return TracedNodeLookup("ZELIDOMDocument::GetElementById", RealNode(), elementId, element,
                            &ZELIDOMDocument::GetElementById);
}

HRESULT ZELDOMDbgDocumentImpl::CreateNodeIterator(const ZELIDOMNode_var& root, uint32_t whatToShow,
                                                  const ZELIDOMNodeFilter_var& filter,
                                                  ZELBoolean expandEntityReferences,
                                                  ZELIDOMNodeIterator_var& iterator)
{
    return TracedCursorCreation("ZELIDOMDocumentTraversal::CreateNodeIterator", RealNode(), root, whatToShow, filter,
                                expandEntityReferences, iterator, &ZELIDOMDocumentTraversal::CreateNodeIterator,
                                &WrapNodeIterator);
}

HRESULT ZELDOMDbgDocumentImpl::CreateTreeWalker(const ZELIDOMNode_var& root, uint32_t whatToShow,
                                                const ZELIDOMNodeFilter_var& filter, ZELBoolean expandEntityReferences,
                                                ZELIDOMTreeWalker_var& walker)
{
    return TracedCursorCreation("ZELIDOMDocumentTraversal::CreateTreeWalker", RealNode(), root, whatToShow, filter,
                                expandEntityReferences, walker, &ZELIDOMDocumentTraversal::CreateTreeWalker,
                                &WrapTreeWalker);
}
