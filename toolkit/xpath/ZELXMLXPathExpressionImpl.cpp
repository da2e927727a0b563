// Compiling and evaluating an XPath expression over the DOM's tree, with its namespace prefixes.
#include "ZELXMLXPathExpressionImpl.h"

#include <libxml/xpathInternals.h>

#include <string>
#include <vector>

#include "ZELError.h"
#include "ZELXPathResults.h"
#include "common/ZELLibxmlErrorCapture.h"
#include "dom/ZELDOMDocumentImpl.h"
#include "dom/ZELDOMNodeFactory.h"
#include "dom/ZELDOMStaticNodeListImpl.h"
#include "dom/ZELDOMTree.h"

using namespace ZELDOMTree;

// Compiles an expression once and evaluates it afresh on each request. Create needs a libxml2
// context only while compiling and keeps the compiled form. Value makes a new context for each
// evaluation, registers the current prefixes and returns a result object its caller must free.
// Select and Evaluate are those callers, and both turn node-sets into DOM objects through NodesOf.
// Prefixes are bound at evaluation, so SetNamespacePrefixes takes effect at the next evaluation
// without compiling again.
ZEL_DEFINE_CLASS(ZELXMLXPathExpressionImpl, ZELIXMLXPathExpression::MetaObject(), "ZELnull")

namespace {

// "XPath: <what> in "<expression>"", with libxml2's own message when it gave one.
HRESULT XPathFailure(const ZELLibxmlErrorCapture& capture, const char* what, const ZELUnicodeString& expression)
{
    // With a captured message the text reads like: XPath: Invalid expression in "a[". Without one,
    // it is built from `what`: XPath: cannot compile "a[".
    std::string text = "XPath: ";
    if (const ZELLibxmlErrorRecord* failure = capture.FirstFailure()) {
        text += failure->text.View();
        text += " in \"";
    } else {
        text += what;
        text += " \"";
    }
    text += expression.View();
    text += '"';
    // The captured record may carry a more exact code, such as E_OUTOFMEMORY; ZEL_E_XPATH is the
    // fallback.
    const ZELLibxmlErrorRecord* failure = capture.FirstFailure();
    return ZELFail(failure ? failure->ResultOr(ZEL_E_XPATH) : ZEL_E_XPATH, ZELUnicodeString(text));
}

// libxml2 allocates an XPath context on its document, which a detached document type
// may lack; a context on no document works for a tree of no document.
xmlXPathContextPtr NewContext(xmlNode* node)
{
    xmlXPathContextPtr ctx = xmlXPathNewContext(node->doc);
    // Relative paths such as b/c start from this node. The caller frees the context.
    if (ctx) ctx->node = node;
    return ctx;
}

}  // namespace

HRESULT ZELXMLXPathExpressionImpl::Create(ZELDOMNodeCore& context, const ZELUnicodeString& expression,
                                          ZELIXMLXPathExpression_var& compiled)
{
    // Cleared first, so each failure below leaves a null handle.
    compiled = nullptr;
    xmlNode* node = context.Tree();
    if (!node) return ZELFail(ZEL_E_XPATH, "XPath: a notation or namespace declaration cannot be a context node");
    ZELLibxmlErrorCapture capture;
    xmlXPathContextPtr ctx = NewContext(node);
    if (!ctx) return ZELFail(E_OUTOFMEMORY, "out of memory");
    xmlXPathCompExprPtr expr = xmlXPathCtxtCompile(ctx, XChars(expression));
    // The compiled expression outlives the context, so the context is freed here, before the
    // check, for success and failure alike.
    xmlXPathFreeContext(ctx);
    if (!expr) return XPathFailure(capture, "cannot compile", expression);
    // The new object takes over expr and frees it in its destructor.
    compiled = ZELIXMLXPathExpression_var::Adopt(
        new ZELBarred<ZELXMLXPathExpressionImpl, ZELIXMLXPathExpression>(ZELIDOMNode_var(context.Face()), node, expression, expr));
    return S_OK;
}

// context_ and node_ stand for the same node: node_ is a bare pointer that owns nothing, and
// context_ is the handle held beside it for the life of the expression.
ZELXMLXPathExpressionImpl::ZELXMLXPathExpressionImpl(const ZELIDOMNode_var& context, xmlNode* node,
                                                     const ZELUnicodeString& text, xmlXPathCompExprPtr compiled)
    : context_(context), node_(node), text_(text), compiled_(compiled)
{
}

ZELXMLXPathExpressionImpl::~ZELXMLXPathExpressionImpl() { xmlXPathFreeCompExpr(compiled_); }

HRESULT ZELXMLXPathExpressionImpl::GetExpression(ZELUnicodeString& expression)
{
    expression = text_;
    return S_OK;
}

