// Descriptions of nodes, node lists, named node maps and SAX attribute lists under the
// debug flags and the list bound, over scripted fakes of the real objects.
#include "ZELStructureDescribers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../dom/ZELFakeDOM.h"
#include "../dom/ZELFakeSerializer.h"
#include "ZELError.h"
#include "ZELExpectedTrace.h"
#include "ZELStubFace.h"
#include "ZELTraceOutput.h"
#include "ZELTraceSettingsTesting.h"
#include "ZELTraceTestText.h"
#include "ZELTracedCall.h"

namespace {

std::string Text(const ZELUnicodeString& text) { return std::string(text.View()); }

// Addresses differ from run to run, so expected texts take the pointer from the very handle that
// is described instead of holding a fixed string.
template <class Itf>
std::string P(const ZELVar<Itf>& handle)
{
    return ExpectedPointer(handle.GetPointer());
}

// A SAX attribute list of name/value pairs; GetQName or GetValue of one index can be
// made to fail.
class ZELFakeAttributesBase : public ZELISAXAttributes {
public:
    ZELISAXAttributes_OPS(ZEL_STUB_OPERATION)

protected:
    ~ZELFakeAttributesBase() override = default;
};

// Answers only the three operations overridden here from a fixed vector; the rest stay the stubs
// of the base class. The constructor and destructor are private, so an instance can only come from
// New and live behind a counted handle, never on the stack.
class ZELFakeAttributes final : public ZELFakeAttributesBase {
public:
    // The failure flags come last and default to false, so a plain pair such as {"id", "b1"} is
    // readable, {"xml:lang", "en", true} has an unreadable name and {"class", "x", false, true} an
    // unreadable value.
    struct Entry {
        std::string name;
        std::string value;
        bool nameFails = false;
        bool valueFails = false;
    };
    static ZELISAXAttributes_var New(std::vector<Entry> entries, HRESULT lengthResult = S_OK)
    {
        return ZELISAXAttributes_var::Adopt(new ZELFakeAttributes(std::move(entries), lengthResult));
    }

    using ZELFakeAttributesBase::GetLength;
    using ZELFakeAttributesBase::GetQName;
    using ZELFakeAttributesBase::GetValue;
    // The length is stored even when the result is a failure. With one entry and E_FAIL the caller
    // receives 1 together with the error, so a describer that looked at the number alone would be
    // caught.
    HRESULT GetLength(uint32_t& length) override
    {
        length = static_cast<uint32_t>(entries_.size());
        return lengthResult_;
    }
    HRESULT GetQName(uint32_t index, ZELUnicodeString& name) override
    {
        // The range check stands first because the second operand indexes the vector. A failing
        // call leaves the caller's string as it was, and GetValue below follows the same pattern
        // with its own flag.
        if (index >= entries_.size() || entries_[index].nameFails) return E_INVALIDARG;
        name = entries_[index].name.c_str();
        return S_OK;
    }
    HRESULT GetValue(uint32_t index, ZELUnicodeString& value) override
    {
        if (index >= entries_.size() || entries_[index].valueFails) return E_INVALIDARG;
        value = entries_[index].value.c_str();
        return S_OK;
    }

private:
    ZELFakeAttributes(std::vector<Entry> entries, HRESULT lengthResult)
        : entries_(std::move(entries)), lengthResult_(lengthResult)
    {
    }
    ~ZELFakeAttributes() override = default;

    std::vector<Entry> entries_;
    HRESULT lengthResult_;
};

// Guards every test against leaked references. The count of live fakes is compared with the one
// taken before the test, not with zero, so fakes still held elsewhere do not matter. Handles local
// to a test body are gone by the time TearDown runs; a fake stored in a static would make it fail.
class StructureDescribersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An error recorded by an earlier test would otherwise still be the last one when this
        // test starts.
        ZELError::ZELClearLastError();
        fakesBefore_ = ZELFakeLiveCount();
    }
    void TearDown() override { EXPECT_EQ(ZELFakeLiveCount(), fakesBefore_) << "a fake was not released"; }

private:
    int fakesBefore_ = 0;
};

// ---------------------------------------------------------------------------------
// Nodes.

struct NodeCase {
    const char* name;
    unsigned flags;
    // A factory rather than a finished node: the loop calls it once the case's flags are set, and
    // the node is released at the end of that iteration. The pointer is unknown until then, which
    // is why a case states only the suffix.
    std::function<ZELIDOMNode_var()> make;
    std::string suffix;  // what follows the pointer
};

// The reported type and the implemented interface are chosen independently, so a script can build
// contradictory nodes, such as a text that claims type 2. The local fake handle ends with this
// function; the returned node handle is what keeps the object alive.
template <class Itf>
ZELIDOMNode_var Node(int32_t type, const std::function<void(ZELFake<Itf>&)>& script)
{
    ZELFakeVar<Itf> fake = NewFakeNode<Itf>(type);
    script(*fake);
    return AsNode(fake);
}

