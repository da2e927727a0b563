// Node iterators and tree walkers over the catalogue (whitespace dropped), with
// what-to-show masks and client filters answering 0 accept, 1 reject, 2 skip.
#include <functional>
#include <map>

#include "../ZELToolkitTestSupport.h"

using namespace ZELToolkitTest;

namespace {

// The sequences in this suite are written for a tree parsed with this option; with whitespace
// kept, the expected lists would have to allow for more text nodes.
const Options kNoBlanks{{{"ZELKeepWhitespace", "false"}}};
// The top bit is set, so FAILED sees it as a failure. Using a code of its own lets a test tell the
// filter's error from one the toolkit raises.
const HRESULT E_ACCESSDENIED_FOR_TEST = ZEL_HR(0x80070005u);

// Elements and the like by name, text by its value in quotes. libxml2 keeps the
// whitespace of elements the DTD declares ANY; such blank text is left out of the
// sequences below, to keep them readable.
bool IsBlankText(const ZELIDOMNode_var& node)
{
    // A text with no characters counts as blank too, since the search then finds nothing. Tabs and
    // carriage returns are not in the set, so a text holding one is kept.
    return Type(node) == ZELDOM_TEXT_NODE && Value(node).find_first_not_of(" \n") == std::string::npos;
}

std::string Label(const ZELIDOMNode_var& node)
{
    const int32_t type = Type(node);
    if (type != ZELDOM_TEXT_NODE && type != ZELDOM_CDATA_SECTION_NODE) return Name(node);
    std::string label = "'";
    label += Value(node);
    label += '\'';
    return label;
}

// A client filter: answers by node name (accept by default), remembers what it was
// asked, and can fail or call back.
class NameFilter : public ZELIDOMNodeFilter {
public:
    explicit NameFilter(std::map<std::string, uint32_t> answers) : answers_(std::move(answers)) {}

    HRESULT AcceptNode(const ZELIDOMNode_var& node, uint32_t& result) override
    {
        // Noted before the hook runs, so a node whose question fails is in the list as well.
        asked.push_back(node);
        if (onAsk) {
            HRESULT hr = onAsk(node);
            // On failure the answer is left unset; the caller has to look at the result code
            // first.
            if (FAILED(hr)) return hr;
        }
        auto it = answers_.find(Name(node));
        // Text nodes go by the name #text, so a filter can answer for them too. Answers are passed
        // on unchecked, which lets a test hand the cursor a code such as 3.
        result = it == answers_.end() ? ZELDOM_FILTER_ACCEPT : it->second;
        return S_OK;
    }

