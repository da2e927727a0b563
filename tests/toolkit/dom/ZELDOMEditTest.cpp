// Tree changes and the DOM exceptions they raise: each row is one edit on a fresh copy
// of edits.xml, the result it must give, and the document element afterwards (a
// failing edit changes nothing).
#include "../ZELToolkitTestSupport.h"

using namespace ZELToolkitTest;

namespace {

// Applies edits to a small parsed tree and checks both the returned HRESULT and the tree written
// back as XML. Tree parses the fixture and keeps handles to the nodes that the rows of kEdits work
// on; the parameterised test builds one per row, runs the row's function on it, then checks the
// message and the written list. Rows that must leave the tree alone compare with this constant, so
// the attributes some of them add as set-up are taken off again. The plain tests after the table
// cover clones, imports, DTD defaults and which handles keep nodes alive.
constexpr const char* kOriginal = "<list><a>one</a><b>two</b><c/>&sig;</list>";

// The constructor fills the handles in a fixed order: list comes first because the other lookups
// start from it, and sig and a come before their children.
struct Tree {
    Tree()
    {
        doc = ParseFixture("edits.xml");
        ZELIDOMElement_var element;
        doc->GetDocumentElement(element);
        list = ZELIDOMNode_var(element);
        a = Select(list, "a");
        b = Select(list, "b");
        c = Select(list, "c");
        // The reference is found by position, so the fixture's list must end with it, with no
        // white space after. Its first child is the b element of the entity's expansion, a
        // different node from b.
        list->GetLastChild(sig);
        sig->GetFirstChild(signedB);
        a->GetFirstChild(oneText);
    }
    // The new element belongs to doc but has no parent yet. The HRESULT is dropped, so a bad name
    // would go unnoticed here.
    ZELIDOMNode_var Element(const char* name) const
    {
        ZELIDOMElement_var e;
        doc->CreateElement(name, e);
        return ZELIDOMNode_var(e);
    }
    ZELIDOMNode_var TextNode(const char* data) const
    {
        ZELIDOMText_var t;
        doc->CreateTextNode(data, t);
        return ZELIDOMNode_var(t);
    }
    ZELIDOMDocument_var doc;
    ZELIDOMNode_var list, a, b, c, sig, signedB, oneText;
};

struct EditCase {
    const char* label;
    HRESULT (*edit)(Tree& t);
    HRESULT expected;
    const char* after;  // the document element written afterwards
};

// Checks two effects with one result: the written tree shows x and y before c, and the code turns
// into E_UNEXPECTED if the fragment still has children, which the written tree could not show.
HRESULT Fragment(Tree& t)
{
    ZELIDOMDocumentFragment_var fragment;
    t.doc->CreateDocumentFragment(fragment);
    ZELIDOMNode_var f(fragment);
    f->AppendChild(t.Element("x"));
    f->AppendChild(t.Element("y"));
    HRESULT hr = t.list->InsertBefore(f, t.c);
    // Starts at 1, so a call that doesn't write its answer counts as a failure.
    ZELBoolean left = 1;
    f->HasChildNodes(left);
    return left ? E_UNEXPECTED : hr;  // the fragment gave its children away
}

// The written form shows xy inside c whether or not the nodes were merged, so the function looks
// at the children itself: of x, an empty text and y, one text node must remain. Normalize is
// called on list, so it has to reach down to c.
HRESULT Normalized(Tree& t)
{
    t.c->AppendChild(t.TextNode("x"));
    t.c->AppendChild(t.TextNode(""));
    t.c->AppendChild(t.TextNode("y"));
    HRESULT hr = t.list->Normalize();
    ZELIDOMNodeList_var children;
    t.c->GetChildNodes(children);
    return Names(children) == "#text" ? hr : E_UNEXPECTED;
}

// In ReplaceChildByItsSibling c takes the place of a and also leaves its old one, so a, b, c, sig
// becomes c, b, sig. NodeIntoItself and AncestorIntoDescendant are refused because they would make
// a cycle, whereas inserting b before itself is allowed and has no effect.
const EditCase kEdits[] = {
    // Edits that work.
    {"AppendMovesAnExistingChild", [](Tree& t) { return t.list->AppendChild(t.a); }, S_OK,
     "<list><b>two</b><c/>&sig;<a>one</a></list>"},
    {"InsertBeforeItselfChangesNothing", [](Tree& t) { return t.list->InsertBefore(t.b, t.b); }, S_OK, kOriginal},
    {"InsertWithoutReferenceAppends", [](Tree& t) { return t.list->InsertBefore(t.Element("z"), nullptr); }, S_OK,
     "<list><a>one</a><b>two</b><c/>&sig;<z/></list>"},
    {"InsertingAFragmentMovesItsChildren", Fragment, S_OK, "<list><a>one</a><b>two</b><x/><y/><c/>&sig;</list>"},
    {"ReplaceChild", [](Tree& t) { return t.list->ReplaceChild(t.TextNode("2"), t.b); }, S_OK,
     "<list><a>one</a>2<c/>&sig;</list>"},
    {"ReplaceChildByItsSibling", [](Tree& t) { return t.list->ReplaceChild(t.c, t.a); }, S_OK,
     "<list><c/><b>two</b>&sig;</list>"},
    {"RemoveChild", [](Tree& t) { return t.list->RemoveChild(t.b); }, S_OK, "<list><a>one</a><c/>&sig;</list>"},
    {"RemoveEntityReference", [](Tree& t) { return t.list->RemoveChild(t.sig); }, S_OK,
     "<list><a>one</a><b>two</b><c/></list>"},
    {"NormalizeMergesAndDropsEmptyText", Normalized, S_OK, "<list><a>one</a><b>two</b><c>xy</c>&sig;</list>"},
    {"SetNodeValueOfText", [](Tree& t) { return t.oneText->SetNodeValue("1 < 2"); }, S_OK,
     "<list><a>1 &lt; 2</a><b>two</b><c/>&sig;</list>"},
    {"SetNodeValueOfElementDoesNothing", [](Tree& t) { return t.a->SetNodeValue("ignored"); }, S_OK, kOriginal},
    {"SetAttribute",
     [](Tree& t) {
         ZELIDOMElement_var c = As<ZELIDOMElement>(t.c);
         c->SetAttribute("k", "v\"1");
         return c->SetAttribute("k", "v2");
     },
     S_OK, "<list><a>one</a><b>two</b><c k=\"v2\"/>&sig;</list>"},
    {"RemoveAttributeThatIsAbsent", [](Tree& t) { return As<ZELIDOMElement>(t.c)->RemoveAttribute("none"); }, S_OK,
     kOriginal},

    // HIERARCHY_REQUEST_ERR.
    {"SecondDocumentElement", [](Tree& t) { return ZELIDOMNode_var(t.doc)->AppendChild(t.Element("z")); },
     ZELDOM_E_HIERARCHY_REQUEST, kOriginal},
    {"TextUnderTheDocument", [](Tree& t) { return ZELIDOMNode_var(t.doc)->AppendChild(t.TextNode("t")); },
     ZELDOM_E_HIERARCHY_REQUEST, kOriginal},
    {"AncestorIntoDescendant", [](Tree& t) { return t.a->AppendChild(t.list); }, ZELDOM_E_HIERARCHY_REQUEST, kOriginal},
    {"NodeIntoItself", [](Tree& t) { return t.a->AppendChild(t.a); }, ZELDOM_E_HIERARCHY_REQUEST, kOriginal},
    {"AttributeAsAChild",
     [](Tree& t) {
         ZELIDOMAttr_var attr;
         t.doc->CreateAttribute("k", attr);
         return t.list->AppendChild(ZELIDOMNode_var(attr));
     },
     ZELDOM_E_HIERARCHY_REQUEST, kOriginal},
    {"ChildOfText", [](Tree& t) { return t.oneText->AppendChild(t.Element("z")); }, ZELDOM_E_HIERARCHY_REQUEST,
     kOriginal},
    {"DocumentAsAChild", [](Tree& t) { return t.c->AppendChild(ZELIDOMNode_var(t.doc)); }, ZELDOM_E_HIERARCHY_REQUEST,
     kOriginal},

    // WRONG_DOCUMENT_ERR.
    {"NodeOfAnotherDocument",
     [](Tree& t) {
         // A second parse of the same file gives equal nodes in another document: ownership
         // counts, not content.
         Tree other;
         return t.list->AppendChild(other.a);
     },
     ZELDOM_E_WRONG_DOCUMENT, kOriginal},

    // NOT_FOUND_ERR.
    {"ReferenceIsNotAChild", [](Tree& t) { return t.list->InsertBefore(t.Element("z"), t.oneText); },
     ZELDOM_E_NOT_FOUND, kOriginal},
    {"RemoveAGrandchild", [](Tree& t) { return t.list->RemoveChild(t.oneText); }, ZELDOM_E_NOT_FOUND, kOriginal},
    {"ReplaceANodeThatIsNoChild", [](Tree& t) { return t.b->ReplaceChild(t.Element("z"), t.a); }, ZELDOM_E_NOT_FOUND,
     kOriginal},
    {"RemoveAttributeNodeOfAnotherElement",
     [](Tree& t) {
         ZELIDOMElement_var a = As<ZELIDOMElement>(t.a), c = As<ZELIDOMElement>(t.c);
         a->SetAttribute("k", "v");
         ZELIDOMAttr_var attr;
         a->GetAttributeNode("k", attr);
         HRESULT hr = c->RemoveAttributeNode(attr);
         // Taking k off again lets the list match kOriginal. The result was kept first, so the row
         // reports the refused call and not this one.
         a->RemoveAttribute("k");
         return hr;
     },
     ZELDOM_E_NOT_FOUND, kOriginal},
    {"RemoveNamedItemThatIsAbsent",
     [](Tree& t) {
         // c has no attributes. Removing a missing name through the map is an error, while
         // RemoveAttribute on the element returns S_OK in the same case.
         ZELIDOMNamedNodeMap_var map;
         t.c->GetAttributes(map);
         ZELIDOMNode_var removed;
         return map->RemoveNamedItem("none", removed);
     },
     ZELDOM_E_NOT_FOUND, kOriginal},
    {"RemoveNamedItemNSThatIsAbsent",
     [](Tree& t) {
         ZELIDOMNamedNodeMap_var map;
         t.c->GetAttributes(map);
         ZELIDOMNode_var removed;
         return map->RemoveNamedItemNS("urn:none", "none", removed);
     },
     ZELDOM_E_NOT_FOUND, kOriginal},

    // NO_MODIFICATION_ALLOWED_ERR: entity references and the document type are read-only.
    {"IntoAnEntityReference", [](Tree& t) { return t.sig->AppendChild(t.Element("z")); },
     ZELDOM_E_NO_MODIFICATION_ALLOWED, kOriginal},
    {"AttributeInsideAnEntityReference", [](Tree& t) { return As<ZELIDOMElement>(t.signedB)->SetAttribute("k", "v"); },
     ZELDOM_E_NO_MODIFICATION_ALLOWED, kOriginal},
    {"OutOfAnEntityReference", [](Tree& t) { return t.list->AppendChild(t.signedB); },
     ZELDOM_E_NO_MODIFICATION_ALLOWED, kOriginal},
    {"RemoveTheDocumentType",
     [](Tree& t) {
         ZELIDOMDocumentType_var type;
         t.doc->GetDocType(type);
         return ZELIDOMNode_var(t.doc)->RemoveChild(ZELIDOMNode_var(type));
     },
     ZELDOM_E_NO_MODIFICATION_ALLOWED, kOriginal},
    {"ChangeAnEntitiesMap",
     [](Tree& t) {
         ZELIDOMDocumentType_var type;
         t.doc->GetDocType(type);
         ZELIDOMNamedNodeMap_var entities;
         type->GetEntities(entities);
         ZELIDOMNode_var removed;
         // The entity sig exists, so the refusal comes from the map being read-only and not from a
         // missing name.
         return entities->RemoveNamedItem("sig", removed);
     },
     ZELDOM_E_NO_MODIFICATION_ALLOWED, kOriginal},
    {"RemoveFromTheAttributesInsideAnEntityReference",
     [](Tree& t) {
         // The copied b has no attribute k, yet the expected code isn't ZELDOM_E_NOT_FOUND: the
         // read-only check has to come before the lookup.
         ZELIDOMNamedNodeMap_var map;
         t.signedB->GetAttributes(map);
         ZELIDOMNode_var removed;
         return map->RemoveNamedItem("k", removed);
     },
     ZELDOM_E_NO_MODIFICATION_ALLOWED, kOriginal},
    {"RemoveFromTheAttributesInsideAnEntityReferenceByNamespace",
     [](Tree& t) {
         ZELIDOMNamedNodeMap_var map;
         t.signedB->GetAttributes(map);
         ZELIDOMNode_var removed;
         return map->RemoveNamedItemNS("", "k", removed);
     },
     ZELDOM_E_NO_MODIFICATION_ALLOWED, kOriginal},

    // INUSE_ATTRIBUTE_ERR.
    {"AttributeOfAnotherElement",
     [](Tree& t) {
         // An attribute node can sit on one element at a time, so c may not take it while a still
         // holds it.
         ZELIDOMElement_var a = As<ZELIDOMElement>(t.a), c = As<ZELIDOMElement>(t.c);
         a->SetAttribute("k", "v");
         ZELIDOMAttr_var attr;
         a->GetAttributeNode("k", attr);
         HRESULT hr = c->SetAttributeNode(attr);
         a->RemoveAttribute("k");
         return hr;
     },
     ZELDOM_E_INUSE_ATTRIBUTE, kOriginal},

    // INVALID_CHARACTER_ERR and NAMESPACE_ERR of the node factories.
    {"ElementNameStartsWithADigit",
     [](Tree& t) {
         ZELIDOMElement_var e;
         return t.doc->CreateElement("1a", e);
     },
     ZELDOM_E_INVALID_CHARACTER, kOriginal},
    {"AttributeNameWithABlank", [](Tree& t) { return As<ZELIDOMElement>(t.a)->SetAttribute("a b", "v"); },
     ZELDOM_E_INVALID_CHARACTER, kOriginal},
    {"TargetWithAQuestionMark",
     [](Tree& t) {
         ZELIDOMProcessingInstruction_var pi;
         return t.doc->CreateProcessingInstruction("?x", "", pi);
     },
     ZELDOM_E_INVALID_CHARACTER, kOriginal},
    {"PrefixWithoutNamespace",
     [](Tree& t) {
         ZELIDOMElement_var e;
         return t.doc->CreateElementNS("", "p:x", e);
     },
     ZELDOM_E_NAMESPACE, kOriginal},
    {"MalformedQualifiedName",
     [](Tree& t) {
         // A qualified name takes one colon at most. A colon is a legal name character in XML, so
         // the expected code is the namespace one, not ZELDOM_E_INVALID_CHARACTER.
         ZELIDOMElement_var e;
         return t.doc->CreateElementNS("urn:a", "a:b:c", e);
     },
     ZELDOM_E_NAMESPACE, kOriginal},
    {"XmlPrefixInAnotherNamespace",
     [](Tree& t) {
         // The prefix xml is bound to one fixed namespace, so it can't be used with urn:a.
         ZELIDOMAttr_var attr;
         return t.doc->CreateAttributeNS("urn:a", "xml:x", attr);
     },
     ZELDOM_E_NAMESPACE, kOriginal},
    {"XmlnsOutsideItsNamespace",
     [](Tree& t) {
         ZELIDOMAttr_var attr;
         return t.doc->CreateAttributeNS("urn:a", "xmlns", attr);
     },
     ZELDOM_E_NAMESPACE, kOriginal},
    {"SetPrefixWithoutNamespace", [](Tree& t) { return t.a->SetPrefix("p"); }, ZELDOM_E_NAMESPACE, kOriginal},

    // NOT_SUPPORTED_ERR.
    {"ImportADocument",
     [](Tree& t) {
         Tree other;
         ZELIDOMNode_var imported;
         return t.doc->ImportNode(ZELIDOMNode_var(other.doc), 1, imported);
     },
     ZELDOM_E_NOT_SUPPORTED, kOriginal},
    {"CloneTheDocumentType",
     [](Tree& t) {
         ZELIDOMDocumentType_var type;
         t.doc->GetDocType(type);
         ZELIDOMNode_var clone;
         return type->CloneNode(1, clone);
     },
     ZELDOM_E_NOT_SUPPORTED, kOriginal},

    // A null where a node is needed.
    {"NullChild", [](Tree& t) { return t.list->AppendChild(nullptr); }, E_POINTER, kOriginal},
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.label; }

class ZELDOMEdits : public testing::TestWithParam<EditCase> {};

}  // namespace

