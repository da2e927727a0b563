// The sixteen traced ZELIDOMElement operations of the debug element.
#include "ZELDOMDbgElementImpl.h"

#include <gtest/gtest.h>

#include "ZELDOMOperationTable.h"

namespace {

using C = ZELOperationContext<ZELIDOMElement>;
using Row = ZELOperationCase<ZELIDOMElement, ZELIDOMElement>;
using E = ZELIDOMElement;

// Stands in the output-lines place of rows for operations that hand nothing back. The empty string
// adds nothing to the expected text, so such a row expects the header and its input lines and no
// more.
const auto kNoLines = [](C&) { return std::string(); };
// Fills the last place of rows whose operation has no out variable: after a failed call there is
// nothing that could have been reset.
const auto kNoCheck = [](C&) {};

// Builds the table that the next two tests share. The places of a row are, in order: the traced
// title, the name under which the fake records the call, the real element's scripted answer, the
// call on the debug element, the expected input lines, the expected output lines, the checks after
// success and the checks of the outs once reset. Most places are lambdas taking the context,
// because the addresses they print exist only once a context has been made.
std::vector<Row> ElementRows()
{
    // The number given to ExpectedInput and ExpectedOutput is the parameter's position in the
    // call, counted across inputs and outputs together. GetAttribute("lang", out) therefore traces
    // input 0 and output 1, while GetAttributeNS("urn:x", "a", out) traces inputs 0 and 1 and
    // output 2. A row with the wrong position fails on the text alone.
    return {
        StringGetterRow<E, E>("ZELIDOMElement::GetTagName", "GetTagName", &E::GetTagName),
        {"ZELIDOMElement::GetAttribute", "GetAttribute", [](C& c) { c.real->On("GetAttribute").Text("en"); },
         [](C& c, E& d) { return d.GetAttribute("lang", c.string); },
         [](C&) { return ExpectedInput(0, "\"lang\""); }, [](C&) { return ExpectedOutput(1, "\"en\""); },
         [](C& c) {
             // The trace shows the value in quotes, but the client must get en without them. The
             // recorded inputs hold lang alone, since the out string is not an input.
             EXPECT_EQ(Text(c.string), "en");
             EXPECT_EQ(c.InputsReaching("GetAttribute"), std::vector<std::string>{"lang"});
         },
         [](C& c) { EXPECT_EQ(Text(c.string), ""); }},
        {"ZELIDOMElement::SetAttribute", "SetAttribute", [](C& c) { c.real->On("SetAttribute"); },
         [](C&, E& d) { return d.SetAttribute("lang", "en"); },
         [](C&) { return ExpectedInput(0, "\"lang\"") + ExpectedInput(1, "\"en\""); }, kNoLines,
         [](C& c) { EXPECT_EQ(c.InputsReaching("SetAttribute"), (std::vector<std::string>{"lang", "en"})); },
         kNoCheck},
        StringSetterRow<E, E>("ZELIDOMElement::RemoveAttribute", "RemoveAttribute", &E::RemoveAttribute),
        {"ZELIDOMElement::GetAttributeNode", "GetAttributeNode",
         [](C& c) { c.real->On("GetAttributeNode").Object(c.attribute); },
         [](C& c, E& d) { return d.GetAttributeNode("id", c.attributeOut); },
         [](C&) { return ExpectedInput(0, "\"id\""); },
         [](C& c) { return ExpectedOutput(1, P(AsNode(c.attribute))); },
         [](C& c) { ExpectHandedBack(c.attributeOut, c.attribute, "ZELDOMDbgAttrImpl"); },
         [](C& c) { EXPECT_FALSE(c.attributeOut); }},
        {"ZELIDOMElement::SetAttributeNode", "SetAttributeNode", [](C& c) { c.real->On("SetAttributeNode"); },
         [](C& c, E& d) { return d.SetAttributeNode(c.debugAttribute); },
         [](C& c) { return ExpectedInput(0, P(AsNode(c.attribute))); }, kNoLines,
         [](C& c) { EXPECT_EQ(c.InputsReaching("SetAttributeNode"), std::vector<std::string>{P(AsNode(c.attribute))}); },
         kNoCheck},
        {"ZELIDOMElement::RemoveAttributeNode", "RemoveAttributeNode", [](C& c) { c.real->On("RemoveAttributeNode"); },
         [](C& c, E& d) { return d.RemoveAttributeNode(c.debugAttribute); },
         [](C& c) { return ExpectedInput(0, P(AsNode(c.attribute))); }, kNoLines,
         [](C& c) {
             // The call passes c.debugAttribute, yet the address that must arrive is that of
             // c.attribute. Handing the debug object on as it came would leave the real element
             // holding a foreign node and would fail here.
             EXPECT_EQ(c.InputsReaching("RemoveAttributeNode"), std::vector<std::string>{P(AsNode(c.attribute))});
         },
         kNoCheck},
        {"ZELIDOMElement::GetElementsByTagName", "GetElementsByTagName",
         [](C& c) { c.real->On("GetElementsByTagName").Object(c.list); },
         [](C& c, E& d) { return d.GetElementsByTagName("b", c.listOut); },
         [](C&) { return ExpectedInput(0, "\"b\""); }, [](C& c) { return ExpectedOutput(1, P(FaceOf(c.list))); },
         [](C& c) { EXPECT_EQ(ClassOf(c.listOut), "ZELDOMDbgNodeListImpl"); },
         [](C& c) { EXPECT_FALSE(c.listOut); }},
        {"ZELIDOMElement::GetAttributeNS", "GetAttributeNS", [](C& c) { c.real->On("GetAttributeNS").Text("1"); },
         [](C& c, E& d) { return d.GetAttributeNS("urn:x", "a", c.string); },
         [](C&) { return ExpectedInput(0, "\"urn:x\"") + ExpectedInput(1, "\"a\""); },
         [](C&) { return ExpectedOutput(2, "\"1\""); }, [](C& c) { EXPECT_EQ(Text(c.string), "1"); },
         [](C& c) { EXPECT_EQ(Text(c.string), ""); }},
        // The value of SetAttributeNS is printed bare.
        {"ZELIDOMElement::SetAttributeNS", "SetAttributeNS", [](C& c) { c.real->On("SetAttributeNS"); },
         [](C&, E& d) { return d.SetAttributeNS("urn:x", "x:a", "a b"); },
         [](C&) { return ExpectedInput(0, "\"urn:x\"") + ExpectedInput(1, "\"x:a\"") + ExpectedInput(2, "a b"); },
         kNoLines,
         [](C& c) {
             // Quotes belong to the trace alone. All three strings reach the real element bare,
             // including the two that are printed in quotes.
             EXPECT_EQ(c.InputsReaching("SetAttributeNS"), (std::vector<std::string>{"urn:x", "x:a", "a b"}));
         },
         kNoCheck},
        {"ZELIDOMElement::RemoveAttributeNS", "RemoveAttributeNS", [](C& c) { c.real->On("RemoveAttributeNS"); },
         [](C&, E& d) { return d.RemoveAttributeNS("urn:x", "a"); },
         [](C&) { return ExpectedInput(0, "\"urn:x\"") + ExpectedInput(1, "\"a\""); }, kNoLines,
         [](C& c) { EXPECT_EQ(c.InputsReaching("RemoveAttributeNS"), (std::vector<std::string>{"urn:x", "a"})); },
         kNoCheck},
        {"ZELIDOMElement::GetAttributeNodeNS", "GetAttributeNodeNS",
         [](C& c) { c.real->On("GetAttributeNodeNS").Object(c.attribute); },
         [](C& c, E& d) { return d.GetAttributeNodeNS("urn:x", "a", c.attributeOut); },
         [](C&) { return ExpectedInput(0, "\"urn:x\"") + ExpectedInput(1, "\"a\""); },
         [](C& c) { return ExpectedOutput(2, P(AsNode(c.attribute))); },
         [](C& c) { ExpectHandedBack(c.attributeOut, c.attribute, "ZELDOMDbgAttrImpl"); },
         [](C& c) { EXPECT_FALSE(c.attributeOut); }},
        {"ZELIDOMElement::SetAttributeNodeNS", "SetAttributeNodeNS",
         [](C& c) { c.real->On("SetAttributeNodeNS").Object(c.otherAttribute); },
         [](C& c, E& d) { return d.SetAttributeNodeNS(c.debugAttribute, c.attributeOut); },
         [](C& c) { return ExpectedInput(0, P(AsNode(c.attribute))); },
         [](C& c) { return ExpectedOutput(1, P(AsNode(c.otherAttribute))); },
         [](C& c) {
             // The attribute handed back is a different one from the attribute passed in. With a
             // single attribute for both, a call that returned its own argument would go
             // unnoticed.
             ExpectHandedBack(c.attributeOut, c.otherAttribute, "ZELDOMDbgAttrImpl");
             // The argument is checked as well as the result: c.debugAttribute goes in, and the
             // real element must receive the address of c.attribute.
             EXPECT_EQ(c.InputsReaching("SetAttributeNodeNS"), std::vector<std::string>{P(AsNode(c.attribute))});
         },
         [](C& c) { EXPECT_FALSE(c.attributeOut); }},
        {"ZELIDOMElement::GetElementsByTagNameNS", "GetElementsByTagNameNS",
         [](C& c) { c.real->On("GetElementsByTagNameNS").Object(c.list); },
         [](C& c, E& d) { return d.GetElementsByTagNameNS("urn:x", "b", c.listOut); },
         [](C&) { return ExpectedInput(0, "\"urn:x\"") + ExpectedInput(1, "\"b\""); },
         [](C& c) { return ExpectedOutput(2, P(FaceOf(c.list))); },
         [](C& c) { EXPECT_EQ(ClassOf(c.listOut), "ZELDOMDbgNodeListImpl"); },
         [](C& c) { EXPECT_FALSE(c.listOut); }},
        {"ZELIDOMElement::HasAttribute", "HasAttribute", [](C& c) { c.real->On("HasAttribute").Number(1); },
         [](C& c, E& d) { return d.HasAttribute("id", c.flag); }, [](C&) { return ExpectedInput(0, "\"id\""); },
         [](C&) { return ExpectedOutput(1, "true"); }, [](C& c) { EXPECT_EQ(c.flag, 1); },
         [](C& c) { EXPECT_EQ(c.flag, 0); }},
        {"ZELIDOMElement::HasAttributeNS", "HasAttributeNS", [](C& c) { c.real->On("HasAttributeNS").Number(1); },
         [](C& c, E& d) { return d.HasAttributeNS("urn:x", "a", c.flag); },
         [](C&) { return ExpectedInput(0, "\"urn:x\"") + ExpectedInput(1, "\"a\""); },
         [](C&) { return ExpectedOutput(2, "true"); }, [](C& c) { EXPECT_EQ(c.flag, 1); },
         [](C& c) { EXPECT_EQ(c.flag, 0); }},
    };
}

// Adds nothing to the shared fixture. GoogleTest names the suite after this class and wants one
// fixture class per suite, so a class of its own keeps these tests apart from the other suites
// built on ZELDOMTest.
class ElementTest : public ZELDOMTest {};

// Ties the table to the interface declaration. An operation added to the interface without a row
// here, or a row whose title is misspelt, fails this test, so the table cannot fall behind
// unnoticed.
TEST_F(ElementTest, RowsAreTheInterfacesOwnOperations)
{
    EXPECT_EQ(OperationsOf(ElementRows()), ZEL_TEST_DECLARED_OPERATIONS(ZELIDOMElement));
}

// Hands the whole table to the shared driver, so a new row is exercised without a test of its own.
TEST_F(ElementTest, EveryOperationSucceedingFailingAndWithoutARealNode)
{
    ExpectOperations<ZELDOMDbgElementImpl>(1, ElementRows());
}

// The setters take an attribute from the client, and the debug element has to find the real one
// behind it before it can call on. These are the cases where that search finds no debug attribute,
// or where there is no attribute at all.
TEST_F(ElementTest, AttributeArgumentsThatAreNotDebugAttributes)
{
    // With 0 as the first value a node is printed as its bare address, which is what the expected
    // lines below rely on. The object is named so that it lives to the end of the test; an unnamed
    // temporary would be destroyed at the end of its own statement.
    const ZELScopedTraceSettings settings(0, 5);
    C c(1);
    const ZELIDOMElement_var debug = Wrapped<ZELIDOMElement>(c.real);
    // Both setters are scripted to succeed. E_NOINTERFACE below can then come from the debug
    // element alone, not from the real one.
    c.real->On("SetAttributeNode");
    c.real->On("SetAttributeNodeNS");
    // Built once because the SetAttributeNode calls below share operation and receiver, so their
    // traces start with the same header.
    const std::string header = ExpectedHeader("ZELIDOMElement::SetAttributeNode", c.Receiver());

    // A real attribute never wrapped: header and dump, the real element is not called.
    std::string printed = PrintedBy([&] { EXPECT_EQ(debug->SetAttributeNode(FaceOf(c.attribute)), E_NOINTERFACE); });
    // No input line stands between header and dump, since the argument is unwrapped before the
    // inputs are traced.
    EXPECT_EQ(printed, header + ExpectedDumpWithoutError(E_NOINTERFACE));
    EXPECT_EQ(c.InputsReaching("SetAttributeNode"), std::vector<std::string>{"(not called)"});
    printed = PrintedBy([&] { EXPECT_EQ(debug->SetAttributeNodeNS(FaceOf(c.attribute), c.attributeOut), E_NOINTERFACE); });
    // SetAttributeNodeNS refuses the same argument in the same way, and no output line for the
    // replaced attribute is printed either.
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMElement::SetAttributeNodeNS", c.Receiver()) +
                           ExpectedDumpWithoutError(E_NOINTERFACE));