HRESULT ZELXMLXPathExpressionImpl::GetContext(ZELIDOMNode_var& context)
{
    context = context_;
    return S_OK;
}

// On success the caller owns `result` and must release it with xmlXPathFreeObject; on failure it
// is null.
HRESULT ZELXMLXPathExpressionImpl::Value(xmlXPathObjectPtr& result)
{
    result = nullptr;
    ZELLibxmlErrorCapture capture;
    xmlXPathContextPtr ctx = NewContext(node_);
    if (!ctx) return ZELFail(E_OUTOFMEMORY, "out of memory");
    // These lists count from 1. SetNamespacePrefixes has made their lengths equal, so one index
    // serves both. A prefix listed twice ends with its later URI, since a second registration
    // replaces the first.
    for (int i = 1; i <= prefixes_.Size(); ++i)
        xmlXPathRegisterNs(ctx, XChars(prefixes_[i]), XChars(namespaceURIs_[i]));
    result = xmlXPathCompiledEval(compiled_, ctx);
    xmlXPathFreeContext(ctx);
    // An allocation that failed inside the evaluation may leave a result short of nodes.
    const ZELLibxmlErrorRecord* failure = capture.FirstFailure();
    // ResultOr(S_OK) makes a record without a code of its own compare unequal, so only a real
    // memory failure discards the result. Other captured messages leave a finished result
    // standing.
    if (result && failure && failure->ResultOr(S_OK) == E_OUTOFMEMORY) {
        xmlXPathFreeObject(result);
        result = nullptr;
    }
    return result ? S_OK : XPathFailure(capture, "cannot evaluate", text_);
}

// Appends to `nodes` in the order of the set. It must run before the result is freed, because the
// namespace copies read here belong to the result.
void ZELXMLXPathExpressionImpl::NodesOf(xmlXPathObjectPtr result, std::vector<ZELIDOMNode_var>& nodes)
{
    xmlNodeSetPtr set = result->nodesetval;
    // An empty node-set may have no set structure at all, which simply adds nothing.
    if (!set) return;
    ZELDOMDocumentImpl* document = ZELDOMCoreOf(context_)->Document();
    for (int i = 0; i < set->nodeNr; ++i) {
        xmlNode* n = set->nodeTab[i];
        if (n->type != XML_NAMESPACE_DECL) {
            if (ZELIDOMNode_var object = ZELDOMWrap(n)) nodes.push_back(std::move(object));
            continue;
        }
        // libxml2 hands namespace nodes out as copies whose next field is the element.
        auto* copy = reinterpret_cast<xmlNs*>(n);
        // Climbs from the element to the nearest ancestor-or-self that declares the prefix. For
        // namespace::p on b in <a xmlns:p="u"><b/></a>, b declares nothing, so the search moves to
        // a and its declaration is wrapped with a as the owner.
        for (xmlNode* e = reinterpret_cast<xmlNode*>(copy->next); e && e->type == XML_ELEMENT_NODE; e = e->parent) {
            xmlNs* declared = nullptr;
            // xmlStrEqual treats two null prefixes as equal, so the default namespace is found the
            // same way.
            for (xmlNs* ns = e->nsDef; ns && !declared; ns = ns->next)
                if (xmlStrEqual(ns->prefix, copy->prefix)) declared = ns;
            if (!declared) continue;
            // The nearest declaration decides. If it binds the prefix to another URI, it hides
            // those further up, so the search ends without adding a node.
            if (xmlStrEqual(declared->href, copy->href)) nodes.push_back(ZELDOMWrapDeclaration(declared, e, document));
            break;
        }
    }
}

HRESULT ZELXMLXPathExpressionImpl::Select(std::vector<ZELIDOMNode_var>& nodes)
{
    xmlXPathObjectPtr result = nullptr;
    HRESULT hr = Value(result);
    if (FAILED(hr)) return hr;
    if (result->type != XPATH_NODESET && result->type != XPATH_XSLT_TREE) {
        // Indexed by libxml2's type values 0 to 4. For count(a) the type is 3, and the message
        // reads: XPath: "count(a)" gives a number, not a node-set.
        static const char* const kinds[] = {"nothing", "a node-set", "a boolean", "a number", "a string"};
        std::string text = "XPath: \"";
        text += text_.View();
        text += "\" gives ";
        // Types above XPATH_STRING lie outside the table and are called just "a value".
        text += (result->type >= 0 && result->type <= XPATH_STRING) ? kinds[result->type] : "a value";
        text += ", not a node-set";
        hr = ZELFail(ZEL_E_XPATH, ZELUnicodeString(text));
    } else {
        NodesOf(result, nodes);
    }
    xmlXPathFreeObject(result);
    return hr;
}

