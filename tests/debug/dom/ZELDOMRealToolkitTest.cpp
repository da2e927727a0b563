// Debug nodes over the real toolkit: the serialised description from the real
// builder, a traced descent from a parsed document, and XPath through a debug node.
// Skipped when no real document builder is registered (the toolkit not linked in).
#include <gtest/gtest.h>

#include <string>

#include "ZELBuilder.h"
#include "ZELDOMTestSupport.h"
#include "ZELStructureDescribers.h"
#include "ZELTraceOutput.h"

namespace {

class RealToolkitTest : public ZELDOMRealBuilderTest {};

TEST_F(RealToolkitTest, SerialisedElementFromTheRealBuilderInAHeaderBox)
{
    // Flags 0x05 give the type and the markup but no name, so nothing follows "ELEMENT -- " on its
    // line and the markup starts on the next.
    const ZELScopedTraceSettings settings(0x05, 5);
    const ZELIDOMDocument_var document = Parse("describe-book.xml");
    ASSERT_TRUE(document);
    ZELIDOMElement_var book;
    ASSERT_EQ(document->GetDocumentElement(book), S_OK);
    const std::string printed =
        PrintedBy([&] { TraceCallHeader("ZELIDOMElement::GetTagName", DescribeNode(book)); });
    const std::string rule(72, '-');
    // Each line of the markup gets the box's own "| " prefix, while one pair of quotes encloses
    // the markup as a whole.
    EXPECT_EQ(printed, "\n" + rule + "\n| ZELIDOMElement::GetTagName\n| " + P(book) +
                           " -- ELEMENT -- \n| \"<book id=\"b1\">\n|  <title>XML</title>\n| </book>\"\n" + rule +
                           "\n");
}

TEST_F(RealToolkitTest, TracedDescentFromAParsedDocument)
{
    const ZELScopedTraceSettings settings(0x03, 5);
    const ZELIDOMDocument_var real = Parse("describe-book.xml");
    ASSERT_TRUE(real);
    ZELIDOMDocument_var document;
    ASSERT_EQ(WrapNode(real, document), S_OK);
    EXPECT_EQ(ClassOf(document), "ZELDOMDbgDocumentImpl");

    ZELIDOMElement_var book;
    std::string printed = PrintedBy([&] { EXPECT_EQ(document->GetDocumentElement(book), S_OK); });
    // Fetched from the real document to learn the address the trace must show: a description
    // carries the real node's address, not that of the debug node in `book`.
    ZELIDOMElement_var realBook;
    ASSERT_EQ(real->GetDocumentElement(realBook), S_OK);
    // The document is described with the name of its root element, hence "book" in both lines.
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMDocument::GetDocumentElement", P(real) + " -- DOCUMENT -- book") +
                           ExpectedOutput(0, P(realBook) + " -- ELEMENT -- book"));
    EXPECT_EQ(ClassOf(book), "ZELDOMDbgElementImpl");

    // Two calls for one child: two debug nodes around one real node.
    ZELIDOMNode_var first;
    ZELIDOMNode_var second;
    PrintedBy([&] {
        EXPECT_EQ(book->GetFirstChild(first), S_OK);
        EXPECT_EQ(book->GetFirstChild(second), S_OK);
    });
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->GetImpl(), second->GetImpl());
    EXPECT_EQ(RealBehind(first), RealBehind(second));
    // The second debug node must go on working after the first one around the same real child is
    // released.
    first = nullptr;
    ZELUnicodeString name;
    printed = PrintedBy([&] { EXPECT_EQ(second->GetNodeName(name), S_OK); });
    EXPECT_EQ(Text(name), "title");

    ZELUnicodeString id;
    printed = PrintedBy([&] { EXPECT_EQ(book->GetAttribute("id", id), S_OK); });
    // Parameter 0 is the attribute name and parameter 1 the value, hence output index 1.
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMElement::GetAttribute", P(realBook) + " -- ELEMENT -- book") +
                           ExpectedInput(0, "\"id\"") + ExpectedOutput(1, "\"b1\""));
}

