// Traversal and the DOM implementation over the real toolkit: a document parsed by the
// real builder, wrapped, and walked with a node iterator and a tree walker whose
// filter's every answer is traced inside the cursor operation that asked for it.
//
// The real cursors and implementations are made inside the real document, and no
// debug object gives its own up, so their address is read from the creation's output
// line; every later header must show that same address.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ZELDOMTestSupport.h"
#include "ZELXMLLoader.h"

namespace {

constexpr uint32_t kElements = ZELDOM_SHOW_ELEMENT;

class TraversalRealToolkitTest : public ZELDOMTest {
protected:
    void SetUp() override
    {
        ZELDOMTest::SetUp();
        ASSERT_EQ(ZELLoadDocumentBuilder(builder_, ZELTraceChoice::Off), S_OK);
        ASSERT_TRUE(builder_);
        const std::string path = std::string(ZEL_FIXTURES_DIR) + "/trace/walk-book.xml";
        ASSERT_EQ(builder_->Parse(ZELUnicodeString(path.c_str()), real_, {}, {}, nullptr, nullptr), S_OK) << path;
        ASSERT_EQ(WrapNode(real_, document_), S_OK);
        for (const char* name : {"book", "title", "chapter", "em", "empty"}) elements_[name] = RealElement(name);
        filter_->On("AcceptNode").Number(ZELDOM_FILTER_ACCEPT);
    }

    // The real element of that name (the fixture has one of each); held by the test,
    // so every call that reaches it meets the same object.
    ZELIDOMNode_var RealElement(const char* name) const
    {
        ZELIDOMNodeList_var list;
        ZELIDOMNode_var node;
        EXPECT_EQ(real_->GetElementsByTagName(name, list), S_OK);
        if (list) {
            EXPECT_EQ(list->Item(0, node), S_OK);
        }
        return node;
    }

    std::string Element(const std::string& name) { return P(elements_[name]) + " -- ELEMENT -- " + name; }
    std::string Document() const { return P(real_) + " -- DOCUMENT -- book"; }
    std::string Filter() const { return P(FaceOf(filter_)); }

    // The client's filter answers `code` for the element of that name.
    void Answer(const std::string& name, uint32_t code) { filter_->On("AcceptNode", P(elements_[name])).Number(code); }

    // One AcceptNode block of the document's wrapper around the client's filter.
    std::string Acceptance(const std::string& name, const char* answer)
    {
        return ExpectedHeader("ZELIDOMNodeFilter::AcceptNode", Filter()) + ExpectedInput(0, Element(name)) +
               ExpectedOutput(1, answer);
    }

    // The input lines of a creation with the client's filter.
    std::string CreationInputs(const std::string& root, uint32_t mask, const char* expand)
    {
        return ExpectedInput(0, root) + ExpectedInput(1, std::to_string(mask)) + ExpectedInput(2, Filter()) +
               ExpectedInput(3, expand);
    }

    ZELIXMLDOMDocumentBuilder_var builder_;
    ZELIDOMDocument_var real_;
    ZELIDOMDocument_var document_;
    std::map<std::string, ZELIDOMNode_var> elements_;
    ZELFakeVar<ZELIDOMNodeFilter> filter_ = ZELFake<ZELIDOMNodeFilter>::New();
};

// The address printed after "<index>* " in a trace; empty when there is none.
std::string AddressAfter(const std::string& printed, const std::string& leader)
{
    const size_t at = printed.find("\n" + leader);
    if (at == std::string::npos) return std::string();
    return printed.substr(at + 1 + leader.size(), 2 + 2 * sizeof(void*));
}

TEST_F(TraversalRealToolkitTest, AnIteratorOverAFilteredDocumentShowsEachAcceptNodeInsideNextNode)
{
    const ZELScopedTraceSettings settings(0x03, 5);
    Answer("title", ZELDOM_FILTER_SKIP);
    Answer("chapter", ZELDOM_FILTER_REJECT);
    const ZELIDOMDocumentTraversal_var traversal(document_);
    ASSERT_TRUE(traversal);

    ZELIDOMNodeIterator_var iterator;
    std::string printed = PrintedBy([&] {
        EXPECT_EQ(traversal->CreateNodeIterator(ZELIDOMNode_var(document_), kElements, FaceOf(filter_), 0, iterator),
                  S_OK);
    });
    const std::string cursor = AddressAfter(printed, "4* ");
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMDocumentTraversal::CreateNodeIterator", Document()) +
                           CreationInputs(Document(), kElements, "false") + ExpectedOutput(4, cursor));
    ASSERT_EQ(ClassOf(iterator), "ZELDOMDbgNodeIteratorImpl");

