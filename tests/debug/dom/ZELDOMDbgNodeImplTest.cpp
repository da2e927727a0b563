// The 25 traced ZELIDOMNode operations of every debug node: one table drives the
// succeeding call, the failing real call, and the debug node without a real node.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZELDOMDbgElementImpl.h"
#include "ZELDOMDbgNodeImpl.h"
#include "ZELDOMTestSupport.h"
#include "ZELDeclaredOperations.h"

namespace {

// Drives node operations through debug nodes wrapped around scripted fakes and compares the
// complete printed text, the result code, the out variables and the inputs recorded by the fake.
// Small builders make an OperationCase for each common signature, NodeOperations collects them
// with the irregular ones, and three tests loop over that table for success, failure and a missing
// real node. Each pass creates its own Context, scripts the fake, makes the outs stale and then
// calls inside PrintedBy, in that order. The remaining tests take single situations such as null
// or foreign arguments, unknown node types, exhausted memory and handle lifetime.
class NodeOperationsTest : public ZELDOMTest {};

// The real node under test, what its operations hand back, the debug nodes passed in
// and the client's out variables.
struct Context {
    ZELFakeVar<ZELIDOMElement> real = NewFakeNode<ZELIDOMElement>(1);
    // A text node, while the receiver is an element, so a result wrapped by the receiver's type
    // instead of its own would have the wrong debug class.
    ZELFakeVar<ZELIDOMText> returned = NewFakeNode<ZELIDOMText>(3);
    ZELFakeVar<ZELIDOMDocument> ownerDocument = NewFakeNode<ZELIDOMDocument>(9);
    ZELFakeVar<ZELIDOMNodeList> list = ZELFake<ZELIDOMNodeList>::New();
    ZELFakeVar<ZELIDOMNamedNodeMap> map = ZELFake<ZELIDOMNamedNodeMap>::New();
    ZELFakeVar<ZELIDOMElement> argument0 = NewFakeNode<ZELIDOMElement>(1);
    ZELFakeVar<ZELIDOMComment> argument1 = NewFakeNode<ZELIDOMComment>(8);
    // Members are initialized in declaration order, so argument0 and argument1 must stay above the
    // debug nodes that wrap them.
    ZELIDOMNode_var debugArgument0 = Wrapped(argument0);
    ZELIDOMNode_var debugArgument1 = Wrapped(argument1);

    ZELUnicodeString text;
    ZELBoolean flag = 0;
    int32_t type = 0;
    ZELIDOMNode_var node;
    ZELIDOMNodeList_var nodes;
    ZELIDOMNamedNodeMap_var attributes;
    ZELIDOMDocument_var document;

