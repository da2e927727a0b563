// Every node type of the DOM, reached in a real document, answers its node operations
// and the interface of its type.
#include "../ZELToolkitTestSupport.h"

using namespace ZELToolkitTest;

namespace {

using Reach = ZELIDOMNode_var (*)(const ZELIDOMDocument_var& doc);

ZELIDOMNode_var Root(const ZELIDOMDocument_var& doc)
{
    ZELIDOMElement_var root;
    doc->GetDocumentElement(root);
    return ZELIDOMNode_var(root);
}

ZELIDOMNode_var DocType(const ZELIDOMDocument_var& doc)
{
    ZELIDOMDocumentType_var type;
    doc->GetDocType(type);
    return ZELIDOMNode_var(type);
}

// Entities and notations are held in two separate maps of the document type. They are not among
// its children, so Child below cannot reach them.
ZELIDOMNode_var Declared(const ZELIDOMDocument_var& doc, bool entities, const char* name)
{
    ZELIDOMDocumentType_var type = As<ZELIDOMDocumentType>(DocType(doc));
    ZELIDOMNamedNodeMap_var map;
    if (entities) type->GetEntities(map);
    else type->GetNotations(map);
    ZELIDOMNode_var node;
    map->GetNamedItem(name, node);
    return node;
}

// The element handle made for the call ends with that statement; the attribute's own handle is
// enough to keep the document.
ZELIDOMNode_var Attribute(const ZELIDOMNode_var& element, const char* name)
{
    ZELIDOMAttr_var attr;
    As<ZELIDOMElement>(element)->GetAttributeNode(name, attr);
    return ZELIDOMNode_var(attr);
}

// The index counts every child the DOM shows, whitespace text included. In the fixture's document,
// 0 is the document type, 1 the processing instruction, 2 the comment and 3 the root element.
ZELIDOMNode_var Child(const ZELIDOMNode_var& parent, uint32_t index)
{
    ZELIDOMNodeList_var children;
    parent->GetChildNodes(children);
    ZELIDOMNode_var child;
    children->Item(index, child);
    return child;
}

const std::vector<std::pair<std::string, std::string>> kCatalog = {{"c", "urn:zel:catalog"}, {"x", "urn:zel:extra"}};

// One row holds how to reach a node and what it must answer. An empty string stands for a part the
// type does not have, since the getters give empty text there.
struct NodeCase {
    const char* label;
    Reach reach;
    int32_t type;
    const char* name;
    const char* value;
    const char* namespaceURI;
    const char* prefix;
    const char* localName;
    // The interface that belongs to the node's type, asked for by its identifier in the test.
    const IID* typeInterface;
};

// Some rows differ in small ways that matter. The id attribute has a local name but no namespace.
// The declaration xmlns:x has the prefix xmlns and the local name x, while plain xmlns has no
// prefix and is its own local name. In the note, child 1 is the entity reference and child 3 the
// CDATA section.
const NodeCase kNodes[] = {
    {"Document", [](const ZELIDOMDocument_var& d) { return ZELIDOMNode_var(d); }, ZELDOM_DOCUMENT_NODE, "#document", "",
     "", "", "", &IID_ZELIDOMDocument},
    {"DocumentType", DocType, ZELDOM_DOCUMENT_TYPE_NODE, "catalog", "", "", "", "", &IID_ZELIDOMDocumentType},
    {"ParsedEntity", [](const ZELIDOMDocument_var& d) { return Declared(d, true, "publisher"); }, ZELDOM_ENTITY_NODE,
     "publisher", "", "", "", "", &IID_ZELIDOMEntity},
    {"UnparsedEntity", [](const ZELIDOMDocument_var& d) { return Declared(d, true, "logo"); }, ZELDOM_ENTITY_NODE, "logo",
     "", "", "", "", &IID_ZELIDOMEntity},
    {"Notation", [](const ZELIDOMDocument_var& d) { return Declared(d, false, "png"); }, ZELDOM_NOTATION_NODE, "png", "",
     "", "", "", &IID_ZELIDOMNotation},
    {"ProcessingInstruction", [](const ZELIDOMDocument_var& d) { return Child(ZELIDOMNode_var(d), 1); },
     ZELDOM_PROCESSING_INSTRUCTION_NODE, "catalog-style", "sheet=\"plain\"", "", "", "", &IID_ZELIDOMProcessingInstruction},
    {"Comment", [](const ZELIDOMDocument_var& d) { return Child(ZELIDOMNode_var(d), 2); }, ZELDOM_COMMENT_NODE,
     "#comment", " a small catalogue ", "", "", "", &IID_ZELIDOMComment},
    {"DefaultNamespaceElement", Root, ZELDOM_ELEMENT_NODE, "catalog", "", "urn:zel:catalog", "", "catalog",
     &IID_ZELIDOMElement},
    {"PrefixedElement", [](const ZELIDOMDocument_var& d) { return Select(ZELIDOMNode_var(d), "//x:tag", kCatalog); },
     ZELDOM_ELEMENT_NODE, "x:tag", "", "urn:zel:extra", "x", "tag", &IID_ZELIDOMElement},
    {"Attribute", [](const ZELIDOMDocument_var& d) { return Select(ZELIDOMNode_var(d), "//c:book/@id", kCatalog); },
     ZELDOM_ATTRIBUTE_NODE, "id", "b1", "", "", "id", &IID_ZELIDOMAttr},
    {"PrefixedAttribute", [](const ZELIDOMDocument_var& d) { return Attribute(Root(d), "xml:lang"); },
     ZELDOM_ATTRIBUTE_NODE, "xml:lang", "en", "http://www.w3.org/XML/1998/namespace", "xml", "lang", &IID_ZELIDOMAttr},
    {"NamespaceDeclaration", [](const ZELIDOMDocument_var& d) { return Attribute(Root(d), "xmlns:x"); },
     ZELDOM_ATTRIBUTE_NODE, "xmlns:x", "urn:zel:extra", "http://www.w3.org/2000/xmlns/", "xmlns", "x", &IID_ZELIDOMAttr},
    {"DefaultNamespaceDeclaration", [](const ZELIDOMDocument_var& d) { return Attribute(Root(d), "xmlns"); },
     ZELDOM_ATTRIBUTE_NODE, "xmlns", "urn:zel:catalog", "http://www.w3.org/2000/xmlns/", "", "xmlns", &IID_ZELIDOMAttr},
    {"Text", [](const ZELIDOMDocument_var& d) { return Select(ZELIDOMNode_var(d), "//c:title/text()", kCatalog); },
     ZELDOM_TEXT_NODE, "#text", "XML & You", "", "", "", &IID_ZELIDOMText},
    {"CDATASection", [](const ZELIDOMDocument_var& d) { return Child(Select(ZELIDOMNode_var(d), "//c:note", kCatalog), 3); },
     ZELDOM_CDATA_SECTION_NODE, "#cdata-section", "<raw> & unparsed", "", "", "", &IID_ZELIDOMCDATASection},
    {"EntityReference",
     [](const ZELIDOMDocument_var& d) { return Child(Select(ZELIDOMNode_var(d), "//c:note", kCatalog), 1); },
     ZELDOM_ENTITY_REFERENCE_NODE, "publisher", "", "", "", "", &IID_ZELIDOMEntityReference},
    {"EntityReferenceText",
     [](const ZELIDOMDocument_var& d) { return Child(Child(Select(ZELIDOMNode_var(d), "//c:note", kCatalog), 1), 0); },
     ZELDOM_TEXT_NODE, "#text", "Zeller & Sons", "", "", "", &IID_ZELIDOMText},
    {"DocumentFragment",
     [](const ZELIDOMDocument_var& d) {
         // A fragment is never part of a tree, so this row makes its node instead of finding one.
         // The handle returned keeps it in use after the local one ends.
         ZELIDOMDocumentFragment_var fragment;
         d->CreateDocumentFragment(fragment);
         return ZELIDOMNode_var(fragment);
     },
     ZELDOM_DOCUMENT_FRAGMENT_NODE, "#document-fragment", "", "", "", "", &IID_ZELIDOMDocumentFragment},
};

void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.label; }