    // Rejected and skipped alike: the iterator still descends, and asks again.
    struct Step {
        std::string acceptances;
        const char* found;  // null at the end
    };
    const Step steps[] = {
        {Acceptance("book", "ACCEPT"), "book"},
        {Acceptance("title", "SKIP") + Acceptance("chapter", "REJECT") + Acceptance("em", "ACCEPT"), "em"},
        {Acceptance("empty", "ACCEPT"), "empty"},
        {"", nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.found ? step.found : "end");
        ZELIDOMNode_var node;
        printed = PrintedBy([&] { EXPECT_EQ(iterator->NextNode(node), S_OK); });
        EXPECT_EQ(printed, ExpectedHeader("ZELIDOMNodeIterator::NextNode", cursor) + step.acceptances +
                               ExpectedOutput(0, step.found ? Element(step.found) : "NULL_var"));
        EXPECT_EQ(RealBehind(node), step.found ? P(elements_[step.found]) : "null");
    }

    // Back one: the last node found is offered again.
    ZELIDOMNode_var node;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(iterator->PreviousNode(node), S_OK); }),
              ExpectedHeader("ZELIDOMNodeIterator::PreviousNode", cursor) + Acceptance("empty", "ACCEPT") +
                  ExpectedOutput(0, Element("empty")));
    ZELBoolean expand = 1;
    uint32_t mask = 0;
    EXPECT_EQ(PrintedBy([&] {
                  EXPECT_EQ(iterator->GetWhatToShow(mask), S_OK);
                  EXPECT_EQ(iterator->GetExpandEntityReferences(expand), S_OK);
                  EXPECT_EQ(iterator->Detach(), S_OK);
              }),
              ExpectedHeader("ZELIDOMNodeIterator::GetWhatToShow", cursor) + ExpectedOutput(0, "1") +
                  ExpectedHeader("ZELIDOMNodeIterator::GetExpandEntityReferences", cursor) +
                  ExpectedOutput(0, "false") + ExpectedHeader("ZELIDOMNodeIterator::Detach", cursor));
}

TEST_F(TraversalRealToolkitTest, TheFilterOfARealCursorComesBackWrappedOnceMore)
{
    const ZELScopedTraceSettings settings(0x03, 5);
    const ZELIDOMDocumentTraversal_var traversal(document_);
    ZELIDOMNodeIterator_var iterator;
    const std::string created = PrintedBy([&] {
        EXPECT_EQ(traversal->CreateNodeIterator(ZELIDOMNode_var(document_), kElements, FaceOf(filter_), 1, iterator),
                  S_OK);
    });
    const std::string cursor = AddressAfter(created, "4* ");
    ZELIDOMNodeFilter_var filter;
    const std::string printed = PrintedBy([&] { EXPECT_EQ(iterator->GetFilter(filter), S_OK); });
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMNodeIterator::GetFilter", cursor) + ExpectedOutput(0, P(filter)));

    // The real iterator holds the document's wrapper; the client gets a wrapper around it.
    const ZELIDOMNodeFilterDbg_var outer(filter);
    ASSERT_TRUE(outer);
    ZELIDOMNodeFilter_var inner;
    ASSERT_EQ(outer->GetWrapped(inner), S_OK);
    EXPECT_EQ(ClassOf(inner), "ZELDOMDbgNodeFilterWrapper");
    uint32_t answer = 9;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(filter->AcceptNode(elements_["em"], answer), S_OK); }),
              ExpectedHeader("ZELIDOMNodeFilter::AcceptNode", P(inner)) + ExpectedInput(0, Element("em")) +
                  Acceptance("em", "ACCEPT") + ExpectedOutput(1, "ACCEPT"));
    EXPECT_EQ(answer, ZELDOM_FILTER_ACCEPT);
}