// A debug node around a debug node: describing the inner one is a traced call of its
// own, made while the outer call is putting its receiver text together.
TEST_F(RealToolkitTest, DebugNodeAroundADebugNodeTracesBothCalls)
{
    // Flag 0x01 limits a description to the type, so describing the inner node adds just one
    // traced call, GetNodeType.
    const ZELScopedTraceSettings settings(0x01, 5);
    const ZELIDOMDocument_var real = Parse("describe-book.xml");
    ASSERT_TRUE(real);
    ZELIDOMElement_var realBook;
    ASSERT_EQ(real->GetDocumentElement(realBook), S_OK);
    ZELIDOMElement_var inner;
    ASSERT_EQ(WrapNode(realBook, inner), S_OK);
    ZELIDOMElement_var outer;
    // A failing ASSERT_EQ leaves only the lambda, not the test, so a failed wrapping still has to
    // be caught by the check of outerDebug below.
    PrintedBy([&] { ASSERT_EQ(WrapNode(inner, outer), S_OK); });  // wrapping asks the inner node its type
    ZELIDOMDbgNode_var outerDebug(outer);
    ASSERT_TRUE(outerDebug);
    ZELIDOMNode_var held;  // the inner node's face that the outer one holds
    ASSERT_EQ(outerDebug->GetWrapped(held), S_OK);

    ZELUnicodeString name;
    const std::string printed = PrintedBy([&] { EXPECT_EQ(outer->GetNodeName(name), S_OK); });
    EXPECT_EQ(Text(name), "book");
    // The GetNodeType block comes first and complete, because the outer node asks the inner one
    // for its type before printing its own header. The two GetNodeName blocks then nest: the outer
    // header names `held`, the inner one realBook, and the outputs close in reverse order, inner
    // first.
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMNode::GetNodeType", P(realBook) + " -- ELEMENT") +
                           ExpectedOutput(0, "ELEMENT") +
                           ExpectedHeader("ZELIDOMNode::GetNodeName", P(held) + " -- ELEMENT") +
                           ExpectedHeader("ZELIDOMNode::GetNodeName", P(realBook) + " -- ELEMENT") +
                           ExpectedOutput(0, "\"book\"") + ExpectedOutput(0, "\"book\""));
}

TEST_F(RealToolkitTest, XPathThroughADebugNode)
{
    const ZELScopedTraceSettings settings(0x1B, 5);
    const ZELIDOMDocument_var real = Parse("walk-book.xml");
    ASSERT_TRUE(real);
    ZELIDOMNode_var document;
    ASSERT_EQ(WrapNode(real, document), S_OK);
    // The XPath factory is another interface of the debug document, reached by converting the
    // handle; a null factory would mean the debug node does not offer it.
    const ZELIXMLXPathFactory_var factory(document);
    ASSERT_TRUE(factory);
    ZELIXMLXPathExpression_var expression;
    PrintedBy([&] { EXPECT_EQ(factory->CreateExpression("/book/*", expression), S_OK); });
    ASSERT_TRUE(expression);
    EXPECT_EQ(ClassOf(expression), "ZELXMLDbgXPathExpressionImpl");

    ZELIDOMNodeList_var selected;
    const std::string printed = PrintedBy([&] { EXPECT_EQ(expression->EvaluateAsNodeList(selected), S_OK); });
    ASSERT_TRUE(selected);
    EXPECT_EQ(ClassOf(selected), "ZELDOMDbgNodeListImpl");
    // The fragments searched for contain no addresses. The query selects the element children of
    // book, three in this fixture, with title first.
    EXPECT_NE(printed.find("| ZELIXMLXPathExpression::EvaluateAsNodeList\n| xpath: /book/*\n"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("-- ZELIDOMNodeList(3) -- {\n      [0] = "), std::string::npos) << printed;
    EXPECT_NE(printed.find(" -- ELEMENT -- title,\n"), std::string::npos) << printed;

    // Items count from 0, so index 2 is the last of the three; "empty" is that element's name, not
    // a missing value.
    ZELIDOMNode_var last;
    PrintedBy([&] { EXPECT_EQ(selected->Item(2, last), S_OK); });
    ZELUnicodeString name;
    PrintedBy([&] { EXPECT_EQ(last->GetNodeName(name), S_OK); });
    EXPECT_EQ(Text(name), "empty");
}

}  // namespace
