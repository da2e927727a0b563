// The debug node list and named node map: each operation traced with the dump of the
// real collection as receiver, nodes handed back as debug nodes, nodes handed in
// unwrapped.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZELDOMDbgNamedNodeMapImpl.h"
#include "ZELDOMDbgNodeListImpl.h"
#include "ZELDOMTestSupport.h"
#include "ZELDeclaredOperations.h"

namespace {

class CollectionsTest : public ZELDOMTest {};

// A debug collection of class Debug around `real`, through its interface.
template <class Debug, class Itf>
ZELVar<Itf> DebugCollection(const ZELVar<Itf>& real)
{
    // Calls the constructor directly, so tests can also build a debug collection around nothing or
    // around a foreign object. Itf is deduced from the argument, which therefore has to be a
    // ZELVar of the interface itself; that is why callers pass FaceOf(...) or an explicit _var.
    return ZELVar<Itf>::Adopt(new Debug(real));
}

// The real collections, the debug ones around them and the outs of a call. The table tests build a
// fresh one for each call, so scripts, recorded calls and outs do not carry over. Member order
// matters: debugArgument, debugList and debugMap are initialised from argument, list and map,
// which must be declared before them.
struct Collections {
    ZELFakeVar<ZELIDOMNodeList> list = ZELFake<ZELIDOMNodeList>::New();
    ZELFakeVar<ZELIDOMNamedNodeMap> map = ZELFake<ZELIDOMNamedNodeMap>::New();
    // The item is what the real collection hands back, the argument is what a caller hands in.
    // They are separate objects, so a trace that mixed them up would not match.
    ZELFakeVar<ZELIDOMAttr> item = NewFakeNode<ZELIDOMAttr>(2);
    ZELFakeVar<ZELIDOMAttr> argument = NewFakeNode<ZELIDOMAttr>(2);
    ZELIDOMNode_var debugArgument = Wrapped(argument);
    ZELIDOMNodeList_var debugList = DebugCollection<ZELDOMDbgNodeListImpl>(FaceOf(list));
    ZELIDOMNamedNodeMap_var debugMap = DebugCollection<ZELDOMDbgNamedNodeMapImpl>(FaceOf(map));
    ZELIDOMNode_var node;
    // There are two length outs because the list's GetLength takes an unsigned number and the
    // map's a signed one.
    uint32_t unsignedLength = 0;
    int32_t signedLength = 0;

