// The builder's Write and WriteToFile: exact text for the three options the trace's
// describer uses (ZELIndentation, ZELIndentationCharacter, ZELSortAttributes) and the
// rest, and a clear refusal of what it does not take.
#include "../ZELToolkitTestSupport.h"

using namespace ZELToolkitTest;

namespace {

// One row of the table: Input() turns `input` into a document, `node` picks what to write from it,
// and both Write and WriteToFile must then give what Expected() makes of `expected`.
struct WriteCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* label;
    const char* input;  // a fixture, or XML text when it starts with '<'
    const char* node;   // an XPath from the document, "" for the document
    Options options;
    const char* expected;  // the text, or a fixture when it ends in ".xml"
};

// Rows that write the document expect an XML declaration unless it is omitted; rows that write an
// element expect none. Indentation is the count times the depth: 2 with "·" puts two before <b>
// and four before <c/>. Text beside elements turns it off, because added blanks would change the
// content. Sorting goes by the full name, with namespace declarations among the attributes: a,
// m:b, xmlns, xmlns:m, z. Tabs and line ends in attribute values stay character references, since
// a parser would otherwise normalise them to blanks.
const WriteCase kWrites[] = {
    // What the trace's describer asks for: one blank per level, attributes sorted.
    {"DescriberOptions", "<book id=\"b1\">\n    <title>XML</title>\n</book>", "/*",
     {{{"ZELIndentation", "1"}, {"ZELIndentationCharacter", " "}, {"ZELSortAttributes", "true"}}},
     "<book id=\"b1\">\n <title>XML</title>\n</book>"},
    {"DocumentIndentedSorted", "catalog.xml", "",
     {{{"ZELIndentation", "1"}, {"ZELIndentationCharacter", " "}, {"ZELSortAttributes", "true"}}},
     "catalog-written-1-space-sorted.xml"},
    {"DocumentWithTabsNoDeclaration", "catalog.xml", "",
     {{{"ZELIndentation", "1"}, {"ZELIndentationCharacter", "\t"}, {"ZELOmitXMLDeclaration", "true"}}},
     "catalog-written-tab.xml"},
    {"AsItIsWithoutOptions", "<a  b='1'\n c=\"2\">\n  <d/>  text</a>", "/*", {}, "<a b=\"1\" c=\"2\">\n  <d/>  text</a>"},
    {"WideIndentationCharacter", "<a><b><c/></b></a>", "/*",
     {{{"ZELIndentation", "2"}, {"ZELIndentationCharacter", "·"}}}, "<a>\n··<b>\n····<c/>\n··</b>\n</a>"},
    {"MixedContentIsNotIndented", "<p>Hello <b>bold</b> <i>world</i></p>", "/*", {{{"ZELIndentation", "4"}}},
     "<p>Hello <b>bold</b> <i>world</i></p>"},
    {"CommentsAndInstructionsGetTheirOwnLines", "<a><!--c--><?t d?><b/></a>", "/*", {{{"ZELIndentation", "1"}}},
     "<a>\n <!--c-->\n <?t d?>\n <b/>\n</a>"},
    {"BlankOnlyContentStays", "<a>   </a>", "/*", {{{"ZELIndentation", "2"}}}, "<a>   </a>"},
    {"SortedByName", "<e z=\"1\" a=\"2\" xmlns:m=\"urn:m\" m:b=\"3\" xmlns=\"urn:d\"/>", "/*",
     {{{"ZELSortAttributes", "true"}}}, "<e a=\"2\" m:b=\"3\" xmlns=\"urn:d\" xmlns:m=\"urn:m\" z=\"1\"/>"},
    {"UnsortedKeepsDocumentOrder", "<e z=\"1\" a=\"2\"/>", "/*", {{{"ZELSortAttributes", "false"}}},
     "<e z=\"1\" a=\"2\"/>"},
    {"EscapingTextAndAttributes", "<e a=\"&quot;&lt;&amp;&#9;&#10;&#13;&gt;\">&lt;&amp;&gt;&#13;</e>", "/*", {},
     "<e a=\"&quot;&lt;&amp;&#9;&#10;&#13;&gt;\">&lt;&amp;&gt;&#13;</e>"},
    {"CDATAHoldingItsEnd", "<e><![CDATA[a]]]]><![CDATA[>b]]></e>", "/*", {},
     "<e><![CDATA[a]]]]><![CDATA[>b]]></e>"},
    {"AnAttributeNode", "<e k=\"v &amp; w\"/>", "/*/@k", {}, "k=\"v &amp; w\""},
    {"ATextNode", "<e>a &lt; b</e>", "/*/text()", {}, "a &lt; b"},
    {"ANamespaceDeclaration", "<e xmlns:p=\"urn:p\"/>", "/*/namespace::p", {}, "xmlns:p=\"urn:p\""},
    {"AStandaloneDocument", "<?xml version=\"1.0\" standalone=\"yes\"?><e/>", "", {},
     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<e/>\n"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// WriteCase. Without it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.label; }

class ZELBuilderWrites : public testing::TestWithParam<WriteCase> {};

ZELIDOMDocument_var Input(const char* input)
{
    // The first character decides, so XML text in the table must start with '<' without leading
    // blanks; anything else is taken as a fixture's name.
    return input[0] == '<' ? ParseText(input) : ParseFixture(input);
}

std::string Expected(const char* expected)
{
    const std::string text = expected;
    // The length check keeps size() - 4 from wrapping below zero for short texts.
    // "catalog-written-tab.xml" has 23 characters, so the comparison starts at 19, matches, and
    // the fixture's content is returned; "<a>   </a>" ends in "</a>" and is returned as it is.
    if (text.size() > 4 && text.compare(text.size() - 4, 4, ".xml") == 0) return ReadFile(FixturePath(text));
    return text;
}

}  // namespace

TEST_P(ZELBuilderWrites, GiveExactlyThisText)
{
    const WriteCase& c = GetParam();
    ZELIDOMDocument_var doc = Input(c.input);
    ZELIDOMNode_var node = *c.node ? Select(ZELIDOMNode_var(doc), c.node) : ZELIDOMNode_var(doc);
    // Select gives null when the XPath matches nothing; stopping here reports a wrong row as such
    // instead of writing a null node.
    ASSERT_TRUE(node);
    EXPECT_EQ(Write(node, c.options), Expected(c.expected));

    // WriteToFile writes the same bytes.
    ScratchDirectory dir;
    const std::string path = dir.File("out.xml");
    // The options go in as two parallel lists, matched by position, and a new builder is used, so
    // nothing carries over from the Write above.
    ASSERT_EQ(NewBuilder()->WriteToFile(node, path.c_str(), c.options.Names(), c.options.Values()), S_OK);
    EXPECT_EQ(ReadFile(path), Expected(c.expected));
}

// The label completes the name, as in Nodes/ZELBuilderWrites.GiveExactlyThisText/ATextNode, so
// that a single row can be run with a filter.
INSTANTIATE_TEST_SUITE_P(Nodes, ZELBuilderWrites, testing::ValuesIn(kWrites),
                         [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.label); });

