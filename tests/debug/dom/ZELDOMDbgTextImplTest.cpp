// SplitText of the debug text node and of the debug CDATA section: the new node comes
// back as a debug node of its own type before it is described.
#include "ZELDOMDbgTextImpl.h"

#include <gtest/gtest.h>

#include "ZELDOMDbgCDATASectionImpl.h"
#include "ZELDOMOperationTable.h"

namespace {

using T = ZELIDOMText;

// Real chooses both the node the fake hands back and the node expected in the output, while the
// call goes through ZELIDOMText either way. A CDATA section split through that face must therefore
// give a section, not a plain text node.
template <class Real>
ZELOperationCase<T, Real> SplitRow(const char* debugClassOfNewNode)
{
    using C = ZELOperationContext<Real>;
    return {.title = "ZELIDOMText::SplitText",
            .operation = "SplitText",
            .answer =
                [](C& c) {
                    if constexpr (std::is_same_v<Real, ZELIDOMCDATASection>)
                        c.real->On("SplitText").Object(c.section);
                    else
                        c.real->On("SplitText").Object(c.text);
                },
            .call = [](C& c, T& d) { return d.SplitText(3, c.textOut); },
            .inputs = [](C&) { return ExpectedInput(0, "3"); },
            .outputs =
                [](C& c) {
                    // Index 1, since parameter 0 is the offset. The address printed is the real
                    // node's, although the client's handle holds a debug node around it.
                    if constexpr (std::is_same_v<Real, ZELIDOMCDATASection>)
                        return ExpectedOutput(1, P(AsNode(c.section)));
                    else
                        return ExpectedOutput(1, P(AsNode(c.text)));
                },
            .succeeded =
                [debugClassOfNewNode](C& c) {
                    EXPECT_EQ(ClassOf(c.textOut), debugClassOfNewNode);
                    // The offset has to reach the real node unchanged, as its one input.
                    EXPECT_EQ(c.InputsReaching("SplitText"), std::vector<std::string>{"3"});
                },
            .reset = [](C& c) { EXPECT_FALSE(c.textOut); }};
}

class TextTest : public ZELDOMTest {};

TEST_F(TextTest, RowsAreTheInterfacesOwnOperations)
{
    // Ties the table to the interface: an operation that ZELIDOMText declares without a row here
    // makes the two lists differ.
    EXPECT_EQ(OperationsOf(std::vector<ZELOperationCase<T, T>>{SplitRow<T>("")}), ZELDeclaredOperations<ZELIDOMText>());
}

TEST_F(TextTest, SplitText) { ExpectOperations<ZELDOMDbgTextImpl, T, T>(3, {SplitRow<T>("ZELDOMDbgTextImpl")}); }

TEST_F(TextTest, SplitCDATASectionGivesADebugCDATASection)
{
    ExpectOperations<ZELDOMDbgCDATASectionImpl, T, ZELIDOMCDATASection>(
        4, {SplitRow<ZELIDOMCDATASection>("ZELDOMDbgCDATASectionImpl")});
}

TEST_F(TextTest, NewNodeThatCannotBeWrappedIsNotDescribed)
{
    // With flags 0 a node is described by its address alone, so the bare c.Receiver() is the whole
    // receiver text.
    const ZELScopedTraceSettings settings(0, 5);
    ZELOperationContext<T> c(3);
    const ZELIDOMText_var debug = Wrapped<ZELIDOMText>(c.real);
    ZELFakeVar<ZELIDOMText> strange = NewFakeNode<ZELIDOMText>(13);
    c.real->On("SplitText").Object(strange);
    const std::string printed = PrintedBy([&] { EXPECT_EQ(debug->SplitText(1, c.textOut), E_FAIL); });
    // The error dump follows the input line directly: wrapping fails before an output line is
    // printed, so the address of `strange` is not in the trace.
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMText::SplitText", c.Receiver()) + ExpectedInput(0, "1") +
                           ExpectedDumpWithMessage("no debug node for a node of type 13: the DOM knows types 1 to 12"));
    EXPECT_FALSE(c.textOut);
}

}  // namespace