TEST_P(ZELDOMEdits, FollowTheDOMRules)
{
    const EditCase& c = GetParam();
    Tree tree;
    // Without this, a message left by an earlier call could pass for the edit's own.
    ZELError::ZELClearLastError();
    const HRESULT hr = c.edit(tree);
    EXPECT_EQ(hr, c.expected) << LastError(hr);
    // Results that map to a DOM exception must name it in their message; for other failures, such
    // as E_POINTER, it is enough that there is a message.
    if (const int32_t code = ZELDOMExceptionCode(c.expected)) {
        const std::string message = LastError(hr);
        EXPECT_EQ(message.rfind(std::string(ZELDOMExceptionNameForTest(code)) + ": ", 0), 0u) << message;
        // The 2 counts the colon and the blank, so with a 13-character name such as NOT_FOUND_ERR
        // the message needs at least 16 characters.
        EXPECT_GT(message.size(), std::string(ZELDOMExceptionNameForTest(code)).size() + 2) << "a message says what failed";
    } else if (FAILED(c.expected)) {
        EXPECT_NE(LastError(hr), "");
    }
    // Runs for failing rows too, to catch an edit that did part of its work before it was refused.
    EXPECT_EQ(Write(tree.list), c.after);
}

INSTANTIATE_TEST_SUITE_P(EditsXml, ZELDOMEdits, testing::ValuesIn(kEdits),
                         [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.label); });