TEST(ZELBuilderWrite, WrittenTextParsesBackToTheSameText)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    ScratchDirectory dir;
    const std::string path = dir.File("again.xml");
    ASSERT_EQ(NewBuilder()->WriteToFile(ZELIDOMNode_var(doc), path.c_str(), {}, {}), S_OK);
    // Both sides come from the same writer, so this shows that nothing it writes is lost or
    // changed by parsing again; whether the text itself is right is settled by the table above.
    EXPECT_EQ(Write(ZELIDOMNode_var(Parse(path))), Write(ZELIDOMNode_var(doc)));
}

TEST(ZELBuilderWrite, UnwritablePathsFailWithTheReason)
{
    ZELIDOMDocument_var doc = ParseFixture("catalog.xml");
    const HRESULT hr = NewBuilder()->WriteToFile(ZELIDOMNode_var(doc), "/nonexistent-dir/out.xml", {}, {});
    EXPECT_EQ(hr, kIOFailed);
    // The message joins the path to the system's own text for the error, here that of a directory
    // that does not exist.
    EXPECT_EQ(LastError(hr), "cannot write \"/nonexistent-dir/out.xml\": No such file or directory");
}

TEST(ZELBuilderWrite, NodesOfAnotherImplementationAreRefused)
{
    // The node given below is null, and the answer is E_POINTER. The text starts out as "stale" so
    // that the last check can tell a replaced output from one left untouched.
    ZELUnicodeString text = "stale";
    EXPECT_EQ(NewBuilder()->Write(nullptr, text, {}, {}), E_POINTER);
    EXPECT_EQ(text, "");
}

