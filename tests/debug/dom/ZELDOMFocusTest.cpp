// Debug nodes under the trace filter `failed` where the failure comes after the real
// call: a node handed back that cannot be wrapped. Its block, printed once the
// result is known, is the very block it prints unfiltered: the output line when it is
// printed before the wrapping (a child), none when the wrapping comes first (a split
// text); and the receiver is described as it is then.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ZELDOMTestSupport.h"
#include "ZELTraceFocusTesting.h"

namespace {

class DOMFocusTest : public ZELDOMTest {};

const char* const kUnknownType = "no debug node for a node of type 13: the DOM knows types 1 to 12";

TEST_F(DOMFocusTest, AFailureAfterTheRealCallPrintsTheBlockItPrintsUnfiltered)
{
    const ZELScopedTraceSettings settings(0x03, 5);
    ZELFakeVar<ZELIDOMText> real = NewFakeNode<ZELIDOMText>(3);
    const ZELFakeVar<ZELIDOMText> strange = NewFakeNode<ZELIDOMText>(13);
    real->On("GetFirstChild").Object(strange);
    real->On("SplitText").Object(strange);
    const ZELIDOMText_var debug = Wrapped<ZELIDOMText>(real);
    // Type names and (unanswered) names and values.
    const std::string receiver = P(AsNode(real)) + " -- TEXT -- ";
    const struct {
        const char* name;
        std::function<HRESULT()> call;
        std::string expected;
    } cases[] = {
        {"a child described, then not wrapped",
         [&] {
             ZELIDOMNode_var child;
             return debug->GetFirstChild(child);
         },
         ExpectedHeader("ZELIDOMNode::GetFirstChild", receiver) + ExpectedOutput(0, P(AsNode(strange)) + " -- ??? -- ") +
             ExpectedDumpWithMessage(kUnknownType)},
        {"a split text not wrapped, so not described",
         [&] {
             ZELIDOMText_var text;
             return debug->SplitText(4, text);
         },
         ExpectedHeader("ZELIDOMText::SplitText", receiver) + ExpectedInput(0, "4") +
             ExpectedDumpWithMessage(kUnknownType)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HRESULT hr = S_OK;
        EXPECT_EQ(PrintedBy([&] { hr = c.call(); }), c.expected);
        EXPECT_EQ(hr, E_FAIL);
        for (const char* filter : {"failed", "ZELIDOMText::*,ZELIDOMNode::*,failed"}) {
            const ZELScopedTraceFilter focus(filter);
            EXPECT_EQ(PrintedBy([&] { hr = c.call(); }), c.expected) << filter;
            EXPECT_EQ(hr, E_FAIL);
        }
        const ZELScopedTraceFilter focus("!*");
        EXPECT_EQ(PrintedBy([&] { hr = c.call(); }), "");
        EXPECT_EQ(hr, E_FAIL);
    }
}

}  // namespace
