// Structure describers: DOM nodes, node lists, named node maps and SAX attribute lists.
#include "ZELStructureDescribers.h"

#include <cstdint>
#include <string>
#include <utility>

#include "ZELClassRegistry.h"
#include "ZELCharWalk.h"
#include "ZELCodeNames.h"
#include "ZELComponent.h"
#include "ZELListValZELUnicodeString.h"
#include "ZELTraceSettings.h"
#include "ZELValueDescribers.h"
#include "ZELWrapLines.h"

namespace {

constexpr int kItemIndent = 2;
// Room for the address, the type name and a name or a cut text.
constexpr size_t kUsualDescriptionBytes = 96;

// ---------------------------------------------------------------------------------
// The detail of a node (flag 0x02), by node type. Each appends its part to `result`
// only when every call it needs succeeds. A description is put together in one
// std::string, as every traced call describes a node or two.

using DetailFunction = void (*)(ZELIDOMNode* node, std::string& result);

// The node seen through Itf, by query; empty when it lacks Itf.
template <class Itf>
ZELVar<Itf> Through(ZELIDOMNode* node)
{
    ZELVar<Itf> typed;
    typed.__CastTo(node);
    return typed;
}

// GetNodeName, unquoted, of the node seen through the interface of its type.
template <class Itf>
void NameThrough(ZELIDOMNode* node, std::string& result)
{
    const ZELVar<Itf> typed = Through<Itf>(node);
    ZELUnicodeString name;
    if (typed && SUCCEEDED(typed->GetNodeName(name))) result.append(name.View());
}

// The character data of a text, CDATA section or comment, quoted and cut.
template <class Itf>
void DataThrough(ZELIDOMNode* node, std::string& result)
{
    const ZELVar<Itf> typed = Through<Itf>(node);
    ZELUnicodeString data;
    if (typed && SUCCEEDED(typed->GetData(data))) AppendQuotedTruncated(data.View(), result);
}

void ElementDetail(ZELIDOMNode* node, std::string& result)
{
    const ZELIDOMElement_var element = Through<ZELIDOMElement>(node);
    ZELUnicodeString tagName;
    if (element && SUCCEEDED(element->GetTagName(tagName))) result.append(tagName.View());
}

// "name=" and the value quoted (and cut as a quoted value is), from the node's two
// getters; nothing when either fails.
template <class Itf>
void PairDetail(ZELIDOMNode* node, HRESULT (Itf::*getName)(ZELUnicodeString&),
                HRESULT (Itf::*getValue)(ZELUnicodeString&), std::string& result)
{
    const ZELVar<Itf> typed = Through<Itf>(node);
    ZELUnicodeString name;
    ZELUnicodeString value;
    if (!typed || FAILED((typed.GetPointer()->*getName)(name)) || FAILED((typed.GetPointer()->*getValue)(value)))
        return;
    result.append(name.View());
    result.push_back('=');
    AppendQuotedTruncated(value.View(), result);
}

void AttributeDetail(ZELIDOMNode* node, std::string& result)
{
    PairDetail(node, &ZELIDOMAttr::GetName, &ZELIDOMAttr::GetValue, result);
}

void InstructionDetail(ZELIDOMNode* node, std::string& result)
{
    PairDetail(node, &ZELIDOMProcessingInstruction::GetTarget, &ZELIDOMProcessingInstruction::GetData, result);
}

// The name of the document element; the document's own name when it has none.
void DocumentDetail(ZELIDOMNode* node, std::string& result)
{
    const ZELIDOMDocument_var document = Through<ZELIDOMDocument>(node);
    if (!document) return;
    ZELIDOMElement_var root;
    ZELUnicodeString name;
    const HRESULT hr = document->GetDocumentElement(root);
    const HRESULT named = SUCCEEDED(hr) && root ? root->GetNodeName(name) : document->GetNodeName(name);
    if (SUCCEEDED(named)) result.append(name.View());
}

// Indexed by node type; 0 is no type.
constexpr DetailFunction kDetails[] = {
    nullptr,
    ElementDetail,                           // 1 element
    AttributeDetail,                         // 2 attribute
    DataThrough<ZELIDOMText>,                // 3 text
    DataThrough<ZELIDOMCDATASection>,        // 4 CDATA section
    NameThrough<ZELIDOMEntityReference>,     // 5 entity reference
    NameThrough<ZELIDOMEntity>,              // 6 entity
    InstructionDetail,                       // 7 processing instruction
    DataThrough<ZELIDOMComment>,             // 8 comment
    DocumentDetail,                          // 9 document
    NameThrough<ZELIDOMDocumentType>,        // 10 document type
    NameThrough<ZELIDOMDocumentFragment>,    // 11 document fragment
    NameThrough<ZELIDOMNotation>,            // 12 notation
};
static_assert(sizeof kDetails / sizeof kDetails[0] == 13);

// ---------------------------------------------------------------------------------
// Serialising a node (flag 0x04) with a new builder each time.

// The builder classes that are told which version they were created as.
struct VersionedBuilder {
    const CLSID* clsid;
    int32_t version;
};
const VersionedBuilder kVersionedBuilders[] = {{&CLSID_MSXML4_DOM, 4}, {&CLSID_MSXML6_DOM, 6}};

HRESULT CreateBuilderOfClass(const CLSID& clsid, ZELIXMLDOMDocumentBuilder_var& out)
{
    out = nullptr;
    ZELIXMLDOMDocumentBuilder_var builder;
    HRESULT hr = ZELCreateInstance(clsid, nullptr, 0, IID_ZELIXMLDOMDocumentBuilder, builder.OutPointer());
    if (SUCCEEDED(hr) && builder) {
        for (const VersionedBuilder& versioned : kVersionedBuilders) {
            if (*versioned.clsid != clsid) continue;
            ZELIXMLMSVersion_var version;
            hr = version.CastTo(builder.GetPointer(), IID_ZELIXMLMSVersion);
            if (version) version->SetVersion(versioned.version);
        }
    }
    out = std::move(builder);
    return hr;
}

// Indented by one blank, attributes sorted.
const ZELListValZELUnicodeString& SerializationOptionNames()
{
    static const ZELListValZELUnicodeString names = [] {
        ZELListValZELUnicodeString list;
        list.Append("ZELIndentation");
        list.Append("ZELIndentationCharacter");
        list.Append("ZELSortAttributes");
        return list;
    }();
    return names;
}

const ZELListValZELUnicodeString& SerializationOptionValues()
{
    static const ZELListValZELUnicodeString values = [] {
        ZELListValZELUnicodeString list;
        list.Append("1");
        list.Append(" ");
        list.Append("true");
        return list;
    }();
    return values;
}

bool Serialize(const ZELIDOMNode_var& node, ZELUnicodeString& text)
{
    ZELIXMLDOMDocumentBuilder_var builder;
    if (FAILED(CreateSerializationBuilder(builder)) || !builder) return false;
    return SUCCEEDED(builder->Write(node, text, SerializationOptionNames(), SerializationOptionValues()));
}

// ---------------------------------------------------------------------------------
// Collections.

void AppendSeparator(ZELUnicodeString& result) { result.Append(kDescriptionSeparator); }

// "  [<index>] = <node>" of a node list item; false when the item cannot be fetched.
bool ListItemLine(ZELIDOMNodeList& list, uint32_t index, ZELUnicodeString& line)
{
    ZELIDOMNode_var node;
    if (FAILED(list.Item(index, node)) || !node) return false;
    line = "  [";
    line.Append(DescribeUnsigned(index));
    line.Append("] = ");
    line.Append(DescribeNode(node));
    return true;
}

// "  [<name>] = <node>" of a named node map item; false when the item or its name
// cannot be read.
bool MapItemLine(ZELIDOMNamedNodeMap& map, int32_t index, ZELUnicodeString& line)
{
    ZELIDOMNode_var node;
    ZELUnicodeString name;
    if (FAILED(map.Item(index, node)) || !node || FAILED(node->GetNodeName(name))) return false;
    line = "  [";
    line.Append(name);
    line.Append("] = ");
    line.Append(DescribeNode(node));
    return true;
}

// Node lists and named node maps alike: pointer, count (0x08) and the items (0x10),
// at most GetMaxListSize() of them when that is above 0. The count type is the
// collection's own (unsigned for lists, signed for maps), and so is its format.
template <class Collection, class Count>
ZELUnicodeString DescribeCollection(const ZELVar<Collection>& collection, const char* interfaceName,
                                    ZELUnicodeString (*describeCount)(Count),
                                    bool (*itemLine)(Collection&, Count, ZELUnicodeString&))
{
    if (!collection) return ZELUnicodeString("NULL_var");
    Count count = 0;
    if (FAILED(collection->GetLength(count))) return ZELUnicodeString();
    ZELUnicodeString result = DescribePointer(collection.GetPointer());
    const unsigned flags = GetDebugFlags();
    if (flags & ZELTraceFlag::ListCount) {
        AppendSeparator(result);
        result.Append(interfaceName);
        result.Append("(", 1);
        result.Append(describeCount(count));
        result.Append(")", 1);
    }
    if (!(flags & ZELTraceFlag::ListItems)) return result;
    AppendSeparator(result);
    result.Append("{", 1);
    const int bound = GetMaxListSize();
    const bool cut = bound > 0 && static_cast<int64_t>(bound) < static_cast<int64_t>(count);
    const Count shown = cut ? static_cast<Count>(bound) : count;
    for (Count i = 0; i < shown; ++i) {
        ZELUnicodeString line;
        // The comma follows the full count: the last item shown of a cut list keeps it.
        if (itemLine(*collection, i, line) && i < count - 1) line.Append(",", 1);
        result.Append("\n", 1);
        result.Append(WrapLines(line, kItemIndent, ""));
    }
    if (cut) result.Append("\n  ...");
    result.Append("}", 1);
    return result;
}

}  // namespace

