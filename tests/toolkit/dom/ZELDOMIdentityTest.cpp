// One real node, one object: however a node is reached, the same object answers, for
// the document's whole life, held or not. A handle on a node counts on its document;
// a removed, replaced, merged-away or never inserted node keeps its object and its
// structure until the document goes, and everything goes with the last handle (the
// sanitizer build checks that nothing leaks and nothing is used after it is freed).
#include "../ZELToolkitTestSupport.h"

using namespace ZELToolkitTest;

namespace {

// XPath gives an unprefixed name no namespace, so the fixture's unprefixed elements, which are in
// urn:zel:catalog, can be selected only through a prefix bound here.
const std::vector<std::pair<std::string, std::string>> kCatalog = {{"c", "urn:zel:catalog"}};

using Reach = ZELIDOMNode_var (*)(const ZELIDOMDocument_var& doc);

// Every route must end at the element FirstBook returns, because the test compares the two. The
// function is a plain pointer, so the lambdas in the table cannot capture anything.
struct Route {
    const char* label;
    Reach reach;
};

// The walk relies on the fixture's layout: the root's first child is the whitespace text and the
// first book is the sibling after it. Once a test has taken that book out of the tree, the same
// walk yields whatever node then follows the text.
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
         // Index 0 is the whitespace text that FirstBook steps over, so the book is at index 1.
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
         // The lookup works because the DTD declares the id attribute of book with type ID; the
         // attribute's name alone would not make it an identifier.
         doc->GetElementById("b1", book);
         return ZELIDOMNode_var(book);
     }},
    {"XPath", [](const ZELIDOMDocument_var& doc) { return Select(ZELIDOMNode_var(doc), "//c:book[@id='b1']", kCatalog); }},
    {"ParentOfChild",
     [](const ZELIDOMDocument_var& doc) {
         // Both books have a title. The first match in document order belongs to the first book,
         // so its parent is the expected node.
         ZELIDOMNode_var title = Select(ZELIDOMNode_var(doc), "//c:title", kCatalog);
         ZELIDOMNode_var book;
         title->GetParentNode(book);
         return book;
     }},
    {"OwnerOfAttribute",
     [](const ZELIDOMDocument_var& doc) {
         // No prefix binding is needed here: an unprefixed attribute is in no namespace, which is
         // what an unprefixed name means in XPath.
         ZELIDOMAttr_var id = As<ZELIDOMAttr>(Select(ZELIDOMNode_var(doc), "//@id"));
         ZELIDOMElement_var book;
         id->GetOwnerElement(book);
         return ZELIDOMNode_var(book);
     }},
    {"Walker",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMDocumentTraversal_var traversal(doc);
         ZELIDOMTreeWalker_var walker;
         // The walker starts on the document itself and shows elements only, so the whitespace
         // text between the elements does not count as a step.
         traversal->CreateTreeWalker(ZELIDOMNode_var(doc), ZELDOM_SHOW_ELEMENT, nullptr, 1, walker);
         ZELIDOMNode_var node;
         // The first step goes from the document to catalog, the second from catalog to its first
         // book.
         walker->NextNode(node);
         walker->NextNode(node);
         return node;
     }},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Route. Without it a failing case would be printed as raw bytes instead of its label.
void PrintTo(const Route& c, std::ostream* os) { *os << c.label; }

// The class only carries the parameter type. The plain TESTs below may share its name because the
// parameterized suite is registered with the prefix Catalog/, so GoogleTest does not see two
// fixture classes for one suite.
class ZELDOMIdentity : public testing::TestWithParam<Route> {};

}  // namespace

// Both handles are alive when they are compared, so equal pointers mean one object and not an
// address used twice. The Siblings route repeats FirstBook and so covers the same walk done two
// times.
TEST_P(ZELDOMIdentity, EveryRouteReachesTheSameObject)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMNode_var expected = FirstBook(doc);
    ZELIDOMNode_var reached = GetParam().reach(doc);
    EXPECT_EQ(reached, expected);
    EXPECT_TRUE(reached->IsEqual(expected.GetPointer()));
}

// The label becomes the end of the test's name, as in
// Catalog/ZELDOMIdentity.EveryRouteReachesTheSameObject/XPath. GoogleTest therefore needs labels
// that are unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Catalog, ZELDOMIdentity, testing::ValuesIn(kRoutes),
                         [](const testing::TestParamInfo<Route>& info) { return std::string(info.param.label); });