TEST_F(TraversalRealToolkitTest, AWalkerSkipsIntoAnElementTheFilterSkips)
{
    const ZELScopedTraceSettings settings(0x03, 5);
    Answer("chapter", ZELDOM_FILTER_SKIP);
    const ZELIDOMDocumentTraversal_var traversal(document_);
    ZELIDOMNode_var book;
    ASSERT_EQ(WrapNode(elements_["book"], book), S_OK);

    ZELIDOMTreeWalker_var walker;
    std::string printed = PrintedBy(
        [&] { EXPECT_EQ(traversal->CreateTreeWalker(book, kElements, FaceOf(filter_), 0, walker), S_OK); });
    const std::string cursor = AddressAfter(printed, "4* ");
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMDocumentTraversal::CreateTreeWalker", Document()) +
                           CreationInputs(Element("book"), kElements, "false") + ExpectedOutput(4, cursor));
    ASSERT_EQ(ClassOf(walker), "ZELDOMDbgTreeWalkerImpl");

    ZELIDOMNode_var title;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(walker->FirstChild(title), S_OK); }),
              ExpectedHeader("ZELIDOMTreeWalker::FirstChild", cursor) + Acceptance("title", "ACCEPT") +
                  ExpectedOutput(0, Element("title")));
    ZELIDOMNode_var em;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(walker->NextSibling(em), S_OK); }),
              ExpectedHeader("ZELIDOMTreeWalker::NextSibling", cursor) + Acceptance("chapter", "SKIP") +
                  Acceptance("em", "ACCEPT") + ExpectedOutput(0, Element("em")));
    EXPECT_EQ(RealBehind(em), P(elements_["em"]));

    // Back to a node the walker handed out, which is a debug node: it goes in unwrapped.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(walker->SetCurrentNode(title), S_OK); }),
              ExpectedHeader("ZELIDOMTreeWalker::SetCurrentNode", cursor) + ExpectedInput(0, Element("title")));
    ZELIDOMNode_var current;
    ZELIDOMNode_var leaf = book;
    EXPECT_EQ(PrintedBy([&] {
                  EXPECT_EQ(walker->GetCurrentNode(current), S_OK);
                  EXPECT_EQ(walker->FirstChild(leaf), S_OK);
              }),
              ExpectedHeader("ZELIDOMTreeWalker::GetCurrentNode", cursor) + ExpectedOutput(0, Element("title")) +
                  ExpectedHeader("ZELIDOMTreeWalker::FirstChild", cursor) + ExpectedOutput(0, "NULL_var"));
    EXPECT_EQ(RealBehind(current), P(elements_["title"]));
    EXPECT_FALSE(leaf);

    // A node the walker never handed out is refused before the real walker sees it.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(walker->SetCurrentNode(elements_["empty"]), E_NOINTERFACE); }),
              ExpectedHeader("ZELIDOMTreeWalker::SetCurrentNode", cursor) + DumpOf(E_NOINTERFACE));
}

// A client filter that fails or answers a code the toolkit does not know: the wrapper
// passes either on, and the real iterator's failure closes NextNode.
struct BadFilterCase {
    const char* name;
    HRESULT filterResult;
    uint32_t code;
    std::string (*acceptance)();  // after input line 0 of AcceptNode
    HRESULT result;
    const char* message;
};

