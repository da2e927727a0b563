// Transparency over the real toolkit: a walk that visits every node of a parsed
// fixture through the debug nodes returns exactly what the same walk returns on the
// real nodes, under every combination of the node and list flags. Skipped when no
// real document builder is registered (the toolkit not linked in).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "ZELBuilder.h"
#include "ZELDOMTestSupport.h"

namespace {

std::string Result(HRESULT hr)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(hr));
    return text;
}

std::string Show(const ZELUnicodeString& value) { return "\"" + Text(value) + "\""; }
template <class T>
    requires std::is_arithmetic_v<T>
std::string Show(T value)
{
    return std::to_string(value);
}

// "<result> <value>" of one call; the call is made before its value is read.
template <class Value, class Call>
std::string Said(Value& value, Call call)
{
    const HRESULT hr = call(value);
    return " " + Result(hr) + " " + Show(value);
}

// The items of a named node map, walked; nothing when the map says no length (a node
// without attributes answers no map, and its debug node a map wrapper around none,
// which fails every call).
void WalkMap(const char* what, const ZELIDOMNamedNodeMap_var& map, int depth, std::string& log);

// Appends what the node says of itself, its attributes, its declarations and its
// children, depth first, to `log`. Only values: addresses differ by design.
void Walk(const ZELIDOMNode_var& node, int depth, std::string& log)
{
    int32_t type = 0;
    ZELUnicodeString name, value, uri, prefix, local;
    ZELBoolean children = 0, attributes = 0;
    log += std::string(static_cast<size_t>(depth) * 2, ' ') + "node";
    log += Said(type, [&](int32_t& v) { return node->GetNodeType(v); });
    log += Said(name, [&](ZELUnicodeString& v) { return node->GetNodeName(v); });
    log += Said(value, [&](ZELUnicodeString& v) { return node->GetNodeValue(v); });
    log += Said(uri, [&](ZELUnicodeString& v) { return node->GetNamespaceURI(v); });
    log += Said(prefix, [&](ZELUnicodeString& v) { return node->GetPrefix(v); });
    log += Said(local, [&](ZELUnicodeString& v) { return node->GetLocalName(v); });
    log += Said(children, [&](ZELBoolean& v) { return node->HasChildNodes(v); });
    log += Said(attributes, [&](ZELBoolean& v) { return node->HasAttributes(v); });
    log += "\n";

    ZELIDOMNamedNodeMap_var map;
    if (SUCCEEDED(node->GetAttributes(map))) WalkMap("attributes", map, depth, log);
    if (const ZELIDOMDocumentType_var documentType(node); documentType) {
        ZELIDOMNamedNodeMap_var entities, notations;
        if (SUCCEEDED(documentType->GetEntities(entities))) WalkMap("entities", entities, depth, log);
        if (SUCCEEDED(documentType->GetNotations(notations))) WalkMap("notations", notations, depth, log);
    }
    ZELIDOMNodeList_var list;
    uint32_t count = 0;
    if (SUCCEEDED(node->GetChildNodes(list)) && list && SUCCEEDED(list->GetLength(count)))
        log += std::string(static_cast<size_t>(depth) * 2, ' ') + "children " + std::to_string(count) + "\n";
    ZELIDOMNode_var child;
    node->GetFirstChild(child);
    while (child) {
        Walk(child, depth + 1, log);
        child->GetNextSibling(child);
    }
}

void WalkMap(const char* what, const ZELIDOMNamedNodeMap_var& map, int depth, std::string& log)
{
    int32_t length = 0;
    if (!map || FAILED(map->GetLength(length))) return;
    log += std::string(static_cast<size_t>(depth) * 2, ' ') + what + " " + std::to_string(length) + "\n";
    for (int32_t i = 0; i < length; ++i) {
        ZELIDOMNode_var item;
        if (SUCCEEDED(map->Item(i, item)) && item) Walk(item, depth + 1, log);
    }
}

class TransparencyTest : public ZELDOMRealBuilderTest {};

TEST_F(TransparencyTest, WalkThroughDebugNodesSeesWhatTheRealNodesSay)
{
    for (const char* fixture : {"walk-book.xml", "walk-declarations.xml", "walk-namespaces.xml"}) {
        SCOPED_TRACE(fixture);
        const ZELIDOMDocument_var real = Parse(fixture);
        ASSERT_TRUE(real);
        std::string expected;
        Walk(ZELIDOMNode_var(real), 0, expected);
        for (unsigned flags = 0; flags < 0x20; ++flags) {
            SCOPED_TRACE("flags " + std::to_string(flags));
            const ZELScopedTraceSettings settings(flags, static_cast<int>(flags % 3));
            ZELIDOMDocument_var debug;
            ASSERT_EQ(WrapNode(real, debug), S_OK);
            std::string walked;
            const std::string printed = PrintedBy([&] { Walk(ZELIDOMNode_var(debug), 0, walked); });
            EXPECT_EQ(walked, expected);
            EXPECT_FALSE(printed.empty());
        }
    }
}

}  // namespace