TEST(ZELDOMIdentity, AttributesAndDeclarationsKeepTheirObjectsToo)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMElement_var root;
    doc->GetDocumentElement(root);
    ZELIDOMNamedNodeMap_var attributes;
    root->GetAttributes(attributes);
    // Two namespace declarations and one ordinary prefixed attribute, all looked up by their full
    // name. Declarations must have lasting objects just as other attributes do.
    for (const char* name : {"xmlns", "xmlns:x", "xml:lang"}) {
        ZELIDOMAttr_var byElement;
        root->GetAttributeNode(name, byElement);
        ZELIDOMNode_var byMap;
        attributes->GetNamedItem(name, byMap);
        EXPECT_EQ(byMap, ZELIDOMNode_var(byElement)) << name;
    }
    ZELIDOMDocumentType_var type;
    doc->GetDocType(type);
    // The map is asked for twice, and one notation is then taken by index from the first and by
    // name from the second. Only the notation has to be the same object; nothing is claimed about
    // the maps.
    ZELIDOMNamedNodeMap_var notations, again;
    type->GetNotations(notations);
    type->GetNotations(again);
    ZELIDOMNode_var gif, gifAgain;
    // This expects gif, the first notation the DTD declares, at index 0.
    notations->Item(0, gif);
    again->GetNamedItem("gif", gifAgain);
    EXPECT_EQ(gif, gifAgain);
}

TEST(ZELDOMIdentity, ANodeKeepsItsDocumentAlive)
{
    // The document's handle is a temporary that ends with this statement, so from here on the
    // title alone has to keep the whole tree.
    ZELIDOMNode_var title = Select(ZELIDOMNode_var(ParseFixture("catalog.xml")), "//c:title", kCatalog);
    // Only the title is held now.
    ZELIDOMDocument_var owner;
    title->GetOwnerDocument(owner);
    ASSERT_TRUE(owner);
    ZELIDOMElement_var root;
    owner->GetDocumentElement(root);
    EXPECT_EQ(Name(ZELIDOMNode_var(root)), "catalog");
    // The title has no declaration of its own. The writer adds the one in force from catalog, and
    // the ampersand in the text is escaped again.
    EXPECT_EQ(Write(title), "<title xmlns=\"urn:zel:catalog\">XML &amp; You</title>");
}

TEST(ZELDOMIdentity, ARemovedSubtreeLivesWhileAnyPartOfItIsHeld)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMNode_var book = FirstBook(doc);
    // Taken while the book is still held, because after the book's handle is dropped the title is
    // the only way back into the removed subtree.
    ZELIDOMNode_var title = Select(book, "c:title", kCatalog);
    ZELIDOMNode_var root;
    // The parent has to be fetched before the removal, which cuts this link.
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
    // The 29 characters end with the closing quote of the namespace: 12 up to the equals sign,
    // then 15 for the URI between two quotes. The declaration is written although catalog, which
    // carried it, is no longer above the book.
    EXPECT_EQ(Write(parent).substr(0, 29), "<book xmlns=\"urn:zel:catalog\"");
}

TEST(ZELDOMIdentity, ANodeKeepsItsObjectWhenNobodyHoldsIt)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMNode_var book = FirstBook(doc);
    ZELIDOMNode_var firstChild;
    book->GetFirstChild(firstChild);
    // A raw pointer adds no count, so the node is really unheld once firstChild is cleared. The
    // pointer is only compared later, never followed.
    const ZELIDOMNode* const object = firstChild.GetPointer();
    firstChild = nullptr;
    // New objects of the same size, made meanwhile, do not take its place.
    for (int i = 0; i < 100; ++i) {
        // If the object were freed with its last handle, a new one could be built at the old
        // address and pass the comparison by chance. The scratch nodes make that unlikely by
        // taking up such freed memory first.
        ZELIDOMText_var text;
        doc->CreateTextNode("scratch", text);
    }
    book->GetFirstChild(firstChild);
    EXPECT_EQ(firstChild.GetPointer(), object);
}

TEST(ZELDOMIdentity, AHandleOnANodeCountsOnItsDocument)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    // Only differences from this value are checked, so the test does not depend on how many counts
    // a parsed document starts with.
    const ULONG alone = doc->GetRefCountForTesting();
    ZELIDOMNode_var book = FirstBook(doc);
    EXPECT_EQ(doc->GetRefCountForTesting(), alone + 1);
    ZELIDOMNode_var again = book;
    // The count goes up per handle and not per node: two handles on the same book add two.
    EXPECT_EQ(doc->GetRefCountForTesting(), alone + 2);
    book = nullptr;
    again = nullptr;
    EXPECT_EQ(doc->GetRefCountForTesting(), alone);
}

