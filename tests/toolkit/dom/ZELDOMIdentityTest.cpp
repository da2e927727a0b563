// One real node, one object: however a node is reached, the same object answers, for
// as long as anyone holds it. A node keeps its document alive; a removed node lives
// while it is held and is freed with the last handle (the sanitizer build checks that
// nothing leaks and nothing is used after it is freed).
#include "../ZELToolkitTestSupport.h"

using namespace ZELToolkitTest;

namespace {

const std::vector<std::pair<std::string, std::string>> kCatalog = {{"c", "urn:zel:catalog"}};

using Reach = ZELIDOMNode_var (*)(const ZELIDOMDocument_var& doc);

struct Route {
    const char* label;
    Reach reach;
};

ZELIDOMNode_var FirstBook(const ZELIDOMDocument_var& doc)
{
    ZELIDOMElement_var root;
    doc->GetDocumentElement(root);
    ZELIDOMNode_var text, book;
    root->GetFirstChild(text);
    text->GetNextSibling(book);
    return book;
}

const Route kRoutes[] = {
    {"Siblings", FirstBook},
    {"ChildList",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMElement_var root;
         doc->GetDocumentElement(root);
         ZELIDOMNodeList_var children;
         root->GetChildNodes(children);
         ZELIDOMNode_var book;
         children->Item(1, book);
         return book;
     }},
    {"ElementsByTagName",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMNodeList_var books;
         doc->GetElementsByTagName("book", books);
         ZELIDOMNode_var book;
         books->Item(0, book);
         return book;
     }},
    {"ElementById",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMElement_var book;
         doc->GetElementById("b1", book);
         return ZELIDOMNode_var(book);
     }},
    {"XPath", [](const ZELIDOMDocument_var& doc) { return Select(ZELIDOMNode_var(doc), "//c:book[@id='b1']", kCatalog); }},
    {"ParentOfChild",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMNode_var title = Select(ZELIDOMNode_var(doc), "//c:title", kCatalog);
         ZELIDOMNode_var book;
         title->GetParentNode(book);
         return book;
     }},
    {"OwnerOfAttribute",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMAttr_var id = As<ZELIDOMAttr>(Select(ZELIDOMNode_var(doc), "//@id"));
         ZELIDOMElement_var book;
         id->GetOwnerElement(book);
         return ZELIDOMNode_var(book);
     }},
    {"Walker",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMDocumentTraversal_var traversal(doc);
         ZELIDOMTreeWalker_var walker;
         traversal->CreateTreeWalker(ZELIDOMNode_var(doc), ZELDOM_SHOW_ELEMENT, nullptr, 1, walker);
         ZELIDOMNode_var node;
         walker->NextNode(node);
         walker->NextNode(node);
         return node;
     }},
};

void PrintTo(const Route& c, std::ostream* os) { *os << c.label; }

class ZELDOMIdentity : public testing::TestWithParam<Route> {};

}  // namespace

TEST_P(ZELDOMIdentity, EveryRouteReachesTheSameObject)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMNode_var expected = FirstBook(doc);
    ZELIDOMNode_var reached = GetParam().reach(doc);
    EXPECT_EQ(reached, expected);
    EXPECT_TRUE(reached->IsEqual(expected.GetPointer()));
}

INSTANTIATE_TEST_SUITE_P(Catalog, ZELDOMIdentity, testing::ValuesIn(kRoutes),
                         [](const testing::TestParamInfo<Route>& info) { return std::string(info.param.label); });