// An entity's content exists once under the entity in the document type and again under the
// reference. The test compares the two by identity and by written form, then checks that a
// reference made by CreateEntityReference or by a shallow clone has its content right away.
TEST(ZELDOMEdits, EntityReferencesHaveTheirOwnReadOnlyCopies)
{
    Tree tree;
    ZELIDOMNode_var parent;
    tree.signedB->GetParentNode(parent);
    EXPECT_EQ(parent, tree.sig) << "the copy's parent is the reference";
    ZELIDOMNode_var reference;
    ZELIDOMDocumentType_var type;
    tree.doc->GetDocType(type);
    ZELIDOMNamedNodeMap_var entities;
    type->GetEntities(entities);
    ZELIDOMNode_var entity, content;
    entities->GetNamedItem("sig", entity);
    entity->GetFirstChild(content);
    EXPECT_NE(content, tree.signedB);
    EXPECT_EQ(Write(content), "<b>signed</b>");

    ZELIDOMEntityReference_var created;
    ASSERT_EQ(tree.doc->CreateEntityReference("sig", created), S_OK);
    ZELIDOMNode_var createdChild;
    created->GetFirstChild(createdChild);
    EXPECT_EQ(Write(createdChild), "<b>signed</b>");
    ZELIDOMNode_var clone;
    // Depth 0 still brings the children here, unlike the shallow clone of an element in the next
    // test.
    ASSERT_EQ(tree.sig->CloneNode(0, clone), S_OK);
    ZELBoolean hasChildren = 0;
    clone->HasChildNodes(hasChildren);
    EXPECT_TRUE(hasChildren) << "a reference's children come with it, deep or not";
}