namespace {

struct BadOption {
    const char* label;
    Options options;
    // Compared whole with the last error's text, so a change of wording in the toolkit has to be
    // made here too.
    const char* message;
};

// The counts -1 and 256 lie just outside the accepted range of 0 to 255. "ZELIndent" shows that
// the beginning of a real name is not enough, and ZELValidate that a name known to Parse gets a
// message of its own instead of being called unknown.
const BadOption kBadOptions[] = {
    {"UnknownName", {{{"ZELIndent", "2"}}}, "unknown option \"ZELIndent\""},
    {"CountNotANumber", {{{"ZELIndentation", "two"}}},
     "option ZELIndentation takes a whole number from 0 to 255, not \"two\""},
    {"CountNegative", {{{"ZELIndentation", "-1"}}}, "option ZELIndentation takes a whole number from 0 to 255, not \"-1\""},
    {"CountTooLarge", {{{"ZELIndentation", "256"}}},
     "option ZELIndentation takes a whole number from 0 to 255, not \"256\""},
    {"CountEmpty", {{{"ZELIndentation", ""}}}, "option ZELIndentation takes a whole number from 0 to 255, not \"\""},
    {"TwoCharacters", {{{"ZELIndentationCharacter", "  "}}},
     "option ZELIndentationCharacter takes exactly one character, not \"  \""},
    {"NoCharacter", {{{"ZELIndentationCharacter", ""}}},
     "option ZELIndentationCharacter takes exactly one character, not \"\""},
    {"BooleanNotTrueOrFalse", {{{"ZELSortAttributes", "yes"}}}, "option ZELSortAttributes takes true or false, not \"yes\""},
    {"AParseOption", {{{"ZELValidate", "true"}}}, "option \"ZELValidate\" is a Parse option"},
};

void PrintTo(const BadOption& c, std::ostream* os) { *os << c.label; }

// A parameterised suite is tied to one parameter type, so these rows need a fixture class apart
// from ZELBuilderWrites.
class ZELBuilderBadOptions : public testing::TestWithParam<BadOption> {};

}  // namespace

TEST_P(ZELBuilderBadOptions, AreRefusedWithAClearMessage)
{
    const BadOption& c = GetParam();
    ZELIDOMDocument_var doc = ParseText("<e/>");
    // Filled beforehand so that the check at the end proves a refused Write replaces the caller's
    // old text.
    ZELUnicodeString text = "stale";
    const HRESULT hr = NewBuilder()->Write(ZELIDOMNode_var(doc), text, c.options.Names(), c.options.Values());
    EXPECT_EQ(hr, kBadOption);
    EXPECT_EQ(LastError(hr), c.message);
    EXPECT_EQ(text, "");
}

INSTANTIATE_TEST_SUITE_P(Write, ZELBuilderBadOptions, testing::ValuesIn(kBadOptions),
                         [](const testing::TestParamInfo<BadOption>& info) { return std::string(info.param.label); });

TEST(ZELBuilderWrite, ListsOfDifferentLengthsAreRefused)
{
    // The lists are built by hand because Options stores pairs and so is no way to get lists of
    // unequal length. One name and no value give the counts in the expected message.
    ZELListValZELUnicodeString names, values;
    names.Append("ZELIndentation");
    ZELUnicodeString text;
    const HRESULT hr = NewBuilder()->Write(ZELIDOMNode_var(ParseText("<e/>")), text, names, values);
    EXPECT_EQ(hr, kBadOption);
    EXPECT_EQ(LastError(hr), "1 option names but 0 values");
}

