// The toolkit's XPath interfaces: every DOM node is also an XPath factory, and the
// expression it compiles keeps that node as its context.
//
// Written like the DOM interfaces (ZELDOM.h): one operation list per interface in slot
// order from 17, every operation returning an HRESULT. String lists are
// ZELListValZELUnicodeString, in by const reference, out by reference.
#pragma once

#include <cstdint>

#include "ZELDOM.h"
#include "ZELInterface.h"
#include "ZELListValZELUnicodeString.h"
#include "ZELUnicodeString.h"

ZEL_FORWARD_INTERFACE(ZELIXMLXPathFactory)
ZEL_FORWARD_INTERFACE(ZELIXMLXPathExpression)

#define ZEL_XPATH_INTERFACES(X)                 \
    X(ZELIXMLXPathFactory, ZELBaseUnknown)      \
    X(ZELIXMLXPathExpression, ZELBaseUnknown)

// Offered by every node, beside its node interfaces. Compiles `expression` with the
// node as context.
#define ZELIXMLXPathFactory_OPS(X)                                                                 \
    X(CreateExpression, (const ZELUnicodeString& expression, ZELIXMLXPathExpression_var& compiled), \
      (expression, compiled))
#define ZELIXMLXPathFactory_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLXPathFactory_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLXPathFactory, ZELBaseUnknown)

// What an expression gave (Evaluate): one of XPath 1.0's four kinds of value. A plain
// signed 32-bit code, as the pull parser's events are: callers must cope with another.
typedef int32_t ZELXPathResultType;
namespace ZELXPathResultTypes {
inline constexpr ZELXPathResultType NodeSet = 1;
inline constexpr ZELXPathResultType Boolean = 2;
inline constexpr ZELXPathResultType Number = 3;
inline constexpr ZELXPathResultType String = 4;
}  // namespace ZELXPathResultTypes

// A compiled expression. The namespace prefixes are two parallel lists, position i of
// `prefixes` bound to position i of `namespaceURIs` (both counted from 1); the
// expression resolves prefixed names through them. EvaluateAsNodeList and
// EvaluateAsNode take an expression that gives a node-set; Evaluate takes any: `type`
// says what it gave, a node-set's nodes (in document order) are in `nodes` with an
// empty `value`, any other value is in `value` as XPath's string() makes it ("true",
// "0.5", "NaN", "-Infinity", the string itself) with `nodes` null.
#define ZELIXMLXPathExpression_OPS(X)                                                              \
    X(GetExpression, (ZELUnicodeString & expression), (expression))                                \
    X(GetContext, (ZELIDOMNode_var & context), (context))                                          \
    X(EvaluateAsNodeList, (ZELIDOMNodeList_var & nodes), (nodes))                                  \
    X(EvaluateAsNode, (ZELIDOMNode_var & node), (node))                                            \
    X(SetNamespacePrefixes,                                                                        \
      (const ZELListValZELUnicodeString& prefixes, const ZELListValZELUnicodeString& namespaceURIs), \
      (prefixes, namespaceURIs))                                                                   \
    X(GetNamespacePrefixes,                                                                        \
      (ZELListValZELUnicodeString & prefixes, ZELListValZELUnicodeString & namespaceURIs),         \
      (prefixes, namespaceURIs))                                                                   \
    X(Evaluate, (ZELXPathResultType & type, ZELUnicodeString & value, ZELIDOMNodeList_var & nodes),  \
      (type, value, nodes))
#define ZELIXMLXPathExpression_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLXPathExpression_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLXPathExpression, ZELBaseUnknown)