TEST(ZELDOMIdentity, OutHandlesMayBeTheHandleCalledThrough)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMNode_var node = FirstBook(doc);
    std::vector<std::string> names;
    // The out handle is also the one the call goes through, so the callee must have finished with
    // its own node before it overwrites the handle. The loop ends when GetNextSibling leaves the
    // handle empty after the last text.
    for (node->GetFirstChild(node); node; node->GetNextSibling(node)) names.push_back(Name(node));
    EXPECT_EQ(names, (std::vector<std::string>{"#text", "title", "#text", "price", "#text", "note", "#text"}));
}

TEST(ZELDOMIdentity, DetachedNodesMadeAndDroppedLeaveNothingBehind)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    for (int i = 0; i < 100; ++i) {
        ZELIDOMElement_var e;
        // Each round leaves two separate structures without a handle: an element with an attribute
        // and a text child, and a deep copy of it. None of them ever joins the tree.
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
    // The removed book still has a handle here, so the end of the test releases a detached node
    // that was once in the tree as well.
    root->RemoveChild(book);
    // The sanitizer build fails this test if any of those nodes leaks.
}

namespace {

// A node that left the tree (or never joined it), reached again later: by the handle
// kept, and by a route through the tree once it is back in one.
struct LifetimeCase {
    const char* label;
    // The function returns void because the fatal ASSERT macros need that. A failed ASSERT leaves
    // only this function; the test that called it goes on with its own checks.
    void (*run)(const ZELIDOMDocument_var& doc);
};

ZELIDOMNode_var Last(const ZELIDOMNode_var& parent)
{
    ZELIDOMNode_var last;
    parent->GetLastChild(last);
    return last;
}

// An empty result means the node is detached, and the cases below test for exactly that.
ZELIDOMNode_var Parent(const ZELIDOMNode_var& node)
{
    ZELIDOMNode_var parent;
    node->GetParentNode(parent);
    return parent;
}

const LifetimeCase kLifetimes[] = {
    {"RemovedAndPutBack",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMNode_var book = FirstBook(doc);
         ZELIDOMNode_var title = Select(book, "c:title", kCatalog);
         ASSERT_EQ(DocumentElementOf(doc)->RemoveChild(book), S_OK);
         EXPECT_FALSE(Parent(book));
         EXPECT_EQ(Parent(title), book) << "the removed subtree keeps its objects";
         // AppendChild puts the book at the end and not back where it was, hence the check on the
         // last child.
         ASSERT_EQ(DocumentElementOf(doc)->AppendChild(book), S_OK);
         EXPECT_EQ(Last(DocumentElementOf(doc)), book);
     }},
    {"RemovedAndDropped",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMNode_var book = FirstBook(doc);
         ZELIDOMNode_var title = Select(book, "c:title", kCatalog);
         ASSERT_EQ(DocumentElementOf(doc)->RemoveChild(book), S_OK);
         book = nullptr;
         // The book no longer has a handle of its own; it is reached again through the parent link
         // of its title.
         EXPECT_EQ(Name(Parent(title)), "book");
         title = nullptr;  // nothing holds the subtree now; it goes with the document
     }},
    {"ReplacedChild",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMNode_var book = FirstBook(doc);
         ZELIDOMComment_var comment;
         doc->CreateComment("in place of the book", comment);
         // The new node comes first and the one it replaces second. The book is then detached but
         // still held, and it can still be written with its namespace.
         ASSERT_EQ(DocumentElementOf(doc)->ReplaceChild(ZELIDOMNode_var(comment), book), S_OK);
         EXPECT_EQ(Write(book).substr(0, 15), "<book xmlns=\"ur");
     }},
    {"NeverInserted",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMElement_var made;
         doc->CreateElement("made", made);
         ZELIDOMText_var text;
         doc->CreateTextNode("text", text);
         ZELIDOMNode_var(made)->AppendChild(ZELIDOMNode_var(text));
         ZELIDOMNode_var child;
         ZELIDOMNode_var(made)->GetFirstChild(child);
         EXPECT_EQ(child, ZELIDOMNode_var(text));
     }},
    {"Clone",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMNode_var clone;
         ASSERT_EQ(FirstBook(doc)->CloneNode(1, clone), S_OK);
         // The relative path starts at the copy, which has no parent yet. The prefix still matches
         // because the copied nodes keep their namespace.
         ZELIDOMNode_var title = Select(clone, "c:title", kCatalog);
         EXPECT_EQ(Parent(title), clone);
         ASSERT_EQ(DocumentElementOf(doc)->AppendChild(clone), S_OK);
         EXPECT_EQ(Last(DocumentElementOf(doc)), clone);
     }},
    {"Import",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMDocument_var other = ParseText("<other><kept>text</kept></other>");
         ZELIDOMNode_var imported;
         ASSERT_EQ(doc->ImportNode(Select(ZELIDOMNode_var(other), "//kept"), 1, imported), S_OK);
         // This drops the last handle on the source document, so the imported copy must not depend
         // on anything there.
         other = nullptr;
         ASSERT_EQ(DocumentElementOf(doc)->AppendChild(imported), S_OK);
         EXPECT_EQ(Last(DocumentElementOf(doc)), imported);
     }},
    {"FragmentChildren",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMDocumentFragment_var fragment;
         doc->CreateDocumentFragment(fragment);
         ZELIDOMProcessingInstruction_var pi;
         doc->CreateProcessingInstruction("moved", "in", pi);
         ZELIDOMNode_var(fragment)->AppendChild(ZELIDOMNode_var(pi));
         EXPECT_EQ(Parent(ZELIDOMNode_var(pi)), ZELIDOMNode_var(fragment));
         // Appending a fragment moves its children and not the fragment itself. The instruction's
         // parent changes from the fragment to the root element, while the instruction stays the
         // same object.
         ASSERT_EQ(DocumentElementOf(doc)->AppendChild(ZELIDOMNode_var(fragment)), S_OK);
         EXPECT_EQ(Last(DocumentElementOf(doc)), ZELIDOMNode_var(pi));
         EXPECT_EQ(Parent(ZELIDOMNode_var(pi)), DocumentElementOf(doc));
     }},
    {"AttributeRemovedAndSetElsewhere",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMElement_var book = As<ZELIDOMElement>(FirstBook(doc));
         ZELIDOMAttr_var rating;
         book->GetAttributeNodeNS("urn:zel:extra", "rating", rating);
         // The DOM lets an attribute belong to one element at a time, so it has to leave the book
         // before the root can take it.
         ASSERT_EQ(book->RemoveAttributeNode(rating), S_OK);
         ZELIDOMElement_var owner;
         rating->GetOwnerElement(owner);
         EXPECT_FALSE(owner);
         EXPECT_EQ(Value(ZELIDOMNode_var(rating)), "5");
         ZELIDOMElement_var root = As<ZELIDOMElement>(DocumentElementOf(doc));
         ASSERT_EQ(root->SetAttributeNode(rating), S_OK);
         ZELIDOMAttr_var again;
         root->GetAttributeNodeNS("urn:zel:extra", "rating", again);
         EXPECT_EQ(again, rating);
     }},
    {"AttributeValueReplaced",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMAttr_var id;
         As<ZELIDOMElement>(FirstBook(doc))->GetAttributeNode("id", id);
         ZELIDOMNode_var oldText;
         ZELIDOMNode_var(id)->GetFirstChild(oldText);
         // Setting the value puts new content under the attribute. The old text node is taken out
         // and not rewritten, so it still reads b1 and has no parent.
         ASSERT_EQ(id->SetValue("b9"), S_OK);
         EXPECT_FALSE(Parent(oldText));
         EXPECT_EQ(Value(oldText), "b1");
     }},
    {"TextMergedByNormalize",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMNode_var title = Select(ZELIDOMNode_var(doc), "//c:title", kCatalog);
         ZELIDOMText_var more;
         doc->CreateTextNode(" again", more);
         // The title now has two text nodes side by side, which is the state Normalize exists to
         // remove. The first one keeps its object and takes in the text of the second, giving
         // \"XML & You again\".
         title->AppendChild(ZELIDOMNode_var(more));
         ZELIDOMNode_var first;
         title->GetFirstChild(first);
         ASSERT_EQ(title->Normalize(), S_OK);
         EXPECT_FALSE(Parent(ZELIDOMNode_var(more))) << "merged into its neighbour and taken out";
         EXPECT_EQ(Value(ZELIDOMNode_var(more)), " again");
         ZELIDOMNode_var merged;
         title->GetFirstChild(merged);
         EXPECT_EQ(merged, first);
         EXPECT_EQ(Value(merged), "XML & You again");
     }},
    {"DeclarationsAndNotationsCopied",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMDocumentType_var type;
         doc->GetDocType(type);
         ZELIDOMNamedNodeMap_var entities, notations;
         type->GetEntities(entities);
         type->GetNotations(notations);
         ZELIDOMNode_var publisher, gif, entityCopy, notationCopy;
         entities->GetNamedItem("publisher", publisher);
         notations->GetNamedItem("gif", gif);
         // The entity is copied by cloning and the notation by importing it into its own document.
         // Both must give new objects with the old names, while the declarations stay where they
         // are.
         ASSERT_EQ(publisher->CloneNode(1, entityCopy), S_OK);
         ASSERT_EQ(doc->ImportNode(gif, 0, notationCopy), S_OK);
         EXPECT_NE(entityCopy, publisher);
         EXPECT_NE(notationCopy, gif);
         EXPECT_EQ(Name(entityCopy), "publisher");
         EXPECT_EQ(Name(notationCopy), "gif");
     }},
    {"DeclarationReplaced",
     [](const ZELIDOMDocument_var& doc) {
         ZELIDOMElement_var root = As<ZELIDOMElement>(DocumentElementOf(doc));
         ZELIDOMAttr_var before;
         root->GetAttributeNode("xmlns:x", before);
         // The declaration already exists, so setting it by name changes the value of the existing
         // attribute object. The handle taken before must therefore show the new URI too.
         ASSERT_EQ(root->SetAttribute("xmlns:x", "urn:zel:other"), S_OK);
         ZELIDOMAttr_var after;
         root->GetAttributeNode("xmlns:x", after);
         EXPECT_EQ(after, before);
         EXPECT_EQ(Value(ZELIDOMNode_var(after)), "urn:zel:other");
     }},
};

