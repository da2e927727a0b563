// A compiled XPath 1.0 expression with its context node (BOA ZELIXMLXPathExpression),
// made by a node's ZELIXMLXPathFactory. Evaluation runs libxml2's XPath over the very
// tree the DOM shows, so the nodes it selects come back as the same node objects.
//
// Namespace prefixes in the expression resolve through SetNamespacePrefixes (two lists
// of equal length, prefix i bound to URI i; XPath 1.0 has no default namespace, so a
// prefix may not be empty). A namespace node selected by the namespace axis comes back
// as the xmlns attribute that declares it (none for the implicit xml namespace).
#pragma once

#include <libxml/xpath.h>

#include "ZELClass.h"
#include "ZELXPath.h"

class ZELDOMNodeCore;

class ZELXMLXPathExpressionImpl : public ZELIXMLXPathExpression {
    ZEL_DECLARE_CLASS(ZELXMLXPathExpressionImpl)

public:
    // Compiles `expression` for `context`; ZEL_E_XPATH with libxml2's message when it
    // does not compile or the node cannot be a context (a notation, a namespace
    // declaration).
    static HRESULT Create(ZELDOMNodeCore& context, const ZELUnicodeString& expression,
                          ZELIXMLXPathExpression_var& compiled);

    HRESULT GetExpression(ZELUnicodeString& expression) override;
    HRESULT GetContext(ZELIDOMNode_var& context) override;
    HRESULT EvaluateAsNodeList(ZELIDOMNodeList_var& nodes) override;
    HRESULT EvaluateAsNode(ZELIDOMNode_var& node) override;
    HRESULT SetNamespacePrefixes(const ZELListValZELUnicodeString& prefixes,
                                 const ZELListValZELUnicodeString& namespaceURIs) override;
    HRESULT GetNamespacePrefixes(ZELListValZELUnicodeString& prefixes,
                                 ZELListValZELUnicodeString& namespaceURIs) override;
    HRESULT Evaluate(ZELXPathResultType& type, ZELUnicodeString& value, ZELIDOMNodeList_var& nodes) override;

protected:
    ~ZELXMLXPathExpressionImpl() override;

private:
    ZELXMLXPathExpressionImpl(const ZELIDOMNode_var& context, xmlNode* node, const ZELUnicodeString& text,
                              xmlXPathCompExprPtr compiled);
    // libxml2's value of the expression (the caller frees it), or null with a failure.
    HRESULT Value(xmlXPathObjectPtr& result);
    // The nodes of a node-set value in document order.
    void NodesOf(xmlXPathObjectPtr result, std::vector<ZELIDOMNode_var>& nodes);
    // The selected nodes; a failure for a value that is no node-set.
    HRESULT Select(std::vector<ZELIDOMNode_var>& nodes);

    ZELIDOMNode_var context_;
    xmlNode* node_;
    ZELUnicodeString text_;
    xmlXPathCompExprPtr compiled_;
    ZELListValZELUnicodeString prefixes_;
    ZELListValZELUnicodeString namespaceURIs_;
};