TEST(ZELDOMEdits, ClonesAreDetachedCopiesOfTheSameDocument)
{
    Tree tree;
    // Set before cloning so that both copies must carry it: attributes are copied even when
    // children aren't.
    As<ZELIDOMElement>(tree.a)->SetAttribute("k", "v");
    ZELIDOMNode_var shallow, deep;
    ASSERT_EQ(tree.a->CloneNode(0, shallow), S_OK);
    ASSERT_EQ(tree.a->CloneNode(1, deep), S_OK);
    EXPECT_EQ(Write(shallow), "<a k=\"v\"/>");
    EXPECT_EQ(Write(deep), "<a k=\"v\">one</a>");
    ZELIDOMNode_var parent;
    deep->GetParentNode(parent);
    EXPECT_FALSE(parent);
    ZELIDOMDocument_var owner;
    deep->GetOwnerDocument(owner);
    EXPECT_EQ(owner, tree.doc);
    // The copy has the same owner document, so it can go in without ImportNode, and the original a
    // stays where it was.
    ASSERT_EQ(tree.list->AppendChild(deep), S_OK);
    EXPECT_EQ(Write(tree.list), "<list><a k=\"v\">one</a><b>two</b><c/>&sig;<a k=\"v\">one</a></list>");
}

TEST(ZELDOMEdits, ImportedNodesBelongToTheImportingDocument)
{
    Tree source;
    ZELIDOMDocument_var target;
    // The target starts empty, so the imported list can become its document element.
    ASSERT_EQ(NewBuilder()->CreateDocument(target), S_OK);
    ZELIDOMNode_var imported;
    ASSERT_EQ(target->ImportNode(source.list, 1, imported), S_OK);
    ZELIDOMDocument_var owner;
    imported->GetOwnerDocument(owner);
    EXPECT_EQ(owner, target);
    ASSERT_EQ(ZELIDOMNode_var(target)->AppendChild(imported), S_OK);
    // The target declares no entity sig: its reference is empty there.
    EXPECT_EQ(Write(ZELIDOMNode_var(target)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<list><a>one</a><b>two</b><c/>&sig;</list>\n");
    ZELIDOMNode_var reference;
    imported->GetLastChild(reference);
    ZELBoolean hasChildren = 1;
    reference->HasChildNodes(hasChildren);
    EXPECT_FALSE(hasChildren);
    // The new Tree is parsed first and then replaces the old one, which drops the test's handles
    // on the source document. The imported copy must be readable without them.
    source = Tree();  // the source may go; the copy stays
    EXPECT_EQ(Write(imported), "<list><a>one</a><b>two</b><c/>&sig;</list>");
}

// The second book sets status to used, while the DTD's default is new. Removing the attribute
// uncovers the default instead of leaving a gap, and the attribute that appears then counts as not
// specified.
TEST(ZELDOMEdits, DefaultAttributesComeBackWhenRemoved)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMElement_var book = As<ZELIDOMElement>(Select(ZELIDOMNode_var(doc), "//c:book[2]", {{"c", "urn:zel:catalog"}}));
    ZELUnicodeString status;
    book->GetAttribute("status", status);
    EXPECT_EQ(status, "used");
    ASSERT_EQ(book->RemoveAttribute("status"), S_OK);
    book->GetAttribute("status", status);
    EXPECT_EQ(status, "new") << "the DTD's default takes the removed attribute's place";
    ZELIDOMAttr_var attr;
    book->GetAttributeNode("status", attr);
    ZELBoolean specified = 1;
    attr->GetSpecified(specified);
    EXPECT_FALSE(specified);

    ZELIDOMElement_var created;
    // The default is applied at creation, before the element has a place in the tree.
    doc->CreateElementNS("urn:zel:catalog", "book", created);
    created->GetAttribute("status", status);
    EXPECT_EQ(status, "new") << "new elements get their defaults too";
}

TEST(ZELDOMEdits, ImportedAttributesKeepTheirValueWhateverTheDTDMakesThem)
{
    ZELIDOMDocument_var source = ParseFixture("catalog.xml");
    ZELIDOMDocument_var target;
    NewBuilder()->CreateDocument(target);
    // An ID attribute, and one the DTD's default supplied.
    for (const char* path : {"//*[@id='b1']/@id", "//*[@id='b1']/@status"}) {
        ZELIDOMNode_var attr = Select(ZELIDOMNode_var(source), path);
        ASSERT_TRUE(attr) << path;
        ZELIDOMNode_var imported;
        // The target has no DTD, so neither the ID type nor the default can be looked up there:
        // the value has to travel with the node.
        ASSERT_EQ(target->ImportNode(attr, 1, imported), S_OK) << path;
        EXPECT_EQ(Value(imported), Value(attr));
        // Starts at 0, so the check passes only if the call sets it. A default counts as
        // unspecified in its source, but the copy has a value of its own.
        ZELBoolean specified = 0;
        As<ZELIDOMAttr>(imported)->GetSpecified(specified);
        EXPECT_TRUE(specified) << "an imported attribute is specified";
        ZELIDOMNode_var clone;
        ASSERT_EQ(attr->CloneNode(0, clone), S_OK);
        EXPECT_EQ(Write(clone), Write(attr));
    }
}

// Imports an entity with and without its content, an unparsed entity and a notation. The target
// has no document type to put them in, so the copies live without a parent and must carry their
// own names, identifiers and content.
TEST(ZELDOMEdits, EntitiesAndNotationsAreCopiedOutsideAnyDocumentType)
{
    ZELIDOMDocument_var source = ParseFixture("catalog.xml");
    ZELIDOMDocumentType_var type;
    source->GetDocType(type);
    ZELIDOMNamedNodeMap_var entities, notations;
    type->GetEntities(entities);
    type->GetNotations(notations);
    ZELIDOMNode_var publisher, logo, png;
    entities->GetNamedItem("publisher", publisher);
    entities->GetNamedItem("logo", logo);
    notations->GetNamedItem("png", png);

    ZELIDOMDocument_var target;
    NewBuilder()->CreateDocument(target);
    ZELIDOMNode_var deep, shallow, unparsed, notation;
    ASSERT_EQ(target->ImportNode(publisher, 1, deep), S_OK);
    ASSERT_EQ(target->ImportNode(publisher, 0, shallow), S_OK);
    ASSERT_EQ(target->ImportNode(logo, 0, unparsed), S_OK);
    ASSERT_EQ(target->ImportNode(png, 0, notation), S_OK);
    source = nullptr;
    type = nullptr;
    entities = notations = nullptr;
    publisher = logo = png = nullptr;  // only the copies are left

    EXPECT_EQ(Type(deep), ZELDOM_ENTITY_NODE);
    EXPECT_EQ(Name(deep), "publisher");
    ZELIDOMNode_var content;
    deep->GetFirstChild(content);
    ASSERT_TRUE(content);
    EXPECT_EQ(Value(content), "Zeller & Sons");
    // Entity content stays read-only in a copy outside a document type, as it does inside a
    // reference.
    EXPECT_EQ(As<ZELIDOMCharacterData>(content)->AppendData("!"), ZELDOM_E_NO_MODIFICATION_ALLOWED);
    ZELBoolean hasChildren = 1;
    // Depth counts for an entity: the shallow copy has no content, while a shallow clone of a
    // reference keeps its children.
    shallow->HasChildNodes(hasChildren);
    EXPECT_FALSE(hasChildren);
    ZELUnicodeString text;
    As<ZELIDOMEntity>(unparsed)->GetNotationName(text);
    EXPECT_EQ(text, "gif");
    As<ZELIDOMEntity>(unparsed)->GetSystemId(text);
    EXPECT_EQ(text, "logo.gif");
    EXPECT_EQ(Type(notation), ZELDOM_NOTATION_NODE);
    As<ZELIDOMNotation>(notation)->GetPublicId(text);
    EXPECT_EQ(text, "-//PNG//EN");
    // The copy belongs to the target although it was never inserted there.
    ZELIDOMDocument_var owner;
    notation->GetOwnerDocument(owner);
    EXPECT_EQ(owner, target);
    ZELIDOMNode_var parent;
    deep->GetParentNode(parent);
    EXPECT_FALSE(parent);

    // The entity's content alone keeps the copy alive.
    deep = nullptr;
    ZELIDOMNode_var entity;
    // The climb from the text back to the entity works only if a handle on a child also holds its
    // parent.
    content->GetParentNode(entity);
    EXPECT_EQ(Name(entity), "publisher");
}
