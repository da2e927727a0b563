// The traced ZELIDOMDocument operations of the debug document and its own AppendChild
// (GetImplementation and the traversal creations: ZELDOMDbgDocumentTraversalTest.cpp).
#include "ZELDOMDbgDocumentImpl.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ZELDOMOperationTable.h"

namespace {

using Doc = ZELIDOMDocument;
using C = ZELOperationContext<Doc>;
using Row = ZELOperationCase<Doc, Doc>;

const auto kNoLines = [](C&) { return std::string(); };

// The input lines of string arguments, each quoted, numbered from 0.
std::string QuotedInputs(const std::vector<std::string>& inputs)
{
    std::string lines;
    for (unsigned i = 0; i < inputs.size(); ++i) lines += ExpectedInput(i, "\"" + inputs[i] + "\"");
    return lines;
}

// A factory or lookup with string inputs whose node comes back at `index`.
template <class Out, class RealItf>
Row NodeRow(const char* operation, std::function<HRESULT(C&, Doc&)> call, std::vector<std::string> inputs,
            ZELFakeVar<RealItf> C::*returned, ZELVar<Out> C::*out, const char* debugClass)
{
    const unsigned index = static_cast<unsigned>(inputs.size());
    return {.title = std::string("ZELIDOMDocument::") + operation,
            .operation = operation,
            .answer = [operation, returned](C& c) { c.real->On(operation).Object(c.*returned); },
            .call = call,
            .inputs = [inputs](C&) { return QuotedInputs(inputs); },
            .outputs = [index, returned](C& c) { return ExpectedOutput(index, P(AsNode(c.*returned))); },
            .succeeded =
                [operation, inputs, returned, out, debugClass](C& c) {
                    ExpectHandedBack(c.*out, c.*returned, debugClass);
                    EXPECT_EQ(c.InputsReaching(operation), inputs);
                },
            .reset = [out](C& c) { EXPECT_FALSE(c.*out); }};
}

Row ListRow(const char* operation, std::function<HRESULT(C&, Doc&)> call, std::vector<std::string> inputs)
{
    const unsigned index = static_cast<unsigned>(inputs.size());
    return {.title = std::string("ZELIDOMDocument::") + operation,
            .operation = operation,
            .answer = [operation](C& c) { c.real->On(operation).Object(c.list); },
            .call = call,
            .inputs = [inputs](C&) { return QuotedInputs(inputs); },
            .outputs = [index](C& c) { return ExpectedOutput(index, P(FaceOf(c.list))); },
            .succeeded = [](C& c) { EXPECT_EQ(ClassOf(c.listOut), "ZELDOMDbgNodeListImpl"); },
            .reset = [](C& c) { EXPECT_FALSE(c.listOut); }};
}

// Describing the debug node passed in traces that node's own GetNodeType.
std::string NestedTypeQueryOf(C& c)
{
    // These lines belong to a second traced call inside the first. A row that passes the debug
    // attribute has to expect them in addition to its own input lines.
    return ExpectedHeader("ZELIDOMNode::GetNodeType", P(AsNode(c.attribute))) + ExpectedOutput(0, "ATTRIBUTE");
}

std::vector<Row> DocumentRows()
{
    return {
        NodeRow(
            "GetDocType", [](C& c, Doc& d) { return d.GetDocType(c.documentTypeOut); }, {}, &C::documentType,
            &C::documentTypeOut, "ZELDOMDbgDocumentTypeImpl"),
        NodeRow(
            "GetDocumentElement", [](C& c, Doc& d) { return d.GetDocumentElement(c.elementOut); }, {}, &C::element,
            &C::elementOut, "ZELDOMDbgElementImpl"),
        NodeRow(
            "CreateElement", [](C& c, Doc& d) { return d.CreateElement("a", c.elementOut); }, {"a"}, &C::element,
            &C::elementOut, "ZELDOMDbgElementImpl"),
        NodeRow(
            "CreateDocumentFragment", [](C& c, Doc& d) { return d.CreateDocumentFragment(c.fragmentOut); }, {},
            &C::fragment, &C::fragmentOut, "ZELDOMDbgDocumentFragmentImpl"),
        NodeRow(
            "CreateTextNode", [](C& c, Doc& d) { return d.CreateTextNode("t", c.textOut); }, {"t"}, &C::text,
            &C::textOut, "ZELDOMDbgTextImpl"),
        NodeRow(
            "CreateComment", [](C& c, Doc& d) { return d.CreateComment("c", c.commentOut); }, {"c"}, &C::comment,
            &C::commentOut, "ZELDOMDbgCommentImpl"),
        NodeRow(
            "CreateCDATASection", [](C& c, Doc& d) { return d.CreateCDATASection("s", c.sectionOut); }, {"s"},
            &C::section, &C::sectionOut, "ZELDOMDbgCDATASectionImpl"),
        NodeRow(
            "CreateProcessingInstruction",
            [](C& c, Doc& d) { return d.CreateProcessingInstruction("t", "d", c.instructionOut); }, {"t", "d"},
            &C::instruction, &C::instructionOut, "ZELDOMDbgProcessingInstructionImpl"),
        NodeRow(
            "CreateAttribute", [](C& c, Doc& d) { return d.CreateAttribute("id", c.attributeOut); }, {"id"},
            &C::attribute, &C::attributeOut, "ZELDOMDbgAttrImpl"),
        NodeRow(
            "CreateEntityReference", [](C& c, Doc& d) { return d.CreateEntityReference("amp", c.referenceOut); },
            {"amp"}, &C::reference, &C::referenceOut, "ZELDOMDbgEntityReferenceImpl"),
        ListRow("GetElementsByTagName", [](C& c, Doc& d) { return d.GetElementsByTagName("b", c.listOut); }, {"b"}),
        {.title = "ZELIDOMDocument::ImportNode",
         .operation = "ImportNode",
         .answer = [](C& c) { c.real->On("ImportNode").Object(c.element); },
         .call = [](C& c, Doc& d) { return d.ImportNode(ZELIDOMNode_var(c.debugAttribute), 1, c.nodeOut); },
         .inputs =
             [](C& c) {
                 return NestedTypeQueryOf(c) + ExpectedInput(0, P(c.debugAttribute)) + ExpectedInput(1, "true");
             },
         .outputs = [](C& c) { return ExpectedOutput(2, P(AsNode(c.element))); },
         .succeeded =
             [](C& c) {
                 ExpectHandedBack(c.nodeOut, c.element, "ZELDOMDbgElementImpl");
                 EXPECT_EQ(c.InputsReaching("ImportNode"), (std::vector<std::string>{P(AsNode(c.attribute)), "1"}));
             },
         .reset = [](C& c) { EXPECT_FALSE(c.nodeOut); }},
        NodeRow(
            "CreateElementNS", [](C& c, Doc& d) { return d.CreateElementNS("", "a", c.elementOut); }, {"", "a"},
            &C::element, &C::elementOut, "ZELDOMDbgElementImpl"),
        NodeRow(
            "CreateAttributeNS", [](C& c, Doc& d) { return d.CreateAttributeNS("urn:x", "x:a", c.attributeOut); },
            {"urn:x", "x:a"}, &C::attribute, &C::attributeOut, "ZELDOMDbgAttrImpl"),
        ListRow("GetElementsByTagNameNS",
                [](C& c, Doc& d) { return d.GetElementsByTagNameNS("urn:x", "b", c.listOut); }, {"urn:x", "b"}),
        NodeRow(
            "GetElementById", [](C& c, Doc& d) { return d.GetElementById("b1", c.elementOut); }, {"b1"}, &C::element,
            &C::elementOut, "ZELDOMDbgElementImpl"),
    };
}

class DocumentTest : public ZELDOMTest {};

TEST_F(DocumentTest, RowsAreTheInterfacesOwnOperationsButGetImplementation)
{
    std::vector<std::string> declared = ZELDeclaredOperations<ZELIDOMDocument>();
    declared.erase(std::find(declared.begin(), declared.end(), "GetImplementation"));
    EXPECT_EQ(OperationsOf(DocumentRows()), declared);
}

TEST_F(DocumentTest, EveryOperationSucceedingFailingAndWithoutARealNode)
{
    // 9 is the DOM node type number of a document; the contexts built by hand below use it too.
    ExpectOperations<ZELDOMDbgDocumentImpl>(9, DocumentRows());
}

TEST_F(DocumentTest, AppendChildIsTheDocumentsOwnThroughEveryFace)
{
    const ZELScopedTraceSettings settings(0, 5);
    C c(9);
    // Two faces of the same real document, one typed as a document and one as a plain node.
    // AppendChild has to behave alike through both.
    const ZELIDOMDocument_var document = Wrapped<Doc>(c.real);
    const ZELIDOMNode_var node = Wrapped(c.real);
    const ZELIDOMNode_var child = Wrapped(c.element);
    c.real->On("AppendChild");
    c.real->On("InsertBefore");
    // The expected header says ZELIDOMDocument and not ZELIDOMNode, which shows that the
    // document's own AppendChild answers. Input 0 is the real element, although the client passes
    // its debug wrapper.
    const std::string appended = ExpectedHeader("ZELIDOMDocument::AppendChild", c.Receiver()) +
                                 ExpectedInput(0, P(AsNode(c.element)));
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(document->AppendChild(child), S_OK); }), appended);
    // A caller that knows just the node interface must get the very same text, so the document's
    // version has to override the one of the base.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(node->AppendChild(child), S_OK); }), appended);
    // The real document has to be given the real element; a debug wrapper must not end up in the
    // real tree.
    EXPECT_EQ(c.InputsReaching("AppendChild"), std::vector<std::string>{P(AsNode(c.element))});
    // The contrast: InsertBefore stays the base's operation even when called on the document, and
    // its null reference child is traced as NULL_var.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(document->InsertBefore(child, nullptr), S_OK); }),
              ExpectedHeader("ZELIDOMNode::InsertBefore", c.Receiver()) + ExpectedInput(0, P(AsNode(c.element))) +
                  ExpectedInput(1, "NULL_var"));
    // A foreign child fails after the header, whichever face.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(node->AppendChild(AsNode(c.text)), E_NOINTERFACE); }),
              ExpectedHeader("ZELIDOMDocument::AppendChild", c.Receiver()) + ExpectedDumpWithoutError(E_NOINTERFACE));
}