    Context()
    {
        list->On("GetLength").Number(2);
        map->On("GetLength").Number(1);
    }
    // Out variables holding values that every call must replace.
    void MakeOutsStale()
    {
        text = "stale";
        flag = 1;
        // 7 is neither the scripted answer 8 nor the reset value 1, so a type left untouched fails
        // both checks.
        type = 7;
        // The stale handles point at live fakes, so an operation that forgets to clear its out
        // handle leaves it non-null and is caught.
        node = AsNode(NewFakeNode<ZELIDOMNode>(1));
        nodes = FaceOf(ZELFake<ZELIDOMNodeList>::New());
        attributes = FaceOf(ZELFake<ZELIDOMNamedNodeMap>::New());
        document = FaceOf(NewFakeNode<ZELIDOMDocument>(9));
    }
    std::string Real() const { return P(AsNode(real)); }
    // Gives the arguments of the latest call of that operation. The marker keeps "never called"
    // apart from a call without arguments, which gives an empty vector, as Normalize does.
    std::vector<std::string> InputsReaching(const std::string& operation) const
    {
        const std::vector<ZELFakeCall> calls = real->Script().CallsOf(operation);
        return calls.empty() ? std::vector<std::string>{"(not called)"} : calls.back().inputs;
    }
};

// One row serves three tests. After success, inputs, outputs and succeeded apply; after a failing
// real call, inputs and reset; without a real node, reset alone, since no argument line is printed
// then.
struct OperationCase {
    // Also the key for scripting the fake and for looking up its recorded calls, so it must match
    // the interface's spelling exactly.
    const char* operation;
    std::function<void(Context&)> answer;  // the real node's answer when it succeeds
    // Calls through the interface on the debug node and leaves the results in the context's out
    // variables, where succeeded or reset looks for them.
    std::function<HRESULT(Context&, ZELIDOMNode&)> call;
    std::function<std::string(Context&)> inputs;   // traced input lines
    std::function<std::string(Context&)> outputs;  // traced output lines after success
    std::function<void(Context&)> succeeded;       // checks of the outs and what reached the real node
    // The reset values are the empty string, 0 for a flag, 1 for the node type and null for a
    // handle.
    std::function<void(Context&)> reset;           // checks of the outs as reset
};

// Stands in for the inputs or outputs of an operation that prints no such lines; it adds nothing
// to the expected text.
const auto kNone = [](Context&) { return std::string(); };
// For operations without out variables, where a failure leaves nothing to look at.
const auto kNothingToCheck = [](Context&) {};

void TextIs(Context& c, const char* expected) { EXPECT_EQ(Text(c.text), expected); }

// The client's handle holds a debug node of `debugClass` around `real`.
template <class Out, class Real>
void HandsBack(const ZELVar<Out>& out, const ZELFakeVar<Real>& real, const char* debugClass)
{
    // The class name shows that the wrapper fits the node's type, and the address shows that it
    // wraps this very node and not another of the same type.
    EXPECT_EQ(ClassOf(out), debugClass);
    EXPECT_EQ(RealBehind(out), P(AsNode(real)));
}

// The lambdas run long after this function has returned, so they capture the name and the member
// pointer by value. The scripted v is expected in quotes in the trace and without them in the
// client's string.
OperationCase StringGetter(const char* operation, HRESULT (ZELIDOMNode::*get)(ZELUnicodeString&))
{
    return {.operation = operation,
            .answer = [operation](Context& c) { c.real->On(operation).Text("v"); },
            .call = [get](Context& c, ZELIDOMNode& d) { return (d.*get)(c.text); },
            .inputs = kNone,
            .outputs = [](Context&) { return ExpectedOutput(0, "\"v\""); },
            .succeeded = [](Context& c) { TextIs(c, "v"); },
            .reset = [](Context& c) { TextIs(c, ""); }};
}

// Scripting the operation without a value makes the real call succeed. The argument contains a
// space to show that it arrives whole: "a b" is quoted in the trace but reaches the real node
// without quotes.
OperationCase StringSetter(const char* operation, HRESULT (ZELIDOMNode::*set)(const ZELUnicodeString&))
{
    return {.operation = operation,
            .answer = [operation](Context& c) { c.real->On(operation); },
            .call = [set](Context&, ZELIDOMNode& d) { return (d.*set)("a b"); },
            .inputs = [](Context&) { return ExpectedInput(0, "\"a b\""); },
            .outputs = kNone,
            .succeeded =
                [operation](Context& c) { EXPECT_EQ(c.InputsReaching(operation), std::vector<std::string>{"a b"}); },
            .reset = kNothingToCheck};
}

// The trace shows the address of the real text node, while the client's handle must hold a debug
// text node around it.
OperationCase NodeGetter(const char* operation, HRESULT (ZELIDOMNode::*get)(ZELIDOMNode_var&))
{
    return {.operation = operation,
            .answer = [operation](Context& c) { c.real->On(operation).Object(c.returned); },
            .call = [get](Context& c, ZELIDOMNode& d) { return (d.*get)(c.node); },
            .inputs = kNone,
            .outputs = [](Context& c) { return ExpectedOutput(0, P(AsNode(c.returned))); },
            .succeeded = [](Context& c) { HandsBack(c.node, c.returned, "ZELDOMDbgTextImpl"); },
            .reset = [](Context& c) { EXPECT_FALSE(c.node); }};
}

// The same answer has two forms: the number 1 in the client's flag and the word true in the trace.
OperationCase BooleanGetter(const char* operation, HRESULT (ZELIDOMNode::*get)(ZELBoolean&))
{
    return {.operation = operation,
            .answer = [operation](Context& c) { c.real->On(operation).Number(1); },
            .call = [get](Context& c, ZELIDOMNode& d) { return (d.*get)(c.flag); },
            .inputs = kNone,
            .outputs = [](Context&) { return ExpectedOutput(0, "true"); },
            .succeeded = [](Context& c) { EXPECT_EQ(c.flag, 1); },
            .reset = [](Context& c) { EXPECT_EQ(c.flag, 0); }};
}

// A two-argument tree operation: both arguments unwrapped, each traced as its real node.
OperationCase TwoNodeArguments(const char* operation,
                               HRESULT (ZELIDOMNode::*change)(const ZELIDOMNode_var&, const ZELIDOMNode_var&))
{
    // The two arguments wrap different real nodes, an element and a comment, so swapping them
    // changes both the trace and the recorded inputs and fails the row.
    return {
        .operation = operation,
        .answer = [operation](Context& c) { c.real->On(operation); },
        .call = [change](Context& c, ZELIDOMNode& d) { return (d.*change)(c.debugArgument0, c.debugArgument1); },
        .inputs =
            [](Context& c) {
                return ExpectedInput(0, P(AsNode(c.argument0))) + ExpectedInput(1, P(AsNode(c.argument1)));
            },
        .outputs = kNone,
        .succeeded =
            [operation](Context& c) {
                EXPECT_EQ(c.InputsReaching(operation),
                          (std::vector<std::string>{P(AsNode(c.argument0)), P(AsNode(c.argument1))}));
            },
        .reset = kNothingToCheck};
}

OperationCase OneNodeArgument(const char* operation, HRESULT (ZELIDOMNode::*change)(const ZELIDOMNode_var&))
{
    // The client passes a debug node, but both the input line and the recorded argument must be
    // the real comment's address. A debug node's address in either place would mean that
    // unwrapping was skipped.
    return {.operation = operation,
            .answer = [operation](Context& c) { c.real->On(operation); },
            .call = [change](Context& c, ZELIDOMNode& d) { return (d.*change)(c.debugArgument1); },
            .inputs = [](Context& c) { return ExpectedInput(0, P(AsNode(c.argument1))); },
            .outputs = kNone,
            .succeeded =
                [operation](Context& c) {
                    EXPECT_EQ(c.InputsReaching(operation), std::vector<std::string>{P(AsNode(c.argument1))});
                },
            .reset = kNothingToCheck};
}

// The order of the rows matters, because a test compares the names one by one with the declared
// operations. An operation with an ordinary signature takes a builder; the others are written out
// with their own argument positions and checks.
std::vector<OperationCase> NodeOperations()
{
    return {
        StringGetter("GetNodeName", &ZELIDOMNode::GetNodeName),
        StringGetter("GetNodeValue", &ZELIDOMNode::GetNodeValue),
        StringSetter("SetNodeValue", &ZELIDOMNode::SetNodeValue),
        {.operation = "GetNodeType",
         .answer = [](Context& c) { c.real->On("GetNodeType").Number(8); },
         .call = [](Context& c, ZELIDOMNode& d) { return d.GetNodeType(c.type); },
         .inputs = kNone,
         .outputs = [](Context&) { return ExpectedOutput(0, "COMMENT"); },
         .succeeded = [](Context& c) { EXPECT_EQ(c.type, 8); },
         .reset = [](Context& c) { EXPECT_EQ(c.type, 1); }},
        NodeGetter("GetParentNode", &ZELIDOMNode::GetParentNode),
        {.operation = "GetChildNodes",
         .answer = [](Context& c) { c.real->On("GetChildNodes").Object(c.list); },
         .call = [](Context& c, ZELIDOMNode& d) { return d.GetChildNodes(c.nodes); },
         .inputs = kNone,
         .outputs = [](Context& c) { return ExpectedOutput(0, P(FaceOf(c.list))); },
         .succeeded =
             [](Context& c) {
                 EXPECT_EQ(ClassOf(c.nodes), "ZELDOMDbgNodeListImpl");
                 // The client must not receive the real list itself, since calls on it would then
                 // go untraced. The trace line still names the real list.
                 EXPECT_NE(c.nodes.GetPointer(), FaceOf(c.list).GetPointer());
             },
         .reset = [](Context& c) { EXPECT_FALSE(c.nodes); }},
        NodeGetter("GetFirstChild", &ZELIDOMNode::GetFirstChild),
        NodeGetter("GetLastChild", &ZELIDOMNode::GetLastChild),
        NodeGetter("GetPreviousSibling", &ZELIDOMNode::GetPreviousSibling),
        NodeGetter("GetNextSibling", &ZELIDOMNode::GetNextSibling),
        {.operation = "GetAttributes",
         .answer = [](Context& c) { c.real->On("GetAttributes").Object(c.map); },
         .call = [](Context& c, ZELIDOMNode& d) { return d.GetAttributes(c.attributes); },
         .inputs = kNone,
         .outputs = [](Context& c) { return ExpectedOutput(0, P(FaceOf(c.map))); },
         .succeeded =
             [](Context& c) {
                 EXPECT_EQ(ClassOf(c.attributes), "ZELDOMDbgNamedNodeMapImpl");
                 // The same rule as for the child list: a debug map for the client, the real map's
                 // address in the trace.
                 EXPECT_NE(c.attributes.GetPointer(), FaceOf(c.map).GetPointer());
             },
         .reset = [](Context& c) { EXPECT_FALSE(c.attributes); }},
        {.operation = "GetOwnerDocument",
         .answer = [](Context& c) { c.real->On("GetOwnerDocument").Object(c.ownerDocument); },
         .call = [](Context& c, ZELIDOMNode& d) { return d.GetOwnerDocument(c.document); },
         .inputs = kNone,
         .outputs = [](Context& c) { return ExpectedOutput(0, P(AsNode(c.ownerDocument))); },
         .succeeded = [](Context& c) { HandsBack(c.document, c.ownerDocument, "ZELDOMDbgDocumentImpl"); },
         .reset = [](Context& c) { EXPECT_FALSE(c.document); }},
        StringGetter("GetNamespaceURI", &ZELIDOMNode::GetNamespaceURI),
        StringGetter("GetPrefix", &ZELIDOMNode::GetPrefix),
        StringSetter("SetPrefix", &ZELIDOMNode::SetPrefix),
        StringGetter("GetLocalName", &ZELIDOMNode::GetLocalName),
        TwoNodeArguments("InsertBefore", &ZELIDOMNode::InsertBefore),
        TwoNodeArguments("ReplaceChild", &ZELIDOMNode::ReplaceChild),
        OneNodeArgument("RemoveChild", &ZELIDOMNode::RemoveChild),
        OneNodeArgument("AppendChild", &ZELIDOMNode::AppendChild),
        BooleanGetter("HasChildNodes", &ZELIDOMNode::HasChildNodes),
        {.operation = "CloneNode",
         .answer = [](Context& c) { c.real->On("CloneNode").Object(c.returned); },
         .call = [](Context& c, ZELIDOMNode& d) { return d.CloneNode(1, c.node); },
         .inputs = [](Context&) { return ExpectedInput(0, "true"); },
         .outputs = [](Context& c) { return ExpectedOutput(1, P(AsNode(c.returned))); },
         .succeeded =
             [](Context& c) {
                 HandsBack(c.node, c.returned, "ZELDOMDbgTextImpl");
                 // The flag is traced as true but recorded by the real node as 1. It takes
                 // position 0, which is why the cloned node is output 1.
                 EXPECT_EQ(c.InputsReaching("CloneNode"), std::vector<std::string>{"1"});
             },
         .reset = [](Context& c) { EXPECT_FALSE(c.node); }},
        {.operation = "Normalize",
         .answer = [](Context& c) { c.real->On("Normalize"); },
         .call = [](Context&, ZELIDOMNode& d) { return d.Normalize(); },
         .inputs = kNone,
         .outputs = kNone,
         .succeeded = [](Context& c) { EXPECT_EQ(c.InputsReaching("Normalize"), std::vector<std::string>{}); },
         .reset = kNothingToCheck},
        {.operation = "IsSupported",
         .answer = [](Context& c) { c.real->On("IsSupported").Number(1); },
         .call = [](Context& c, ZELIDOMNode& d) { return d.IsSupported("XML", "2.0", c.flag); },
         .inputs = [](Context&) { return ExpectedInput(0, "\"XML\"") + ExpectedInput(1, "\"2.0\""); },
         .outputs = [](Context&) { return ExpectedOutput(2, "true"); },
         .succeeded =
             [](Context& c) {
                 // Two strings come before the flag, so the answer is output 2, unlike the plain
                 // boolean getters, which print theirs at 0.
                 EXPECT_EQ(c.flag, 1);
                 EXPECT_EQ(c.InputsReaching("IsSupported"), (std::vector<std::string>{"XML", "2.0"}));
             },
         .reset = [](Context& c) { EXPECT_EQ(c.flag, 0); }},
        BooleanGetter("HasAttributes", &ZELIDOMNode::HasAttributes),
    };
}

std::string Title(const OperationCase& c) { return std::string("ZELIDOMNode::") + c.operation; }

TEST_F(NodeOperationsTest, TheOperationsAreTheTwentyFiveOfTheInterface)
{
    const std::vector<std::string> declared = ZELDeclaredOperations<ZELIDOMNode>();
    std::vector<std::string> tested;
    for (const OperationCase& c : NodeOperations()) tested.push_back(c.operation);
    // Comparing whole vectors catches a missing, a repeated and a misplaced row alike.
    EXPECT_EQ(tested, declared);
}

TEST_F(NodeOperationsTest, SucceedingCallTracesInputsAndOutputsAndHandsBackDebugObjects)
{
    const ZELScopedTraceSettings settings(0, 5);
    for (const OperationCase& op : NodeOperations()) {
        SCOPED_TRACE(op.operation);
        // A new context for each operation gives it an empty call record and unused outs, so no
        // row depends on the one before it.
        Context c;
        const ZELIDOMNode_var debug = Wrapped(c.real);
        op.answer(c);
        c.MakeOutsStale();
        // Starts as a failure, so the S_OK expected below can only have come from the call.
        HRESULT hr = E_UNEXPECTED;
        // Only the operation runs inside the capture. Anything printed while wrapping or scripting
        // stays out of the compared text.
        const std::string printed = PrintedBy([&] { hr = op.call(c, *debug); });
        // The text is compared as a whole, so an extra, missing or reordered line fails as surely
        // as a wrong value.
        EXPECT_EQ(printed, ExpectedHeader(Title(op), c.Real()) + op.inputs(c) + op.outputs(c));
        EXPECT_EQ(hr, S_OK);
        op.succeeded(c);
    }
}

TEST_F(NodeOperationsTest, FailingRealCallTracesInputsThenTheDumpAndLeavesTheOutsReset)
{
    const ZELScopedTraceSettings settings(0, 5);
    for (const OperationCase& op : NodeOperations()) {
        SCOPED_TRACE(op.operation);
        Context c;
        const ZELIDOMNode_var debug = Wrapped(c.real);
        op.answer(c);
        // Comes after the normal answer, so that the failure is what the script finally says about
        // this operation. GetFirstChild, for instance, has an object scripted and then fails with
        // ZELDOM_E_NOT_FOUND.
        c.real->On(op.operation).Fail(ZELDOM_E_NOT_FOUND);
        c.MakeOutsStale();
        // Starts as success, so a failure code seen afterwards was returned by the call.
        HRESULT hr = S_OK;
        const std::string printed = PrintedBy([&] { hr = op.call(c, *debug); });
        // A node whose type cannot be read is described by the empty string.
        const std::string receiver = std::string(op.operation) == "GetNodeType" ? "" : c.Real();
        // Inputs are traced before the real call and therefore appear even when it fails. Output
        // lines must not appear; the dump takes their place.
        EXPECT_EQ(printed, ExpectedHeader(Title(op), receiver) + op.inputs(c) + DumpOf(ZELDOM_E_NOT_FOUND));
        EXPECT_EQ(hr, ZELDOM_E_NOT_FOUND);
        // The outs were stale before the call, so finding them reset shows that the debug node
        // clears them itself on the failing path.
        op.reset(c);
    }
}

TEST_F(NodeOperationsTest, WithoutARealNodeOnlyTheHeaderAndEFail)
{
    const ZELScopedTraceSettings settings(0, 5);
    // Two ways to have no usable real node: the debug node holds nothing, or it holds an object
    // that refuses the node interface. Both must look the same to the client and in the trace.
    struct Variant {
        const char* name;
        bool realLacksTheNodeInterface;  // else the debug node holds none
    } variants[] = {{"no real node", false}, {"real object not answering ZELIDOMNode", true}};
    for (const Variant& v : variants) {
        for (const OperationCase& op : NodeOperations()) {
            SCOPED_TRACE(std::string(v.name) + ": " + op.operation);
            Context c;
            ZELIDOMNode_var debug;
            if (v.realLacksTheNodeInterface) {
                debug = Wrapped(c.real);
                // The refusal is scripted after wrapping, so the debug node is built around a
                // working real node and meets the missing interface only during the call.
                c.real->Script().Answer(IID_ZELIDOMNode, E_NOINTERFACE);
            } else {
                debug = EmptyDebugNode<ZELDOMDbgElementImpl, ZELIDOMNode, ZELIDOMElement>();
            }
            op.answer(c);
            c.MakeOutsStale();
            // Wrapping may already have called the real node, so the test compares the count
            // before and after instead of expecting zero.
            const size_t callsBefore = c.real->Script().CallsOf(op.operation).size();
            HRESULT hr = S_OK;
            const std::string printed = PrintedBy([&] { hr = op.call(c, *debug); });
            // No input lines here, even for operations with arguments: InsertBefore prints its
            // header with NULL_var as receiver and then the E_FAIL dump.
            EXPECT_EQ(printed, ExpectedHeader(Title(op), "NULL_var") + DumpOf(E_FAIL));
            EXPECT_EQ(hr, E_FAIL);
            // The outs have to be cleared before the missing real node ends the call, or the stale
            // values would still be there.
            op.reset(c);
            EXPECT_EQ(c.real->Script().CallsOf(op.operation).size(), callsBefore) << "the real node was called";
        }
    }
}

TEST_F(NodeOperationsTest, NodeNameOfAnElementUnderTypeAndDetailFlags)
{
    const ZELScopedTraceSettings settings(0x03, 5);
    ZELFakeVar<ZELIDOMElement> real = NewFakeNode<ZELIDOMElement>(1);
    // Both names are scripted as a, so the expected text is the same whichever of them the
    // receiver's description reads.
    real->On("GetTagName").Text("a");
    real->On("GetNodeName").Text("a");
    const ZELIDOMNode_var debug = Wrapped(real);
    ZELUnicodeString name;
    HRESULT hr = E_UNEXPECTED;
    const std::string printed = PrintedBy([&] { hr = debug->GetNodeName(name); });
    // With flags 0x03 the receiver is its address, then its type, then its name. With 0 the other
    // tests see the address alone, and with 0x01 the address and the type.
    EXPECT_EQ(printed,
              ExpectedHeader("ZELIDOMNode::GetNodeName", P(AsNode(real)) + " -- ELEMENT -- a") + ExpectedOutput(0, "\"a\""));
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(Text(name), "a");
}

TEST_F(NodeOperationsTest, NodeResultsAnsweredSOkWithNoNode)
{
    const ZELScopedTraceSettings settings(0, 5);
    struct Case {
        const char* operation;
        std::function<HRESULT(ZELIDOMNode&, Context&)> call;
        // Position of the node result among all arguments. It is 1 only for CloneNode, whose flag
        // comes first.
        unsigned index;
    } cases[] = {
        {"GetParentNode", [](ZELIDOMNode& d, Context& c) { return d.GetParentNode(c.node); }, 0},
        {"GetFirstChild", [](ZELIDOMNode& d, Context& c) { return d.GetFirstChild(c.node); }, 0},
        {"GetLastChild", [](ZELIDOMNode& d, Context& c) { return d.GetLastChild(c.node); }, 0},
        {"GetPreviousSibling", [](ZELIDOMNode& d, Context& c) { return d.GetPreviousSibling(c.node); }, 0},
        {"GetNextSibling", [](ZELIDOMNode& d, Context& c) { return d.GetNextSibling(c.node); }, 0},
        {"GetOwnerDocument", [](ZELIDOMNode& d, Context& c) { return d.GetOwnerDocument(c.document); }, 0},
        {"CloneNode", [](ZELIDOMNode& d, Context& c) { return d.CloneNode(0, c.node); }, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.operation);
        Context c;
        const ZELIDOMNode_var debug = Wrapped(c.real);
        // Scripted without an object, the real operation succeeds and hands back no node.
        c.real->On(k.operation);
        c.MakeOutsStale();
        HRESULT hr = E_UNEXPECTED;
        const std::string printed = PrintedBy([&] { hr = k.call(*debug, c); });
        // Index 1 marks CloneNode, the one case here with an input line; it is called with 0,
        // hence false.
        const std::string input = k.index == 1 ? ExpectedInput(0, "false") : "";
        EXPECT_EQ(printed, ExpectedHeader(std::string("ZELIDOMNode::") + k.operation, c.Real()) + input +
                               ExpectedOutput(k.index, "NULL_var"));
        EXPECT_EQ(hr, S_OK);
        // GetOwnerDocument writes to a handle of its own and never touches c.node, which is still
        // stale after that call, so the check has to pick the right variable.
        if (std::string(k.operation) == "GetOwnerDocument") {
            EXPECT_FALSE(c.document);
        } else {
            EXPECT_FALSE(c.node);
        }
    }
}

TEST_F(NodeOperationsTest, ChildOfUnknownTypeIsDescribedThenFailsToWrap)
{
    const ZELScopedTraceSettings settings(0x01, 5);
    Context c;
    const ZELIDOMNode_var debug = Wrapped(c.real);
    // Type 13 lies just past the range 1 to 12 that can be wrapped.
    ZELFakeVar<ZELIDOMNode> strange = NewFakeNode<ZELIDOMNode>(13);
    c.real->On("GetFirstChild").Object(strange);
    HRESULT hr = S_OK;
    const std::string printed = PrintedBy([&] { hr = debug->GetFirstChild(c.node); });
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMNode::GetFirstChild", c.Real() + " -- ELEMENT") +
                           ExpectedOutput(0, P(AsNode(strange)) + " -- ???") +
                           ExpectedDumpWithMessage("no debug node for a node of type 13: the DOM knows types 1 to 12"));
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_FALSE(c.node);
}

