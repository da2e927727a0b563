// The five traced ZELIDOMAttr operations of the debug attribute.
#include "ZELDOMDbgAttrImpl.h"

#include <gtest/gtest.h>

#include "ZELDOMOperationTable.h"

namespace {

using C = ZELOperationContext<ZELIDOMAttr>;
using Row = ZELOperationCase<ZELIDOMAttr, ZELIDOMAttr>;
using A = ZELIDOMAttr;

std::vector<Row> AttributeRows()
{
    return {
        StringGetterRow<A, A>("ZELIDOMAttr::GetName", "GetName", &A::GetName),
        BooleanGetterRow<A, A>("ZELIDOMAttr::GetSpecified", "GetSpecified", &A::GetSpecified),
        StringGetterRow<A, A>("ZELIDOMAttr::GetValue", "GetValue", &A::GetValue),
        StringSetterRow<A, A>("ZELIDOMAttr::SetValue", "SetValue", &A::SetValue),
        {.title = "ZELIDOMAttr::GetOwnerElement",
         .operation = "GetOwnerElement",
         .answer = [](C& c) { c.real->On("GetOwnerElement").Object(c.element); },
         .call = [](C& c, A& d) { return d.GetOwnerElement(c.elementOut); },
         .inputs = [](C&) { return std::string(); },
         .outputs = [](C& c) { return ExpectedOutput(0, P(AsNode(c.element))); },
         .succeeded = [](C& c) { ExpectHandedBack(c.elementOut, c.element, "ZELDOMDbgElementImpl"); },
         .reset = [](C& c) { EXPECT_FALSE(c.elementOut); }},
    };
}

class AttributeTest : public ZELDOMTest {};

TEST_F(AttributeTest, RowsAreTheInterfacesOwnOperations)
{
    EXPECT_EQ(OperationsOf(AttributeRows()), ZELDeclaredOperations<ZELIDOMAttr>());
}

TEST_F(AttributeTest, EveryOperationSucceedingFailingAndWithoutARealNode)
{
    // The 2 is the DOM node type of an attribute.
    ExpectOperations<ZELDOMDbgAttrImpl>(2, AttributeRows());
}

TEST_F(AttributeTest, AttributeOfNoElement)
{
    const ZELScopedTraceSettings settings(0, 5);
    C c(2);
    const ZELIDOMAttr_var debug = Wrapped<ZELIDOMAttr>(c.real);
    // Scripted without an object, so the real attribute answers S_OK and no element.
    c.real->On("GetOwnerElement");
    // The out must not start empty, or the last check would pass even if the call left it alone.
    c.MakeOutsStale();
    const std::string printed = PrintedBy([&] { EXPECT_EQ(debug->GetOwnerElement(c.elementOut), S_OK); });
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMAttr::GetOwnerElement", c.Receiver()) + ExpectedOutput(0, "NULL_var"));
    EXPECT_FALSE(c.elementOut);
}

}  // namespace
