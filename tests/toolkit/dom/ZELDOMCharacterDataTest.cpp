// Character-data edits count characters, not bytes: the text "Grüße aus Köln" of the
// catalogue has 14 characters in 17 bytes.
#include "../ZELToolkitTestSupport.h"

using namespace ZELToolkitTest;

namespace {

// Runs the rows of a table against a newly parsed catalogue and checks the HRESULT, the value read
// back, the text left behind and, on failure, the error message. TitleText finds the text node,
// the row's op reads or edits it, and Data reads it again through the interface. Each row has its
// own parse, so an edit can't leak into the next one. The plain tests below cover splitting,
// read-only text inside an entity reference, and comments.
const std::vector<std::pair<std::string, std::string>> kCatalog = {{"c", "urn:zel:catalog"}};

struct DataCase {
    const char* label;
    // A plain function pointer, so a row's lambda can't capture: it takes its input from the node
    // and hands its result back through out.
    HRESULT (*op)(const ZELIDOMCharacterData_var& text, std::string& out);
    HRESULT expected;
    // Rows that write nothing to out expect an empty string here.
    const char* out;   // what the operation gives back, for the reading ones
    const char* data;  // the text afterwards
};

std::string Data(const ZELIDOMCharacterData_var& text)
{
    ZELUnicodeString data;
    text->GetData(data);
    return std::string(data.View());
}

HRESULT Substring(const ZELIDOMCharacterData_var& t, uint32_t offset, uint32_t count, std::string& out)
{
    // Starts with a value no row expects, so a call that returns without writing the part is
    // noticed. SubstringPastTheEnd wants an empty part along with its error.
    ZELUnicodeString part = "stale";
    HRESULT hr = t->SubstringData(offset, count, part);
    out = std::string(part.View());
    return hr;
}

// Offset 14 is the position after the last character: reading there gives nothing and inserting
// there appends, while 15 fails. A count may run past the end and is cut off.
// SubstringCountStopsAtTheEnd passes the largest uint32_t, where offset plus count would wrap
// round to 9 in 32 bits, yet the four characters from offset 10 must come back.
const DataCase kCases[] = {
    {"Length",
     [](const ZELIDOMCharacterData_var& t, std::string& out) {
         uint32_t length = 0;
         HRESULT hr = t->GetLength(length);
         out = std::to_string(length);
         return hr;
     },
     S_OK, "14", "Grüße aus Köln"},
    {"SubstringOfWideCharacters", [](const ZELIDOMCharacterData_var& t, std::string& o) { return Substring(t, 2, 3, o); },
     S_OK, "üße", "Grüße aus Köln"},
    {"SubstringAtTheEnd", [](const ZELIDOMCharacterData_var& t, std::string& o) { return Substring(t, 14, 5, o); }, S_OK,
     "", "Grüße aus Köln"},
    {"SubstringCountStopsAtTheEnd",
     [](const ZELIDOMCharacterData_var& t, std::string& o) { return Substring(t, 10, 4294967295u, o); }, S_OK, "Köln",
     "Grüße aus Köln"},
    {"SubstringPastTheEnd", [](const ZELIDOMCharacterData_var& t, std::string& o) { return Substring(t, 15, 1, o); },
     ZELDOM_E_INDEX_SIZE, "", "Grüße aus Köln"},
    {"Append", [](const ZELIDOMCharacterData_var& t, std::string&) { return t->AppendData("!"); }, S_OK, "",
     "Grüße aus Köln!"},
    {"InsertAfterAWideCharacter", [](const ZELIDOMCharacterData_var& t, std::string&) { return t->InsertData(5, "n"); },
     S_OK, "", "Grüßen aus Köln"},
    {"InsertAtTheEnd", [](const ZELIDOMCharacterData_var& t, std::string&) { return t->InsertData(14, "?"); }, S_OK, "",
     "Grüße aus Köln?"},
    {"InsertPastTheEnd", [](const ZELIDOMCharacterData_var& t, std::string&) { return t->InsertData(15, "x"); },
     ZELDOM_E_INDEX_SIZE, "", "Grüße aus Köln"},
    {"DeleteWideCharacters", [](const ZELIDOMCharacterData_var& t, std::string&) { return t->DeleteData(2, 3); }, S_OK,
     "", "Gr aus Köln"},
    {"DeleteCountStopsAtTheEnd", [](const ZELIDOMCharacterData_var& t, std::string&) { return t->DeleteData(10, 100); },
     S_OK, "", "Grüße aus "},
    {"DeletePastTheEnd", [](const ZELIDOMCharacterData_var& t, std::string&) { return t->DeleteData(15, 1); },
     ZELDOM_E_INDEX_SIZE, "", "Grüße aus Köln"},
    {"Replace", [](const ZELIDOMCharacterData_var& t, std::string&) { return t->ReplaceData(10, 4, "Bonn"); }, S_OK, "",
     "Grüße aus Bonn"},
    {"ReplaceNothingInserts", [](const ZELIDOMCharacterData_var& t, std::string&) { return t->ReplaceData(0, 0, "¡"); },
     S_OK, "", "¡Grüße aus Köln"},
    {"SetData",
     [](const ZELIDOMCharacterData_var& t, std::string& out) {
         // Five characters in seven UTF-8 bytes. The markup characters are stored as they are, not
         // escaped, so the length is 5.
         HRESULT hr = t->SetData("€ & <");
         uint32_t length = 0;
         t->GetLength(length);
         out = std::to_string(length);
         return hr;
     },
     S_OK, "5", "€ & <"},
};

// googletest finds this by argument lookup and shows the label instead of the struct's bytes.
void PrintTo(const DataCase& c, std::ostream* os) { *os << c.label; }

class ZELDOMCharacterData : public testing::TestWithParam<DataCase> {};

ZELIDOMCharacterData_var TitleText(const ZELIDOMDocument_var& doc)
{
    // In XPath 1.0 an unprefixed name matches elements in no namespace, so the path needs the c
    // prefix that kCatalog binds.
    return As<ZELIDOMCharacterData>(Select(ZELIDOMNode_var(doc), "//c:book[2]/c:title/text()", kCatalog));
}

}  // namespace