// What the real object lets out (std::bad_alloc) is the call's failure, dumped like any
// other: E_OUTOFMEMORY with the operation that ran out, the outs as the reset left them.
TEST_F(NodeOperationsTest, ARealObjectRunningOutOfMemoryIsAFailureDumped)
{
    Context c;
    const ZELIDOMNode_var debug = Wrapped(c.real);
    c.real->On("GetNodeName").RunOutOfMemory();
    c.real->On("GetFirstChild").RunOutOfMemory();
    c.MakeOutsStale();
    HRESULT name = S_OK, child = S_OK;
    // Both calls share one capture, which also shows that tracing carries on normally after the
    // first one has run out of memory.
    const std::string printed = PrintedBy([&] {
        name = debug->GetNodeName(c.text);
        child = debug->GetFirstChild(c.node);
    });
    // Each dump names its own operation, so two failures in a row can be told apart. No output
    // line is printed for either.
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMNode::GetNodeName", c.Real()) +
                           ExpectedDumpWithMessage("out of memory in ZELIDOMNode::GetNodeName") +
                           ExpectedHeader("ZELIDOMNode::GetFirstChild", c.Real()) +
                           ExpectedDumpWithMessage("out of memory in ZELIDOMNode::GetFirstChild"));
    EXPECT_EQ(name, E_OUTOFMEMORY);
    EXPECT_EQ(child, E_OUTOFMEMORY);
    // The text held a stale value before the call, so an empty string means that the reset took
    // place before the real object threw.
    EXPECT_EQ(c.text, ZELUnicodeString());
    EXPECT_FALSE(c.node);
}

