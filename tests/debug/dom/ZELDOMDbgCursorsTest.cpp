// The debug node iterator and tree walker over scripted real cursors: each operation
// traced with the real cursor's address as receiver, nodes handed back as debug nodes
// (the iterator prints before it wraps, the walker wraps before it prints), the filter
// handed back as a new filter wrapper, the walker's new current node unwrapped.
#include <gtest/gtest.h>

#include "ZELDOMDbgNodeFilterWrapper.h"
#include "ZELDOMDbgNodeIteratorImpl.h"
#include "ZELDOMDbgTreeWalkerImpl.h"
#include "ZELDOMHandleOperationTable.h"

namespace {

template <class Cursor>
using Rows = std::vector<ZELHandleCase<Cursor>>;

// The title of `operation` on the cursor interface.
template <class Cursor>
std::string Title(const char* operation)
{
    // Takes the interface name from the cursor, so the shared rows get a title of their own on
    // each side, such as "ZELIDOMTreeWalker::GetRoot".
    return std::string(Cursor::InterfaceName()) + "::" + operation;
}

// A node-returning operation; the real cursor answers the element.
template <class Cursor>
ZELHandleCase<Cursor> NodeRow(const char* operation, HRESULT (Cursor::*get)(ZELIDOMNode_var&))
{
    using C = ZELHandleContext<Cursor>;
    return {.title = Title<Cursor>(operation),
            .operation = operation,
            .answer = [operation](C& c) { c.real->On(operation).Object(c.element); },
            .call = [get](C& c, Cursor& d) { return (d.*get)(c.nodeOut); },
            .inputs = [](C&) { return std::string(); },
            .outputs = [](C& c) { return ExpectedOutput(0, P(AsNode(c.element))); },
            .succeeded =
                [](C& c) {
                    EXPECT_EQ(ClassOf(c.nodeOut), "ZELDOMDbgElementImpl");
                    EXPECT_EQ(RealBehind(c.nodeOut), P(AsNode(c.element)));
                },
            .reset = [](C& c) { EXPECT_FALSE(c.nodeOut); }};
}

// The four operations both cursors share, in the slot order both declare them.
template <class Cursor>
Rows<Cursor> SharedRows()
{
    using C = ZELHandleContext<Cursor>;
    return {
        NodeRow<Cursor>("GetRoot", &Cursor::GetRoot),
        {.title = Title<Cursor>("GetWhatToShow"),
         .operation = "GetWhatToShow",
         .answer = [](C& c) { c.real->On("GetWhatToShow").Number(0x85); },
         .call = [](C& c, Cursor& d) { return d.GetWhatToShow(c.mask); },
         .inputs = [](C&) { return std::string(); },
         .outputs = [](C&) { return ExpectedOutput(0, "133"); },
         .succeeded = [](C& c) { EXPECT_EQ(c.mask, 0x85u); },
         .reset = [](C& c) { EXPECT_EQ(c.mask, 0u); }},
        {.title = Title<Cursor>("GetFilter"),
         .operation = "GetFilter",
         .answer = [](C& c) { c.real->On("GetFilter").Object(c.filter); },
         .call = [](C& c, Cursor& d) { return d.GetFilter(c.filterOut); },
         .inputs = [](C&) { return std::string(); },
         .outputs =  // The line shows the client's new wrapper, not the real cursor's filter.
         [](C& c) { return ExpectedOutput(0, P(c.filterOut)); },
         .succeeded =
             [](C& c) {
                 EXPECT_EQ(ClassOf(c.filterOut), "ZELDOMDbgNodeFilterWrapper");
                 const ZELIDOMNodeFilterDbg_var wrapper(c.filterOut);
                 ASSERT_TRUE(wrapper);
                 ZELIDOMNodeFilter_var inside;
                 EXPECT_EQ(wrapper->GetWrapped(inside), S_OK);
                 EXPECT_EQ(inside, FaceOf(c.filter));
             },
         .reset = [](C& c) { EXPECT_FALSE(c.filterOut); }},
        {.title = Title<Cursor>("GetExpandEntityReferences"),
         .operation = "GetExpandEntityReferences",
         .answer = [](C& c) { c.real->On("GetExpandEntityReferences").Number(1); },
         .call = [](C& c, Cursor& d) { return d.GetExpandEntityReferences(c.flag); },
         .inputs = [](C&) { return std::string(); },
         .outputs = [](C&) { return ExpectedOutput(0, "true"); },
         .succeeded = [](C& c) { EXPECT_EQ(c.flag, 1); },
         .reset = [](C& c) { EXPECT_EQ(c.flag, 0); }},
    };
}

using It = ZELIDOMNodeIterator;
using Tw = ZELIDOMTreeWalker;

Rows<It> IteratorRows()
{
    using C = ZELHandleContext<It>;
    Rows<It> rows = SharedRows<It>();
    rows.push_back(NodeRow<It>("NextNode", &It::NextNode));
    rows.push_back(NodeRow<It>("PreviousNode", &It::PreviousNode));
    rows.push_back({.title = "ZELIDOMNodeIterator::Detach",
                    .operation = "Detach",
                    .answer = [](C& c) { c.real->On("Detach"); },
                    .call = [](C&, It& d) { return d.Detach(); },
                    .inputs = [](C&) { return std::string(); },
                    .outputs = [](C&) { return std::string(); },
                    .succeeded = [](C& c) { EXPECT_EQ(c.InputsReaching("Detach"), std::vector<std::string>{}); },
                    .reset = [](C&) {}});
    return rows;
}

Rows<Tw> WalkerRows()
{
    using C = ZELHandleContext<Tw>;
    Rows<Tw> rows = SharedRows<Tw>();
    rows.push_back(NodeRow<Tw>("GetCurrentNode", &Tw::GetCurrentNode));
    rows.push_back({.title = "ZELIDOMTreeWalker::SetCurrentNode",
                    .operation = "SetCurrentNode",
                    .answer = [](C& c) { c.real->On("SetCurrentNode"); },
                    .call = [](C& c, Tw& d) { return d.SetCurrentNode(c.debugElement); },
                    .inputs = [](C& c) { return ExpectedInput(0, P(AsNode(c.element))); },
                    .outputs = [](C&) { return std::string(); },
                    .succeeded =
                        [](C& c) {
                            EXPECT_EQ(c.InputsReaching("SetCurrentNode"),
                                      std::vector<std::string>{P(AsNode(c.element))});
                        },
                    .reset = [](C&) {}});
    rows.push_back(NodeRow<Tw>("ParentNode", &Tw::ParentNode));
    rows.push_back(NodeRow<Tw>("FirstChild", &Tw::FirstChild));
    rows.push_back(NodeRow<Tw>("LastChild", &Tw::LastChild));
    rows.push_back(NodeRow<Tw>("PreviousSibling", &Tw::PreviousSibling));
    rows.push_back(NodeRow<Tw>("NextSibling", &Tw::NextSibling));
    rows.push_back(NodeRow<Tw>("PreviousNode", &Tw::PreviousNode));
    rows.push_back(NodeRow<Tw>("NextNode", &Tw::NextNode));
    return rows;
}

ZELIDOMNodeIterator_var DebugIterator(const ZELIDOMNodeIterator_var& real)
{
    ZELIDOMNodeIterator_var debug;
    // Wrapping must succeed without printing. Anything it did print is caught here and does not
    // mix with the trace of the operation under test.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapNodeIterator(real, debug), S_OK); }), "");
    return debug;
}

ZELIDOMTreeWalker_var DebugWalker(const ZELIDOMTreeWalker_var& real)
{
    ZELIDOMTreeWalker_var debug;
    // The same demand as for the iterator: creating the debug walker leaves no trace.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapTreeWalker(real, debug), S_OK); }), "");
    return debug;
}

class CursorsTest : public ZELDOMTest {};

TEST_F(CursorsTest, RowsAreTheInterfacesOperations)
{
    EXPECT_EQ(OperationsOf(IteratorRows()), ZELDeclaredOperations<ZELIDOMNodeIterator>());
    EXPECT_EQ(OperationsOf(WalkerRows()), ZELDeclaredOperations<ZELIDOMTreeWalker>());
}

TEST_F(CursorsTest, EveryIteratorOperationSucceedingFailingAndWithoutARealIterator)
{
    // The wrapping function is passed along with the rows, so the shared runner can create the
    // debug iterators it needs.
    ExpectHandleOperations<It>(&DebugIterator, IteratorRows());
}

TEST_F(CursorsTest, EveryWalkerOperationSucceedingFailingAndWithoutARealWalker)
{
    ExpectHandleOperations<Tw>(&DebugWalker, WalkerRows());
}

TEST_F(CursorsTest, WrappingACursorGivesANewDebugCursorEachTime)
{
    const ZELFakeVar<It> iterator = ZELFake<It>::New();
    const ZELFakeVar<Tw> walker = ZELFake<Tw>::New();
    const ZELIDOMNodeIterator_var firstIterator = DebugIterator(FaceOf(iterator));
    // Wraps the same real iterator a second time. The comparison below shows that the first
    // wrapper is not handed out again.
    const ZELIDOMNodeIterator_var secondIterator = DebugIterator(FaceOf(iterator));
    const ZELIDOMTreeWalker_var firstWalker = DebugWalker(FaceOf(walker));
    EXPECT_EQ(ClassOf(firstIterator), "ZELDOMDbgNodeIteratorImpl");
    EXPECT_EQ(ClassOf(firstWalker), "ZELDOMDbgTreeWalkerImpl");
    EXPECT_NE(firstIterator, secondIterator);
}

// How a node result is handed back by each cursor, for a node at the end of the walk
// and a node that cannot be wrapped.
struct HandBackCase {
    const char* name;
    int32_t type;  // of the real node answered; 0 for none
    bool iterator;
    HRESULT result;
    // Takes the printed node as a parameter because the rows are written before the fake node
    // exists.
    std::function<std::string(const std::string& node)> lines;  // after the header
};

TEST_F(CursorsTest, TheIteratorPrintsBeforeItWrapsTheWalkerWrapsBeforeItPrints)
{
    const ZELScopedTraceSettings settings(0, 5);
    // Two of the lambdas below capture this text by reference, so it has to be declared before the
    // table and live as long as it.
    const std::string unwrappable =
        ExpectedDumpWithMessage("no debug node for a node of type 13: the DOM knows types 1 to 12");
    // Type 13 is the first one above the range 1 to 12. With it the iterator shows the node and
    // then the error, while the walker shows just the error, because it fails to wrap before it
    // gets to print.
    const HandBackCase cases[] = {
        {"iterator at the end", 0, true, S_OK, [](const std::string&) { return ExpectedOutput(0, "NULL_var"); }},
        {"walker on a leaf", 0, false, S_OK, [](const std::string&) { return ExpectedOutput(0, "NULL_var"); }},
        {"iterator, a node of type 13", 13, true, E_FAIL,
         [&](const std::string& node) { return ExpectedOutput(0, node) + unwrappable; }},
        {"walker, a node of type 13", 13, false, E_FAIL, [&](const std::string&) { return unwrappable; }},
    };
    for (const HandBackCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Type 0 leaves the variable empty, so the real cursor answers S_OK with no node, as at
        // the end of a walk.
        const ZELFakeVar<ZELIDOMNode> node = k.type ? NewFakeNode<ZELIDOMNode>(k.type) : ZELFakeVar<ZELIDOMNode>();
        const ZELFakeVar<It> realIterator = ZELFake<It>::New();
        const ZELFakeVar<Tw> realWalker = ZELFake<Tw>::New();
        realIterator->On("NextNode").Object(node);
        realWalker->On("FirstChild").Object(node);
        const ZELIDOMNodeIterator_var iterator = DebugIterator(FaceOf(realIterator));
        const ZELIDOMTreeWalker_var walker = DebugWalker(FaceOf(realWalker));
        // Starts with an element in it, so the empty out checked below is the work of the call,
        // both at the end of the walk and when wrapping fails.
        ZELIDOMNode_var out = AsNode(NewFakeNode<ZELIDOMElement>(1));
        HRESULT hr = E_UNEXPECTED;
        const std::string printed =
            PrintedBy([&] { hr = k.iterator ? iterator->NextNode(out) : walker->FirstChild(out); });
        const std::string header = k.iterator ? ExpectedHeader("ZELIDOMNodeIterator::NextNode", P(FaceOf(realIterator)))
                                              : ExpectedHeader("ZELIDOMTreeWalker::FirstChild", P(FaceOf(realWalker)));
        EXPECT_EQ(printed, header + k.lines(node ? P(AsNode(node)) : "NULL_var"));
        EXPECT_EQ(hr, k.result);
        EXPECT_FALSE(out);
    }
}

TEST_F(CursorsTest, ACursorWithoutAFilterHandsBackNone)
{
    const ZELScopedTraceSettings settings(0, 5);
    const ZELFakeVar<It> real = ZELFake<It>::New();
    // Scripted without an object: the real iterator succeeds and has no filter.
    real->On("GetFilter");
    const ZELIDOMNodeIterator_var iterator = DebugIterator(FaceOf(real));
    // Begins with a real filter, so the check that it is empty shows that the call cleared it. No
    // wrapper may be made around a missing filter.
    ZELIDOMNodeFilter_var filter = FaceOf(ZELFake<ZELIDOMNodeFilter>::New());
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(iterator->GetFilter(filter), S_OK); }),
              ExpectedHeader("ZELIDOMNodeIterator::GetFilter", P(FaceOf(real))) + ExpectedOutput(0, "NULL_var"));
    EXPECT_FALSE(filter);
}