class ZELDOMNodeTypes : public testing::TestWithParam<NodeCase> {};

// Takes the getter as a pointer to member, so one helper serves the namespace URI, prefix and
// local name. Each getter must return S_OK even on a type that has no such part.
std::string Text(HRESULT (ZELIDOMNode::*get)(ZELUnicodeString&), const ZELIDOMNode_var& node)
{
    ZELUnicodeString text;
    EXPECT_EQ(((*node).*get)(text), S_OK);
    return std::string(text.View());
}

}  // namespace

TEST_P(ZELDOMNodeTypes, AnswerTheNodeOperationsOfTheirType)
{
    const NodeCase& c = GetParam();
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMNode_var node = c.reach(doc);
    // Fatal, because everything below calls through this handle.
    ASSERT_TRUE(node);
    EXPECT_EQ(Type(node), c.type);
    EXPECT_EQ(Name(node), c.name);
    EXPECT_EQ(Value(node), c.value);
    EXPECT_EQ(Text(&ZELIDOMNode::GetNamespaceURI, node), c.namespaceURI);
    EXPECT_EQ(Text(&ZELIDOMNode::GetPrefix, node), c.prefix);
    EXPECT_EQ(Text(&ZELIDOMNode::GetLocalName, node), c.localName);

    // The interface of its type, the node interface and the XPath factory, all one object
    // except the factory's tie.
    ZELBaseUnknown_var typed;
    ASSERT_EQ(node->QueryInterface(*c.typeInterface, typed.OutPointer()), S_OK);
    // The addresses are compared as plain pointers, so the interface of the type has to be the
    // same object as the node interface and not a helper beside it.
    EXPECT_EQ(static_cast<void*>(typed.GetPointer()), static_cast<void*>(node.GetPointer()));
    ZELIXMLXPathFactory_var factory(node);
    EXPECT_TRUE(factory);
    // The factory is a separate object, so asking it for the node interface has to lead back to
    // the node it came from.
    ZELIDOMNode_var back(factory);
    EXPECT_EQ(back, node);

    ZELIDOMDocument_var owner;
    node->GetOwnerDocument(owner);
    // The DOM gives a document no owner, so for that row the expected value is an empty handle.
    EXPECT_EQ(owner, c.type == ZELDOM_DOCUMENT_NODE ? ZELIDOMDocument_var() : doc);
}