TEST_F(TraversalRealToolkitTest, AFilterThatFailsOrAnswersAnUnknownCode)
{
    const ZELScopedTraceSettings settings(0x03, 5);
    const BadFilterCase cases[] = {
        {"failing", E_UNEXPECTED, 0, [] { return DumpOf(E_UNEXPECTED); }, E_UNEXPECTED,
         "the node filter failed with 0x8000FFFF"},
        {"answering 7", S_OK, 7, [] { return ExpectedOutput(1, "???"); }, E_INVALIDARG,
         "the node filter answered 7, not 0 (accept), 1 (reject) or 2 (skip)"},
    };
    const ZELIDOMDocumentTraversal_var traversal(document_);
    ZELIDOMNode_var book;
    ASSERT_EQ(WrapNode(elements_["book"], book), S_OK);
    for (const BadFilterCase& k : cases) {
        SCOPED_TRACE(k.name);
        ZELError::ZELClearLastError();
        filter_->On("AcceptNode").Number(k.code).Result(k.filterResult);
        ZELIDOMNodeIterator_var iterator;
        const std::string created = PrintedBy(
            [&] { EXPECT_EQ(traversal->CreateNodeIterator(book, kElements, FaceOf(filter_), 0, iterator), S_OK); });
        const std::string cursor = AddressAfter(created, "4* ");
        ZELIDOMNode_var node = book;
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(iterator->NextNode(node), k.result); }),
                  ExpectedHeader("ZELIDOMNodeIterator::NextNode", cursor) +
                      ExpectedHeader("ZELIDOMNodeFilter::AcceptNode", Filter()) + ExpectedInput(0, Element("book")) +
                      k.acceptance() + ExpectedDumpWithMessage(k.message));
        EXPECT_FALSE(node);
    }
}

TEST_F(TraversalRealToolkitTest, TheImplementationOfARealDocumentCreatesADocumentWithItsOwnType)
{
    const ZELScopedTraceSettings settings(0x03, 5);
    ZELIDOMImplementation_var implementation;
    std::string printed = PrintedBy([&] { EXPECT_EQ(document_->GetImplementation(implementation), S_OK); });
    const std::string real = AddressAfter(printed, "0* ");
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMDocument::GetImplementation", Document()) + ExpectedOutput(0, real));
    ASSERT_EQ(ClassOf(implementation), "ZELDOMDbgImplementationImpl");

    ZELBoolean supported = 0;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(implementation->HasFeature("Traversal", "2.0", supported), S_OK); }),
              ExpectedHeader("ZELIDOMImplementation::HasFeature", real) + ExpectedInput(0, "\"Traversal\"") +
                  ExpectedInput(1, "\"2.0\"") + ExpectedOutput(2, "true"));

    ZELIDOMDocumentType_var type;
    printed = PrintedBy([&] { EXPECT_EQ(implementation->CreateDocumentType("book", "", "book.dtd", type), S_OK); });
    ASSERT_EQ(ClassOf(type), "ZELDOMDbgDocumentTypeImpl");
    const std::string realType = RealBehind(type) + " -- DOCUMENT_TYPE -- book";
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMImplementation::CreateDocumentType", real) +
                           ExpectedInput(0, "\"book\"") + ExpectedInput(1, "\"\"") + ExpectedInput(2, "\"book.dtd\"") +
                           ExpectedOutput(3, realType));

    // The debug document type made here unwraps to the real one the real implementation made.
    ZELIDOMDocument_var created;
    printed = PrintedBy([&] { EXPECT_EQ(implementation->CreateDocument("", "book", type, created), S_OK); });
    ASSERT_EQ(ClassOf(created), "ZELDOMDbgDocumentImpl");
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMImplementation::CreateDocument", real) + ExpectedInput(0, "\"\"") +
                           ExpectedInput(1, "\"book\"") + ExpectedInput(2, realType) +
                           ExpectedOutput(3, RealBehind(created) + " -- DOCUMENT -- book"));
    ZELIDOMDocumentType_var owned;
    printed = PrintedBy([&] { EXPECT_EQ(created->GetDocType(owned), S_OK); });
    EXPECT_EQ(RealBehind(owned), RealBehind(type));
}

}  // namespace