// What SetCurrentNode does with nodes that are not a debug node of a real one.
struct CurrentNodeCase {
    const char* name;
    // Builds the argument from the element of the context that the loop creates for the row.
    std::function<ZELIDOMNode_var(const ZELFakeVar<ZELIDOMElement>&)> argument;
    HRESULT result;
    // A plain function pointer is enough because these lambdas capture nothing, unlike those in
    // HandBackCase.
    std::string (*lines)();                   // after the header
    std::vector<std::string> reaching;        // what the real walker received
};

TEST_F(CursorsTest, SetCurrentNodeWithNoNodeAndWithAForeignOne)
{
    const ZELScopedTraceSettings settings(0, 5);
    // Null passes through: it is traced as input 0, reaches the walker, and the walker's refusal
    // becomes the result. A real node without a wrapper is stopped earlier, with E_NOINTERFACE, no
    // input line and no call to the walker.
    const CurrentNodeCase cases[] = {
        {"null, for the real walker to judge", [](const ZELFakeVar<ZELIDOMElement>&) { return ZELIDOMNode_var(); },
         ZELDOM_E_NOT_SUPPORTED, [] { return ExpectedInput(0, "NULL_var") + DumpOf(ZELDOM_E_NOT_SUPPORTED); },
         {"null"}},
        {"a real node never wrapped", [](const ZELFakeVar<ZELIDOMElement>& element) { return AsNode(element); },
         E_NOINTERFACE, [] { return DumpOf(E_NOINTERFACE); }, {"(not called)"}},
    };
    for (const CurrentNodeCase& k : cases) {
        SCOPED_TRACE(k.name);
        ZELHandleContext<Tw> c;
        // Scripted for both rows, so a foreign node that did reach the walker would give
        // ZELDOM_E_NOT_SUPPORTED instead of the expected E_NOINTERFACE.
        c.real->On("SetCurrentNode").Fail(ZELDOM_E_NOT_SUPPORTED);
        const ZELIDOMTreeWalker_var walker = DebugWalker(FaceOf(c.real));
        const ZELIDOMNode_var argument = k.argument(c.element);
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(walker->SetCurrentNode(argument), k.result); }),
                  ExpectedHeader("ZELIDOMTreeWalker::SetCurrentNode", c.Receiver()) + k.lines());
        EXPECT_EQ(c.InputsReaching("SetCurrentNode"), k.reaching);
    }
}

}  // namespace
