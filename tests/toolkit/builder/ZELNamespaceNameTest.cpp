// A namespace name written with references (&amp;, &#38;, an entity) is the decoded
// name everywhere it is read (DOM, XPath, SAX), is escaped once when written, and the
// written text parses to the same name and writes the same bytes again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ZELToolkitTestSupport.h"
#include "../sax/ZELSAXRecorder.h"
#include "ZELClassRegistry.h"
#include "sax/ZELSAXFactoryImpl.h"

namespace {

using namespace ZELToolkitTest;

// The same row serves the DOM, XPath, writing and SAX tests, so uri and written must agree:
// written is uri with its special characters escaped once.
struct NameCase {
    const char* label;
    const char* xml;      // its document element is p:r or r in the namespace
    const char* uri;      // the namespace name, decoded
    const char* written;  // the document element as the builder writes it
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

// In GeneralEntity the declaration turns "x&#38;#38;y" into the entity text "x&#38;y", and the
// reference in the attribute turns that into "x&y", so two rounds of decoding are needed before
// the name is "urn:x&y". In DTDDefault the element carries no declaration of its own: the name
// comes from the DTD and is still written on the element.
const NameCase kCases[] = {
    {"PredefinedEntity", "<r xmlns=\"urn:x&amp;y\"/>", "urn:x&y", "<r xmlns=\"urn:x&amp;y\"/>"},
    {"CharacterReference", "<p:r xmlns:p=\"urn:x&#38;y\"/>", "urn:x&y", "<p:r xmlns:p=\"urn:x&amp;y\"/>"},
    {"HexReferenceAndApostrophe", "<r xmlns='urn:x&#x26;y&apos;z'/>", "urn:x&y'z", "<r xmlns=\"urn:x&amp;y'z\"/>"},
    // The reference's text is taken literally once: the name holds "&amp;" itself.
    {"EscapedReference", "<r xmlns=\"urn:x&amp;amp;y\"/>", "urn:x&amp;y", "<r xmlns=\"urn:x&amp;amp;y\"/>"},
    {"GeneralEntity", "<!DOCTYPE r [<!ENTITY e \"x&#38;#38;y\">]><r xmlns=\"urn:&e;\"/>", "urn:x&y",
     "<r xmlns=\"urn:x&amp;y\"/>"},
    {"NestedEntities", "<!DOCTYPE r [<!ENTITY a \"&amp;\"><!ENTITY e \"x&a;y\">]><r xmlns=\"urn:&e;\"/>", "urn:x&y",
     "<r xmlns=\"urn:x&amp;y\"/>"},
    {"DTDDefault", "<!DOCTYPE r [<!ATTLIST r xmlns CDATA #FIXED \"urn:x&amp;y\">]><r/>", "urn:x&y",
     "<r xmlns=\"urn:x&amp;y\"/>"},
    {"Plain", "<r xmlns=\"urn:plain\"/>", "urn:plain", "<r xmlns=\"urn:plain\"/>"},
    // As written the name has two '#' and is no URI; decoded it is one.
    {"QueryAndFragment", "<r xmlns=\"http://x/?a=1&amp;b=2#top\"/>", "http://x/?a=1&b=2#top",
     "<r xmlns=\"http://x/?a=1&amp;b=2#top\"/>"},
};

// Cases are run with and without this option, because entity references take different ways
// through the parser while the resulting name has to be the same.
const Options kExpanding{{{"ZELExpandEntities", "true"}}};

class ZELNamespaceNames : public testing::TestWithParam<NameCase> {};

// An error handler that keeps the one problem it is told of.
class Heard : public ZELISAXErrorHandler {
public:
    HRESULT Error(ZELError* e) override { return Note("error", e); }
    HRESULT FatalError(ZELError* e) override { return Note("fatal", e); }
    HRESULT Warning(ZELError* e) override { return Note("warning", e); }
    std::string told;

protected:
    // Protected, so that code outside cannot delete the handler directly. Its life is left to the
    // references held on it.
    ~Heard() override = default;

private:
    // Answering S_OK lets the parse go on, so the result a test sees is the parser's own and not
    // one caused by the handler.
    HRESULT Note(const char* kind, ZELError* e)
    {
        told += (told.empty() ? "" : "\n") + std::string(kind) + ": " + std::string(e->GetMessageText().View());
        return S_OK;
    }
};

std::string NamespaceOf(const ZELIDOMNode_var& node)
{
    ZELUnicodeString uri;
    EXPECT_EQ(node->GetNamespaceURI(uri), S_OK);
    return std::string(uri.View());
}

// A missing document gives an empty node instead of a call through a null pointer, so the caller's
// ASSERT_TRUE can report the failed parse.
ZELIDOMNode_var Root(const ZELIDOMDocument_var& doc)
{
    ZELIDOMElement_var root;
    if (doc) doc->GetDocumentElement(root);
    return ZELIDOMNode_var(root);
}

TEST_P(ZELNamespaceNames, AreDecodedInTheDOMAndInXPath)
{
    const NameCase& c = GetParam();
    for (const Options& options : {Options{}, kExpanding}) {
        ZELIDOMNode_var root = Root(ParseText(c.xml, options));
        ASSERT_TRUE(root);
        EXPECT_EQ(NamespaceOf(root), c.uri);
        ZELUnicodeString declared;
        // Searched for in the whole text, since a DOCTYPE may stand before the document element.
        // It decides which attribute holds the declaration, xmlns:p or xmlns.
        const bool prefixed = std::string(c.xml).find("<p:r") != std::string::npos;
        EXPECT_EQ(ZELIDOMElement_var(root)->GetAttribute(prefixed ? "xmlns:p" : "xmlns", declared), S_OK);
        EXPECT_EQ(declared, c.uri) << "the declaration's attribute value";
        // XPath has no escapes in its strings, so the name goes in decoded. Double quotes are
        // needed because one name, "urn:x&y'z", contains an apostrophe. A case with a double quote
        // in its name would break this expression.
        const std::string test = std::string("/*[namespace-uri()=\"") + c.uri + "\"]";
        EXPECT_EQ(Select(root, test), root) << test;
        // The prefix q is bound only for this query, so the match rests on the name itself and not
        // on the prefix the document uses. XPath 1.0 also needs a prefix to reach an element in a
        // default namespace.
        EXPECT_EQ(Select(root, "/q:*", {{"q", c.uri}}), root);
    }
}

TEST_P(ZELNamespaceNames, AreEscapedOnceWhenWrittenAndRoundTrip)
{
    const NameCase& c = GetParam();
    for (const Options& options : {Options{}, kExpanding}) {
        // Only the element is written, without the DOCTYPE. The text therefore cannot lean on an
        // entity or a DTD default and has to carry the full name when it is parsed again.
        const std::string written = Write(Root(ParseText(c.xml, options)));
        EXPECT_EQ(written, c.written);
        ZELIDOMNode_var again = Root(ParseText(written, options));
        ASSERT_TRUE(again) << written;
        EXPECT_EQ(NamespaceOf(again), c.uri);
        // A second & escaped on the way would show here, with "&amp;" growing to "&amp;amp;".
        EXPECT_EQ(Write(again), written);
    }
}

TEST_P(ZELNamespaceNames, ReachTheSAXClientDecoded)
{
    const NameCase& c = GetParam();
    ZELIXMLSAX2Factory_var factory;
    ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, IID_ZELIXMLSAX2Factory, factory.OutPointer());
    ZELISAXXMLReader_var reader;
    factory->CreateXMLReader(reader);
    // Without this feature a SAX2 reader leaves the xmlns attributes out of the start event, and
    // the attribute expected below would be missing.
    reader->SetFeature("http://xml.org/sax/features/namespace-prefixes", true);
    ZELVar<ZELSAXRecorder> recorder = ZELSAXRecorder::Create();
    recorder->InstallOn(reader);
    ZELISAXInputSource_var source;
    factory->CreateInputSourceFromMemoryBuffer(c.xml, "", source);
    ASSERT_EQ(reader->Parse(source), S_OK);
    const bool prefixed = std::string(c.xml).find("<p:r") != std::string::npos;
    // For CharacterReference this gives "prefix+ p=urn:x&y". For a default namespace the prefix is
    // empty, as in "prefix+ =urn:x&y".
    const std::string mapping = std::string("prefix+ ") + (prefixed ? "p" : "") + "=" + c.uri;
    // The name has to be decoded in two places of the same event: as the element's namespace in
    // braces and as the value of the declaring attribute.
    const std::string start = std::string("start {") + c.uri + "}r " + (prefixed ? "p:r" : "r") + " [" +
                              (prefixed ? "xmlns:p={http://www.w3.org/2000/xmlns/}p='" : "xmlns={http://www.w3.org/2000/xmlns/}xmlns='") +
                              c.uri + "' CDATA]";
    // Looks for the whole event text anywhere in the recording, so the order of the events is not
    // checked here.
    auto seen = [&](const std::string& event) {
        return std::find(recorder->events.begin(), recorder->events.end(), event) != recorder->events.end();
    };
    EXPECT_TRUE(seen(mapping)) << mapping << " in " << testing::PrintToString(recorder->events);
    EXPECT_TRUE(seen(start)) << start << " in " << testing::PrintToString(recorder->events);
}

// A name is refused, or warned about, for what it is once decoded, as libxml2 does with
// names written without references.
TEST(ZELNamespaceNames, AreCheckedAsURIsOnceDecoded)
{
    struct Check {
        const char* xml;
        HRESULT result;
        const char* kind;     // what the error handler hears, if anything...
        const char* message;  // ...after the position
    };
    // In the first row the entity brings in the second '#', so "urn:&e;" becomes "urn:a#b#c",
    // which is no URI. In the third the name is only relative, which earns a warning while the
    // parse succeeds. In the last, "&e;" turns into "urn:e", which is absolute, so nothing may be
    // heard.
    const Check checks[] = {
        {"<!DOCTYPE r [<!ENTITY e \"a#b#c\">]><r xmlns=\"urn:&e;\"/>", kParseFailed, "error",
         "xmlns: 'urn:a#b#c' is not a valid URI"},
        {"<r xmlns:p=\"urn:a#b&amp;#c\"/>", kParseFailed, "error", "xmlns:p: 'urn:a#b&#c' is not a valid URI"},
        {"<r xmlns=\"x&amp;y\"/>", S_OK, "warning", "xmlns: URI x&y is not absolute"},
        {"<!DOCTYPE r [<!ENTITY e \"urn:e\">]><r xmlns=\"&e;\"/>", S_OK, "", ""},
    };
    for (const Check& check : checks) {
        for (const Options& options : {Options{}, kExpanding}) {
            // A new handler for every run, because its text only grows and would carry over from
            // the run before.
            ZELVar<Heard> heard = ZELVar<Heard>::Adopt(new Heard);
            ZELIDOMDocument_var doc;
            ScratchDirectory dir;
            EXPECT_EQ(TryParse(dir.Put("doc.xml", check.xml), options, doc, nullptr,
                               ZELISAXErrorHandler_var(heard.GetPointer())),
                      check.result)
                << check.xml;
            const std::string& told = heard->told;
            // An empty kind means that silence is expected, so there is no message to take apart.
            if (!*check.kind) {
                EXPECT_EQ(told, "") << check.xml;
                continue;
            }
            // The position between kind and message is left open: the text must start with "error:
            // " or "warning: " and end in this tail. The size is compared first so that the
            // subtraction cannot wrap around when the text is shorter than the tail.
            const std::string tail = std::string(": ") + check.message;
            EXPECT_TRUE(told.rfind(std::string(check.kind) + ": ", 0) == 0 && told.size() > tail.size() &&
                        told.compare(told.size() - tail.size(), tail.size(), tail) == 0)
                << told << " for " << check.xml;
        }
    }
}

// Validation compares a declaration with the DTD's as both are written.
TEST(ZELNamespaceNames, AreValidatedAsWritten)
{
    // The DTD spells the '&' as "&amp;" and the element as "&#38;". Both stand for "urn:x&y", and
    // the document has to be accepted with validation on although the value is #FIXED.
    const char* xml =
        "<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r xmlns CDATA #FIXED \"urn:x&amp;y\">]><r xmlns=\"urn:x&#38;y\"/>";
    ZELIDOMNode_var root = Root(ParseText(xml, {{{"ZELValidate", "true"}}}));
    ASSERT_TRUE(root);
    EXPECT_EQ(NamespaceOf(root), "urn:x&y");
}

// Each of the three parameterised tests above runs once for every row of the table.
INSTANTIATE_TEST_SUITE_P(Declarations, ZELNamespaceNames, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<NameCase>& info) { return info.param.label; });

}  // namespace