    Collections()
    {
        // Scripted up front because the trace header describes the real collection and reads its
        // length for that, whichever operation runs. The lengths differ, 3 and 2, so an answer
        // from the wrong collection would be noticed.
        list->On("GetLength").Number(3);
        map->On("GetLength").Number(2);
    }
    // The printed form of the real item, used both for the expected output line and to check which
    // node a debug node wraps.
    std::string Item() const { return P(AsNode(item)); }
};

// One operation with its expected trace and results. The members are functions of Collections, not
// finished values, because the printed nodes belong to an instance that is created later, when the
// row runs.
struct CollectionCase {
    const char* title;
    // Needed beside the operation name because GetLength and Item exist on both interfaces.
    bool onMap;
    const char* operation;
    std::function<HRESULT(Collections&)> call;
    std::function<std::string(Collections&)> inputs;
    std::function<std::string(Collections&)> outputs;
    std::function<void(Collections&)> succeeded;
    std::function<std::vector<std::string>(Collections&)> reaching;  // inputs the real collection received
};

std::vector<CollectionCase> CollectionCases()
{
    const auto none = [](Collections&) { return std::string(); };
    const auto item = [](unsigned index) {
        return [index](Collections& c) { return ExpectedOutput(index, c.Item()); };
    };
    const auto handedBack = [](Collections& c) {
        EXPECT_EQ(ClassOf(c.node), "ZELDOMDbgAttrImpl");
        EXPECT_EQ(RealBehind(c.node), c.Item());
    };
    return {
        {.title = "ZELIDOMNodeList::GetLength",
         .onMap = false,
         .operation = "GetLength",
         .call = [](Collections& c) { return c.debugList->GetLength(c.unsignedLength); },
         .inputs = none,
         .outputs = [](Collections&) { return ExpectedOutput(0, "3"); },
         .succeeded = [](Collections& c) { EXPECT_EQ(c.unsignedLength, 3u); },
         .reaching = [](Collections&) { return std::vector<std::string>{}; }},
        {.title = "ZELIDOMNodeList::Item",
         .onMap = false,
         .operation = "Item",
         .call = [](Collections& c) { return c.debugList->Item(4294967295u, c.node); },
         .inputs = [](Collections&) { return ExpectedInput(0, "4294967295"); },
         .outputs = item(1),
         .succeeded = handedBack,
         .reaching = [](Collections&) { return std::vector<std::string>{"4294967295"}; }},
        {.title = "ZELIDOMNamedNodeMap::GetLength",
         .onMap = true,
         .operation = "GetLength",
         .call = [](Collections& c) { return c.debugMap->GetLength(c.signedLength); },
         .inputs = none,
         .outputs = [](Collections&) { return ExpectedOutput(0, "2"); },
         .succeeded = [](Collections& c) { EXPECT_EQ(c.signedLength, 2); },
         .reaching = [](Collections&) { return std::vector<std::string>{}; }},
        {.title = "ZELIDOMNamedNodeMap::GetNamedItem",
         .onMap = true,
         .operation = "GetNamedItem",
         .call = [](Collections& c) { return c.debugMap->GetNamedItem("id", c.node); },
         .inputs = [](Collections&) { return ExpectedInput(0, "\"id\""); },
         .outputs = item(1),
         .succeeded = handedBack,
         .reaching = [](Collections&) { return std::vector<std::string>{"id"}; }},
        {.title = "ZELIDOMNamedNodeMap::SetNamedItem",
         .onMap = true,
         .operation = "SetNamedItem",
         .call = [](Collections& c) { return c.debugMap->SetNamedItem(c.debugArgument, c.node); },
         .inputs = [](Collections& c) { return ExpectedInput(0, P(AsNode(c.argument))); },
         .outputs = item(1),
         .succeeded = handedBack,
         .reaching = [](Collections& c) { return std::vector<std::string>{P(AsNode(c.argument))}; }},
        {.title = "ZELIDOMNamedNodeMap::RemoveNamedItem",
         .onMap = true,
         .operation = "RemoveNamedItem",
         .call = [](Collections& c) { return c.debugMap->RemoveNamedItem("id", c.node); },
         .inputs = [](Collections&) { return ExpectedInput(0, "\"id\""); },
         .outputs = item(1),
         .succeeded = handedBack,
         .reaching = [](Collections&) { return std::vector<std::string>{"id"}; }},
        {.title = "ZELIDOMNamedNodeMap::Item",
         .onMap = true,
         .operation = "Item",
         .call = [](Collections& c) { return c.debugMap->Item(-1, c.node); },
         .inputs = [](Collections&) { return ExpectedInput(0, "-1"); },
         .outputs = item(1),
         .succeeded = handedBack,
         .reaching = [](Collections&) { return std::vector<std::string>{"-1"}; }},
        {.title = "ZELIDOMNamedNodeMap::GetNamedItemNS",
         .onMap = true,
         .operation = "GetNamedItemNS",
         .call = [](Collections& c) { return c.debugMap->GetNamedItemNS("urn:x", "a", c.node); },
         .inputs = [](Collections&) { return ExpectedInput(0, "\"urn:x\"") + ExpectedInput(1, "\"a\""); },
         .outputs = item(2),
         .succeeded = handedBack,
         .reaching =
             [](Collections&) {
                 return std::vector<std::string>{"urn:x", "a"};
             }},
        {.title = "ZELIDOMNamedNodeMap::SetNamedItemNS",
         .onMap = true,
         .operation = "SetNamedItemNS",
         .call = [](Collections& c) { return c.debugMap->SetNamedItemNS(c.debugArgument, c.node); },
         .inputs = [](Collections& c) { return ExpectedInput(0, P(AsNode(c.argument))); },
         .outputs = item(1),
         .succeeded = handedBack,
         .reaching = [](Collections& c) { return std::vector<std::string>{P(AsNode(c.argument))}; }},
        {.title = "ZELIDOMNamedNodeMap::RemoveNamedItemNS",
         .onMap = true,
         .operation = "RemoveNamedItemNS",
         .call = [](Collections& c) { return c.debugMap->RemoveNamedItemNS("urn:x", "a", c.node); },
         .inputs = [](Collections&) { return ExpectedInput(0, "\"urn:x\"") + ExpectedInput(1, "\"a\""); },
         .outputs = item(2),
         .succeeded = handedBack,
         .reaching =
             [](Collections&) {
                 return std::vector<std::string>{"urn:x", "a"};
             }},
    };
}

// Returns a reference into c, so it can be used both to script the collection and to read the
// recorded calls afterwards.
ZELFakeScript& ScriptOf(Collections& c, bool onMap) { return onMap ? c.map->Script() : c.list->Script(); }

std::string Receiver(Collections& c, bool onMap)
{
    return onMap ? P(FaceOf(c.map)) : P(FaceOf(c.list));
}

// The out of the operation, as reset before anything is printed.
void ExpectOutReset(const Collections& c, const CollectionCase& k)
{
    // Wrapped in std::string because comparing the const char* with a literal would compare
    // addresses.
    if (std::string(k.operation) != "GetLength") {
        EXPECT_FALSE(c.node);
    } else if (k.onMap) {
        EXPECT_EQ(c.signedLength, 0);
    } else {
        EXPECT_EQ(c.unsignedLength, 0u);
    }
}

TEST_F(CollectionsTest, RowsAreTheInterfacesOperations)
{
    std::vector<std::string> declared = ZELDeclaredOperations<ZELIDOMNodeList, ZELIDOMNamedNodeMap>();
    std::vector<std::string> rows;
    for (const CollectionCase& c : CollectionCases()) rows.push_back(c.operation);
    EXPECT_EQ(rows, declared);
}

TEST_F(CollectionsTest, SucceedingCalls)
{
    const ZELScopedTraceSettings settings(0, 5);
    for (const CollectionCase& k : CollectionCases()) {
        SCOPED_TRACE(k.title);
        Collections c;
        // GetLength keeps the number that the constructor scripted; the other operations answer a
        // node.
        if (std::string(k.operation) != "GetLength") ScriptOf(c, k.onMap).On(k.operation).Object(c.item);
        // Starts as a failure, so S_OK further down must come from the call itself.
        HRESULT hr = E_UNEXPECTED;
        const std::string printed = PrintedBy([&] { hr = k.call(c); });
        // The expected text is built after the call: header, inputs, then outputs, in the order
        // the trace must show them.
        EXPECT_EQ(printed, ExpectedHeader(k.title, Receiver(c, k.onMap)) + k.inputs(c) + k.outputs(c));
        EXPECT_EQ(hr, S_OK);
        k.succeeded(c);
        const std::vector<ZELFakeCall> calls = ScriptOf(c, k.onMap).CallsOf(k.operation);
        // Guards back() below, which is undefined on an empty vector. A failure here ends the
        // whole test, so later rows do not run.
        ASSERT_FALSE(calls.empty());
        // Describing the receiver can itself call the real collection, for instance GetLength,
        // before the traced operation does. The operation's own call is therefore the last one
        // recorded.
        EXPECT_EQ(calls.back().inputs, k.reaching(c));
    }
}

TEST_F(CollectionsTest, FailingRealCallsAndCollectionsThatAreNone)
{
    const ZELScopedTraceSettings settings(0, 5);
    for (const CollectionCase& k : CollectionCases()) {
        SCOPED_TRACE(k.title);
        // Making GetLength fail also takes away the length that the header needs, so the expected
        // receiver differs for these rows. For other operations the length scripted by the
        // constructor still answers.
        const bool isLength = std::string(k.operation) == "GetLength";
        {
            Collections c;
            // For GetLength this replaces the number scripted in the constructor.
            ScriptOf(c, k.onMap).On(k.operation).Fail(ZELDOM_E_NOT_FOUND);
            // Stale outs: a node and two nines. ExpectOutReset can then tell an out that the
            // failing call cleared from one it left alone.
            c.node = AsNode(c.item);
            c.unsignedLength = 9;
            c.signedLength = 9;
            HRESULT hr = S_OK;
            const std::string printed = PrintedBy([&] { hr = k.call(c); });
            // A collection whose length cannot be read is described by the empty string.
            EXPECT_EQ(printed, ExpectedHeader(k.title, isLength ? "" : Receiver(c, k.onMap)) + k.inputs(c) +
                                   ExpectedDumpWithoutError(ZELDOM_E_NOT_FOUND));
            EXPECT_EQ(hr, ZELDOM_E_NOT_FOUND);
            ExpectOutReset(c, k);
        }
        for (const bool foreign : {false, true}) {
            Collections c;
            // Around no collection, or around an object that is not one.
            if (foreign) {
                // Crossed on purpose: the debug list gets the map and the debug map gets the list,
                // so neither holds the kind of collection it stands for.
                c.debugList = DebugCollection<ZELDOMDbgNodeListImpl>(ZELIDOMNodeList_var(FaceOf(c.map)));
                c.debugMap = DebugCollection<ZELDOMDbgNamedNodeMapImpl>(ZELIDOMNamedNodeMap_var(FaceOf(c.list)));
                c.list->Script().Answer(IID_ZELIDOMNodeList, E_NOINTERFACE);
                c.map->Script().Answer(IID_ZELIDOMNamedNodeMap, E_NOINTERFACE);
            } else {
                c.debugList = DebugCollection<ZELDOMDbgNodeListImpl>(ZELIDOMNodeList_var());
                c.debugMap = DebugCollection<ZELDOMDbgNamedNodeMapImpl>(ZELIDOMNamedNodeMap_var());
            }
            c.node = AsNode(c.item);
            c.unsignedLength = 9;
            c.signedLength = 9;
            HRESULT hr = S_OK;
            const std::string printed = PrintedBy([&] { hr = k.call(c); });
            // Without a real collection the trace goes from the header straight to the E_FAIL
            // dump: no input line is expected, even for rows that pass arguments.
            EXPECT_EQ(printed, ExpectedHeader(k.title, "NULL_var") + ExpectedDumpWithoutError(E_FAIL));
            EXPECT_EQ(hr, E_FAIL);
            ExpectOutReset(c, k);
        }
    }
}

TEST_F(CollectionsTest, ItemPastTheEndAnsweredSOkWithNoNode)
{
    const ZELScopedTraceSettings settings(0, 5);
    Collections c;
    // Scripted without an object: S_OK and no node. Index 3 is the first one past the end of a
    // list of length 3.
    c.list->On("Item");
    c.map->On("GetNamedItem");
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(c.debugList->Item(3, c.node), S_OK); }),
              ExpectedHeader("ZELIDOMNodeList::Item", P(FaceOf(c.list))) + ExpectedInput(0, "3") +
                  ExpectedOutput(1, "NULL_var"));
    EXPECT_FALSE(c.node);
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(c.debugMap->GetNamedItem("none", c.node), S_OK); }),
              ExpectedHeader("ZELIDOMNamedNodeMap::GetNamedItem", P(FaceOf(c.map))) + ExpectedInput(0, "\"none\"") +
                  ExpectedOutput(1, "NULL_var"));
    EXPECT_FALSE(c.node);
}