TEST_F(NodeOperationsTest, NoMapStaysNoMap)
{
    const ZELScopedTraceSettings settings(0, 5);
    Context c;
    const ZELIDOMNode_var debug = Wrapped(c.real);
    c.real->On("GetAttributes");
    HRESULT hr = E_UNEXPECTED;
    std::string printed = PrintedBy([&] { hr = debug->GetAttributes(c.attributes); });
    // A null map is traced as NULL_var and stays null. Wrapping it in a debug map would make a
    // missing map look like an existing one.
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMNode::GetAttributes", c.Real()) + ExpectedOutput(0, "NULL_var"));
    EXPECT_EQ(hr, S_OK);
    EXPECT_FALSE(c.attributes) << "the client sees no map, as it would without tracing";
}

TEST_F(NodeOperationsTest, ForeignNodeArgumentEndsTheCallAfterTheHeader)
{
    const ZELScopedTraceSettings settings(0, 5);
    // A plain fake that was never wrapped. Asked for the debug node interface, it gives
    // E_NOINTERFACE.
    ZELFakeVar<ZELIDOMElement> foreign = NewFakeNode<ZELIDOMElement>(1);
    ZELFakeVar<ZELIDOMElement> refusing = NewFakeNode<ZELIDOMElement>(1);
    // A different code for the same query, so the result tells which argument ended the call. When
    // both are foreign, E_NOINTERFACE shows that the first argument is unwrapped first.
    refusing->Script().Answer(IID_ZELIDOMDbgNode, E_UNEXPECTED);
    struct Case {
        const char* name;
        const char* operation;
        std::function<HRESULT(ZELIDOMNode&, Context&)> call;
        // The unwrapping failure has to come back to the client unchanged, not turned into a
        // general E_FAIL.
        HRESULT result;
    } cases[] = {
        {"AppendChild of a node never wrapped", "AppendChild",
         [&](ZELIDOMNode& d, Context&) { return d.AppendChild(AsNode(foreign)); }, E_NOINTERFACE},
        {"RemoveChild of a node never wrapped", "RemoveChild",
         [&](ZELIDOMNode& d, Context&) { return d.RemoveChild(AsNode(foreign)); }, E_NOINTERFACE},
        {"InsertBefore, new child foreign", "InsertBefore",
         [&](ZELIDOMNode& d, Context& c) { return d.InsertBefore(AsNode(foreign), c.debugArgument1); }, E_NOINTERFACE},
        {"InsertBefore, reference child foreign", "InsertBefore",
         [&](ZELIDOMNode& d, Context& c) { return d.InsertBefore(c.debugArgument0, AsNode(refusing)); }, E_UNEXPECTED},
        {"ReplaceChild, both foreign: the new child's failure", "ReplaceChild",
         [&](ZELIDOMNode& d, Context&) { return d.ReplaceChild(AsNode(foreign), AsNode(refusing)); }, E_NOINTERFACE},
        {"ReplaceChild, old child foreign", "ReplaceChild",
         [&](ZELIDOMNode& d, Context& c) { return d.ReplaceChild(c.debugArgument0, AsNode(refusing)); }, E_UNEXPECTED},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Context c;
        const ZELIDOMNode_var debug = Wrapped(c.real);
        // The real operation would succeed, so the failure below comes from the argument alone.
        c.real->On(k.operation);
        HRESULT hr = S_OK;
        const std::string printed = PrintedBy([&] { hr = k.call(*debug, c); });
        // No input line appears even where the first argument was fine, as in InsertBefore with a
        // foreign reference child: both arguments are unwrapped before either is traced.
        EXPECT_EQ(printed, ExpectedHeader(std::string("ZELIDOMNode::") + k.operation, c.Real()) + DumpOf(k.result));
        EXPECT_EQ(hr, k.result);
        // The marker proves that the real node was never called with a half-converted argument
        // list.
        EXPECT_EQ(c.InputsReaching(k.operation), std::vector<std::string>{"(not called)"});
    }
}