    std::vector<ZELIDOMNode_var> asked;
    std::function<HRESULT(const ZELIDOMNode_var&)> onAsk;

protected:
    // Protected, so code outside the hierarchy can neither delete a filter nor put one on the
    // stack; MakeFilter is how the tests get one.
    ~NameFilter() override = default;

private:
    std::map<std::string, uint32_t> answers_;
};

ZELVar<NameFilter> MakeFilter(std::map<std::string, uint32_t> answers)
{
    return ZELVar<NameFilter>::Adopt(new NameFilter(std::move(answers)));
}

// The result points at the same object, so a test can hand it to a cursor and still read asked or
// set onAsk through its own variable.
ZELIDOMNodeFilter_var AsFilter(const ZELVar<NameFilter>& filter) { return ZELIDOMNodeFilter_var(filter.GetPointer()); }

ZELIDOMNodeIterator_var Iterator(const ZELIDOMNode_var& root, uint32_t show, const ZELIDOMNodeFilter_var& filter,
                                 bool expand = true)
{
    ZELIDOMDocument_var owner;
    root->GetOwnerDocument(owner);
    // A document has no owner document in the DOM, so when the call leaves owner empty, the root
    // is taken to be the document itself.
    ZELIDOMDocumentTraversal_var traversal(owner ? owner : ZELIDOMDocument_var(root));
    ZELIDOMNodeIterator_var iterator;
    // A failure is recorded but does not stop the test, as this helper returns a value.
    EXPECT_EQ(traversal->CreateNodeIterator(root, show, filter, expand, iterator), S_OK);
    return iterator;
}

ZELIDOMTreeWalker_var Walker(const ZELIDOMNode_var& root, uint32_t show, const ZELIDOMNodeFilter_var& filter)
{
    ZELIDOMDocument_var owner;
    root->GetOwnerDocument(owner);
    ZELIDOMDocumentTraversal_var traversal(owner ? owner : ZELIDOMDocument_var(root));
    ZELIDOMTreeWalker_var walker;
    // Entity expansion is fixed to on for walkers, which is why the case without expansion lists
    // no walker sequence.
    EXPECT_EQ(traversal->CreateTreeWalker(root, show, filter, 1, walker), S_OK);
    return walker;
}

// Takes the step as a member pointer, so one loop serves iterators and walkers, forwards and
// backwards. It starts where the cursor stands and leaves it at the end of its run, which the
// backward check relies on. A failing step ends the loop just as running out of nodes does, so it
// shows up as a sequence that is too short.
template <class Itf>
std::string Sequence(const ZELVar<Itf>& cursor, HRESULT (Itf::*step)(ZELIDOMNode_var&))
{
    std::string labels;
    ZELIDOMNode_var node;
    // The inner parentheses are needed because a call binds tighter than the member pointer
    // operator.
    while (SUCCEEDED(((*cursor).*step)(node)) && node) {
        // The cursor has moved over the blank text already; just its label is left out.
        if (IsBlankText(node)) continue;
        if (!labels.empty()) labels += ',';
        labels += Label(node);
    }
    return labels;
}

// A null sequence means that the cursor in question is not checked for the case. The label becomes
// part of the gtest name, so it has to consist of letters and digits.
struct Sequences {
    const char* label;
    uint32_t show;
    std::map<std::string, uint32_t> answers;
    bool expand;
    const char* iterated;  // NextNode of an iterator from the document
    const char* walked;    // NextNode of a walker from the document
};

// An iterator starts before its root and gives it first, while a walker starts on the root and
// moves on from there; so in the first case #document is in one list only. The first catalog there
// is the document type, the second the element. Without expansion, 'Zeller & Sons' is missing
// because it lies inside the publisher entity reference, and the CDATA text because the mask
// leaves it out.
const Sequences kSequences[] = {
    {"Everything", ZELDOM_SHOW_ALL, {}, true,
     "#document,catalog,catalog-style,#comment,catalog,book,title,'XML & You',price,'29.90',note,'Published by ',"
     "publisher,'Zeller & Sons','.','<raw> & unparsed',book,title,'Grüße aus Köln',x:tag,'extra'",
     "catalog,catalog-style,#comment,catalog,book,title,'XML & You',price,'29.90',note,'Published by ',publisher,"
     "'Zeller & Sons','.','<raw> & unparsed',book,title,'Grüße aus Köln',x:tag,'extra'"},
    {"Elements", ZELDOM_SHOW_ELEMENT, {}, true, "catalog,book,title,price,note,book,title,x:tag",
     "catalog,book,title,price,note,book,title,x:tag"},
    {"TextAndCDATA", ZELDOM_SHOW_TEXT | ZELDOM_SHOW_CDATA_SECTION, {}, true,
     "'XML & You','29.90','Published by ','Zeller & Sons','.','<raw> & unparsed','Grüße aus Köln','extra'",
     "'XML & You','29.90','Published by ','Zeller & Sons','.','<raw> & unparsed','Grüße aus Köln','extra'"},
    {"TextWithoutEntityExpansion", ZELDOM_SHOW_TEXT, {}, false,
     "'XML & You','29.90','Published by ','.','Grüße aus Köln','extra'", nullptr},
    // An iterator shows a rejected node's descendants; a walker hides them.
    {"RejectBooks", ZELDOM_SHOW_ELEMENT | ZELDOM_SHOW_ENTITY_REFERENCE, {{"book", ZELDOM_FILTER_REJECT}}, true,
     "catalog,title,price,note,publisher,title,x:tag", "catalog"},
    {"SkipBooks", ZELDOM_SHOW_ELEMENT | ZELDOM_SHOW_ENTITY_REFERENCE, {{"book", ZELDOM_FILTER_SKIP}}, true,
     "catalog,title,price,note,publisher,title,x:tag", "catalog,title,price,note,publisher,title,x:tag"},
    {"RejectNoteAndSkipTitles", ZELDOM_SHOW_ALL,
     {{"note", ZELDOM_FILTER_REJECT}, {"title", ZELDOM_FILTER_SKIP}, {"#text", ZELDOM_FILTER_SKIP}}, true, nullptr,
     "catalog,catalog-style,#comment,catalog,book,price,book,x:tag"},
};

// gtest finds this by argument lookup and prints the label instead of the raw bytes of the struct.
void PrintTo(const Sequences& c, std::ostream* os) { *os << c.label; }

class ZELDOMTraversalSequences : public testing::TestWithParam<Sequences> {};

}  // namespace