bool AppendNodeDescription(ZELIDOMNode* node, std::string& result)
{
    if (!node) {
        result.append("NULL_var");
        return true;
    }
    int32_t type = ZELDOM_ELEMENT_NODE;
    if (FAILED(node->GetNodeType(type))) return true;
    const unsigned flags = GetDebugFlags();
    AppendPointerText(node, result);
    if (flags & ZELTraceFlag::NodeType) {
        result.append(kDescriptionSeparator);
        result.append(NodeTypeName(type));
    }
    // Up to here the text is the address and a type name, plain; a detail is the node's
    // own text and is checked.
    bool plain = true;
    if (flags & ZELTraceFlag::NodeNameValue) {
        // The separator stays even when the detail cannot be had.
        result.append(kDescriptionSeparator);
        const size_t detail = result.size();
        if (ZELDOMIsKnownNodeType(type)) kDetails[type](node, result);
        plain = IsPlainText(std::string_view(result).substr(detail));
    }
    if (flags & ZELTraceFlag::NodeSerialized) {
        ZELUnicodeString text;
        if (Serialize(ZELIDOMNode_var(node), text)) {
            result.append(kDescriptionSeparator);
            result.append("\n\"", 2);
            result.append(text.View());
            result.push_back('"');
            plain = false;
        }
    }
    return plain;
}