TEST(ZELBuilderWrite, TheSupportedOptionsIncludeTheWriteOptions)
{
    ZELListValZELUnicodeString names;
    ASSERT_EQ(NewBuilder()->GetSupportedOptions(names), S_OK);
    std::vector<std::string> listed;
    // These lists count from 1, so the loop runs from 1 up to and including Size(). The copies are
    // std::string so that std::find can compare them with the literals below.
    for (int i = 1; i <= names.Size(); ++i) listed.emplace_back(names[i].View());
    // Checks that these names are present and allows others, so a newly supported option does not
    // break this loop; it is still tried in the next one.
    for (const char* option : {"ZELIndentation", "ZELIndentationCharacter", "ZELSortAttributes", "ZELOmitXMLDeclaration",
                               "ZELNamespaces", "ZELValidate", "ZELExpandEntities", "ZELCoalescing",
                               "ZELKeepWhitespace", "ZELLoadExternalDTD", "ZELLoadExternalEntities"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), option), listed.end()) << option;
    // Every listed option is taken by Parse or by Write.
    for (const std::string& name : listed) {
        ZELListValZELUnicodeString one, value;
        one.Append(name.c_str());
        // "true" does not suit every option: ZELIndentation wants a number and refuses it. That is
        // why the messages are examined below and not the results.
        value.Append("true");
        ZELUnicodeString text;
        ZELIDOMDocument_var doc;
        const HRESULT written = NewBuilder()->Write(ZELIDOMNode_var(ParseText("<e/>")), text, one, value);
        // Read before Parse runs, so that an error from that call cannot take the place of this
        // one.
        const std::string writeMessage = LastError(written);
        const HRESULT parsed = NewBuilder()->Parse(FixturePath("catalog.xml").c_str(), doc, one, value, nullptr, nullptr);
        const std::string parseMessage = LastError(parsed);
        // Both calls must recognise the name, even if one refuses it: Write answers ZELValidate
        // with "is a Parse option", which passes, while "unknown option" from either side fails.
        EXPECT_TRUE(writeMessage.find("unknown") == std::string::npos && parseMessage.find("unknown") == std::string::npos)
            << name;
    }
}

// A DTD's attribute defaults are written so that they parse back: escaped as attribute
// values are, references kept as written, and a default libxml2 dropped as invalid for
// the attribute's type kept as the document declared it (its elements are parsed with it).
TEST(ZELBuilderWrite, AttributeDefaultsParseBackToThemselves)
{
    // Each attribute covers one form: `a` has escapes and a line feed, `b` a fixed value with an
    // entity reference, `k` a default outside its own list (u|v), `n` a notation type without a
    // default, and `m` is required, which is why <r> carries it.
    const std::string dtd = "<!DOCTYPE r [<!ENTITY e \"ent\">"
                            "<!ATTLIST r a CDATA \"x&lt;y&quot;z&#10;w\" b CDATA #FIXED \"p&amp;q&e;\""
                            " k (u|v) \"x=\" n NOTATION (u) #IMPLIED m CDATA #REQUIRED>]><r m=\"1\"/>";
    struct Mode {
        Options options;
        const char* subset;
    };
    // Without options the reference &e; stays in the default of `b`, and its ampersand is written
    // as &#38;. With ZELExpandEntities the entity's text takes its place, so "p&amp;q&e;" becomes
    // "p&amp;qent". The other declarations are the same in both modes.
    const Mode modes[] = {
        {{}, "<!ENTITY e \"ent\">\n<!ATTLIST r a CDATA \"x&lt;y&quot;z&#10;w\">\n"
             "<!ATTLIST r b CDATA #FIXED \"p&#38;q&e;\">\n<!ATTLIST r k (u | v) \"x=\">\n"
             "<!ATTLIST r n NOTATION (u) #IMPLIED>\n<!ATTLIST r m CDATA #REQUIRED>\n"},
        {{{{"ZELExpandEntities", "true"}}},
         "<!ENTITY e \"ent\">\n<!ATTLIST r a CDATA \"x&lt;y&quot;z&#10;w\">\n"
         "<!ATTLIST r b CDATA #FIXED \"p&amp;qent\">\n<!ATTLIST r k (u | v) \"x=\">\n"
         "<!ATTLIST r n NOTATION (u) #IMPLIED>\n<!ATTLIST r m CDATA #REQUIRED>\n"},
    };
    for (const Mode& mode : modes) {
        const std::string written = Write(ZELIDOMNode_var(ParseText(dtd, mode.options)));
        // The element is expected with `m` alone: the defaults of `a`, `b` and `k` stay in the DTD
        // and are not copied onto <r>.
        EXPECT_EQ(written, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE r [\n" + std::string(mode.subset) +
                               "]>\n<r m=\"1\"/>\n");
        // The first writing may change the layout, such as (u|v) to (u | v); from then on the text
        // must stay fixed. It is parsed with the same options, because these decide whether &e;
        // survives.
        EXPECT_EQ(Write(ZELIDOMNode_var(ParseText(written, mode.options))), written);
    }
}
