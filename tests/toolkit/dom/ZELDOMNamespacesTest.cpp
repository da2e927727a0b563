// Namespaces: a node's namespace URI is fixed when it is made, wherever it moves and
// whatever happens to the declarations; writing declares what is missing.
#include "../ZELToolkitTestSupport.h"

using namespace ZELToolkitTest;

namespace {

// The prefix d exists only in the queries. It stands for the fixture's default namespace, which an
// unprefixed XPath name cannot reach.
const std::vector<std::pair<std::string, std::string>> kP = {{"p", "urn:p"}, {"d", "urn:default"}};

// The text is copied into a std::string because the view points into a local that ends with the
// function. A node without a namespace gives an empty string.
std::string URI(const ZELIDOMNode_var& node)
{
    ZELUnicodeString uri;
    node->GetNamespaceURI(uri);
    return std::string(uri.View());
}

ZELIDOMNode_var Root(const ZELIDOMDocument_var& doc)
{
    ZELIDOMElement_var root;
    doc->GetDocumentElement(root);
    return ZELIDOMNode_var(root);
}

// A document assembled from Level 2 factories, no declaration made by hand.
ZELIDOMDocument_var Assembled(bool extraAttributes)
{
    ZELIDOMDocument_var doc;
    NewBuilder()->CreateDocument(doc);
    ZELIDOMElement_var root, child, plain;
    doc->CreateElementNS("urn:a", "a:root", root);
    doc->CreateElementNS("urn:b", "child", child);
    // An element in no namespace below one whose default namespace is urn:b. Written without a
    // declaration it would be read back into urn:b, so the writer has to add an empty xmlns.
    doc->CreateElementNS("", "plain", plain);
    ZELIDOMNode_var(doc)->AppendChild(ZELIDOMNode_var(root));
    ZELIDOMNode_var(root)->AppendChild(ZELIDOMNode_var(child));
    ZELIDOMNode_var(child)->AppendChild(ZELIDOMNode_var(plain));
    child->SetAttributeNS("urn:a", "a:att", "1");
    if (extraAttributes) {
        child->SetAttributeNS("urn:c", "c:att", "2");
        // An attribute in a namespace but without a prefix. A default declaration does not apply
        // to attributes, so the writer has to make up a prefix for it, here ns1.
        child->SetAttributeNS("urn:d", "att", "3");
    }
    return doc;
}

}  // namespace

TEST(ZELDOMNamespaces, WritingDeclaresWhatNodesMadeByLevel2FactoriesNeed)
{
    // Each namespace is declared on the first element that needs it. The prefix a is declared on
    // the root and reused for a:att on the child, so it is not repeated there.
    EXPECT_EQ(Write(Root(Assembled(true))),
              "<a:root xmlns:a=\"urn:a\"><child xmlns=\"urn:b\" xmlns:c=\"urn:c\" xmlns:ns1=\"urn:d\" a:att=\"1\" "
              "c:att=\"2\" ns1:att=\"3\"><plain xmlns=\"\"/></child></a:root>");
    // With sorting on, declarations are ordered by name among the other attributes, which moves
    // xmlns and the xmlns: names behind a:att, c:att and ns1:att.
    EXPECT_EQ(Write(Root(Assembled(true)), {{{"ZELSortAttributes", "true"}}}),
              "<a:root xmlns:a=\"urn:a\"><child a:att=\"1\" c:att=\"2\" ns1:att=\"3\" xmlns=\"urn:b\" "
              "xmlns:c=\"urn:c\" xmlns:ns1=\"urn:d\"><plain xmlns=\"\"/></child></a:root>");
}

TEST(ZELDOMNamespaces, AWrittenSubtreeDeclaresWhatItsAncestorsDeclared)
{
    ZELIDOMDocument_var doc = ParseFixture("namespaces.xml");
    ZELIDOMNode_var b = Select(ZELIDOMNode_var(doc), "//p:b", kP);
    // Only the namespace the node uses is added. The default namespace is also in force at this
    // place but is left out, and for c below it is the other way round.
    EXPECT_EQ(Write(b), "<p:b xmlns:p=\"urn:p\"/>");
    ZELIDOMNode_var c = Select(ZELIDOMNode_var(doc), "//d:c", kP);
    EXPECT_EQ(Write(c), "<c xmlns=\"urn:default\"/>");
}