// Flag 0x01 adds the type name and 0x02 the detail, each introduced by its own " -- ". With 0x03
// both follow the pointer in that order. The detail is taken from a different getter for different
// node types, so each script answers the getter its type needs.
TEST_F(StructureDescribersTest, NodeTypeAndDetailOfEachNodeType)
{
    // The lambdas of the last case capture this string by reference, so it has to be declared
    // before the table and outlive it.
    const std::string longData = Repeat("0123456789", 6);
    const std::vector<NodeCase> cases = {
        {"element", 0x03, [] { return Node<ZELIDOMElement>(1, [](auto& n) { n.On("GetTagName").Text("book"); }); },
         " -- ELEMENT -- book"},
        {"attribute", 0x03,
         [] {
             return Node<ZELIDOMAttr>(2, [](auto& n) {
                 n.On("GetName").Text("id");
                 n.On("GetValue").Text("b1");
             });
         },
         " -- ATTRIBUTE -- id=\"b1\""},
        {"text", 0x03, [] { return Node<ZELIDOMText>(3, [](auto& n) { n.On("GetData").Text("hello"); }); },
         " -- TEXT -- \"hello\""},
        {"CDATA section", 0x03,
         [] { return Node<ZELIDOMCDATASection>(4, [](auto& n) { n.On("GetData").Text("a<b"); }); },
         " -- CDATA_SECTION -- \"a<b\""},
        {"entity reference", 0x03,
         [] { return Node<ZELIDOMEntityReference>(5, [](auto& n) { n.On("GetNodeName").Text("amp"); }); },
         " -- ENTITY_REFERENCE -- amp"},
        {"entity", 0x03, [] { return Node<ZELIDOMEntity>(6, [](auto& n) { n.On("GetNodeName").Text("logo"); }); },
         " -- ENTITY -- logo"},
        {"processing instruction", 0x03,
         [] {
             return Node<ZELIDOMProcessingInstruction>(7, [](auto& n) {
                 n.On("GetTarget").Text("style");
                 n.On("GetData").Text("href='a.css'");
             });
         },
         " -- PROCESSING_INSTRUCTION -- style=\"href='a.css'\""},
        {"comment", 0x03, [] { return Node<ZELIDOMComment>(8, [](auto& n) { n.On("GetData").Text(" note "); }); },
         " -- COMMENT -- \" note \""},
        {"document: its element's name", 0x03,
         [] {
             // The document and its root element answer GetNodeName differently, so the expected
             // "book" proves that the element's name wins over "#document".
             return Node<ZELIDOMDocument>(9, [](auto& n) {
                 ZELFakeVar<ZELIDOMElement> root = NewFakeNode<ZELIDOMElement>(1);
                 root->On("GetNodeName").Text("book");
                 n.On("GetDocumentElement").Object(root);
                 n.On("GetNodeName").Text("#document");
             });
         },
         " -- DOCUMENT -- book"},
        {"document without element: its own name", 0x03,
         [] {
             return Node<ZELIDOMDocument>(9, [](auto& n) {
                 // An expectation without an answer succeeds and yields no object, as for a
                 // document that has no root element. The next case makes the same getter fail;
                 // both fall back to the document's own name.
                 n.On("GetDocumentElement");
                 n.On("GetNodeName").Text("#document");
             });
         },
         " -- DOCUMENT -- #document"},
        {"document whose element cannot be had: its own name", 0x03,
         [] {
             return Node<ZELIDOMDocument>(9, [](auto& n) {
                 n.On("GetDocumentElement").Fail(E_FAIL);
                 n.On("GetNodeName").Text("#document");
             });
         },
         " -- DOCUMENT -- #document"},
        {"document type", 0x03,
         [] { return Node<ZELIDOMDocumentType>(10, [](auto& n) { n.On("GetNodeName").Text("book"); }); },
         " -- DOCUMENT_TYPE -- book"},
        {"document fragment", 0x03,
         [] {
             return Node<ZELIDOMDocumentFragment>(11, [](auto& n) { n.On("GetNodeName").Text("#document-fragment"); });
         },
         " -- DOCUMENT_FRAGMENT -- #document-fragment"},
        {"notation", 0x03, [] { return Node<ZELIDOMNotation>(12, [](auto& n) { n.On("GetNodeName").Text("gif"); }); },
         " -- NOTATION -- gif"},
        {"flags 0: the pointer alone", 0x00,
         [] { return Node<ZELIDOMElement>(1, [](auto& n) { n.On("GetTagName").Text("book"); }); }, ""},
        {"type only", 0x01,
         [] { return Node<ZELIDOMElement>(1, [](auto& n) { n.On("GetTagName").Text("book"); }); }, " -- ELEMENT"},
        {"detail only", 0x02,
         [] { return Node<ZELIDOMElement>(1, [](auto& n) { n.On("GetTagName").Text("book"); }); }, " -- book"},
        {"60 characters of text are cut to 45", 0x02,
         [&longData] {
             // Of the 60 characters the first 45 stay, that is "0123456789" four times and
             // "01234". The three dots follow inside the quotes, so the closing quote is still
             // printed.
             return Node<ZELIDOMText>(3, [&longData](auto& n) { n.On("GetData").Text(longData.c_str()); });
         },
         " -- \"" + longData.substr(0, 45) + "...\""},
    };
    for (const NodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ZELScopedTraceSettings settings(c.flags, 5);
        const ZELIDOMNode_var node = c.make();
        EXPECT_EQ(Text(DescribeNode(node)), P(node) + c.suffix);
    }
}