void PrintTo(const LifetimeCase& c, std::ostream* os) { *os << c.label; }

class ZELDOMLifetime : public testing::TestWithParam<LifetimeCase> {};

}  // namespace

// Each case also outlives the document's handle: its nodes keep the document.
TEST_P(ZELDOMLifetime, NodesOutOfTheTreeKeepTheirObjectsAndGoWithTheDocument)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    // The handles a case took are gone when it returns, so what it detached is left to the
    // document.
    GetParam().run(doc);
    // Some cases have removed the first book, so this may be another node under the root. Any node
    // will do: it only has to keep the document once doc is cleared.
    ZELIDOMNode_var book = FirstBook(doc);
    doc = nullptr;
    ZELIDOMDocument_var owner;
    book->GetOwnerDocument(owner);
    ASSERT_TRUE(owner);
    EXPECT_EQ(Name(DocumentElementOf(owner)), "catalog");
}

INSTANTIATE_TEST_SUITE_P(Catalog, ZELDOMLifetime, testing::ValuesIn(kLifetimes),
                         [](const testing::TestParamInfo<LifetimeCase>& info) { return std::string(info.param.label); });

TEST(ZELDOMLifetime, ADocumentTypeMadeAloneJoinsItsDocument)
{
    ZELIDOMImplementation_var implementation;
    // The parsed document is a temporary, so the implementation has to stay usable after that
    // handle is gone.
    ParseFixture("catalog.xml")->GetImplementation(implementation);
    // This type never joins a document and has to go with its own handle when the test ends.
    ZELIDOMDocumentType_var unused;
    ASSERT_EQ(implementation->CreateDocumentType("unused", "", "", unused), S_OK);
    ZELIDOMDocumentType_var type;
    ASSERT_EQ(implementation->CreateDocumentType("made", "-//ZEL//EN", "made.dtd", type), S_OK);
    ZELIDOMDocumentType_var copy = type;  // two handles taken before the document
    ZELIDOMDocument_var doc;
    ASSERT_EQ(implementation->CreateDocument("", "made", type, doc), S_OK);
    ZELIDOMDocumentType_var reached;
    doc->GetDocType(reached);
    EXPECT_EQ(reached, type);
    // Four handles should count on the document at this point: doc, type, copy and reached.
    // Dropping copy must lower the count by one, although copy was made before the document
    // existed.
    const ULONG withType = doc->GetRefCountForTesting();
    copy = nullptr;
    EXPECT_EQ(doc->GetRefCountForTesting(), withType - 1) << "the handles taken before count on the document";
    doc = nullptr;
    reached = nullptr;
    ZELIDOMDocument_var owner;
    // With doc, copy and reached gone, type is the only handle left and still has to lead to a
    // complete document.
    ZELIDOMNode_var(type)->GetOwnerDocument(owner);
    ASSERT_TRUE(owner);
    EXPECT_EQ(Name(DocumentElementOf(owner)), "made");
}