HRESULT ZELXMLXPathExpressionImpl::Evaluate(ZELXPathResultType& type, ZELUnicodeString& value, ZELIDOMNodeList_var& nodes)
{
    // All three outputs are reset first, so a caller never sees values left from an earlier call.
    type = 0;
    value = ZELUnicodeString();
    nodes = nullptr;
    xmlXPathObjectPtr result = nullptr;
    HRESULT hr = Value(result);
    if (FAILED(hr)) return hr;
    switch (result->type) {
    case XPATH_NODESET:
    case XPATH_XSLT_TREE: {
        std::vector<ZELIDOMNode_var> selected;
        NodesOf(result, selected);
        type = ZELXPathResultTypes::NodeSet;
        nodes = ZELIDOMNodeList_var::Adopt(new ZELBarred<ZELDOMStaticNodeListImpl, ZELIDOMNodeList>(std::move(selected)));
        break;
    }
    case XPATH_BOOLEAN:
    case XPATH_NUMBER:
    case XPATH_STRING: {
        type = result->type == XPATH_BOOLEAN  ? ZELXPathResultTypes::Boolean
               : result->type == XPATH_NUMBER ? ZELXPathResultTypes::Number
                                              : ZELXPathResultTypes::String;
        // Converts by XPath's string() rules: true() gives "true" and 1 div 0 gives "Infinity".
        // libxml2 allocates the text, so xmlFree releases it once it has been copied.
        xmlChar* text = xmlXPathCastToString(result);
        if (!text) {
            hr = ZELFail(E_OUTOFMEMORY, "XPath: out of memory");
            break;
        }
        value = ZELUnicodeString(reinterpret_cast<const char*>(text));
        xmlFree(text);
        break;
    }
    default: {
        std::string text = "XPath: \"";
        text += text_.View();
        text += "\" gives a value of no XPath 1.0 type";
        hr = ZELFail(ZEL_E_XPATH, ZELUnicodeString(text));
    }
    }
    xmlXPathFreeObject(result);
    // The type was set before the conversion to text, which can still fail, so it is taken back
    // here.
    if (FAILED(hr)) type = 0;
    return hr;
}

HRESULT ZELXMLXPathExpressionImpl::EvaluateAsNodeList(ZELIDOMNodeList_var& nodes)
{
    std::vector<ZELIDOMNode_var> selected;
    HRESULT hr = Select(selected);
    // An expression that selects nothing gives an empty list with S_OK; a null handle means
    // failure.
    nodes = SUCCEEDED(hr) ? ZELIDOMNodeList_var::Adopt(new ZELBarred<ZELDOMStaticNodeListImpl, ZELIDOMNodeList>(std::move(selected)))
                          : ZELIDOMNodeList_var();
    return hr;
}

HRESULT ZELXMLXPathExpressionImpl::EvaluateAsNode(ZELIDOMNode_var& node)
{
    std::vector<ZELIDOMNode_var> selected;
    HRESULT hr = Select(selected);
    // Nothing selected gives a null handle with S_OK, so callers must test the handle as well as
    // the result code. The whole set is evaluated even though only its first node is returned.
    node = (SUCCEEDED(hr) && !selected.empty()) ? selected.front() : ZELIDOMNode_var();
    return hr;
}

HRESULT ZELXMLXPathExpressionImpl::SetNamespacePrefixes(const ZELListValZELUnicodeString& prefixes,
                                                        const ZELListValZELUnicodeString& namespaceURIs)
{
    if (prefixes.Size() != namespaceURIs.Size())
        return ZELFail(E_INVALIDARG, "XPath: the prefix and namespace URI lists differ in length");
    for (int i = 1; i <= prefixes.Size(); ++i) {
        // xmlValidateNCName returns 0 for a valid name, and its second argument of 0 allows no
        // surrounding blanks. "p:q" is refused because of the colon.
        if (prefixes[i].IsEmpty() || xmlValidateNCName(XChars(prefixes[i]), 0) != 0) {
            std::string text = "XPath: \"";
            text += prefixes[i].View();
            text += "\" cannot be a namespace prefix";
            return ZELFail(E_INVALIDARG, ZELUnicodeString(text));
        }
    }
    // Stored only after each prefix has passed, so a refused call leaves the earlier bindings in
    // force.
    prefixes_ = prefixes;
    namespaceURIs_ = namespaceURIs;
    return S_OK;
}

HRESULT ZELXMLXPathExpressionImpl::GetNamespacePrefixes(ZELListValZELUnicodeString& prefixes,
                                                        ZELListValZELUnicodeString& namespaceURIs)
{
    prefixes = prefixes_;
    namespaceURIs = namespaceURIs_;
    return S_OK;
}
