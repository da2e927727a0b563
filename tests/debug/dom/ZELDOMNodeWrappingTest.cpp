// WrapNode and UnwrapNode: the debug class of each node type, the failure table, the
// caller's handle type, lifetimes, and that neither prints anything.
#include "ZELDOMNodeWrapping.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZELDOMDbgElementImpl.h"
#include "ZELDOMTestSupport.h"

namespace {

class NodeWrappingTest : public ZELDOMTest {};

// One row of the class table. The node comes from a function, so a row holds a recipe and the real
// node exists only once its turn comes.
struct TypeCase {
    int32_t type;
    std::function<ZELIDOMNode_var()> make;  // a real node of that type
    const char* debugClass;
};

// Returns a factory, not a node. Interface and type number are independent, so the failure table
// can also build nodes whose number does not fit their interface, such as an element that reports
// type 13.
template <class Itf>
std::function<ZELIDOMNode_var()> Real(int32_t type)
{
    return [type] { return AsNode(NewFakeNode<Itf>(type)); };
}

TEST_F(NodeWrappingTest, EachNodeTypeGetsItsDebugClass)
{
    const std::vector<TypeCase> cases = {
        {1, Real<ZELIDOMElement>(1), "ZELDOMDbgElementImpl"},
        {2, Real<ZELIDOMAttr>(2), "ZELDOMDbgAttrImpl"},
        {3, Real<ZELIDOMText>(3), "ZELDOMDbgTextImpl"},
        {4, Real<ZELIDOMCDATASection>(4), "ZELDOMDbgCDATASectionImpl"},
        {5, Real<ZELIDOMEntityReference>(5), "ZELDOMDbgEntityReferenceImpl"},
        {6, Real<ZELIDOMEntity>(6), "ZELDOMDbgEntityImpl"},
        {7, Real<ZELIDOMProcessingInstruction>(7), "ZELDOMDbgProcessingInstructionImpl"},
        {8, Real<ZELIDOMComment>(8), "ZELDOMDbgCommentImpl"},
        {9, Real<ZELIDOMDocument>(9), "ZELDOMDbgDocumentImpl"},
        {10, Real<ZELIDOMDocumentType>(10), "ZELDOMDbgDocumentTypeImpl"},
        {11, Real<ZELIDOMDocumentFragment>(11), "ZELDOMDbgDocumentFragmentImpl"},
        {12, Real<ZELIDOMNotation>(12), "ZELDOMDbgNotationImpl"},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.debugClass);
        const ZELIDOMNode_var real = c.make();
        ZELIDOMNode_var debug;
        // Starting from a failure code means the S_OK below can only come from WrapNode itself.
        HRESULT hr = E_UNEXPECTED;
        const std::string printed = PrintedBy([&] { hr = WrapNode(real, debug); });
        EXPECT_EQ(printed, "");
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(ClassOf(debug), c.debugClass);
        // Together these two checks rule out a node handed through unchanged: the pointer must
        // differ, yet the node behind it must be the real one.
        EXPECT_NE(debug.GetPointer(), real.GetPointer());
        EXPECT_EQ(RealBehind(debug), P(real));
    }
}