TEST(ZELDOMIdentity, AttributesAndDeclarationsKeepTheirObjectsToo)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMElement_var root;
    doc->GetDocumentElement(root);
    ZELIDOMNamedNodeMap_var attributes;
    root->GetAttributes(attributes);
    for (const char* name : {"xmlns", "xmlns:x", "xml:lang"}) {
        ZELIDOMAttr_var byElement;
        root->GetAttributeNode(name, byElement);
        ZELIDOMNode_var byMap;
        attributes->GetNamedItem(name, byMap);
        EXPECT_EQ(byMap, ZELIDOMNode_var(byElement)) << name;
    }
    ZELIDOMDocumentType_var type;
    doc->GetDocType(type);
    ZELIDOMNamedNodeMap_var notations, again;
    type->GetNotations(notations);
    type->GetNotations(again);
    ZELIDOMNode_var gif, gifAgain;
    notations->Item(0, gif);
    again->GetNamedItem("gif", gifAgain);
    EXPECT_EQ(gif, gifAgain);
}

TEST(ZELDOMIdentity, ANodeKeepsItsDocumentAlive)
{
    ZELIDOMNode_var title = Select(ZELIDOMNode_var(ParseFixture("catalog.xml")), "//c:title", kCatalog);
    // Only the title is held now.
    ZELIDOMDocument_var owner;
    title->GetOwnerDocument(owner);
    ASSERT_TRUE(owner);
    ZELIDOMElement_var root;
    owner->GetDocumentElement(root);
    EXPECT_EQ(Name(ZELIDOMNode_var(root)), "catalog");
    EXPECT_EQ(Write(title), "<title xmlns=\"urn:zel:catalog\">XML &amp; You</title>");
}

TEST(ZELDOMIdentity, ARemovedSubtreeLivesWhileAnyPartOfItIsHeld)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMNode_var book = FirstBook(doc);
    ZELIDOMNode_var title = Select(book, "c:title", kCatalog);
    ZELIDOMNode_var root;
    book->GetParentNode(root);
    ASSERT_EQ(root->RemoveChild(book), S_OK);
    book = nullptr;  // the removed book is held only through its title now
    ZELIDOMNode_var parent;
    title->GetParentNode(parent);
    ASSERT_TRUE(parent);
    EXPECT_EQ(Name(parent), "book");
    ZELIDOMNode_var grandparent;
    parent->GetParentNode(grandparent);
    EXPECT_FALSE(grandparent);
    EXPECT_EQ(Write(parent).substr(0, 29), "<book xmlns=\"urn:zel:catalog\"");
}

TEST(ZELDOMIdentity, NodesNobodyHoldsAreNotKept)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMNode_var book = FirstBook(doc);
    ZELIDOMNode_var firstChild;
    book->GetFirstChild(firstChild);
    const ULONG held = firstChild->GetRefCountForTesting();
    EXPECT_EQ(held, 1u) << "the client's handle is the only owner";
    ZELIDOMNode_var sameAgain;
    book->GetFirstChild(sameAgain);
    EXPECT_EQ(firstChild->GetRefCountForTesting(), 2u);
}

TEST(ZELDOMIdentity, OutHandlesMayBeTheHandleCalledThrough)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMNode_var node = FirstBook(doc);
    std::vector<std::string> names;
    for (node->GetFirstChild(node); node; node->GetNextSibling(node)) names.push_back(Name(node));
    EXPECT_EQ(names, (std::vector<std::string>{"#text", "title", "#text", "price", "#text", "note", "#text"}));
}

TEST(ZELDOMIdentity, DetachedNodesMadeAndDroppedLeaveNothingBehind)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    for (int i = 0; i < 100; ++i) {
        ZELIDOMElement_var e;
        doc->CreateElement("scratch", e);
        e->SetAttribute("n", "v");
        ZELIDOMText_var t;
        doc->CreateTextNode("text", t);
        ZELIDOMNode_var(e)->AppendChild(ZELIDOMNode_var(t));
        ZELIDOMNode_var clone;
        ZELIDOMNode_var(e)->CloneNode(1, clone);
    }
    ZELIDOMNode_var book = FirstBook(doc);
    ZELIDOMNode_var root;
    book->GetParentNode(root);
    root->RemoveChild(book);
    // The sanitizer build fails this test if any of those nodes leaks.
}
