#include "ZELXMLDbgXPathExpressionImpl.h"

#include <new>

#include "ZELDOMDbgNodeListImpl.h"
#include "ZELDOMNodeWrapping.h"
#include "ZELDOMTracedOperations.h"
#include "ZELStructureDescribers.h"
#include "ZELTracedCall.h"
#include "ZELValueDescribers.h"

ZEL_DEFINE_CLASS(ZELXMLDbgXPathExpressionImpl, ZELIXMLXPathExpression::MetaObject(), "ZELnull", "Valdrune")

ZELXMLDbgXPathExpressionImpl::~ZELXMLDbgXPathExpressionImpl() = default;

HRESULT WrapXPathExpression(const ZELIXMLXPathExpression_var& real, ZELIXMLXPathExpression_var& out)
{
    out = nullptr;
    if (!real) return S_OK;
    ZELXMLDbgXPathExpressionImpl* expression = new (std::nothrow) ZELXMLDbgXPathExpressionImpl(real);
    if (!expression) return E_OUTOFMEMORY;
    out = ZELIXMLXPathExpression_var::Adopt(expression);
    return S_OK;
}

HRESULT ZELXMLDbgXPathExpressionImpl::GetExpression(ZELUnicodeString& expression)
{
    // The client's string goes to the real call as it is: a failing call leaves it.
    const ZELIXMLXPathExpression_var real = real_;
    TracedCall call("ZELIXMLXPathExpression::GetExpression", DescribeXPathExpression(real));
    if (!real) return call.NoRealObject();
    const HRESULT hr = real->GetExpression(expression);
    if (SUCCEEDED(hr)) call.Output(0, QuoteString(expression));
    return call.Finish(hr);
}

HRESULT ZELXMLDbgXPathExpressionImpl::GetContext(ZELIDOMNode_var& context)
{
    return TracedNodeGetter("ZELIXMLXPathExpression::GetContext", real_, context,
                            &ZELIXMLXPathExpression::GetContext);
}

HRESULT ZELXMLDbgXPathExpressionImpl::EvaluateAsNodeList(ZELIDOMNodeList_var& nodes)
{
    const ZELIXMLXPathExpression_var real = real_;
    ResetOuts(nodes);
    TracedCall call("ZELIXMLXPathExpression::EvaluateAsNodeList", DescribeXPathExpression(real));
    if (!real) return call.NoRealObject();
    ZELIDOMNodeList_var result;
    HRESULT hr = real->EvaluateAsNodeList(result);
    // Unlike the node operations, no list is no output line and no debug list.
    if (SUCCEEDED(hr) && result) hr = ZELDOMDbgNodeListImpl::OutputAndWrap(call, 0, result, nodes, hr);
    return call.Finish(hr);
}

HRESULT ZELXMLDbgXPathExpressionImpl::EvaluateAsNode(ZELIDOMNode_var& node)
{
    return TracedNodeGetter("ZELIXMLXPathExpression::EvaluateAsNode", real_, node,
                            &ZELIXMLXPathExpression::EvaluateAsNode);
}

HRESULT ZELXMLDbgXPathExpressionImpl::SetNamespacePrefixes(const ZELListValZELUnicodeString& prefixes,
                                                           const ZELListValZELUnicodeString& namespaceURIs)
{
    const ZELIXMLXPathExpression_var real = real_;
    TracedCall call("ZELIXMLXPathExpression::SetNamespacePrefixes", DescribeXPathExpression(real));
    if (!real) return call.NoRealObject();
    call.Input(0, DescribeStringList(prefixes));
    call.Input(1, DescribeStringList(namespaceURIs));
    return call.Finish(real->SetNamespacePrefixes(prefixes, namespaceURIs));
}

HRESULT ZELXMLDbgXPathExpressionImpl::GetNamespacePrefixes(ZELListValZELUnicodeString& prefixes,
                                                           ZELListValZELUnicodeString& namespaceURIs)
{
    // The client's lists go to the real call as they are.
    const ZELIXMLXPathExpression_var real = real_;
    TracedCall call("ZELIXMLXPathExpression::GetNamespacePrefixes", DescribeXPathExpression(real));
    if (!real) return call.NoRealObject();
    const HRESULT hr = real->GetNamespacePrefixes(prefixes, namespaceURIs);
    if (SUCCEEDED(hr)) {
        call.Output(0, DescribeStringList(prefixes));
        call.Output(1, DescribeStringList(namespaceURIs));
    }
    return call.Finish(hr);
}
