// XPath over the same tree the DOM shows: expressions evaluate as node lists or single
// nodes, prefixes resolve through SetNamespacePrefixes, and what is selected comes
// back as the very node objects the DOM gives.
#include "../ZELToolkitTestSupport.h"

using namespace ZELToolkitTest;

namespace {

using Prefixes = std::vector<std::pair<std::string, std::string>>;
// XPath 1.0 gives an unprefixed name no namespace, so catalog elements can only be matched through
// a bound prefix. The binding goes by URI: "//c:title" finds nodes whose DOM name is plain
// "title".
const Prefixes kCatalog = {{"c", "urn:zel:catalog"}, {"x", "urn:zel:extra"}};

// The factory is reached through the context node itself, so every expression is tied to that node
// from its creation. A syntax error leaves the result null and shows in hr. An unbound prefix does
// not, because prefixes are looked up on evaluation, and that is why Bind can come afterwards.
ZELIXMLXPathExpression_var Compile(const ZELIDOMNode_var& context, const std::string& text, HRESULT& hr)
{
    ZELIXMLXPathExpression_var compiled;
    hr = ZELIXMLXPathFactory_var(context)->CreateExpression(ZELUnicodeString(text.c_str()), compiled);
    return compiled;
}

// SetNamespacePrefixes takes two parallel lists in which a prefix and its URI share a position, so
// the pairs are split in step. The expression is dereferenced here, so the caller must know that
// it compiled.
void Bind(const ZELIXMLXPathExpression_var& compiled, const Prefixes& prefixes)
{
    ZELListValZELUnicodeString names, uris;
    for (const auto& p : prefixes) {
        names.Append(p.first.c_str());
        uris.Append(p.second.c_str());
    }
    EXPECT_EQ(compiled->SetNamespacePrefixes(names, uris), S_OK);
}

struct SelectCase {
    const char* label;
    const char* context;  // an expression from the document, or "" for the document
    const char* expression;
    // Compared with the whole joined list, so order and repeats count; "" means that nothing is
    // selected.
    const char* selected;  // node names, comma separated
};

// The expected names stand in document order, whatever order the expression mentions them in.
// "c:title | ../c:book[1]/@id" from the second book gives "id,title", because the first book's
// attribute precedes the second book's title. "//c:book/@*" lists three attributes of one book and
// then two of the other.
const SelectCase kSelections[] = {
    {"Elements", "", "//c:title", "title,title"},
    {"PrefixedElements", "", "//x:*", "x:tag"},
    {"AttributesWithDefaults", "", "//c:book/@*", "id,x:rating,status,id,status"},
    // Entity references are transparent to libxml2's XPath: what they hold is found
    // along the descendant axis, they themselves are not.
    {"TextInsideAnEntityReference", "", "//c:note/descendant::text()", "#text,#text,#text,#cdata-section"},
    {"EntityReferencesThemselvesAreNot", "", "//c:note/node()", "#text,#text,#cdata-section"},
    {"ProcessingInstructionsAndComments", "", "/processing-instruction() | /comment()", "catalog-style,#comment"},
    {"RelativeToAnElement", "//c:book[2]", "c:title | ../c:book[1]/@id", "id,title"},
    {"RootFromAnElement", "//c:price", "/", "#document"},
    {"NamespaceNodesAreTheirDeclarations", "/c:catalog", "namespace::*", "xmlns:x,xmlns"},
    {"Nothing", "", "//c:missing", ""},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SelectCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.label; }

class ZELXPathSelections : public testing::TestWithParam<SelectCase> {};

}  // namespace

TEST_P(ZELXPathSelections, GiveTheNodesInDocumentOrder)
{
    const SelectCase& c = GetParam();
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    // The starting node is itself found by XPath, so a row's context may use the catalog prefixes
    // too. The assertion below stops a row whose context matches nothing before Compile uses it.
    ZELIDOMNode_var context = *c.context ? Select(ZELIDOMNode_var(doc), c.context, kCatalog) : ZELIDOMNode_var(doc);
    ASSERT_TRUE(context);
    HRESULT hr;
    ZELIXMLXPathExpression_var compiled = Compile(context, c.expression, hr);
    ASSERT_EQ(hr, S_OK) << LastError(hr);
    Bind(compiled, kCatalog);
    ZELIDOMNodeList_var list;
    ASSERT_EQ(compiled->EvaluateAsNodeList(list), S_OK) << LastError(kXPathFailed);
    EXPECT_EQ(Names(list), c.selected);
    // The single-node form must agree with the first entry of the list. The row "Nothing" goes
    // through here as well: an empty selection is still S_OK, and no node is expected either way.
    ZELIDOMNode_var first;
    ASSERT_EQ(compiled->EvaluateAsNode(first), S_OK);
    ZELIDOMNode_var firstOfList;
    list->Item(0, firstOfList);
    EXPECT_EQ(first, firstOfList) << "the same node object both ways";
}