TEST_P(ZELDOMTraversalSequences, VisitWhatMaskAndFilterLetThrough)
{
    const Sequences& c = GetParam();
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml", kNoBlanks);
    const ZELIDOMNode_var root(doc);
    if (c.iterated) {
        ZELIDOMNodeIterator_var forward = Iterator(root, c.show, AsFilter(MakeFilter(c.answers)), c.expand);
        // The step that finds no further node leaves the iterator behind the last one, so the
        // first step back returns that last node again and nothing is lost at the turn.
        EXPECT_EQ(Sequence(forward, &ZELIDOMNodeIterator::NextNode), c.iterated);
        // Backwards from the end gives the same nodes in reverse.
        std::string backward = Sequence(forward, &ZELIDOMNodeIterator::PreviousNode);
        std::vector<std::string> parts;
        // Splits at commas and puts each part in front, so that x:tag,title,book becomes
        // book,title,x:tag. When no comma is left, end is the length and the next start lies one
        // past it, which ends the loop.
        for (size_t start = 0, end; start <= backward.size(); start = end + 1) {
            end = backward.find(',', start);
            if (end == std::string::npos) end = backward.size();
            parts.insert(parts.begin(), backward.substr(start, end - start));
        }
        std::string reversed;
        for (const std::string& p : parts) reversed += (reversed.empty() ? "" : ",") + p;
        EXPECT_EQ(reversed, c.iterated);
    }
    if (c.walked) {
        // The walker gets a filter and a position of its own, so the iterator's run has no effect
        // on it.
        ZELIDOMTreeWalker_var walker = Walker(root, c.show, AsFilter(MakeFilter(c.answers)));
        EXPECT_EQ(Sequence(walker, &ZELIDOMTreeWalker::NextNode), c.walked);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalog, ZELDOMTraversalSequences, testing::ValuesIn(kSequences),
                         [](const testing::TestParamInfo<Sequences>& info) { return std::string(info.param.label); });

// Skipping the books makes their children act as children of catalog and as siblings of each
// other. So the next sibling of note in the first book is title in the second, and the parent of
// note is catalog.
TEST(ZELDOMTraversal, AWalkerMovesOverTheLogicalTree)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml", kNoBlanks);
    ZELIDOMElement_var catalog;
    doc->GetDocumentElement(catalog);
    ZELIDOMTreeWalker_var walker = Walker(ZELIDOMNode_var(catalog), ZELDOM_SHOW_ELEMENT,
                                          AsFilter(MakeFilter({{"book", ZELDOM_FILTER_SKIP}})));
    // The moves form one path: each starts where the one before ended, so the rows cannot be
    // reordered or dropped alone. For instance, NextSibling from x:tag finds nothing and stays,
    // and PreviousSibling then goes from x:tag to title.
    struct Move {
        HRESULT (ZELIDOMTreeWalker::*step)(ZELIDOMNode_var&);
        const char* to;  // "(null)" when the walker stays
    } const moves[] = {
        {&ZELIDOMTreeWalker::ParentNode, "(null)"},     {&ZELIDOMTreeWalker::FirstChild, "title"},
        {&ZELIDOMTreeWalker::NextSibling, "price"},     {&ZELIDOMTreeWalker::NextSibling, "note"},
        {&ZELIDOMTreeWalker::NextSibling, "title"},     {&ZELIDOMTreeWalker::NextSibling, "x:tag"},
        {&ZELIDOMTreeWalker::NextSibling, "(null)"},    {&ZELIDOMTreeWalker::PreviousSibling, "title"},
        {&ZELIDOMTreeWalker::PreviousSibling, "note"},  {&ZELIDOMTreeWalker::ParentNode, "catalog"},
        {&ZELIDOMTreeWalker::LastChild, "x:tag"},       {&ZELIDOMTreeWalker::FirstChild, "(null)"},
        {&ZELIDOMTreeWalker::PreviousNode, "title"},    {&ZELIDOMTreeWalker::PreviousNode, "note"},
    };
    for (const Move& m : moves) {
        ZELIDOMNode_var node;
        // Running out of nodes is not a failure: the move gives S_OK with no node, which Name
        // shows as (null). ParentNode on the root is such a case, and so is FirstChild on x:tag,
        // whose text the mask hides.
        ASSERT_EQ(((*walker).*m.step)(node), S_OK);
        EXPECT_EQ(Name(node), m.to);
    }
    ZELIDOMNode_var current;
    walker->GetCurrentNode(current);
    EXPECT_EQ(Name(current), "note");
    // A walker must have a current node, so null is refused.
    EXPECT_EQ(walker->SetCurrentNode(nullptr), ZELDOM_E_NOT_SUPPORTED);
}