// The classes answer the interfaces of their place in the class tree, and no other.
TEST_F(NodeWrappingTest, DebugNodesAnswerTheInterfacesOfTheirClassTree)
{
    // The rows below refer to these same IID objects, so comparing addresses is enough to tell
    // whether an interface is expected.
    const IID* const all[] = {&IID_ZELIDOMNode, &IID_ZELIDOMDbgNode, &IID_ZELIXMLXPathFactory,
                              &IID_ZELIDOMElement, &IID_ZELIDOMAttr, &IID_ZELIDOMCharacterData,
                              &IID_ZELIDOMText, &IID_ZELIDOMCDATASection, &IID_ZELIDOMComment,
                              &IID_ZELIDOMDocument, &IID_ZELIDOMDocumentTraversal};
    struct Case {
        const char* name;
        std::function<ZELIDOMNode_var()> make;
        std::vector<const IID*> answered;  // beyond the three of every debug node
    } cases[] = {
        {"element", Real<ZELIDOMElement>(1), {&IID_ZELIDOMElement}},
        {"text", Real<ZELIDOMText>(3), {&IID_ZELIDOMCharacterData, &IID_ZELIDOMText}},
        {"CDATA section",
         Real<ZELIDOMCDATASection>(4),
         {&IID_ZELIDOMCharacterData, &IID_ZELIDOMText, &IID_ZELIDOMCDATASection}},
        {"comment", Real<ZELIDOMComment>(8), {&IID_ZELIDOMCharacterData, &IID_ZELIDOMComment}},
        {"document", Real<ZELIDOMDocument>(9), {&IID_ZELIDOMDocument, &IID_ZELIDOMDocumentTraversal}},
        {"entity reference", Real<ZELIDOMEntityReference>(5), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZELIDOMNode_var debug;
        ASSERT_EQ(WrapNode(c.make(), debug), S_OK);
        for (const IID* iid : all) {
            // Three interfaces are expected of every debug node; the row adds its own. An entity
            // reference adds none, so the other eight queries must leave the handle empty.
            bool expected = iid == &IID_ZELIDOMNode || iid == &IID_ZELIDOMDbgNode || iid == &IID_ZELIXMLXPathFactory;
            for (const IID* answered : c.answered) expected = expected || answered == iid;
            // The handle is new for each query, so a face found for one interface cannot pass for
            // the next. Only whether it was filled counts, and the last byte of the IID labels a
            // mismatch.
            ZELBaseUnknown_var face;
            face.CastTo(debug.GetPointer(), *iid);
            EXPECT_EQ(static_cast<bool>(face), expected) << "interface " << static_cast<int>(iid->Data4[7]);
        }
    }
}

// Wrapping into a handle of a derived interface must give a pointer obtained for that interface,
// not a node pointer under another type, or calls through it would land in the wrong slot.
TEST_F(NodeWrappingTest, TypedOutHandleHoldsARealFaceOfItsInterface)
{
    ZELFakeVar<ZELIDOMElement> real = NewFakeNode<ZELIDOMElement>(1);
    real->On("GetTagName").Text("book");
    ZELIDOMElement_var element;
    ASSERT_EQ(WrapNode(FaceOf(real), element), S_OK);
    // The element's own slot is reached, traced, through the handle.
    ZELUnicodeString tagName;
    HRESULT hr = E_UNEXPECTED;
    const std::string printed = PrintedBy([&] { hr = element->GetTagName(tagName); });
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(Text(tagName), "book");
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMElement::GetTagName", P(real)) + ExpectedOutput(0, "\"book\""));
    // The face is the one a query for ZELIDOMElement gives.
    ZELIDOMElement_var queried(element);
    EXPECT_EQ(queried.GetPointer(), element.GetPointer());
}

// A text node of type 3 can be wrapped, but its debug node has no ZELIDOMElement face to put in
// the caller's handle. The call must then fail and record an error naming the interface that was
// asked for.
TEST_F(NodeWrappingTest, HandleOfAnInterfaceTheDebugNodeLacksStaysEmptyAndFails)
{
    ZELFakeVar<ZELIDOMText> real = NewFakeNode<ZELIDOMText>(3);
    ZELIDOMElement_var element;
    EXPECT_EQ(WrapNode(FaceOf(real), element), E_NOINTERFACE);
    EXPECT_FALSE(element);
    ZELVar<ZELError> error = ZELVar<ZELError>::Adopt(ZELError::ZELGetLastError(E_NOINTERFACE, nullptr));
    ASSERT_TRUE(error);
    EXPECT_EQ(Text(error->GetMessageText()), "the debug node of this node does not offer ZELIDOMElement");
}

