// The node filter wrapper over a scripted client filter: every AcceptNode traced with
// the wrapped filter's address as receiver, the node passed on as it came, the answer
// passed back unchanged whatever its code; WrapNodeFilter and GetWrapped print nothing.
#include "ZELDOMDbgNodeFilterWrapper.h"

#include <gtest/gtest.h>

#include "ZELDOMTestSupport.h"

namespace {

// Gives the filter tests their own suite; the set-up is that of the shared fixture.
class NodeFilterWrapperTest : public ZELDOMTest {};

// Wraps a filter and checks on the way that this succeeds and prints nothing. It uses EXPECT and
// not ASSERT because GoogleTest's ASSERT macros need a function that returns void, and this one
// returns the wrapper.
ZELIDOMNodeFilter_var Wrap(const ZELIDOMNodeFilter_var& filter)
{
    ZELIDOMNodeFilter_var wrapper;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapNodeFilter(filter, wrapper), S_OK); }), "");
    return wrapper;
}

// One answer code of the client's filter and the word the trace prints for it.
struct AnswerCase {
    uint32_t code;
    const char* text;
};

TEST_F(NodeFilterWrapperTest, EveryAnswerIsPrintedAndPassedBackUnchanged)
{
    // The value 0x03 makes the trace add the node's type and name after its address, as in the
    // expected input line below.
    const ZELScopedTraceSettings settings(0x03, 5);
    const AnswerCase cases[] = {{0, "ACCEPT"}, {1, "REJECT"}, {2, "SKIP"}, {7, "???"}};
    for (const AnswerCase& k : cases) {
        SCOPED_TRACE(k.text);
        const ZELFakeVar<ZELIDOMNodeFilter> client = ZELFake<ZELIDOMNodeFilter>::New();
        const ZELFakeVar<ZELIDOMElement> node = NewFakeNode<ZELIDOMElement>(1);
        // The name at the end of the input line, chapter, comes from the element's tag name.
        node->On("GetTagName").Text("chapter");
        client->On("AcceptNode").Number(k.code);
        const ZELIDOMNodeFilter_var wrapper = Wrap(FaceOf(client));
        // 99 is none of the codes in the table, so each case shows that the wrapper wrote the
        // answer, including the case whose code is 0.
        uint32_t answer = 99;
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(wrapper->AcceptNode(AsNode(node), answer), S_OK); }),
                  ExpectedHeader("ZELIDOMNodeFilter::AcceptNode", P(FaceOf(client))) +
                      ExpectedInput(0, P(AsNode(node)) + " -- ELEMENT -- chapter") + ExpectedOutput(1, k.text));
        EXPECT_EQ(answer, k.code);
        // The client's filter gets the very node the cursor offered.
        EXPECT_EQ(client->Script().CallsOf("AcceptNode").back().inputs, std::vector<std::string>{P(AsNode(node))});
    }
}

TEST_F(NodeFilterWrapperTest, AFailingFilterPrintsTheDumpAndNoAnswer)
{
    const ZELScopedTraceSettings settings(0, 5);
    const ZELFakeVar<ZELIDOMNodeFilter> client = ZELFake<ZELIDOMNodeFilter>::New();
    // The client's filter itself fails here, and its code has to come back unchanged after the
    // dump.
    client->On("AcceptNode").Fail(E_UNEXPECTED);
    const ZELIDOMNodeFilter_var wrapper = Wrap(FaceOf(client));
    // Starts at 2 so that the 0 checked at the end can be told from a variable left alone.
    uint32_t answer = 2;
    // A null node is traced as NULL_var and the filter is still asked, so the input line comes
    // before the dump.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(wrapper->AcceptNode(nullptr, answer), E_UNEXPECTED); }),
              ExpectedHeader("ZELIDOMNodeFilter::AcceptNode", P(FaceOf(client))) + ExpectedInput(0, "NULL_var") +
                  DumpOf(E_UNEXPECTED));
    // The reset value 0 is also the code printed as ACCEPT. A caller therefore has to look at the
    // HRESULT before it reads the answer.
    EXPECT_EQ(answer, 0u);
}