INSTANTIATE_TEST_SUITE_P(Catalog, ZELDOMNodeTypes, testing::ValuesIn(kNodes),
                         [](const testing::TestParamInfo<NodeCase>& info) { return std::string(info.param.label); });

TEST(ZELDOMNodeTypes, DeclarationNodesGiveTheirIdentifiers)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMDocumentType_var type = As<ZELIDOMDocumentType>(DocType(doc));
    ZELUnicodeString text;
    type->GetName(text);
    EXPECT_EQ(text, "catalog");
    type->GetInternalSubset(text);
    // The subset is compared as one text, so the order of the declarations, their quotes and the
    // line break after the last one all count.
    EXPECT_EQ(std::string(text.View()),
              "<!NOTATION gif SYSTEM \"image/gif\">\n"
              "<!NOTATION png PUBLIC \"-//PNG//EN\" \"image/png\">\n"
              "<!ELEMENT catalog (book)+>\n"
              "<!ELEMENT book ANY>\n"
              "<!ATTLIST book id ID #REQUIRED>\n"
              "<!ATTLIST book status (new | used) \"new\">\n"
              "<!ATTLIST price currency CDATA #FIXED \"EUR\">\n"
              "<!ENTITY publisher \"Zeller &amp; Sons\">\n"
              "<!ENTITY logo SYSTEM \"logo.gif\" NDATA gif>\n");

    ZELIDOMNamedNodeMap_var entities, notations;
    type->GetEntities(entities);
    type->GetNotations(notations);
    int32_t length = 0;
    entities->GetLength(length);
    EXPECT_EQ(length, 2);
    notations->GetLength(length);
    EXPECT_EQ(length, 2);

    ZELIDOMEntity_var logo = As<ZELIDOMEntity>(Declared(doc, true, "logo"));
    logo->GetSystemId(text);
    EXPECT_EQ(text, "logo.gif");
    logo->GetNotationName(text);
    EXPECT_EQ(text, "gif");
    ZELIDOMEntity_var publisher = As<ZELIDOMEntity>(Declared(doc, true, "publisher"));
    // The string still holds gif from the entity before, so the empty result also shows that the
    // getter clears old text. A parsed entity has no notation.
    publisher->GetNotationName(text);
    EXPECT_EQ(text, "");
    ZELIDOMNode_var content;
    publisher->GetFirstChild(content);
    // The entity's content hangs below it as a text node with the character reference resolved,
    // while the internal subset above still shows the escaped form.
    EXPECT_EQ(Value(content), "Zeller & Sons");

    ZELIDOMNotation_var png = As<ZELIDOMNotation>(Declared(doc, false, "png"));
    // This notation is declared PUBLIC with two literals, so both identifiers have a value.
    png->GetPublicId(text);
    EXPECT_EQ(text, "-//PNG//EN");
    png->GetSystemId(text);
    EXPECT_EQ(text, "image/png");
}