TEST_F(NodeOperationsTest, NullNodeArgumentsReachTheRealNodeAsNull)
{
    const ZELScopedTraceSettings settings(0, 5);
    Context c;
    const ZELIDOMNode_var debug = Wrapped(c.real);
    c.real->On("InsertBefore");
    c.real->On("AppendChild").Fail(ZELDOM_E_HIERARCHY_REQUEST);
    // A null argument needs no unwrapping and is no failure. It is traced as NULL_var and recorded
    // by the real node as null.
    std::string printed = PrintedBy([&] { EXPECT_EQ(debug->InsertBefore(c.debugArgument0, nullptr), S_OK); });
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMNode::InsertBefore", c.Real()) +
                           ExpectedInput(0, P(AsNode(c.argument0))) + ExpectedInput(1, "NULL_var"));
    EXPECT_EQ(c.InputsReaching("InsertBefore"), (std::vector<std::string>{P(AsNode(c.argument0)), "null"}));
    // The real node decides what a null child means.
    printed = PrintedBy([&] { EXPECT_EQ(debug->AppendChild(nullptr), ZELDOM_E_HIERARCHY_REQUEST); });
    // The input line shows that the call got past unwrapping. The failure is the real node's own,
    // unlike a foreign argument, which ends the call before any input line.
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMNode::AppendChild", c.Real()) + ExpectedInput(0, "NULL_var") +
                           DumpOf(ZELDOM_E_HIERARCHY_REQUEST));
    EXPECT_EQ(c.InputsReaching("AppendChild"), std::vector<std::string>{"null"});
}