// A detail that cannot be read leaves its " -- " in place with nothing after it, so the expected
// suffixes end in a blank. Each detail is all or nothing: no half-built text such as id= may
// appear. The flags decide whether the separator is printed, not the outcome of the read.
TEST_F(StructureDescribersTest, NodeDetailThatCannotBeHadLeavesTheSeparator)
{
    const std::vector<NodeCase> cases = {
        {"type 0", 0x03, [] { return Node<ZELIDOMElement>(0, [](auto& n) { n.On("GetTagName").Text("x"); }); },
         " -- ??? -- "},
        {"type 13", 0x03, [] { return Node<ZELIDOMElement>(13, [](auto& n) { n.On("GetTagName").Text("x"); }); },
         " -- ??? -- "},
        {"type 13, detail only", 0x02, [] { return Node<ZELIDOMElement>(13, [](auto&) {}); }, " -- "},
        {"element lacking ZELIDOMElement", 0x03,
         [] { return Node<ZELIDOMNode>(1, [](auto& n) { n.On("GetNodeName").Text("book"); }); },
         " -- ELEMENT -- "},
        {"failing GetTagName", 0x03,
         [] { return Node<ZELIDOMElement>(1, [](auto& n) { n.On("GetTagName").Fail(E_FAIL); }); },
         " -- ELEMENT -- "},
        {"attribute whose value cannot be read", 0x03,
         [] {
             return Node<ZELIDOMAttr>(2, [](auto& n) {
                 n.On("GetName").Text("id");
                 // The name was readable, yet it must not be shown alone: one failing getter of
                 // the pair drops the whole detail.
                 n.On("GetValue").Fail(E_FAIL);
             });
         },
         " -- ATTRIBUTE -- "},
        {"processing instruction whose target cannot be read", 0x03,
         [] {
             return Node<ZELIDOMProcessingInstruction>(7, [](auto& n) {
                 // The reverse order of failure from the attribute case: the first part is missing
                 // and the readable data "d" is dropped with it.
                 n.On("GetTarget").Fail(E_FAIL);
                 n.On("GetData").Text("d");
             });
         },
         " -- PROCESSING_INSTRUCTION -- "},
        {"text reporting type 2 but no attribute", 0x03,
         [] { return Node<ZELIDOMText>(2, [](auto& n) { n.On("GetData").Text("t"); }); }, " -- ATTRIBUTE -- "},
        {"document element whose name cannot be read", 0x03,
         [] {
             // Once the root element has been obtained there is no way back to the document's own
             // name. A failing GetNodeName on the element leaves the detail empty, although
             // "#document" could be read; the fallback applies only when the element itself is not
             // available.
             return Node<ZELIDOMDocument>(9, [](auto& n) {
                 ZELFakeVar<ZELIDOMElement> root = NewFakeNode<ZELIDOMElement>(1);
                 root->On("GetNodeName").Fail(E_FAIL);
                 n.On("GetDocumentElement").Object(root);
                 n.On("GetNodeName").Text("#document");
             });
         },
         " -- DOCUMENT -- "},
    };
    for (const NodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ZELScopedTraceSettings settings(c.flags, 5);
        const ZELIDOMNode_var node = c.make();
        EXPECT_EQ(Text(DescribeNode(node)), P(node) + c.suffix);
    }
}