    // A null attribute reaches the real element as null.
    printed = PrintedBy([&] { EXPECT_EQ(debug->SetAttributeNode(ZELIDOMAttr_var()), S_OK); });
    // Null is not a failure to unwrap: the trace has an input line and no dump, and the call
    // returns S_OK.
    EXPECT_EQ(printed, header + ExpectedInput(0, "NULL_var"));
    // The same null shows as NULL_var in the trace and as null in the fake's record of its inputs.
    EXPECT_EQ(c.InputsReaching("SetAttributeNode"), std::vector<std::string>{"null"});

    // A debug element is unwrapped like any node; the real element then gets it through
    // its attribute handle, which an element cannot fill: the real element sees null.
    const ZELIDOMNode_var debugElement = Wrapped(c.element);
    printed = PrintedBy([&] { EXPECT_EQ(debug->SetAttributeNode(ZELIDOMAttr_var(debugElement)), S_OK); });
    // The trace equals that of the null attribute above, with S_OK and no dump, unlike the real
    // attribute that was refused.
    EXPECT_EQ(printed, header + ExpectedInput(0, "NULL_var"));
}

TEST_F(ElementTest, ReplacedAttributeAnsweredSOkWithNone)
{
    const ZELScopedTraceSettings settings(0, 5);
    C c(1);
    const ZELIDOMElement_var debug = Wrapped<ZELIDOMElement>(c.real);
    // No object is given to the script, so the real element answers S_OK and hands back no
    // replaced attribute.
    c.real->On("SetAttributeNodeNS");
    // Fills the out handles first. An empty handle at the end then shows that the call cleared it,
    // not that it was empty all along.
    c.MakeOutsStale();
    const std::string printed =
        PrintedBy([&] { EXPECT_EQ(debug->SetAttributeNodeNS(c.debugAttribute, c.attributeOut), S_OK); });
    // The output line is printed for a missing attribute too, as NULL_var in position 1. A reader
    // of the trace can tell a call that replaced nothing from one that failed, which prints no
    // output line.
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMElement::SetAttributeNodeNS", c.Receiver()) +
                           ExpectedInput(0, P(AsNode(c.attribute))) + ExpectedOutput(1, "NULL_var"));
    EXPECT_FALSE(c.attributeOut);
}