ZELUnicodeString DescribeNode(const ZELIDOMNode_var& node)
{
    std::string result;
    result.reserve(kUsualDescriptionBytes);
    AppendNodeDescription(node.GetPointer(), result);
    return ZELUnicodeString(std::move(result));
}

ZELUnicodeString DescribeNodeList(const ZELIDOMNodeList_var& list)
{
    return DescribeCollection<ZELIDOMNodeList, uint32_t>(list, "ZELIDOMNodeList", DescribeUnsigned, ListItemLine);
}

ZELUnicodeString DescribeNamedNodeMap(const ZELIDOMNamedNodeMap_var& map)
{
    return DescribeCollection<ZELIDOMNamedNodeMap, int32_t>(map, "ZELIDOMNamedNodeMap", DescribeInt, MapItemLine);
}

ZELUnicodeString DescribeAttributes(const ZELISAXAttributes_var& attributes)
{
    if (!attributes) return ZELUnicodeString("NULL_var");
    uint32_t count = 0;
    if (FAILED(attributes->GetLength(count))) return ZELUnicodeString();
    ZELUnicodeString result = DescribePointer(attributes.GetPointer());
    const unsigned flags = GetDebugFlags();
    if (flags & ZELTraceFlag::AttributeCount) {
        AppendSeparator(result);
        result.Append("ZELISAXAttributes(");
        result.Append(DescribeUnsigned(count));
        result.Append(")", 1);
    }
    if (!(flags & ZELTraceFlag::AttributeItems)) return result;
    AppendSeparator(result);
    result.Append("{", 1);
    for (uint32_t i = 0; i < count; ++i) {
        ZELUnicodeString name;
        ZELUnicodeString value;
        if (FAILED(attributes->GetQName(i, name)) || FAILED(attributes->GetValue(i, value))) continue;
        ZELUnicodeString line(" ");
        line.Append(name);
        line.Append(" = ");
        line.Append(QuoteTruncated(value));
        if (i < count - 1) line.Append(",", 1);
        result.Append("\n", 1);
        result.Append(WrapLines(line, kItemIndent, ""));
    }
    result.Append("}", 1);
    return result;
}

HRESULT CreateSerializationBuilder(ZELIXMLDOMDocumentBuilder_var& out)
{
    return CreateBuilderOfClass(CLSID_MSXML4_DOM, out);
}