TEST_P(ZELDOMCharacterData, CountCharacters)
{
    const DataCase& c = GetParam();
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMCharacterData_var text = TitleText(doc);
    ASSERT_TRUE(text);
    std::string out;
    const HRESULT hr = c.op(text, out);
    EXPECT_EQ(hr, c.expected) << LastError(hr);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(Data(text), c.data);
    // rfind from position 0 is a prefix test. The failing rows all use offset 15, so one message
    // fits them; a failing row with another offset would need its own text.
    if (FAILED(hr)) {
        EXPECT_EQ(LastError(hr).rfind("INDEX_SIZE_ERR: offset 15 is past the end (14 characters)", 0), 0u);
    }
}

// The prefix names this suite Title/ZELDOMCharacterData, which keeps it apart from the plain TESTs
// below, whose fixture class is a different one.
INSTANTIATE_TEST_SUITE_P(Title, ZELDOMCharacterData, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DataCase>& info) { return std::string(info.param.label); });

TEST(ZELDOMCharacterData, SplitTextLeavesTheStartAndInsertsTheRestAfter)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMText_var text = As<ZELIDOMText>(TitleText(doc));
    ZELIDOMText_var rest;
    // The refused split must leave the text alone, since the next one works on the same node: 5
    // characters stay and 9 move.
    EXPECT_EQ(text->SplitText(15, rest), ZELDOM_E_INDEX_SIZE);
    EXPECT_FALSE(rest);
    ASSERT_EQ(text->SplitText(5, rest), S_OK);
    EXPECT_EQ(Data(ZELIDOMCharacterData_var(text)), "Grüße");
    EXPECT_EQ(Data(ZELIDOMCharacterData_var(rest)), " aus Köln");
    ZELIDOMNode_var next;
    text->GetNextSibling(next);
    EXPECT_EQ(next, ZELIDOMNode_var(rest));
    ZELIDOMNode_var parent;
    text->GetParentNode(parent);
    // Neighbouring text nodes are written without a seam, so this shows that no character was
    // lost; the sibling check shows that there are two nodes.
    EXPECT_EQ(Write(parent), "<title xmlns=\"urn:zel:catalog\">Grüße aus Köln</title>");
}

TEST(ZELDOMCharacterData, ACDATASectionSplitsIntoCDATASections)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMNode_var note = Select(ZELIDOMNode_var(doc), "//c:note", kCatalog);
    ZELIDOMNode_var last;
    note->GetLastChild(last);
    ZELIDOMText_var rest;
    ASSERT_EQ(As<ZELIDOMText>(last)->SplitText(5, rest), S_OK);
    EXPECT_EQ(Type(ZELIDOMNode_var(rest)), ZELDOM_CDATA_SECTION_NODE);
    EXPECT_EQ(Write(note), "<note xmlns=\"urn:zel:catalog\">Published by &publisher;.<![CDATA[<raw>]]><![CDATA[ & unparsed]]></note>");
}

TEST(ZELDOMCharacterData, TextInsideAnEntityReferenceIsReadOnly)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMNode_var note = Select(ZELIDOMNode_var(doc), "//c:note", kCatalog);
    ZELIDOMNodeList_var children;
    note->GetChildNodes(children);
    ZELIDOMNode_var reference, inside;
    children->Item(1, reference);
    reference->GetFirstChild(inside);
    ZELIDOMCharacterData_var text = As<ZELIDOMCharacterData>(inside);
    EXPECT_EQ(text->AppendData("!"), ZELDOM_E_NO_MODIFICATION_ALLOWED);
    EXPECT_EQ(inside->SetNodeValue("x"), ZELDOM_E_NO_MODIFICATION_ALLOWED);
    std::string part;
    // Reading stays allowed where both ways of writing are refused.
    EXPECT_EQ(Substring(text, 0, 6, part), S_OK);
    EXPECT_EQ(part, "Zeller");
}

TEST(ZELDOMCharacterData, CommentsAreCharacterData)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ZELIDOMNode_var comment = Select(ZELIDOMNode_var(doc), "/comment()");
    ZELIDOMCharacterData_var data = As<ZELIDOMCharacterData>(comment);
    // The comment's data begins with a blank, so offset 3 is where the second word starts; five
    // characters give way to four.
    ASSERT_EQ(data->ReplaceData(3, 5, "tiny"), S_OK);
    EXPECT_EQ(Write(comment), "<!-- a tiny catalogue -->");
}