TEST(ZELDOMNamespaces, ARemovedSubtreeKeepsItsNamespacesAfterItsDeclarationsAreGone)
{
    // Declared outside the block so that it outlives the handles on the document and its root,
    // which end with the block.
    ZELIDOMNode_var a;
    {
        ZELIDOMDocument_var doc = ParseFixture("namespaces.xml");
        a = Select(ZELIDOMNode_var(doc), "//p:a", kP);
        ZELIDOMNode_var r = Root(doc);
        // The subtree leaves first, so the two declarations are then removed from an element that
        // is no longer above it.
        ASSERT_EQ(r->RemoveChild(a), S_OK);
        ZELIDOMElement_var element = As<ZELIDOMElement>(r);
        ASSERT_EQ(element->RemoveAttribute("xmlns:p"), S_OK);
        ASSERT_EQ(element->RemoveAttribute("xmlns"), S_OK);
    }
    // Only the subtree is held now; its declarations lived on the element it left.
    EXPECT_EQ(URI(a), "urn:p");
    ZELIDOMNode_var c;
    a->GetLastChild(c);
    EXPECT_EQ(URI(c), "urn:default");
    // The prefix p is declared once on the top element, which covers its attribute and p:b as
    // well. The default namespace is declared only on c, the one element that uses it.
    EXPECT_EQ(Write(a), "<p:a xmlns:p=\"urn:p\" p:k=\"1\"><p:b/><c xmlns=\"urn:default\"/></p:a>");
}

TEST(ZELDOMNamespaces, ChangingADeclarationChangesNoNodesNamespace)
{
    ZELIDOMDocument_var doc = ParseFixture("namespaces.xml");
    ZELIDOMElement_var r = As<ZELIDOMElement>(Root(doc));
    ZELIDOMAttr_var declaration;
    r->GetAttributeNode("xmlns:p", declaration);
    ASSERT_EQ(declaration->SetValue("urn:other"), S_OK);
    ZELIDOMAttr_var again;
    r->GetAttributeNodeNS("http://www.w3.org/2000/xmlns/", "p", again);
    EXPECT_EQ(again, declaration) << "the same attribute, with its new value";
    EXPECT_EQ(Value(ZELIDOMNode_var(again)), "urn:other");
    // Found by position, so that reaching the element does not depend on the namespace being
    // checked.
    ZELIDOMNode_var a = Select(ZELIDOMNode_var(doc), "/*/*");
    EXPECT_EQ(URI(a), "urn:p");
    // On the root, p now means urn:other, so the writer declares p again with urn:p on the child.
    // The default declaration was not touched, so c needs nothing.
    EXPECT_EQ(Write(ZELIDOMNode_var(r)),
              "<r xmlns=\"urn:default\" xmlns:p=\"urn:other\"><p:a xmlns:p=\"urn:p\" p:k=\"1\"><p:b/><c/></p:a></r>");
}

TEST(ZELDOMNamespaces, DeclarationsAreAttributesInTheXmlnsNamespace)
{
    ZELIDOMDocument_var doc = ParseFixture("namespaces.xml");
    ZELIDOMElement_var r = As<ZELIDOMElement>(Root(doc));
    ZELIDOMNamedNodeMap_var attributes;
    r->GetAttributes(attributes);
    int32_t length = 0;
    attributes->GetLength(length);
    EXPECT_EQ(length, 2);
    ZELUnicodeString value;
    // The default declaration has the local name xmlns, while the declaration of p has the local
    // name p.
    r->GetAttributeNS("http://www.w3.org/2000/xmlns/", "xmlns", value);
    EXPECT_EQ(value, "urn:default");
    ZELBoolean present = 0;
    r->HasAttributeNS("http://www.w3.org/2000/xmlns/", "p", present);
    EXPECT_TRUE(present);

    ZELIDOMAttr_var made;
    ASSERT_EQ(doc->CreateAttributeNS("http://www.w3.org/2000/xmlns/", "xmlns:z", made), S_OK);
    made->SetValue("urn:z");
    ZELIDOMAttr_var replaced;
    ASSERT_EQ(r->SetAttributeNodeNS(made, replaced), S_OK);
    // No declaration of z was there before, so there is no replaced attribute to hand back.
    EXPECT_FALSE(replaced);
    ZELIDOMElement_var owner;
    made->GetOwnerElement(owner);
    EXPECT_EQ(owner, r);
    ASSERT_EQ(r->RemoveAttributeNS("http://www.w3.org/2000/xmlns/", "p"), S_OK);
    // The owner is read again after another declaration has been removed: taking out p must leave
    // z on its element.
    made->GetOwnerElement(owner);
    EXPECT_EQ(owner, r);
    EXPECT_EQ(Write(ZELIDOMNode_var(r)),
              "<r xmlns=\"urn:default\" xmlns:z=\"urn:z\"><p:a xmlns:p=\"urn:p\" p:k=\"1\"><p:b/><c/></p:a></r>");
}