// The label becomes the last part of the test's name, as in
// Catalog/ZELXPathSelections.GiveTheNodesInDocumentOrder/Elements. GoogleTest therefore needs each
// label to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Catalog, ZELXPathSelections, testing::ValuesIn(kSelections),
                         [](const testing::TestParamInfo<SelectCase>& info) { return std::string(info.param.label); });

TEST(ZELXPath, SelectedNodesAreTheDOMsNodes)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMElement_var byId;
    doc->GetElementById("b2", byId);
    EXPECT_EQ(Select(ZELIDOMNode_var(doc), "//c:book[@id='b2']", kCatalog), ZELIDOMNode_var(byId));
    ZELIDOMAttr_var declaration;
    ZELIDOMElement_var root;
    doc->GetDocumentElement(root);
    root->GetAttributeNode("xmlns:x", declaration);
    // No prefixes are bound here: the x in "namespace::x" is the prefix as the document declares
    // it, not a name to resolve through kCatalog. The namespace node must come back as the DOM's
    // xmlns:x attribute.
    EXPECT_EQ(Select(ZELIDOMNode_var(root), "namespace::x"), ZELIDOMNode_var(declaration));
    // XPath looks through the entity reference to find this text, while GetParentNode follows the
    // DOM tree and stops at the reference.
    ZELIDOMNode_var inside = Select(ZELIDOMNode_var(doc), "//c:note/descendant::text()[contains(., 'Sons')]", kCatalog);
    ZELIDOMNode_var reference;
    inside->GetParentNode(reference);
    EXPECT_EQ(Name(reference), "publisher") << "in the DOM the text's parent is the entity reference";

    // Evaluations see the tree as it is now.
    HRESULT hr;
    // Compiled and bound before the removal but evaluated after it, so a result cached at creation
    // would show: the document starts with two books and one must be left.
    ZELIXMLXPathExpression_var books = Compile(ZELIDOMNode_var(doc), "//c:book", hr);
    Bind(books, kCatalog);
    ZELIDOMNode_var(root)->RemoveChild(ZELIDOMNode_var(byId));
    ZELIDOMNodeList_var list;
    books->EvaluateAsNodeList(list);
    uint32_t length = 0;
    list->GetLength(length);
    EXPECT_EQ(length, 1u);
}

TEST(ZELXPath, AnExpressionKnowsItsTextContextAndPrefixes)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMNode_var price = Select(ZELIDOMNode_var(doc), "//c:price", kCatalog);
    HRESULT hr;
    // The expression is never evaluated here. GetContext must give the price element the
    // expression was made for, not the parent that ".." would select.
    ZELIXMLXPathExpression_var compiled = Compile(price, "..", hr);
    ZELUnicodeString text;
    compiled->GetExpression(text);
    EXPECT_EQ(text, "..");
    ZELIDOMNode_var context;
    compiled->GetContext(context);
    EXPECT_EQ(context, price);
    Bind(compiled, kCatalog);
    ZELListValZELUnicodeString prefixes, uris;
    compiled->GetNamespacePrefixes(prefixes, uris);
    // These lists count from 1, so index 2 is the second pair of kCatalog. The size is asserted
    // first to keep that index valid.
    ASSERT_EQ(prefixes.Size(), 2);
    EXPECT_EQ(prefixes[2], "x");
    EXPECT_EQ(uris[2], "urn:zel:extra");
}

TEST(ZELXPath, FailuresSayWhatWentWrong)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    const ZELIDOMNode_var root(doc);
    HRESULT hr;
    EXPECT_FALSE(Compile(root, "//c:book[", hr));
    EXPECT_EQ(hr, kXPathFailed);
    EXPECT_EQ(LastError(hr), "XPath: Invalid expression in \"//c:book[\"");

    // This compiles and binds without complaint; only the kind of its result makes
    // EvaluateAsNodeList fail, and the list must then stay null. The same object serves the prefix
    // refusals further down.
    ZELIXMLXPathExpression_var count = Compile(root, "count(//c:book)", hr);
    Bind(count, kCatalog);
    ZELIDOMNodeList_var list;
    EXPECT_EQ(count->EvaluateAsNodeList(list), kXPathFailed);
    EXPECT_FALSE(list);
    EXPECT_EQ(LastError(kXPathFailed), "XPath: \"count(//c:book)\" gives a number, not a node-set");

    // Nothing is bound to q, and the failure is expected from the evaluation, not from Compile.
    ZELIXMLXPathExpression_var unbound = Compile(root, "//q:book", hr);
    ZELIDOMNode_var node;
    EXPECT_EQ(unbound->EvaluateAsNode(node), kXPathFailed);
    EXPECT_NE(LastError(kXPathFailed).find("Undefined namespace prefix"), std::string::npos) << LastError(kXPathFailed);

    ZELListValZELUnicodeString prefixes, uris;
    // One prefix against no URIs: lists of different lengths are refused.
    prefixes.Append("c");
    EXPECT_EQ(count->SetNamespacePrefixes(prefixes, uris), E_INVALIDARG);
    uris.Append("urn:zel:catalog");
    // Both lists now hold one entry, so the empty prefix alone is the reason for the second
    // refusal.
    prefixes.Set(1, "");
    EXPECT_EQ(count->SetNamespacePrefixes(prefixes, uris), E_INVALIDARG);

    ZELIDOMDocumentType_var type;
    doc->GetDocType(type);
    ZELIDOMNamedNodeMap_var notations;
    type->GetNotations(notations);
    ZELIDOMNode_var gif;
    // Node maps count from 0, unlike the string lists above. The XPath data model has no notation
    // nodes, so such a node cannot serve as a context and creating the expression already fails.
    notations->Item(0, gif);
    EXPECT_FALSE(Compile(gif, ".", hr));
    EXPECT_EQ(hr, kXPathFailed);
}