TEST(ZELDOMTraversal, TheFilterIsAskedAboutTheSameNodeObjects)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml", kNoBlanks);
    // Kept in a variable, as the test reads the filter's record after the move.
    ZELVar<NameFilter> filter = MakeFilter({});
    ZELIDOMNodeIterator_var iterator = Iterator(ZELIDOMNode_var(doc), ZELDOM_SHOW_ELEMENT, AsFilter(filter));
    ZELIDOMNode_var first;
    iterator->NextNode(first);
    // On the way to catalog the iterator passes the document, the document type, a processing
    // instruction and a comment, yet the filter is asked once.
    ASSERT_EQ(filter->asked.size(), 1u) << "a node the mask hides is not offered to the filter";
    ZELIDOMElement_var catalog;
    doc->GetDocumentElement(catalog);
    // Compares node objects, not names: the filter and the caller both get the object that
    // GetDocumentElement returns.
    EXPECT_EQ(filter->asked[0], ZELIDOMNode_var(catalog));
    EXPECT_EQ(first, ZELIDOMNode_var(catalog));
}

TEST(ZELDOMTraversal, AFailingFilterStopsTheMoveAndTheCursorStays)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml", kNoBlanks);
    ZELVar<NameFilter> filter = MakeFilter({});
    // The hook captures this flag by reference, so changing it switches the failure on and off for
    // cursors that already use the filter.
    bool failing = true;
    filter->onAsk = [&](const ZELIDOMNode_var& node) {
        if (!failing || Name(node) != "price") return S_OK;
        ZELError::ZELSetLastError(E_ACCESSDENIED_FOR_TEST, "the filter refused price");
        return E_ACCESSDENIED_FOR_TEST;
    };
    ZELIDOMNodeIterator_var iterator = Iterator(ZELIDOMNode_var(doc), ZELDOM_SHOW_ELEMENT, AsFilter(filter));
    ZELIDOMNode_var node;
    iterator->NextNode(node);  // catalog
    iterator->NextNode(node);  // book
    iterator->NextNode(node);  // title
    EXPECT_EQ(iterator->NextNode(node), E_ACCESSDENIED_FOR_TEST);
    // The variable held title from the move before, so this shows that a failed move clears it.
    EXPECT_FALSE(node);
    EXPECT_EQ(LastError(E_ACCESSDENIED_FOR_TEST), "the filter refused price") << "the filter's own message stays";
    failing = false;
    // Had the failed move gone past price, this step would give note.
    ASSERT_EQ(iterator->NextNode(node), S_OK);
    EXPECT_EQ(Name(node), "price") << "the failed move did not move the iterator";

    ZELIDOMTreeWalker_var walker = Walker(ZELIDOMNode_var(doc), ZELDOM_SHOW_ELEMENT, AsFilter(filter));
    // The walker shares the iterator's filter, and the flag was cleared above, so it has to be set
    // again. The three moves that follow reach catalog, book and title.
    failing = true;
    walker->NextNode(node);
    walker->NextNode(node);
    walker->NextNode(node);
    EXPECT_EQ(walker->NextNode(node), E_ACCESSDENIED_FOR_TEST);
    ZELIDOMNode_var current;
    walker->GetCurrentNode(current);
    // A walker can be asked for its position directly, where the iterator had to be tested by its
    // next step.
    EXPECT_EQ(Name(current), "title");
}