// A traced call describes its receiver and node arguments in buffers of its own and
// prints an ASCII description without scanning it again: it must fold, count and break
// exactly as a described text does.
TEST_F(StructureDescribersTest, TracedCallPrintsDescriptionsOfEveryShape)
{
    const ZELScopedTraceSettings settings(0x03, 5);
    // Makes bytes and characters differ: 30 of these take 60 bytes, so any count made in bytes
    // would fold the line or widen the box in the last case.
    const std::string e = "\xC3\xA9";  // one character, two bytes
    const struct {
        const char* name;
        std::string data;
        // What follows the pointer: the receiver's lines and the output's, and the
        // receiver's width in characters.
        std::string receiver;
        // Receiver and output fold at different places. In the case of 40 letters the receiver's
        // first line holds 18 pointer characters, 12 for " -- TEXT -- ", a quote and 36 letters,
        // 67 in all. The output's holds 32 letters, 63 in all, after its "0* ", and continues
        // behind four blanks instead of "| ".
        std::string output;
        // Counted over the whole description, line break included, and capped at 70. With an
        // 18-character pointer "hello" gives 18 + 12 + 7 = 37, the broken text 18 + 12 + 9 = 39,
        // and the 30 accented letters 18 + 12 + 32 = 62. The 40 letters would give 72 and are held
        // at 70. A pointer printed with another length would change these numbers.
        size_t width;
    } cases[] = {
        {"ASCII on one line", "hello", " -- TEXT -- \"hello\"", " -- TEXT -- \"hello\"", 37},
        {"ASCII too long for one line", Repeat("a", 40), " -- TEXT -- \"" + Repeat("a", 36) + "\n| aaaa\"",
         " -- TEXT -- \"" + Repeat("a", 32) + "\n    " + Repeat("a", 8) + "\"", 70},
        {"a line break", "one\ntwo", " -- TEXT -- \"one\n| two\"", " -- TEXT -- \"one\n    two\"", 39},
        {"more bytes than a line holds, fewer characters", Repeat(e, 30), " -- TEXT -- \"" + Repeat(e, 30) + "\"",
         " -- TEXT -- \"" + Repeat(e, 30) + "\"", 62},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ZELIDOMNode_var node = Node<ZELIDOMText>(3, [&](auto& n) { n.On("GetData").Text(c.data.c_str()); });
        const std::string printed = PrintedBy([&] {
            // Constructing the call prints the boxed header with the receiver, and OutputNode
            // prints the "0* " line. Passing the same node to both shows one description laid out
            // under two sets of margins.
            TracedCall call("ZELIDOMNode::GetNodeType", node);
            call.OutputNode(0, node);
        });
        // The two extra dashes cover the "| " in front of each line in the box.
        const std::string rule(c.width + 2, '-');
        EXPECT_EQ(printed, "\n" + rule + "\n| ZELIDOMNode::GetNodeType\n| " + P(node) + c.receiver + "\n" + rule +
                               "\n0* " + P(node) + c.output + "\n");
    }
}

// Separates two cases that are easily confused: a null handle is described as "NULL_var", while a
// real node whose type cannot be read yields an empty text without even its pointer.
TEST_F(StructureDescribersTest, NullNodeAndUnreadableType)
{
    const ZELScopedTraceSettings settings(0x07, 5);
    EXPECT_EQ(Text(DescribeNode(ZELIDOMNode_var())), "NULL_var");
    ZELFakeVar<ZELIDOMElement> element = ZELFake<ZELIDOMElement>::New();
    element->On("GetNodeType").Fail(E_FAIL);
    // The tag name is readable on purpose: it shows that nothing is printed once the type fails,
    // even though the detail could be had.
    element->On("GetTagName").Text("book");
    EXPECT_EQ(Text(DescribeNode(AsNode(element))), "");
}

// Describing through a handle of a derived interface must give the pointer of that handle and the
// same type and detail as a plain node handle. An empty typed handle must still count as null
// after the conversion.
TEST_F(StructureDescribersTest, TypedHandleIsDescribedAsItsNode)
{
    const ZELScopedTraceSettings settings(0x03, 5);
    ZELFakeVar<ZELIDOMAttr> attribute = NewFakeNode<ZELIDOMAttr>(2);
    attribute->On("GetName").Text("id");
    attribute->On("GetValue").Text("b1");
    const ZELIDOMAttr_var typed = FaceOf(attribute);
    EXPECT_EQ(Text(DescribeNode(typed)), P(typed) + " -- ATTRIBUTE -- id=\"b1\"");
    EXPECT_EQ(Text(DescribeNode(ZELIDOMAttr_var())), "NULL_var");
}

// ---------------------------------------------------------------------------------
// Serialised nodes (flag 0x04).

const char* const kBook = "<book id=\"b1\">\n <title>XML</title>\n</book>";

// Gives only the type and tag name. The markup in kBook is not derived from this element; it
// reaches the description through the text handed to the fake serializer.
ZELFakeVar<ZELIDOMElement> Book()
{
    ZELFakeVar<ZELIDOMElement> element = NewFakeNode<ZELIDOMElement>(1);
    element->On("GetTagName").Text("book");
    return element;
}

