// Structure describers: the text of a DOM node, node list or named node map, or of a
// SAX attribute list, as a header's receiver or an argument line shows it.
//
// How much they say is chosen by the debug flags (ZELTraceFlag, ZELTraceSettings.h);
// list dumps are bounded by the maximum list size. Each describer queries the object
// it is given through the toolkit interfaces and always returns a string: a query
// that fails only leaves its own part out. An empty handle reads "NULL_var"; a node
// whose type, or a collection whose length, cannot be read gives the empty string.
// Given a debug object instead of a real one, each query is that object's traced call.
//
//     0x00007F3A2C001D10 -- ELEMENT -- a                      flags 0x03
//     0x00007F3A2C001CF0 -- ZELIDOMNodeList(7) -- {           flags 0x1B
//       [0] = 0x00007F3A2C001D10 -- ELEMENT -- a,
//       ...}
#pragma once

#include <concepts>
#include <string>

#include "ZELBuilder.h"
#include "ZELDOM.h"
#include "ZELSAX.h"
#include "ZELUnicodeString.h"
#include "ZELValueDescribers.h"
#include "ZELXPath.h"

// The separator between the parts of a description.
inline constexpr const char* kDescriptionSeparator = " -- ";

ZELUnicodeString DescribeNode(const ZELIDOMNode_var& node);
// DescribeNode(node) appended to `out`, for a traced call that puts the text together
// in a buffer of its own (a null node reads "NULL_var"). True when what it appended is
// plain: ASCII without line breaks, one character a byte, so printing it needs no scan.
bool AppendNodeDescription(ZELIDOMNode* node, std::string& out);
// A handle declared for a node interface derived from ZELIDOMNode is that node.
template <class Itf>
    requires(std::derived_from<Itf, ZELIDOMNode> && !std::same_as<Itf, ZELIDOMNode>)
ZELUnicodeString DescribeNode(const ZELVar<Itf>& node)
{
    return DescribeNode(ZELIDOMNode_var(node.GetPointer()));
}

ZELUnicodeString DescribeNodeList(const ZELIDOMNodeList_var& list);
ZELUnicodeString DescribeNamedNodeMap(const ZELIDOMNamedNodeMap_var& map);
// Never cut by the maximum list size.
ZELUnicodeString DescribeAttributes(const ZELISAXAttributes_var& attributes);

// A new builder of the toolkit's versioned builder class (CLSID_MSXML4_DOM), told its
// version. `out` receives whatever builder was created; the result is the creation's,
// or the version query's when that was asked. Used to serialise nodes (flag 0x04).
HRESULT CreateSerializationBuilder(ZELIXMLDOMDocumentBuilder_var& out);

// The receiver text of a traced call on `held`: DescribeNode of a node, the dump of a
// node list, named node map or SAX attribute list, the expression text of an XPath
// expression, DescribeHandle of anything else.
template <class Held>
ZELUnicodeString DescribeReceiver(const ZELVar<Held>& held)
{
    if constexpr (std::derived_from<Held, ZELIDOMNode>)
        return DescribeNode(held);
    else if constexpr (std::same_as<Held, ZELIDOMNamedNodeMap>)
        return DescribeNamedNodeMap(held);
    else if constexpr (std::same_as<Held, ZELIDOMNodeList>)
        return DescribeNodeList(held);
    else if constexpr (std::same_as<Held, ZELISAXAttributes>)
        return DescribeAttributes(held);
    else if constexpr (std::same_as<Held, ZELIXMLXPathExpression>)
        return DescribeXPathExpression(held);
    else
        return DescribeHandle(held);
}

// Whether a receiver of type Held (a node) is described straight into the text being
// put together (AppendReceiverDescription), rather than as a string of its own.
template <class Held>
inline constexpr bool kZELReceiverInPlace = std::derived_from<Held, ZELIDOMNode>;

// DescribeReceiver(held) appended to `out`; true when that is known to be plain (as
// AppendNodeDescription says).
template <class Held>
bool AppendReceiverDescription(const ZELVar<Held>& held, std::string& out)
{
    if constexpr (kZELReceiverInPlace<Held>) {
        return AppendNodeDescription(held.GetPointer(), out);
    } else {
        out.append(DescribeReceiver(held).View());
        return false;
    }
}