TEST_F(CollectionsTest, ItemOfUnknownTypeIsDescribedThenFailsToWrap)
{
    const ZELScopedTraceSettings settings(0, 5);
    Collections c;
    // Node type 0 lies outside the range 1 to 12 that can be wrapped.
    ZELFakeVar<ZELIDOMNode> strange = NewFakeNode<ZELIDOMNode>(0);
    c.list->On("Item").Object(strange);
    // The real call succeeds and its node is printed as output 1. Wrapping comes after that and
    // fails, so the error text follows the output line and the caller sees E_FAIL with an empty
    // out.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(c.debugList->Item(0, c.node), E_FAIL); }),
              ExpectedHeader("ZELIDOMNodeList::Item", P(FaceOf(c.list))) + ExpectedInput(0, "0") +
                  ExpectedOutput(1, P(AsNode(strange))) +
                  ExpectedDumpWithMessage("no debug node for a node of type 0: the DOM knows types 1 to 12"));
    EXPECT_FALSE(c.node);
}

TEST_F(CollectionsTest, NodesHandedInMustBeDebugNodesOrNull)
{
    const ZELScopedTraceSettings settings(0, 5);
    Collections c;
    // Both operations would succeed on the real map, so the E_NOINTERFACE below must come from the
    // debug map's own check of the argument.
    c.map->On("SetNamedItem");
    c.map->On("SetNamedItemNS");
    // A real node is passed without its debug wrapper. It is refused before any input line is
    // printed and before the real map is called, which the next check confirms.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(c.debugMap->SetNamedItemNS(AsNode(c.argument), c.node), E_NOINTERFACE); }),
              ExpectedHeader("ZELIDOMNamedNodeMap::SetNamedItemNS", P(FaceOf(c.map))) +
                  ExpectedDumpWithoutError(E_NOINTERFACE));
    EXPECT_TRUE(c.map->Script().CallsOf("SetNamedItemNS").empty());
    // Null is not refused: it is traced as NULL_var and reaches the real map as null.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(c.debugMap->SetNamedItem(nullptr, c.node), S_OK); }),
              ExpectedHeader("ZELIDOMNamedNodeMap::SetNamedItem", P(FaceOf(c.map))) + ExpectedInput(0, "NULL_var") +
                  ExpectedOutput(1, "NULL_var"));
    EXPECT_EQ(c.map->Script().CallsOf("SetNamedItem").back().inputs, std::vector<std::string>{"null"});
}

// The rule spans the whole receiver, line feeds included, up to 70 characters.
TEST_F(CollectionsTest, HeaderDumpsTheRealCollectionUnderTheListFlags)
{
    const ZELScopedTraceSettings settings(0x18, 1);
    Collections c;
    ZELFakeVar<ZELIDOMAttr> first = NewFakeNode<ZELIDOMAttr>(2);
    first->On("GetNodeName").Text("id");
    // Answers just for index 0. The map's length is 2, but the expected dump lists one entry and
    // then "...", so the second item is not needed.
    c.map->On("Item", "0").Object(first);
    // Two dashes more than the 70 characters at which the rule stops growing.
    const std::string rule(72, '-');
    // The header shows the real map's address, its interface with the length 2, and the first item
    // under its node name "id". The call's own result comes after the closing rule.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(c.debugMap->GetLength(c.signedLength), S_OK); }),
              "\n" + rule + "\n| ZELIDOMNamedNodeMap::GetLength\n| " + P(FaceOf(c.map)) +
                  " -- ZELIDOMNamedNodeMap(2) -- {\n|   [id] = " + P(AsNode(first)) + ",\n|   ...}\n" + rule + "\n" +
                  ExpectedOutput(0, "2"));
}

}  // namespace