// Whatever the result code, the out handle ends up empty in each row. Two rows return S_OK with no
// node, the null handle and the type 2 node lacking ZELIDOMAttr, so callers have to test the
// handle as well as the code.
TEST_F(NodeWrappingTest, FailureTable)
{
    struct Case {
        const char* name;
        std::function<ZELIDOMNode_var()> make;
        HRESULT result;
    } cases[] = {
        {"null handle", [] { return ZELIDOMNode_var(); }, S_OK},
        {"GetNodeType fails",
         [] {
             ZELFakeVar<ZELIDOMElement> real = ZELFake<ZELIDOMElement>::New();
             real->On("GetNodeType").Fail(E_UNEXPECTED);
             return AsNode(real);
         },
         E_UNEXPECTED},
        {"type 0", Real<ZELIDOMElement>(0), E_FAIL},
        {"type 13", Real<ZELIDOMElement>(13), E_FAIL},
        {"type -1", Real<ZELIDOMElement>(-1), E_FAIL},
        {"type 2 without ZELIDOMAttr: the success of GetNodeType", Real<ZELIDOMNode>(2), S_OK},
        {"type 1 without ZELIDOMElement, answered S_FALSE: that code",
         [] {
             // This text node claims to be type 1. Answering S_FALSE shows that the code of
             // GetNodeType is passed on as it came, which a plain S_OK could not tell from a fixed
             // result.
             ZELFakeVar<ZELIDOMText> real = ZELFake<ZELIDOMText>::New();
             real->On("GetNodeType").Number(1).Result(S_FALSE);
             return AsNode(real);
         },
         S_FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZELIDOMNode_var out = AsNode(ZELFake<ZELIDOMNode>::New());  // stale: must be emptied
        HRESULT hr = E_UNEXPECTED;
        const std::string printed = PrintedBy([&] { hr = WrapNode(c.make(), out); });
        EXPECT_EQ(printed, "");
        EXPECT_EQ(hr, c.result);
        EXPECT_FALSE(out);
    }
}

TEST_F(NodeWrappingTest, UnknownTypeRecordsWhy)
{
    ZELIDOMNode_var out;
    EXPECT_EQ(WrapNode(AsNode(NewFakeNode<ZELIDOMElement>(13)), out), E_FAIL);
    ZELVar<ZELError> error = ZELVar<ZELError>::Adopt(ZELError::ZELGetLastError(E_FAIL, nullptr));
    ASSERT_TRUE(error);
    EXPECT_EQ(Text(error->GetMessageText()), "no debug node for a node of type 13: the DOM knows types 1 to 12");
}

// Nothing is shared between two wrappings of one node: each debug node holds its own reference and
// gives it back when released.
TEST_F(NodeWrappingTest, WrappingTwiceGivesTwoDebugNodesEachHoldingTheRealNode)
{
    ZELFakeVar<ZELIDOMElement> real = NewFakeNode<ZELIDOMElement>(1);
    // The count is measured, not assumed, because the test's own handle already holds the node.
    // From a start of 1 it would run 3, 2, 1 through the steps below.
    const ULONG alone = real->GetRefCountForTesting();
    ZELIDOMNode_var first = Wrapped(real);
    ZELIDOMNode_var second = Wrapped(real);
    ASSERT_TRUE(first && second);
    // Implementations are compared because two different interface pointers could still belong to
    // one object.
    EXPECT_NE(first->GetImpl(), second->GetImpl());
    EXPECT_EQ(real->GetRefCountForTesting(), alone + 2);
    first = nullptr;
    EXPECT_EQ(real->GetRefCountForTesting(), alone + 1);
    // Releasing the first debug node must leave the second one still holding the real node.
    EXPECT_EQ(RealBehind(second), P(FaceOf(real)));
    second = nullptr;
    EXPECT_EQ(real->GetRefCountForTesting(), alone);
}

TEST_F(NodeWrappingTest, OutHandleIsTheDebugNodesOnlyOwner)
{
    ZELFakeVar<ZELIDOMElement> real = NewFakeNode<ZELIDOMElement>(1);
    ZELIDOMNode_var debug = Wrapped(real);
    // The tie in the handle holds the one reference on the implementation.
    EXPECT_EQ(debug->GetRefCountForTesting(), 1u);
    // A higher count would mean that wrapping left another holder behind, and the debug node would
    // then outlive the caller's handle.
    EXPECT_EQ(debug->GetImpl()->GetRefCountForTesting(), 1u);
}

// Unwrapping must undo wrapping exactly, even when the debug node is held through a derived
// interface.
TEST_F(NodeWrappingTest, UnwrapGivesTheVeryRealNode)
{
    ZELFakeVar<ZELIDOMAttr> real = NewFakeNode<ZELIDOMAttr>(2);
    const ZELIDOMAttr_var debug = Wrapped<ZELIDOMAttr>(real);
    // The out handle starts with an unrelated node, so a call that left it untouched would be
    // noticed.
    ZELIDOMNode_var unwrapped = AsNode(ZELFake<ZELIDOMNode>::New());
    HRESULT hr = E_UNEXPECTED;
    const std::string printed = PrintedBy([&] { hr = UnwrapNode(debug, unwrapped); });
    EXPECT_EQ(printed, "");
    EXPECT_EQ(hr, S_OK);
    // Both sides are brought to ZELIDOMNode first, so that the comparison is between addresses of
    // the same interface.
    EXPECT_EQ(unwrapped.GetPointer(), static_cast<ZELIDOMNode*>(FaceOf(real).GetPointer()));
}

// The out handle is emptied in each row, and the result is the query's own code wherever the query
// gives no debug node. Success does not promise a node: a null handle and a debug node around
// nothing both give S_OK and an empty handle.
TEST_F(NodeWrappingTest, UnwrapFailureTable)
{
    ZELFakeVar<ZELIDOMElement> foreign = NewFakeNode<ZELIDOMElement>(1);
    ZELFakeVar<ZELIDOMElement> emptyAnswer = NewFakeNode<ZELIDOMElement>(1);
    // S_FALSE counts as success, so UnwrapNode cannot go by the code alone; it has to notice that
    // no object came back before using it.
    emptyAnswer->Script().Answer(IID_ZELIDOMDbgNode, S_FALSE);
    ZELFakeVar<ZELIDOMElement> refusing = NewFakeNode<ZELIDOMElement>(1);
    refusing->Script().Answer(IID_ZELIDOMDbgNode, E_UNEXPECTED);
    struct Case {
        const char* name;
        ZELIDOMNode_var node;
        HRESULT result;
    } cases[] = {
        {"null handle", ZELIDOMNode_var(), S_OK},
        {"a real node never wrapped", AsNode(foreign), E_NOINTERFACE},
        {"the query's own failure", AsNode(refusing), E_UNEXPECTED},
        {"a query answering S_FALSE with no object", AsNode(emptyAnswer), S_FALSE},
        {"a debug node holding no real node",
         EmptyDebugNode<ZELDOMDbgElementImpl, ZELIDOMNode, ZELIDOMElement>(), S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stale node for each row, since the previous call has emptied its own.
        ZELIDOMNode_var unwrapped = AsNode(ZELFake<ZELIDOMNode>::New());
        EXPECT_EQ(UnwrapNode(c.node, unwrapped), c.result);
        EXPECT_FALSE(unwrapped);
    }
}

TEST_F(NodeWrappingTest, GetWrappedCopiesTheHeldHandle)
{
    ZELFakeVar<ZELIDOMComment> real = NewFakeNode<ZELIDOMComment>(8);
    // Asks the debug node for its ZELIDOMDbgNode face, the interface that offers GetWrapped.
    const ZELIDOMDbgNode_var debug(Wrapped(real));
    ASSERT_TRUE(debug);
    ZELIDOMNode_var held;
    EXPECT_EQ(debug->GetWrapped(held), S_OK);
    EXPECT_EQ(P(held), P(FaceOf(real)));
    // No query: a real node that would refuse ZELIDOMNode is handed back all the same.
    real->Script().Answer(IID_ZELIDOMNode, E_NOINTERFACE);
    // Cleared so that the second check cannot pass on the handle left by the first call.
    held = nullptr;
    EXPECT_EQ(debug->GetWrapped(held), S_OK);
    EXPECT_EQ(P(held), P(FaceOf(real)));
}

}  // namespace

namespace {

// A caller may wrap or unwrap in place: the handle given is also the out handle.
TEST_F(NodeWrappingTest, InPlaceWrapAndUnwrap)
{
    ZELFakeVar<ZELIDOMElement> fake = NewFakeNode<ZELIDOMElement>(1);
    // The address is kept as text because another handle would hold a second reference and defeat
    // the test.
    const std::string real = P(AsNode(fake));
    ZELIDOMNode_var node = AsNode(fake);
    fake = nullptr;  // `node` is the real node's only owner
    // The out handle is emptied on the way, so WrapNode must take its own hold on the input first.
    // Otherwise the real node would lose its last owner before it could be wrapped.
    EXPECT_EQ(WrapNode(node, node), S_OK);
    EXPECT_EQ(ClassOf(node), "ZELDOMDbgElementImpl");
    EXPECT_EQ(RealBehind(node), real);
    // The same danger in reverse: the debug node is now what keeps the real node alive, so the
    // real node must be held before the debug node is let go.
    EXPECT_EQ(UnwrapNode(node, node), S_OK);
    EXPECT_EQ(P(node), real);
}

}  // namespace