TEST(ZELDOMTraversal, AnAnswerOutsideTheThreeCodesFailsTheMove)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml", kNoBlanks);
    // 3 is the W3C's SKIP; the toolkit counts from 0.
    ZELIDOMNodeIterator_var iterator =
        Iterator(ZELIDOMNode_var(doc), ZELDOM_SHOW_ELEMENT, AsFilter(MakeFilter({{"book", 3}})));
    ZELIDOMNode_var node;
    // The filter has no answer listed for catalog, so it is accepted and the first step succeeds;
    // the second reaches book and gets the 3.
    EXPECT_EQ(iterator->NextNode(node), S_OK);
    EXPECT_EQ(iterator->NextNode(node), E_INVALIDARG);
    EXPECT_EQ(LastError(E_INVALIDARG), "the node filter answered 3, not 0 (accept), 1 (reject) or 2 (skip)");
    // The failed step left the iterator just behind catalog, so a step back returns catalog itself
    // and not a node before it.
    EXPECT_EQ(iterator->PreviousNode(node), S_OK);
    EXPECT_EQ(Name(node), "catalog");
}

TEST(ZELDOMTraversal, AFilterCannotMoveItsOwnCursor)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml", kNoBlanks);
    ZELVar<NameFilter> filter = MakeFilter({});
    ZELIDOMNodeIterator_var iterator = Iterator(ZELIDOMNode_var(doc), ZELDOM_SHOW_ELEMENT, AsFilter(filter));
    HRESULT inner = S_OK;
    // The hook runs inside the outer NextNode and calls the same iterator again. It keeps that
    // result in inner and answers S_OK, so the refusal of the nested call does not fail the outer
    // one.
    filter->onAsk = [&](const ZELIDOMNode_var&) {
        ZELIDOMNode_var ignored;
        inner = iterator->NextNode(ignored);
        return S_OK;
    };
    ZELIDOMNode_var node;
    EXPECT_EQ(iterator->NextNode(node), S_OK);
    EXPECT_EQ(inner, ZELDOM_E_INVALID_STATE);
}

TEST(ZELDOMTraversal, AnIteratorMovesWhenItsReferenceNodeIsRemoved)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml", kNoBlanks);
    ZELIDOMNodeIterator_var iterator = Iterator(ZELIDOMNode_var(doc), ZELDOM_SHOW_ELEMENT, nullptr);
    ZELIDOMNode_var node;
    // Four steps: catalog, book, title, price.
    for (int i = 0; i < 4; ++i) iterator->NextNode(node);
    ASSERT_EQ(Name(node), "price");
    ZELIDOMNode_var book;
    // The parent has to be fetched while price is still in the tree, since a removed node has
    // none.
    node->GetParentNode(book);
    ASSERT_EQ(book->RemoveChild(node), S_OK);
    // With price gone, the iterator stands at a node before it and goes on to note, so the removal
    // neither ends the walk nor repeats a node.
    iterator->NextNode(node);
    EXPECT_EQ(Name(node), "note");
    // Removing the subtree the reference is in moves the reference out of it.
    ZELIDOMNode_var root;
    book->GetParentNode(root);
    ASSERT_EQ(root->RemoveChild(book), S_OK);
    // The reference was note, inside the removed book, and has moved back to catalog. The iterator
    // stands behind it, so this step returns catalog.
    iterator->PreviousNode(node);
    EXPECT_EQ(Name(node), "catalog");
    // The iterator now stands before catalog, its reference.
    EXPECT_EQ(Sequence(iterator, &ZELIDOMNodeIterator::NextNode), "catalog,book,title,x:tag");
}

TEST(ZELDOMTraversal, ADetachedIteratorRefusesToMove)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml", kNoBlanks);
    ZELIDOMNodeIterator_var iterator = Iterator(ZELIDOMNode_var(doc), ZELDOM_SHOW_ALL, nullptr);
    // Both directions are tried, since either could be called after detaching.
    ASSERT_EQ(iterator->Detach(), S_OK);
    ZELIDOMNode_var node;
    EXPECT_EQ(iterator->NextNode(node), ZELDOM_E_INVALID_STATE);
    EXPECT_EQ(iterator->PreviousNode(node), ZELDOM_E_INVALID_STATE);
}