TEST_F(StructureDescribersTest, SerialisedElementInAHeaderBox)
{
    // Flags 0x01 and 0x04 together: type name, then serialised markup. The markup starts on a line
    // of its own inside quotes, and quotes within it are not escaped.
    const ZELScopedTraceSettings settings(0x05, 5);
    // Has to be in place before the description is made, since describing under flag 0x04 is what
    // asks for a builder.
    ZELScopedFakeSerializer serializer({.text = kBook});
    const ZELIDOMNode_var element = AsNode(Book());
    const std::string printed =
        PrintedBy([&] { TraceCallHeader("ZELIDOMElement::GetTagName", DescribeNode(element)); });
    // The description is longer than 70 characters when all its lines are counted together, so the
    // box has its full width of 70 plus 2, although no single line is that long.
    const std::string rule(72, '-');
    EXPECT_EQ(printed, "\n" + rule + "\n| ZELIDOMElement::GetTagName\n| " + P(element) +
                           " -- ELEMENT -- \n| \"<book id=\"b1\">\n|  <title>XML</title>\n| </book>\"\n" + rule +
                           "\n");
}

// Describing the same node twice must create two builders, so nothing is kept between calls. Each
// builder is asked for version 4, and each write gets the same options.
TEST_F(StructureDescribersTest, EachSerialisationMakesAVersionedBuilderWithTheIndentationOptions)
{
    const ZELScopedTraceSettings settings(0x04, 5);
    ZELScopedFakeSerializer serializer({.text = "<a/>"});
    const ZELIDOMNode_var element = AsNode(Book());
    EXPECT_EQ(Text(DescribeNode(element)), P(element) + " -- \n\"<a/>\"");
    EXPECT_EQ(Text(DescribeNode(element)), P(element) + " -- \n\"<a/>\"");
    EXPECT_EQ(serializer.Creations(), 2);
    EXPECT_EQ(serializer.Versions(), (std::vector<int32_t>{4, 4}));
    // Three option names, then their values in the same order: indentation 1, a blank as the
    // indentation character, and sorting of attributes switched on. A change to the order of
    // either half in the describer shows up here.
    const std::string options = "ZELIndentation|ZELIndentationCharacter|ZELSortAttributes=1| |true";
    EXPECT_EQ(serializer.Writes(), (std::vector<std::string>{options, options}));
}