TEST(ZELDOMNamespaces, SetPrefixRenamesAndWritingFollows)
{
    ZELIDOMDocument_var doc = ParseFixture("namespaces.xml");
    ZELIDOMNode_var a = Select(ZELIDOMNode_var(doc), "//p:a", kP);
    ASSERT_EQ(a->SetPrefix("q"), S_OK);
    EXPECT_EQ(Name(a), "q:a");
    EXPECT_EQ(URI(a), "urn:p");
    // The prefix xml is reserved for the XML namespace and this element is in urn:p, so it is
    // refused. The next one fails because of the space. The output below still says q:a, so a
    // refused call leaves the prefix as it was.
    EXPECT_EQ(a->SetPrefix("xml"), ZELDOM_E_NAMESPACE);
    EXPECT_EQ(a->SetPrefix("x y"), ZELDOM_E_INVALID_CHARACTER);
    // Only this element is renamed. Its attribute and p:b keep the prefix p, so both prefixes are
    // declared for the same URI.
    EXPECT_EQ(Write(a), "<q:a xmlns:q=\"urn:p\" xmlns:p=\"urn:p\" p:k=\"1\"><p:b/><c xmlns=\"urn:default\"/></q:a>");
}

TEST(ZELDOMNamespaces, ClonesAndImportsKeepNamespacesDeclaredAbove)
{
    ZELIDOMDocument_var doc = ParseFixture("namespaces.xml");
    ZELIDOMNode_var b = Select(ZELIDOMNode_var(doc), "//p:b", kP);
    ZELIDOMNode_var clone;
    ASSERT_EQ(b->CloneNode(1, clone), S_OK);
    EXPECT_EQ(URI(clone), "urn:p");
    ZELIDOMDocument_var other;
    NewBuilder()->CreateDocument(other);
    ZELIDOMNode_var imported;
    // The element has no declarations of its own; both come from the root above it. The copy has
    // no parent in the new document, yet it must still be written with both.
    ASSERT_EQ(other->ImportNode(Select(ZELIDOMNode_var(doc), "//p:a", kP), 1, imported), S_OK);
    doc = nullptr;
    EXPECT_EQ(Write(imported), "<p:a xmlns:p=\"urn:p\" p:k=\"1\"><p:b/><c xmlns=\"urn:default\"/></p:a>");
}

TEST(ZELDOMNamespaces, WithoutNamespaceAwarenessNodesAreLevel1Nodes)
{
    const Options off{{{"ZELNamespaces", "false"}}};
    ZELIDOMDocument_var doc = ParseFixture("namespaces.xml", off);
    // Found by position again: with namespaces off, the nodes have none that a prefixed query
    // could match.
    ZELIDOMNode_var a = Select(ZELIDOMNode_var(doc), "/*/*");
    EXPECT_EQ(Name(a), "p:a");
    ZELUnicodeString text;
    a->GetLocalName(text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(URI(a), "");
    ZELIDOMElement_var r = As<ZELIDOMElement>(Root(doc));
    r->GetAttribute("xmlns:p", text);
    EXPECT_EQ(text, "urn:p");
    ZELIDOMAttr_var none;
    r->GetAttributeNodeNS("http://www.w3.org/2000/xmlns/", "p", none);
    EXPECT_FALSE(none);

    ScratchDirectory dir;
    // The same file is parsed twice. The undeclared prefix is an error with namespaces on, while
    // with them off the colon is just part of the name.
    const std::string undeclared = dir.Put("undeclared.xml", "<p:r/>");
    ZELIDOMDocument_var parsed;
    EXPECT_EQ(TryParse(undeclared, {}, parsed), kParseFailed);
    EXPECT_NE(LastError(kParseFailed).find("Namespace prefix p on r is not defined"), std::string::npos)
        << LastError(kParseFailed);
    EXPECT_EQ(TryParse(undeclared, off, parsed), S_OK);
    EXPECT_EQ(Name(Root(parsed)), "p:r");
}

TEST(ZELDOMNamespaces, Level1FactoriesMakeNodesWithoutNamespaceParts)
{
    ZELIDOMDocument_var doc = ParseFixture("namespaces.xml");
    ZELIDOMElement_var e;
    doc->CreateElement("p:e", e);
    // Both strings start with text, so a getter that left its argument alone would be noticed.
    ZELUnicodeString local = "x", prefix = "x";
    e->GetLocalName(local);
    e->GetPrefix(prefix);
    EXPECT_EQ(local, "");
    EXPECT_EQ(prefix, "");
    ZELIDOMNodeList_var byNS;
    // The element has to be in the tree, since the lists below search only there.
    Root(doc)->AppendChild(ZELIDOMNode_var(e));
    doc->GetElementsByTagNameNS("*", "e", byNS);
    uint32_t length = 9;
    byNS->GetLength(length);
    EXPECT_EQ(length, 0u) << "a node without a local name matches no namespace query";
    ZELIDOMNodeList_var byName;
    // A Level 1 name is one piece, colon included, so the query needs the whole of it.
    doc->GetElementsByTagName("p:e", byName);
    byName->GetLength(length);
    EXPECT_EQ(length, 1u);
}