// A root that cannot be one is refused by either cursor, with a message naming it: none
// at all, or a namespace declaration, which stands outside the tree.
TEST(ZELDOMTraversal, ACursorRefusesARootItCannotHaveAndSaysWhy)
{
    ZELIDOMDocument_var doc = ParseText("<r xmlns:p=\"urn:p\"/>");
    ZELIDOMElement_var element;
    ASSERT_EQ(doc->GetDocumentElement(element), S_OK);
    ZELIDOMNamedNodeMap_var attributes;
    ASSERT_EQ(element->GetAttributes(attributes), S_OK);
    ZELIDOMNode_var declaration;
    // The declaration is the one attribute of the element, so it is item 0.
    ASSERT_EQ(attributes->Item(0, declaration), S_OK);
    ASSERT_TRUE(declaration);
    const ZELIDOMDocumentTraversal_var traversal(doc);
    // One template serves both cursors: with tree walker put in for the @, the first case expects
    // NOT_SUPPORTED_ERR: a tree walker needs a root.
    struct Case {
        const char* label;
        ZELIDOMNode_var root;
        std::string why;  // after "NOT_SUPPORTED_ERR: ", with @ for the cursor's name
    } cases[] = {
        {"no root", nullptr, "a @ needs a root"},
        {"a namespace declaration", declaration, "this node cannot be the root of a @"},
    };
    for (const Case& c : cases) {
        // Puts the label into the message of a check that fails in this round.
        SCOPED_TRACE(c.label);
        const auto expected = [&](const std::string& cursor) {
            // A copy, because the case is constant and its text is needed again for the second
            // cursor.
            std::string why = c.why;
            why.replace(why.find('@'), 1, cursor);
            return "NOT_SUPPORTED_ERR: " + why;
        };
        ZELIDOMNodeIterator_var iterator;
        EXPECT_EQ(traversal->CreateNodeIterator(c.root, ZELDOM_SHOW_ALL, nullptr, 1, iterator), ZELDOM_E_NOT_SUPPORTED);
        EXPECT_EQ(LastError(ZELDOM_E_NOT_SUPPORTED), expected("node iterator"));
        EXPECT_FALSE(iterator);
        ZELIDOMTreeWalker_var walker;
        EXPECT_EQ(traversal->CreateTreeWalker(c.root, ZELDOM_SHOW_ALL, nullptr, 1, walker), ZELDOM_E_NOT_SUPPORTED);
        EXPECT_EQ(LastError(ZELDOM_E_NOT_SUPPORTED), expected("tree walker"));
        EXPECT_FALSE(walker);
    }
}

TEST(ZELDOMTraversal, CursorsStayBelowTheirRootAndNeedOne)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml", kNoBlanks);
    // The * matches an element in whatever namespace, so no prefix has to be bound here.
    ZELIDOMNode_var book = Select(ZELIDOMNode_var(doc), "//*[@id='b2']");
    // Both end with the subtree of the book and do not run on into the rest of the document. The
    // iterator gives the book itself first; the walker stands on it already and begins with title.
    EXPECT_EQ(Sequence(Iterator(book, ZELDOM_SHOW_ALL, nullptr), &ZELIDOMNodeIterator::NextNode),
              "book,title,'Grüße aus Köln',x:tag,'extra'");
    EXPECT_EQ(Sequence(Walker(book, ZELDOM_SHOW_ALL, nullptr), &ZELIDOMTreeWalker::NextNode),
              "title,'Grüße aus Köln',x:tag,'extra'");
    ZELIDOMDocumentTraversal_var traversal(doc);
    ZELIDOMNodeIterator_var iterator;
    EXPECT_EQ(traversal->CreateNodeIterator(nullptr, ZELDOM_SHOW_ALL, nullptr, 1, iterator), ZELDOM_E_NOT_SUPPORTED);
    // Starts as 0, so a call that left it unwritten would fail the comparison below.
    uint32_t show = 0;
    ZELIDOMTreeWalker_var walker = Walker(book, ZELDOM_SHOW_TEXT, nullptr);
    walker->GetWhatToShow(show);
    EXPECT_EQ(show, ZELDOM_SHOW_TEXT);
    ZELIDOMNode_var root;
    walker->GetRoot(root);
    EXPECT_EQ(root, book);
}