// When serialising fails at any step, its separator goes too: the suffix is " -- ELEMENT" and not
// " -- ELEMENT -- ". This differs from an unreadable detail, which keeps its separator.
TEST_F(StructureDescribersTest, SerialisedPartIsLeftOutWhenTheBuilderFails)
{
    struct Case {
        const char* name;
        ZELFakeSerializerOptions options;
        // Tells how far the attempt got. Creation is tried exactly once in each case, but only the
        // last one reaches Write; the three before it must stop without calling it.
        int writes;
    } cases[] = {
        {"creation fails", {.createResult = E_OUTOFMEMORY}, 0},
        {"creation succeeds without a builder", {.yieldsBuilder = false}, 0},
        {"builder refuses the version", {.versionQuery = E_NOINTERFACE}, 0},
        {"Write fails", {.writeResult = E_FAIL}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZELScopedTraceSettings settings(0x05, 5);
        ZELScopedFakeSerializer serializer(c.options);
        const ZELIDOMNode_var element = AsNode(Book());
        EXPECT_EQ(Text(DescribeNode(element)), P(element) + " -- ELEMENT");
        EXPECT_EQ(serializer.Creations(), 1);
        EXPECT_EQ(static_cast<int>(serializer.Writes().size()), c.writes);
    }
}

TEST_F(StructureDescribersTest, SerializationBuilderResultIsTheCreationsOrTheVersionQuerys)
{
    struct Case {
        const char* name;
        ZELFakeSerializerOptions options;
        // The result and the handle have to be checked separately by callers. S_OK can come
        // without a builder, and E_NOINTERFACE can come with one, so neither tells the whole
        // outcome alone.
        HRESULT result;
        bool builder;
        // Records versions that were accepted: a refused version query leaves this empty even
        // though a builder exists.
        std::vector<int32_t> versions;
    } cases[] = {
        {"versioned", {}, S_OK, true, {4}},
        {"creation fails", {.createResult = E_OUTOFMEMORY}, E_OUTOFMEMORY, false, {}},
        {"no builder", {.yieldsBuilder = false}, S_OK, false, {}},
        // The builder is handed out all the same.
        {"version refused", {.versionQuery = E_NOINTERFACE}, E_NOINTERFACE, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZELScopedFakeSerializer serializer(c.options);
        ZELIXMLDOMDocumentBuilder_var builder;
        EXPECT_EQ(CreateSerializationBuilder(builder), c.result);
        EXPECT_EQ(static_cast<bool>(builder), c.builder);
        EXPECT_EQ(serializer.Versions(), c.versions);
    }
}

// ---------------------------------------------------------------------------------
// Node lists and named node maps.

struct ListItem {
    int32_t type;
    const char* detail;  // tag name, or data of a text or comment
};

// A real list of elements, texts and comments; items listed in `failing` cannot be
// fetched (every second one failing, the others answering S_OK with no node).
ZELFakeVar<ZELIDOMNodeList> NewList(const std::vector<ListItem>& items, std::vector<ZELIDOMNode_var>& nodes,
                                    const std::vector<uint32_t>& failing = {})
{
    // Each index is scripted separately, so a test can make single items fail. The nodes are also
    // handed back to the caller, who needs their pointers to build the expected text.
    ZELFakeVar<ZELIDOMNodeList> list = ZELFake<ZELIDOMNodeList>::New();
    // Counts failing items too, so the describer is led to ask for them.
    list->On("GetLength").Number(static_cast<int64_t>(items.size()));
    nodes.clear();
    for (uint32_t i = 0; i < items.size(); ++i) {
        ZELIDOMNode_var node;
        if (items[i].type == 1) {
            ZELFakeVar<ZELIDOMElement> element = NewFakeNode<ZELIDOMElement>(1);
            element->On("GetTagName").Text(items[i].detail);
            node = AsNode(element);
        } else if (items[i].type == 3) {
            ZELFakeVar<ZELIDOMText> text = NewFakeNode<ZELIDOMText>(3);
            text->On("GetData").Text(items[i].detail);
            node = AsNode(text);
        } else {
            ZELFakeVar<ZELIDOMComment> comment = NewFakeNode<ZELIDOMComment>(8);
            comment->On("GetData").Text(items[i].detail);
            node = AsNode(comment);
        }
        // Stored whether or not the list will hand it out, which keeps nodes[i] in step with item
        // i.
        nodes.push_back(node);
        bool fails = false;
        for (size_t f = 0; f < failing.size(); ++f)
            if (failing[f] == i) fails = true;
        if (!fails)
            list->On("Item", std::to_string(i)).Object(node);
        else if (i % 2)
            list->On("Item", std::to_string(i)).Fail(E_INVALIDARG);
        else
            list->On("Item", std::to_string(i));
    }
    return list;
}

const std::vector<ListItem> kSeven = {{1, "a"}, {1, "b"}, {3, "hello"}, {1, "c"}, {8, " note "}, {1, "d"}, {1, "e"}};
const char* const kSevenDetails[] = {"ELEMENT -- a",      "ELEMENT -- b", "TEXT -- \"hello\"",
                                     "ELEMENT -- c",      "COMMENT -- \" note \"", "ELEMENT -- d",
                                     "ELEMENT -- e"};

TEST_F(StructureDescribersTest, SevenItemListUnderFlags1BAndTheDefaultBound)
{
    // 0x1B is 0x01 + 0x02 + 0x08 + 0x10: type, detail, count and items. The count still says 7
    // while the bound lets 5 items through.
    const ZELScopedTraceSettings settings(0x1B, 5);
    std::vector<ZELIDOMNode_var> nodes;
    const ZELIDOMNodeList_var list = FaceOf(NewList(kSeven, nodes));
    const std::string printed = PrintedBy([&] { TraceOutput(0, DescribeNodeList(list)); });
    std::string expected = "0* " + P(list) + " -- ZELIDOMNodeList(7) -- {\n";
    // The fifth item keeps its comma because the dots follow it. The six blanks are the two that
    // the list puts before an item and the four that an output's continuation lines get.
    for (int i = 0; i < 5; ++i)
        expected += "      [" + std::to_string(i) + "] = " + P(nodes[i]) + " -- " + kSevenDetails[i] + ",\n";
    expected += "      ...}\n";
    EXPECT_EQ(printed, expected);
}

TEST_F(StructureDescribersTest, ListBoundAndFlags)
{
    std::vector<ZELIDOMNode_var> nodes;
    const ZELIDOMNodeList_var list = FaceOf(NewList(kSeven, nodes));
    // Only item 6, the last of the seven, goes without a comma. So items(7) ends cleanly, while
    // items(5) and items(6) end in a comma and must be followed by the dots. There are no types or
    // details here because the flags used with it lack 0x01 and 0x02.
    auto items = [&](int shown) {
        std::string text;
        for (int i = 0; i < shown; ++i)
            text += "\n  [" + std::to_string(i) + "] = " + P(nodes[i]) + (i < 6 ? "," : "");
        return text;
    };
    struct Case {
        const char* name;
        unsigned flags;
        // Zero and negative values mean no limit. Dots appear only if something was left out: 7
        // and 8 both show all seven items without them, and 6 is the largest bound that cuts this
        // list.
        int bound;
        std::string suffix;
    } cases[] = {
        {"flags 0: the pointer alone", 0x00, 5, ""},
        {"count only", 0x08, 5, " -- ZELIDOMNodeList(7)"},
        {"items without the count", 0x10, 5, " -- {" + items(5) + "\n  ...}"},
        {"bound 0: every item, no dots", 0x18, 0, " -- ZELIDOMNodeList(7) -- {" + items(7) + "}"},
        {"negative bound: every item", 0x18, -3, " -- ZELIDOMNodeList(7) -- {" + items(7) + "}"},
        {"bound equal to the count: every item, no dots", 0x18, 7, " -- ZELIDOMNodeList(7) -- {" + items(7) + "}"},
        {"bound above the count", 0x18, 8, " -- ZELIDOMNodeList(7) -- {" + items(7) + "}"},
        {"cut one short: the last shown keeps its comma", 0x18, 6,
         " -- ZELIDOMNodeList(7) -- {" + items(6) + "\n  ...}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZELScopedTraceSettings settings(c.flags, c.bound);
        EXPECT_EQ(Text(DescribeNodeList(list)), P(list) + c.suffix);
    }
}

TEST_F(StructureDescribersTest, EmptyNullAndUnmeasurableLists)
{
    const ZELScopedTraceSettings settings(0x18, 5);
    std::vector<ZELIDOMNode_var> nodes;
    const ZELIDOMNodeList_var empty = FaceOf(NewList({}, nodes));
    // An empty list closes its brace on the same line; the line break belongs to an item, not to
    // the opening brace.
    EXPECT_EQ(Text(DescribeNodeList(empty)), P(empty) + " -- ZELIDOMNodeList(0) -- {}");
    EXPECT_EQ(Text(DescribeNodeList(ZELIDOMNodeList_var())), "NULL_var");
    ZELFakeVar<ZELIDOMNodeList> unmeasurable = ZELFake<ZELIDOMNodeList>::New();
    unmeasurable->On("GetLength").Fail(E_FAIL);
    // A list whose length cannot be read is described by nothing at all, not by its pointer. The
    // script then confirms that no item was requested after that failure.
    EXPECT_EQ(Text(DescribeNodeList(FaceOf(unmeasurable))), "");
    EXPECT_TRUE(unmeasurable->Script().CallsOf("Item").empty());
}

TEST_F(StructureDescribersTest, ItemThatCannotBeFetchedLeavesAnEmptyLine)
{
    const ZELScopedTraceSettings settings(0x10, 0);
    std::vector<ZELIDOMNode_var> nodes;
    // Item 1 fails, item 2 answers S_OK with no node.
    const ZELIDOMNodeList_var list = FaceOf(NewList({{1, "a"}, {1, "b"}, {1, "c"}, {1, "d"}}, nodes, {1, 2}));
    // Items 1 and 2 each leave a line with neither index nor comma, hence three line breaks in a
    // row: one ends item 0 and two end the empty lines. The indices are not renumbered, so the
    // last item is still [3].
    EXPECT_EQ(Text(DescribeNodeList(list)),
              P(list) + " -- {\n  [0] = " + P(nodes[0]) + ",\n\n\n  [3] = " + P(nodes[3]) + "}");
}

TEST_F(StructureDescribersTest, LongItemLineIsFoldedAfterTwoBlanks)
{
    const ZELScopedTraceSettings settings(0x13, 5);
    std::vector<ZELIDOMNode_var> nodes;
    // These 47 characters are shown whole although a cut text keeps 45: with its dots the cut
    // version would be 48 long, more than the original.
    const std::string data = Repeat("x", 47);
    const ZELIDOMNodeList_var list = FaceOf(NewList({{3, data.c_str()}, {1, "a"}}, nodes));
    const std::string line = "  [0] = " + P(nodes[0]) + " -- TEXT -- \"" + data + "\",";
    // Stops the test if the line is too short to be folded, since substr throws for a start beyond
    // the end. With an 18-character pointer the line has 8 + 18 + 12 + 1 + 47 + 2 = 88 characters,
    // so 68 stay and 20 move to the next line behind two blanks.
    ASSERT_GT(line.size(), 68u);
    const std::string folded = line.substr(0, 68) + "\n  " + line.substr(68);
    EXPECT_EQ(Text(DescribeNodeList(list)),
              P(list) + " -- {\n" + folded + "\n  [1] = " + P(nodes[1]) + " -- ELEMENT -- a}");
}

// A real map of attributes named after `names`; an empty name is one whose
// GetNodeName fails.
ZELFakeVar<ZELIDOMNamedNodeMap> NewMap(const std::vector<std::string>& names, std::vector<ZELIDOMNode_var>& nodes,
                                       int32_t length)
{
    ZELFakeVar<ZELIDOMNamedNodeMap> map = ZELFake<ZELIDOMNamedNodeMap>::New();
    // The length is given apart from the names, so a test can report one that does not match the
    // items, such as -1.
    map->On("GetLength").Number(length);
    nodes.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        ZELFakeVar<ZELIDOMAttr> attribute = NewFakeNode<ZELIDOMAttr>(2);
        if (names[i].empty())
            attribute->On("GetNodeName").Fail(E_FAIL);
        else
            attribute->On("GetNodeName").Text(names[i].c_str());
        // GetNodeName supplies the label in brackets, while GetName and GetValue supply the
        // detail. An item with a failing label therefore still has a detail that could be read,
        // which must not be printed.
        attribute->On("GetName").Text(names[i].c_str());
        attribute->On("GetValue").Text("v");
        nodes.push_back(AsNode(attribute));
        map->On("Item", std::to_string(i)).Object(nodes.back());
    }
    return map;
}

TEST_F(StructureDescribersTest, NamedNodeMapItemsAreNamed)
{
    std::vector<ZELIDOMNode_var> nodes;
    // The middle item has no readable name. It counts towards the 3 and leaves an empty line
    // between its neighbours, just as an item that cannot be fetched does in a node list.
    const ZELIDOMNamedNodeMap_var map = FaceOf(NewMap({"id", "", "lang"}, nodes, 3));
    struct Case {
        const char* name;
        unsigned flags;
        int bound;
        std::string suffix;
    } cases[] = {
        {"count, signed", 0x08, 5, " -- ZELIDOMNamedNodeMap(3)"},
        {"an unnamed item leaves an empty line", 0x1A, 5,
         " -- ZELIDOMNamedNodeMap(3) -- {\n  [id] = " + P(nodes[0]) + " -- id=\"v\",\n\n  [lang] = " + P(nodes[2]) +
             " -- lang=\"v\"}"},
        {"cut by the bound", 0x10, 1, " -- {\n  [id] = " + P(nodes[0]) + ",\n  ...}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZELScopedTraceSettings settings(c.flags, c.bound);
        EXPECT_EQ(Text(DescribeNamedNodeMap(map)), P(map) + c.suffix);
    }
}

TEST_F(StructureDescribersTest, NegativeMapLengthIsPrintedSignedAndListsNothing)
{
    const ZELScopedTraceSettings settings(0x18, 5);
    std::vector<ZELIDOMNode_var> nodes;
    // One item is scripted although the length is -1. The number must be printed as -1 and not as
    // a huge unsigned value, and the check of the calls below shows that the loop never ran.
    ZELFakeVar<ZELIDOMNamedNodeMap> map = NewMap({"id"}, nodes, -1);
    EXPECT_EQ(Text(DescribeNamedNodeMap(FaceOf(map))), P(FaceOf(map)) + " -- ZELIDOMNamedNodeMap(-1) -- {}");
    EXPECT_TRUE(map->Script().CallsOf("Item").empty());
    EXPECT_EQ(Text(DescribeNamedNodeMap(ZELIDOMNamedNodeMap_var())), "NULL_var");
}

// ---------------------------------------------------------------------------------
// SAX attribute lists.

TEST_F(StructureDescribersTest, AttributeListsUnderTheirFlagsAndNeverCut)
{
    // Two of the four attributes are unreadable, one by its name and one by its value. The count
    // still says 4 while only id and n are listed. Unlike unfetched nodes, they leave no empty
    // line.
    const ZELISAXAttributes_var attributes =
        ZELFakeAttributes::New({{"id", "b1"}, {"xml:lang", "en", true}, {"class", "x", false, true}, {"n", "1"}});
    struct Case {
        const char* name;
        unsigned flags;
        // Has no effect on attributes: with a bound of 1 both readable ones are still listed.
        // Their flags are separate as well, 0x20 for the count and 0x40 for the items, and items
        // are indented by one blank instead of two.
        int bound;
        std::string suffix;
    } cases[] = {
        {"flags 0", 0x00, 5, ""},
        {"node flags say nothing of attributes", 0x1F, 5, ""},
        {"count", 0x20, 5, " -- ZELISAXAttributes(4)"},
        // An attribute whose name or value cannot be read adds no line at all.
        {"items without the count, not cut by the bound", 0x40, 1, " -- {\n id = \"b1\",\n n = \"1\"}"},
        {"count and items", 0x60, 5, " -- ZELISAXAttributes(4) -- {\n id = \"b1\",\n n = \"1\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZELScopedTraceSettings settings(c.flags, c.bound);
        EXPECT_EQ(Text(DescribeAttributes(attributes)), P(attributes) + c.suffix);
    }
}

TEST_F(StructureDescribersTest, EmptyNullAndUnmeasurableAttributeLists)
{
    const ZELScopedTraceSettings settings(0x60, 5);
    const ZELISAXAttributes_var empty = ZELFakeAttributes::New({});
    EXPECT_EQ(Text(DescribeAttributes(empty)), P(empty) + " -- ZELISAXAttributes(0) -- {}");
    EXPECT_EQ(Text(DescribeAttributes(ZELISAXAttributes_var())), "NULL_var");
    // The fake does store a length of 1 here, so the empty text shows that the failing result
    // decides, not the number delivered with it.
    EXPECT_EQ(Text(DescribeAttributes(ZELFakeAttributes::New({{"id", "b1"}}, E_FAIL))), "");
}

}  // namespace