TEST_F(DocumentTest, ImportOfANodeNeverWrapped)
{
    const ZELScopedTraceSettings settings(0x03, 5);
    C c(9);
    const ZELIDOMDocument_var document = Wrapped<Doc>(c.real);
    // The real import is scripted to succeed, so a call that got through by mistake would hand
    // back an element and S_OK, not the expected error.
    c.real->On("ImportNode").Object(c.element);
    c.real->On("GetDocumentElement");
    // Supplies the end of the header, which with setting 0x03 carries the node's type and name.
    c.real->On("GetNodeName").Text("#document");
    // The text node is passed bare, without a debug wrapper, so there is no real node to unwrap
    // from it. The header is already printed by then, but no input lines follow, just the dump.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(document->ImportNode(AsNode(c.text), 0, c.nodeOut), E_NOINTERFACE); }),
              ExpectedHeader("ZELIDOMDocument::ImportNode", c.Receiver() + " -- DOCUMENT -- #document") +
                  ExpectedDumpWithoutError(E_NOINTERFACE));
    // The refusal happens before the real document is asked, so nothing can have been imported.
    EXPECT_EQ(c.InputsReaching("ImportNode"), std::vector<std::string>{"(not called)"});
}

TEST_F(DocumentTest, EmptyDocumentHasNoElement)
{
    const ZELScopedTraceSettings settings(0, 5);
    C c(9);
    const ZELIDOMDocument_var document = Wrapped<Doc>(c.real);
    // Scripted without an object, the real call succeeds and answers no element, as for a document
    // that has no root yet.
    c.real->On("GetDocumentElement");
    // The out handles are filled beforehand, so the empty handle checked at the end proves that
    // the call cleared it.
    c.MakeOutsStale();
    // A missing element is a success: S_OK with a NULL_var output line and no error dump.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(document->GetDocumentElement(c.elementOut), S_OK); }),
              ExpectedHeader("ZELIDOMDocument::GetDocumentElement", c.Receiver()) + ExpectedOutput(0, "NULL_var"));
    EXPECT_FALSE(c.elementOut);
}

}  // namespace