TEST(ZELDOMNodeTypes, AttributesKnowTheirElementAndWhetherTheyWereWritten)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMElement_var book = As<ZELIDOMElement>(Select(ZELIDOMNode_var(doc), "//c:book", kCatalog));
    ZELIDOMAttr_var id, status;
    book->GetAttributeNode("id", id);
    // The first book does not write this attribute; the DTD supplies it with the value new. It is
    // still a full attribute with an owner element, and only GetSpecified tells the two kinds
    // apart.
    book->GetAttributeNode("status", status);
    ZELBoolean specified = 0;
    id->GetSpecified(specified);
    EXPECT_TRUE(specified);
    status->GetSpecified(specified);
    EXPECT_FALSE(specified) << "status comes from the DTD's default";
    ZELUnicodeString value;
    status->GetValue(value);
    EXPECT_EQ(value, "new");
    ZELIDOMElement_var owner;
    status->GetOwnerElement(owner);
    EXPECT_EQ(owner, book);
    ZELIDOMNode_var parent;
    status->GetParentNode(parent);
    EXPECT_FALSE(parent) << "an attribute is no child";
}

TEST(ZELDOMNodeTypes, ProcessingInstructionsHaveTargetAndData)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMProcessingInstruction_var pi = As<ZELIDOMProcessingInstruction>(Child(ZELIDOMNode_var(doc), 1));
    ZELUnicodeString text;
    pi->GetTarget(text);
    EXPECT_EQ(text, "catalog-style");
    // SetData replaces the whole data after the target, here with another value for sheet.
    ASSERT_EQ(pi->SetData("sheet=\"fancy\""), S_OK);
    pi->GetData(text);
    EXPECT_EQ(text, "sheet=\"fancy\"");
}

TEST(ZELDOMNodeTypes, ChildListsAreLiveAndSkipWhatTheDOMDoesNotShow)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMNodeList_var children;
    doc->GetChildNodes(children);
    // The first catalog is the document type and the last one the root element, which have the
    // same name.
    EXPECT_EQ(Names(children), "catalog,catalog-style,#comment,catalog");

    ZELIDOMNodeList_var none;
    DocType(doc)->GetChildNodes(none);
    EXPECT_EQ(Names(none), "") << "declarations are not children of the document type";

    ZELIDOMNode_var note = Select(ZELIDOMNode_var(doc), "//c:note", kCatalog);
    ZELIDOMNodeList_var list;
    note->GetChildNodes(list);
    // The entity reference stays in the list as one node, publisher; its text is the child of that
    // node and not of the note.
    EXPECT_EQ(Names(list), "#text,publisher,#text,#cdata-section");
    ZELIDOMText_var added;
    doc->CreateTextNode("!", added);
    // The list was taken before this call and is not fetched again, so the fifth name can only
    // come from the list following the tree.
    ASSERT_EQ(note->AppendChild(ZELIDOMNode_var(added)), S_OK);
    EXPECT_EQ(Names(list), "#text,publisher,#text,#cdata-section,#text");
    ZELIDOMNode_var last;
    list->Item(4, last);
    EXPECT_EQ(last, ZELIDOMNode_var(added));
    // An index past the end must empty the handle, which still holds the added text from the call
    // before.
    list->Item(5, last);
    EXPECT_FALSE(last);
}

TEST(ZELDOMNodeTypes, ElementListsFollowTheTree)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMNodeList_var titles, extras, all;
    doc->GetElementsByTagName("title", titles);
    doc->GetElementsByTagNameNS("urn:zel:extra", "*", extras);
    doc->GetElementsByTagNameNS("*", "*", all);
    uint32_t length = 0;
    titles->GetLength(length);
    EXPECT_EQ(length, 2u);
    EXPECT_EQ(Names(extras), "x:tag");
    // The lists are in document order, and an element is listed by its full name, so the tag keeps
    // its prefix.
    EXPECT_EQ(Names(all), "catalog,book,title,price,note,book,title,x:tag");

    ZELIDOMNode_var second;
    titles->Item(1, second);
    ZELIDOMNode_var parent;
    second->GetParentNode(parent);
    // The parent was fetched first because the removal cuts the link. The removed title is still
    // held by its handle, yet the list must no longer count it.
    ASSERT_EQ(parent->RemoveChild(second), S_OK);
    titles->GetLength(length);
    EXPECT_EQ(length, 1u);
}