TEST_F(ElementTest, AbsentAttributeReadsAsTwoQuotes)
{
    const ZELScopedTraceSettings settings(0, 5);
    C c(1);
    const ZELIDOMElement_var debug = Wrapped<ZELIDOMElement>(c.real);
    // Scripted without a text, so the real element answers S_OK with an empty string.
    c.real->On("GetAttribute");
    const std::string printed = PrintedBy([&] { EXPECT_EQ(debug->GetAttribute("none", c.string), S_OK); });
    // The quotes are put around an empty value, giving two quotes with nothing between them. An
    // attribute that is present but empty reads the same way in the trace.
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMElement::GetAttribute", c.Receiver()) + ExpectedInput(0, "\"none\"") +
                           ExpectedOutput(1, "\"\""));
}

// The element's node operations are the base's, reached through the element's face.
TEST_F(ElementTest, NodeOperationsThroughTheElementFace)
{
    const ZELScopedTraceSettings settings(0, 5);
    C c(1);
    const ZELIDOMElement_var debug = Wrapped<ZELIDOMElement>(c.real);
    // The scripted child is a text node, so the debug class handed back must follow the child and
    // not the element that was asked.
    c.real->On("GetLastChild").Object(c.text);
    const std::string printed = PrintedBy([&] { EXPECT_EQ(debug->GetLastChild(c.nodeOut), S_OK); });
    // The header names ZELIDOMNode although the call goes through a ZELIDOMElement handle, because
    // the title belongs to the interface that declares the operation. With no inputs, the child is
    // output 0.
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMNode::GetLastChild", c.Receiver()) + ExpectedOutput(0, P(AsNode(c.text))));
    ExpectHandedBack(c.nodeOut, c.text, "ZELDOMDbgTextImpl");
}

}  // namespace