TEST_F(NodeFilterWrapperTest, AWrapperAroundNoFilterFails)
{
    const ZELScopedTraceSettings settings(0, 5);
    // Built with the constructor, because WrapNodeFilter makes no wrapper for a null filter. The
    // filter interface is then obtained from the general handle.
    const ZELBaseUnknown_var wrapper =
        ZELBaseUnknown_var::Adopt(new ZELDOMDbgNodeFilterWrapper(ZELIDOMNodeFilter_var()));
    const ZELIDOMNodeFilter_var filter(wrapper);
    ASSERT_TRUE(filter);
    uint32_t answer = 2;
    // With no filter to ask, the call stops after the header, and the node gets no input line,
    // unlike in the test above.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(filter->AcceptNode(nullptr, answer), E_FAIL); }),
              ExpectedHeader("ZELIDOMNodeFilter::AcceptNode", "NULL_var") + DumpOf(E_FAIL));
    EXPECT_EQ(answer, 0u);
}

TEST_F(NodeFilterWrapperTest, NoFilterIsNoWrapper)
{
    // The handle holds a filter beforehand, so an empty handle afterwards shows that
    // WrapNodeFilter cleared it.
    ZELIDOMNodeFilter_var wrapper = FaceOf(ZELFake<ZELIDOMNodeFilter>::New());
    // Having no filter is a valid state and answers S_OK. A wrapper made for it would fail each
    // AcceptNode with E_FAIL instead of letting the caller go on without a filter.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapNodeFilter(nullptr, wrapper), S_OK); }), "");
    EXPECT_FALSE(wrapper);
}

TEST_F(NodeFilterWrapperTest, TheWrapperGivesUpItsFilterAndKeepsItAlive)
{
    ZELIDOMNodeFilter_var client = FaceOf(ZELFake<ZELIDOMNodeFilter>::New());
    // Kept as a plain address for the comparison further down; it is not called through.
    const ZELIDOMNodeFilter* address = client.GetPointer();
    ZELIDOMNodeFilter_var wrapper = Wrap(client);
    // Drops the test's own handle, which leaves the wrapper to keep the filter alive until
    // GetWrapped is called.
    client = nullptr;
    EXPECT_EQ(ClassOf(wrapper), "ZELDOMDbgNodeFilterWrapper");
    const ZELIDOMNodeFilterDbg_var local(wrapper);
    ASSERT_TRUE(local);
    ZELIDOMNodeFilter_var inside;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(local->GetWrapped(inside), S_OK); }), "");
    EXPECT_EQ(inside.GetPointer(), address);
    // Wrapping a filter in place: the handle ends up holding the wrapper.
    EXPECT_EQ(WrapNodeFilter(inside, inside), S_OK);
    // Input and output were the same handle, so WrapNodeFilter has to take hold of the filter
    // before it writes the output. Clearing the handle first would have left nothing to wrap.
    EXPECT_EQ(ClassOf(inside), "ZELDOMDbgNodeFilterWrapper");
}

TEST_F(NodeFilterWrapperTest, AWrapperAroundAWrapperTracesBothAcceptances)
{
    const ZELScopedTraceSettings settings(0, 5);
    const ZELFakeVar<ZELIDOMNodeFilter> client = ZELFake<ZELIDOMNodeFilter>::New();
    client->On("AcceptNode").Number(1);
    const ZELIDOMNodeFilter_var inner = Wrap(FaceOf(client));
    const ZELIDOMNodeFilter_var outer = Wrap(inner);
    const ZELFakeVar<ZELIDOMText> node = NewFakeNode<ZELIDOMText>(3);
    uint32_t answer = 0;
    // The calls nest: the outer wrapper prints its header and input, the inner one prints its
    // header, input and answer, and then the outer one prints the answer it got. The outer
    // receiver is the inner wrapper's address, the inner receiver the client's, and REJECT appears
    // twice.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(outer->AcceptNode(AsNode(node), answer), S_OK); }),
              ExpectedHeader("ZELIDOMNodeFilter::AcceptNode", P(inner)) + ExpectedInput(0, P(AsNode(node))) +
                  ExpectedHeader("ZELIDOMNodeFilter::AcceptNode", P(FaceOf(client))) +
                  ExpectedInput(0, P(AsNode(node))) + ExpectedOutput(1, "REJECT") + ExpectedOutput(1, "REJECT"));
    EXPECT_EQ(answer, 1u);
}

}  // namespace