// Evaluate takes any expression: what it gave, and its value as XPath's string() makes
// it, or a node-set's nodes in document order.
TEST(ZELXPath, EvaluateGivesAValueOfEveryKind)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    const ZELIDOMNode_var root(doc);
    // Values are compared as text in the form XPath's string() gives: a whole number has no
    // decimal point, and an empty node-set turned into a boolean reads "false".
    const struct {
        const char* expression;
        ZELXPathResultType type;
        const char* value;
    } cases[] = {
        {"count(//c:book)", ZELXPathResultTypes::Number, "2"},
        {"1 div 2", ZELXPathResultTypes::Number, "0.5"},
        {"number('x')", ZELXPathResultTypes::Number, "NaN"},
        {"-1 div 0", ZELXPathResultTypes::Number, "-Infinity"},
        {"string(//c:book[1]/@id)", ZELXPathResultTypes::String, "b1"},
        {"concat('a', \"'\")", ZELXPathResultTypes::String, "a'"},
        {"count(//c:book) = 2", ZELXPathResultTypes::Boolean, "true"},
        {"boolean(//c:missing)", ZELXPathResultTypes::Boolean, "false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        HRESULT hr;
        ZELIXMLXPathExpression_var compiled = Compile(root, c.expression, hr);
        ASSERT_EQ(hr, S_OK);
        Bind(compiled, kCatalog);
        ZELXPathResultType type = 0;
        // Filled beforehand so that an Evaluate that leaves the value untouched is noticed. A
        // scalar result must replace it and give no node list.
        ZELUnicodeString value = "stale";
        ZELIDOMNodeList_var nodes;
        ASSERT_EQ(compiled->Evaluate(type, value, nodes), S_OK) << LastError(kXPathFailed);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(value.View(), c.value);
        EXPECT_FALSE(nodes);
    }

    HRESULT hr;
    ZELIXMLXPathExpression_var titles = Compile(root, "//c:title | //c:book/@id", hr);
    Bind(titles, kCatalog);
    ZELXPathResultType type = 0;
    // A node-set result must empty the value, not merely leave it alone.
    ZELUnicodeString value = "stale";
    ZELIDOMNodeList_var nodes;
    ASSERT_EQ(titles->Evaluate(type, value, nodes), S_OK);
    EXPECT_EQ(type, ZELXPathResultTypes::NodeSet);
    EXPECT_TRUE(value.IsEmpty());
    ZELIDOMNodeList_var same;
    ASSERT_EQ(titles->EvaluateAsNodeList(same), S_OK);
    uint32_t length = 0, sameLength = 0;
    nodes->GetLength(length);
    same->GetLength(sameLength);
    // Two titles and two id attributes make four nodes.
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(length, sameLength);
    for (uint32_t i = 0; i < length; ++i) {
        ZELIDOMNode_var a, b;
        nodes->Item(i, a);
        same->Item(i, b);
        // Compares addresses: two separate evaluations must hand out the same node objects, not
        // equal copies.
        EXPECT_EQ(a.GetPointer(), b.GetPointer()) << i;
    }

    ZELIXMLXPathExpression_var unbound = Compile(root, "count(//q:book)", hr);
    // Both outputs hold leftovers now, the number 7 and the four nodes from above. A failing
    // Evaluate must reset them to 0 and null.
    type = 7;
    EXPECT_EQ(unbound->Evaluate(type, value, nodes), kXPathFailed);
    EXPECT_EQ(type, 0);
    EXPECT_FALSE(nodes);
    EXPECT_NE(LastError(kXPathFailed).find("Undefined namespace prefix"), std::string::npos) << LastError(kXPathFailed);
}
