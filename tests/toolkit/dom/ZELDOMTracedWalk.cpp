// Traced walks over the real toolkit and the node descriptions of their traces.
#include "ZELDOMTracedWalk.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "../ZELToolkitTestSupport.h"
#include "ZELDOMConstants.h"
#include "ZELDOMDebug.h"
#include "ZELXMLLoader.h"

namespace ZELToolkitTest {

// Asks for tracing with an explicit On, so the choice does not hang on the ZELXML_TRACE variable
// that a load without a choice follows.
ZELIXMLDOMDocumentBuilder_var TracedBuilder()
{
    ZELIXMLDOMDocumentBuilder_var builder;
    EXPECT_EQ(ZELLoadDocumentBuilder(builder, ZELTraceChoice::On), S_OK);
    return builder;
}

ZELIDOMDocument_var TracedParse(const std::string& path)
{
    ZELIDOMDocument_var document;
    // The builder is a temporary whose handle goes at the end of this statement, so the returned
    // document has to stand without it.
    const HRESULT hr = TracedBuilder()->Parse(ZELUnicodeString(path.c_str()), document, {}, {}, nullptr, nullptr);
    EXPECT_EQ(hr, S_OK) << path << ": " << LastError(hr);
    return document;
}

// Asks the node through QueryInterface for its debug face. A node that does not offer it, such as
// one from an untraced builder, gives null just as a null handle does.
ZELIDOMNode_var RealNodeOf(const ZELIDOMNode_var& debug)
{
    if (!debug) return nullptr;
    static const IID kDebugNode = ZEL_IID_ZELIDOMDbgNode;
    void* face = nullptr;
    if (FAILED(debug->QueryInterface(kDebugNode, &face)) || !face) return nullptr;
    // QueryInterface has already added a reference for the caller. Adopt takes that one over, so
    // the handle's release balances it; a handle that added its own would leak the debug node.
    const ZELVar<ZELIDOMDbgNode> debugNode = ZELVar<ZELIDOMDbgNode>::Adopt(static_cast<ZELIDOMDbgNode*>(face));
    ZELIDOMNode_var real;
    debugNode->GetWrapped(real);
    return real;
}

namespace {

ZELUnicodeString NameOf(const ZELIDOMNode_var& node)
{
    ZELUnicodeString name;
    node->GetNodeName(name);
    return name;
}

// Each item of a map visited, found again by its name in a second map and by
// `reachAgain(item)`.
template <class GetMap, class ReachAgain>
size_t WalkMap(GetMap&& getMap, ReachAgain&& reachAgain)
{
    // Two calls of the getter, as a map is made anew for each: the lookup by name below then goes
    // through a different map object than the walk by index.
    ZELIDOMNamedNodeMap_var map, again;
    getMap(map);
    getMap(again);
    if (!map) return 0;
    int32_t length = 0;
    map->GetLength(length);
    size_t seen = 0;
    for (int32_t i = 0; i < length; ++i) {
        ZELIDOMNode_var item;
        map->Item(i, item);
        if (!item) continue;
        // The one place where this loop counts. The lookup by name and `reachAgain` lead to the
        // same item again and must add nothing, or the total would exceed the number of nodes.
        seen += WalkEveryRoute(item);
        ZELIDOMNode_var byName;
        // The result is dropped on purpose: the call leaves a description in the trace, and
        // AddressesWithTwoDescriptions later judges whether it matches the others.
        again->GetNamedItem(NameOf(item), byName);
        reachAgain(item);
    }
    return seen;
}

}  // namespace

size_t WalkEveryRoute(const ZELIDOMNode_var& node)
{
    // Counts the node itself; attributes, entities, notations and children add their own totals.
    // For a document holding <a>t</a>, the text gives 1, the element 1 + 1 = 2 and the document 1
    // + 2 = 3.
    size_t seen = 1;
    int32_t type = 0;
    node->GetNodeType(type);
    ZELUnicodeString value;
    // Value, parent and name are not used for the count. They are read so that the trace describes
    // this node as a receiver and its parent as a result.
    node->GetNodeValue(value);
    ZELIDOMNode_var parent;
    node->GetParentNode(parent);
    const ZELUnicodeString name = NameOf(node);
    switch (type) {
    case ZELDOM_ELEMENT_NODE: {
        ZELIDOMElement_var element(node);
        seen += WalkMap([&](ZELIDOMNamedNodeMap_var& map) { node->GetAttributes(map); },
                        [&](const ZELIDOMNode_var& item) {
                            ZELIDOMAttr_var byName;
                            element->GetAttributeNode(NameOf(item), byName);
                            // From the attribute back up to its element, which gives the trace one
                            // more mention of the element's address.
                            ZELIDOMElement_var owner;
                            if (byName) byName->GetOwnerElement(owner);
                        });
        break;
    }
    case ZELDOM_DOCUMENT_TYPE_NODE: {
        ZELIDOMDocumentType_var documentType(node);
        const auto nothingMore = [](const ZELIDOMNode_var&) {};
        seen += WalkMap([&](ZELIDOMNamedNodeMap_var& map) { documentType->GetEntities(map); }, nothingMore);
        seen += WalkMap([&](ZELIDOMNamedNodeMap_var& map) { documentType->GetNotations(map); }, nothingMore);
        break;
    }
    case ZELDOM_DOCUMENT_NODE: {
        ZELIDOMDocument_var document(node);
        // Both nodes are also children of the document, so the loop below visits and counts them;
        // counting them here would count them twice.
        ZELIDOMElement_var element;
        document->GetDocumentElement(element);
        ZELIDOMDocumentType_var documentType;
        document->GetDocType(documentType);
        break;
    }
    default: break;
    }
    ZELIDOMNode_var child;
    node->GetFirstChild(child);
    while (child) {
        seen += WalkEveryRoute(child);
        ZELIDOMDocument_var owner;
        child->GetOwnerDocument(owner);
        // One handle is both the receiver and the result, so whatever needs the current child has
        // to come before this line. The null after the last sibling ends the loop.
        child->GetNextSibling(child);
    }
    // Reaches the children once more by position, uncounted for the same reason as the lookups by
    // name.
    ZELIDOMNodeList_var children;
    node->GetChildNodes(children);
    uint32_t count = 0;
    children->GetLength(count);
    for (uint32_t i = 0; i < count; ++i) {
        ZELIDOMNode_var item;
        children->Item(i, item);
    }
    return seen;
}

namespace {

// The description on a receiver line ("| ") or an argument line ("2* ", "0+ "), or "".
std::string DescriptionOn(const std::string& line)
{
    // Becomes the index of the description's first character: 2 for "| 0x...", and 4 for "12*
    // 0x...", where two digits, the mark and the space are passed over.
    size_t at = 0;
    if (line.compare(0, 2, "| ") == 0) {
        at = 2;
    } else {
        while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
        // The length test comes before line[at + 1] is read: "7*" has at = 1 and size 2 and is
        // refused.
        if (at == 0 || at + 1 >= line.size() || (line[at] != '*' && line[at] != '+') || line[at + 1] != ' ') return "";
        at += 2;
    }
    // Two hexadecimal digits a byte, so 16 with 64-bit pointers; an address written with fewer
    // digits is not recognised.
    constexpr size_t kDigits = 2 * sizeof(void*);
    if (line.compare(at, 2, "0x") != 0 || line.size() < at + 2 + kDigits) return "";
    for (size_t i = at + 2; i < at + 2 + kDigits; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(line[i]))) return "";
    // The length was checked above, so the start position is at most the line's size and compare
    // cannot throw; a line that ends after the address simply differs.
    if (line.compare(at + 2 + kDigits, 4, " -- ") != 0) return "";
    // A node's, not a list's or a map's (their addresses may come again: they are made
    // anew for every call).
    static const std::set<std::string> kNodeTypes = {
        "ELEMENT", "ATTRIBUTE", "TEXT",     "CDATA_SECTION", "ENTITY_REFERENCE",  "ENTITY",
        "PROCESSING_INSTRUCTION", "COMMENT", "DOCUMENT", "DOCUMENT_TYPE", "DOCUMENT_FRAGMENT", "NOTATION"};
    // With 64-bit pointers a receiver's type starts at 2 + 2 + 16 + 4 = 24. The whole word up to
    // the next space or the line's end is looked up, so DOCUMENT_TYPE is not taken for DOCUMENT.
    const size_t typeAt = at + 2 + kDigits + 4;
    const size_t typeEnd = line.find(' ', typeAt);
    if (!kNodeTypes.count(line.substr(typeAt, typeEnd == std::string::npos ? std::string::npos : typeEnd - typeAt)))
        return "";
    // An argument line holds 63 characters of its text before it folds, a receiver 67.
    return line.substr(at, 63);
}

}  // namespace

// Repeated descriptions collapse in the set, so the map's size is the number of distinct node
// addresses in the trace. The concurrent test compares that number with the walk's count.
std::map<std::string, std::set<std::string>> NodeDescriptions(const std::string& trace)
{
    std::map<std::string, std::set<std::string>> descriptions;
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string description = DescriptionOn(line);
        // The key is the leading "0x" and its digits, 18 characters with 64-bit pointers; the text
        // kept under it still includes the address.
        if (!description.empty()) descriptions[description.substr(0, 2 + 2 * sizeof(void*))].insert(description);
    }
    return descriptions;
}

// Gives an empty string when no address has a second text, so a test can compare with "" and a
// failure prints the conflicting texts.
std::string AddressesWithTwoDescriptions(const std::map<std::string, std::set<std::string>>& descriptions)
{
    std::string found;
    for (const auto& [address, texts] : descriptions) {
        if (texts.size() < 2) continue;
        found += address + ":\n";
        for (const std::string& text : texts) found += "  " + text + "\n";
    }
    return found;
}

}  // namespace ZELToolkitTest