TEST_F(NodeOperationsTest, TwoCallsForTheFirstChildGiveTwoDebugNodes)
{
    Context c;
    const ZELIDOMNode_var debug = Wrapped(c.real);
    c.real->On("GetFirstChild").Object(c.returned);
    c.returned->On("GetNodeValue").Text("t");
    // Read after the scripting, so that references the script itself may hold are already counted
    // and the later differences come from the debug nodes alone.
    const ULONG realChildReferences = c.returned->GetRefCountForTesting();
    ZELIDOMNode_var first;
    ZELIDOMNode_var second;
    PrintedBy([&] {
        EXPECT_EQ(debug->GetFirstChild(first), S_OK);
        EXPECT_EQ(debug->GetFirstChild(second), S_OK);
    });
    ASSERT_TRUE(first && second);
    // The debug node is not cached per real node: asking twice gives two separate implementations
    // around the same child.
    EXPECT_NE(first->GetImpl(), second->GetImpl());
    // Each debug node accounts for exactly one reference to the real child. A higher count would
    // be a leak, a lower one a child that could disappear under its wrapper.
    EXPECT_EQ(c.returned->GetRefCountForTesting(), realChildReferences + 2);
    // Dropping one debug node must give back its single reference and leave the other alone, as
    // the call through second confirms.
    first = nullptr;
    EXPECT_EQ(c.returned->GetRefCountForTesting(), realChildReferences + 1);
    ZELUnicodeString value;
    PrintedBy([&] { EXPECT_EQ(second->GetNodeValue(value), S_OK); });
    EXPECT_EQ(Text(value), "t");
}

