// The debug XPath expression: forwards ZELIXMLXPathExpression to the real expression,
// traces each call with the expression's text as receiver ("xpath: ..."), and hands
// the context node and every selected node or node list back as debug objects. BOA:
// the class is its own ZELIXMLXPathExpression face.
//
// Ownership: holds one counted reference on the real expression, which never changes.
// Made by WrapXPathExpression (from a debug node's CreateExpression); the client's
// handle owns it.
#pragma once

#include <string_view>

#include "ZELDOMHandles.h"
#include "ZELXMLHandles.h"
#include "ZELXPath.h"

// What an expression gave, by XPath's names: "node-set", "boolean", "number",
// "string", "???" for another code.
std::string_view XPathResultTypeName(int32_t type);

class ZELXMLDbgXPathExpressionImpl
    : public ZELDbgObject<ZELXMLDbgXPathExpressionImpl,
                          ZELForwarding<ZELIXMLXPathExpression, ZELReceiver::InPlace>, ZELBoa<ZELIXMLXPathExpression>> {
    ZEL_DBG_CLASS(ZELXMLDbgXPathExpressionImpl)
};

// GetExpression and GetNamespacePrefixes hand the client's own string and lists to the
// real call, as they are: a failing call leaves them. No node list is no output line
// and no debug list.
ZEL_DBG_ROW(ZELXMLDbgXPathExpressionImpl, GetExpression, ZELKept<0>)
ZEL_DBG_ROW(ZELXMLDbgXPathExpressionImpl, GetNamespacePrefixes, ZELKept<0>, ZELKept<1>)
ZEL_DBG_ROW(ZELXMLDbgXPathExpressionImpl, EvaluateAsNodeList, ZELPrintedWhenSet<0>)
// Evaluate names the kind of value; a node-set's list is shown and wrapped, another
// value has none.
ZEL_DBG_ROW(ZELXMLDbgXPathExpressionImpl, Evaluate, ZELDescribed<0, &XPathResultTypeName>, ZELPrintedWhenSet<2>)