TEST(ZELDOMNodeTypes, GetElementByIdFindsDTDIdentifiersInTheTreeOnly)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMElement_var b2;
    // Fatal on failure, since the next lines call through b2.
    ASSERT_EQ(doc->GetElementById("b2", b2), S_OK);
    ZELUnicodeString status;
    b2->GetAttribute("status", status);
    EXPECT_EQ(status, "used");
    ZELIDOMElement_var none;
    // This is the name of an element and not the value of any ID attribute, so nothing may be
    // found.
    doc->GetElementById("title", none);
    EXPECT_FALSE(none);

    ZELIDOMNode_var parent;
    // Fetched while the element is still in the tree; it is needed again to put the element back.
    b2->GetParentNode(parent);
    parent->RemoveChild(ZELIDOMNode_var(b2));
    doc->GetElementById("b2", none);
    EXPECT_FALSE(none) << "a removed element is not found";
    parent->AppendChild(ZELIDOMNode_var(b2));
    // Once the element is back in the tree the lookup must find it again, and as the same object.
    doc->GetElementById("b2", none);
    EXPECT_EQ(none, b2);
}

TEST(ZELDOMNodeTypes, TheImplementationHasItsFeatures)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMImplementation_var implementation;
    doc->GetImplementation(implementation);
    // The rows cover the rules for a match: the feature name ignores case, an empty version
    // accepts any, and a known feature with an unsupported version is refused.
    struct {
        const char* feature;
        const char* version;
        bool supported;
    } const features[] = {{"XML", "1.0", true},      {"xml", "2.0", true},      {"Core", "", true},
                          {"Traversal", "2.0", true}, {"Traversal", "1.0", false}, {"Events", "2.0", false}};
    for (const auto& f : features) {
        // It starts at 2, which counts as supported, so if the first call wrote no answer the rows
        // that expect false would show it.
        ZELBoolean supported = 2;
        implementation->HasFeature(f.feature, f.version, supported);
        EXPECT_EQ(supported != 0, f.supported) << f.feature << " " << f.version;
        // The document must give the same answer as its implementation.
        ZELIDOMNode_var(doc)->IsSupported(f.feature, f.version, supported);
        EXPECT_EQ(supported != 0, f.supported) << f.feature << " " << f.version;
    }
}

TEST(ZELDOMNodeTypes, TheImplementationMakesDocumentsWithTheirType)
{
    ZELIDOMImplementation_var implementation;
    ASSERT_EQ(NewBuilder()->GetDOMImplementation(implementation), S_OK);
    ZELIDOMDocumentType_var type;
    ASSERT_EQ(implementation->CreateDocumentType("p:memo", "-//ZEL//Memo", "memo.dtd", type), S_OK);
    ZELIDOMDocument_var noOwner;
    // A type made alone has no document yet. After CreateDocument below, the same call on the same
    // handle must return the new document.
    type->GetOwnerDocument(noOwner);
    EXPECT_FALSE(noOwner);

    ZELIDOMDocument_var doc;
    // The type joins the document as the same object and is not copied, which the comparison of
    // the two handles checks.
    ASSERT_EQ(implementation->CreateDocument("urn:memo", "p:memo", type, doc), S_OK);
    ZELIDOMDocumentType_var docType;
    doc->GetDocType(docType);
    EXPECT_EQ(docType, type);
    type->GetOwnerDocument(noOwner);
    EXPECT_EQ(noOwner, doc);
    // The whole document is written here, so the XML declaration and the document type come before
    // the root. The declaration of p was never made by hand; the writer adds it for urn:memo.
    EXPECT_EQ(Write(ZELIDOMNode_var(doc)), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                           "<!DOCTYPE p:memo PUBLIC \"-//ZEL//Memo\" \"memo.dtd\">\n"
                                           "<p:memo xmlns:p=\"urn:memo\"/>\n");

    ZELIDOMDocument_var second;
    // The type already belongs to the first document, and a type can join only one. The call is
    // refused and leaves the out handle empty.
    EXPECT_EQ(implementation->CreateDocument("", "memo", type, second), ZELDOM_E_WRONG_DOCUMENT);
    EXPECT_FALSE(second);
}