// A walk that reuses the handle it calls through as the out handle releases the debug
// node it is calling while the call runs.
TEST_F(NodeOperationsTest, OutHandleThatIsTheCallersOwnHandle)
{
    const ZELScopedTraceSettings settings(0, 5);
    Context c;
    ZELIDOMNode_var node = Wrapped(c.real);
    c.real->On("GetNextSibling").Object(c.returned);
    // Scripted without an object, so the second step of the walk finds no further sibling.
    c.returned->On("GetNextSibling");
    // Clearing the out handle can drop the last client reference to the debug node being called.
    // It must stay alive until the call has traced its output and stored the result.
    std::string printed = PrintedBy([&] { EXPECT_EQ(node->GetNextSibling(node), S_OK); });
    // The header still names the original receiver, although the handle points to its sibling by
    // the time the call returns.
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMNode::GetNextSibling", c.Real()) +
                           ExpectedOutput(0, P(AsNode(c.returned))));
    EXPECT_EQ(RealBehind(node), P(AsNode(c.returned)));
    // The same handle now calls through the debug node stored by the first step, so the receiver
    // in the trace has moved on to the sibling.
    printed = PrintedBy([&] { EXPECT_EQ(node->GetNextSibling(node), S_OK); });
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMNode::GetNextSibling", P(AsNode(c.returned))) +
                           ExpectedOutput(0, "NULL_var"));
    // At the end of the siblings the handle is empty, which is how a loop reusing a single handle
    // knows when to stop.
    EXPECT_FALSE(node);
}

}  // namespace
