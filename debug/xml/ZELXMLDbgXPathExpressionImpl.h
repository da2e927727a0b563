// The debug XPath expression: forwards ZELIXMLXPathExpression to the real expression,
// traces each call with the expression's text as receiver ("xpath: ..."), and hands
// the context node and every selected node or node list back as debug objects. BOA:
// the class is its own ZELIXMLXPathExpression face.
//
// Ownership: holds one counted reference on the real expression. Made by
// WrapXPathExpression (from a debug node's CreateExpression); the client's handle
// owns it.
#pragma once

#include "ZELClass.h"
#include "ZELXPath.h"

class ZELXMLDbgXPathExpressionImpl : public ZELIXMLXPathExpression {
    ZEL_DECLARE_CLASS(ZELXMLDbgXPathExpressionImpl)

public:
    explicit ZELXMLDbgXPathExpressionImpl(const ZELIXMLXPathExpression_var& real) : real_(real) {}

    HRESULT GetExpression(ZELUnicodeString& expression) override;
    HRESULT GetContext(ZELIDOMNode_var& context) override;
    HRESULT EvaluateAsNodeList(ZELIDOMNodeList_var& nodes) override;
    HRESULT EvaluateAsNode(ZELIDOMNode_var& node) override;
    HRESULT SetNamespacePrefixes(const ZELListValZELUnicodeString& prefixes,
                                 const ZELListValZELUnicodeString& namespaceURIs) override;
    HRESULT GetNamespacePrefixes(ZELListValZELUnicodeString& prefixes, ZELListValZELUnicodeString& namespaceURIs) override;

protected:
    ~ZELXMLDbgXPathExpressionImpl() override;

private:
    ZELIXMLXPathExpression_var real_;
};

// A new debug expression around `real` into `out`; a null expression leaves `out`
// null. Prints nothing; S_OK unless no debug expression can be made.
HRESULT WrapXPathExpression(const ZELIXMLXPathExpression_var& real, ZELIXMLXPathExpression_var& out);
