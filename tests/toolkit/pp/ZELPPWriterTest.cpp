// The streaming writer: what it writes (escaping by libxml2), namespaces, the refusals
// that keep a document well-formed (nothing written), its options, and output sources
// of the client's own that fail.
#include <functional>
#include <string>
#include <vector>

#include "../ZELToolkitTestSupport.h"
#include "ZELClass.h"
#include "ZELError.h"
#include "ZELPPTestSupport.h"

namespace {

using namespace ZELPPTest;

// What CreateXMLWriter returns for an unknown option, a value it does not take, or name and value
// lists of different lengths.
constexpr HRESULT kBadOption = ZEL_HR(0x80A50003u);
// The result of a call made at the wrong point of the document, such as an attribute after
// content. A call whose arguments are at fault gets E_INVALIDARG instead.
constexpr HRESULT kWriteOrder = ZEL_HR(0x80A52001u);
// What a writer with default options puts first when WriteStartDocument was not called. The line
// feed belongs to it, and there is no standalone attribute.
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// Keeps the declaration out, so that the expected texts hold just what the steps wrote.
const OptionItems kNoDeclaration = {{"ZELXMLDeclaration", "false"}};

using U = ZELUnicodeString;
using Step = std::function<HRESULT(ZELIXMLPPWriter&)>;

// A writer into a memory buffer.
struct MemoryWriter {
    // The checks are EXPECT and not ASSERT because a fatal assertion returns from its function,
    // which gtest does not support in a constructor. A failed creation is therefore reported and
    // the test goes on.
    explicit MemoryWriter(const OptionItems& options = {})
    {
        ZELIXMLPPFactory2_var factory = NewFactory();
        EXPECT_EQ(factory->CreateOutputSourceFromMemoryBuffer(buffer, source), S_OK);
        const HRESULT hr = factory->CreateXMLWriter(source, writer, Names(options), Values(options));
        EXPECT_EQ(hr, S_OK) << LastError(hr);
    }
    // Gives what has reached the buffer so far. libxml2 may still hold output, so call it after
    // WriteEndDocument or after setting `writer` to null.
    std::string Text() const { return Bytes(buffer); }

    // The order of the three members matters. They are destroyed in reverse, writer first, and a
    // writer that is released hands over what it still holds; the buffer must be alive to receive
    // it.
    ZELXMLPPMemoryBuffer buffer;
    ZELIXMLPPOutputSource_var source;
    ZELIXMLPPWriter_var writer;
};

// Runs the steps in order and stops at the first that does not return S_OK, naming its index from
// 0. ASSERT_EQ leaves this function but not the calling test, whose own expectations still run
// afterwards.
void Apply(ZELIXMLPPWriter& writer, const std::vector<Step>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        const HRESULT hr = steps[i](writer);
        ASSERT_EQ(hr, S_OK) << "step " << i << ": " << LastError(hr);
    }
}

// Makes a step and calls nothing yet; the write happens when the step is run on a writer. The
// lambda copies the pointers, not the characters, so the arguments must outlive the step, as
// string literals do. An empty `uri` with a prefix relies on a binding already in scope.
Step Start(const char* prefix, const char* local, const char* uri = "")
{
    return [=](ZELIXMLPPWriter& w) { return w.WriteStartElement(U(prefix), U(local), U(uri)); };
}
// With the prefix "xmlns" the step writes a namespace declaration: `local` is the prefix being
// bound and `value` its URI, while `uri` stays empty. Attr("xmlns", "p", "", "urn:p") gives
// xmlns:p="urn:p".
Step Attr(const char* prefix, const char* local, const char* uri, const char* value)
{
    return [=](ZELIXMLPPWriter& w) { return w.WriteAttribute(U(prefix), U(local), U(uri), U(value)); };
}
// Takes a std::string, which the lambda copies, so that a text can carry a NUL byte. A const char*
// would end at the NUL, and the refusal of U+0000 could not be tested.
Step Text(const std::string& text)
{
    return [=](ZELIXMLPPWriter& w) { return w.WriteCharacters(U(text)); };
}
Step End() { return [](ZELIXMLPPWriter& w) { return w.WriteEndElement(); }; }
Step EndDoc() { return [](ZELIXMLPPWriter& w) { return w.WriteEndDocument(); }; }
Step Comment(const char* text)
{
    return [=](ZELIXMLPPWriter& w) { return w.WriteComment(U(text)); };
}
Step PI(const char* target, const char* data)
{
    return [=](ZELIXMLPPWriter& w) { return w.WriteProcessingInstruction(U(target), U(data)); };
}

TEST(ZELPPWriter, EveryOperationWithLibxml2sEscaping)
{
    MemoryWriter out;
    // The arguments (1, 1) give standalone="yes". The attribute value and the text hold the
    // characters that need escaping, while the CDATA, the internal subset and the raw XML must
    // come out exactly as given.
    Apply(*out.writer,
        {[](ZELIXMLPPWriter& w) { return w.WriteStartDocument(1, 1); },
         [](ZELIXMLPPWriter& w) { return w.WriteDocumentType("doc", "-//ZEL//Doc//EN", "doc.dtd", "<!ENTITY e \"x\">"); },
         Comment(" top "), PI("style", "href=\"a.css\""), Start("", "doc"), Attr("", "a", "", "<&\"'\n\t>"),
         Text("x < y & z > w ]]> \r ok"),
         [](ZELIXMLPPWriter& w) { return w.WriteCData("<raw & cdata>"); },
         [](ZELIXMLPPWriter& w) { return w.WriteCharacterEntity(169); },
         [](ZELIXMLPPWriter& w) { return w.WriteEntityReference("e"); }, Start("", "empty"), End(),
         Start("", "full"), Text("t"), End(), PI("pi", ""),
         [](ZELIXMLPPWriter& w) { return w.WriteRawXml("<raw/>"); }, End(), Comment("after"), EndDoc()});
    // In the attribute, line feed and tab become &#10; and &#9;, since a parser would otherwise
    // normalize them to spaces; the apostrophe may stay because the value is in double quotes. In
    // text, the > of "]]>" must be escaped, and the carriage return becomes &#13; so that line-end
    // normalization does not turn it into a line feed. Empty PI data leaves no space before "?>",
    // and WriteEndDocument adds the last line feed.
    EXPECT_EQ(out.Text(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<!DOCTYPE doc PUBLIC \"-//ZEL//Doc//EN\" \"doc.dtd\" [<!ENTITY e \"x\">]>"
              "<!-- top --><?style href=\"a.css\"?>"
              "<doc a=\"&lt;&amp;&quot;'&#10;&#9;&gt;\">x &lt; y &amp; z &gt; w ]]&gt; &#13; ok"
              "<![CDATA[<raw & cdata>]]>&#169;&e;<empty/><full>t</full><?pi?><raw/></doc><!--after-->\n");
}

TEST(ZELPPWriter, NamespacesAreDeclaredWhereTheScopeLacksThem)
{
    MemoryWriter out(kNoDeclaration);
    // The steps cover a prefix declared by hand (p), one the writer must declare itself (q), names
    // already in scope (b, p:y, p:d), an element in no namespace below a default one (c), and a
    // hand-written declaration that repeats what the element needs (r). The root is left open for
    // WriteEndDocument to close.
    Apply(*out.writer, {Start("", "root", "urn:d"), Attr("xmlns", "p", "", "urn:p"), Start("p", "a", "urn:p"),
                      Attr("q", "x", "urn:q", "1"), Attr("p", "y", "", "2"), Start("", "b", "urn:d"), End(),
                      Start("", "c"), Attr("xml", "lang", "", "en"), End(), Start("p", "d"), End(), End(),
                      Start("r", "e", "urn:r"), Attr("xmlns", "r", "", "urn:r"), End(), EndDoc()});
    // Declarations the writer adds come after the attributes written by the caller, hence xmlns:p
    // before xmlns on the root. The element b inherits urn:d and needs none, whereas c has an
    // empty URI and needs xmlns="" to leave urn:d. The declaration of r appears once, although
    // both the element name and the explicit attribute ask for it.
    EXPECT_EQ(out.Text(),
              "<root xmlns:p=\"urn:p\" xmlns=\"urn:d\">"
              "<p:a q:x=\"1\" p:y=\"2\" xmlns:q=\"urn:q\"><b/><c xml:lang=\"en\" xmlns=\"\"/><p:d/></p:a>"
              "<r:e xmlns:r=\"urn:r\"/></root>\n");
}

// One row of the table below: the steps in `before` must succeed, then `refused` must return
// `result` and leave `message` as the last error. `written` shows that the refused call added
// nothing and that the writer could still be used.
struct Refusal {
    const char* what;
    std::vector<Step> before;
    Step refused;
    HRESULT result;
    const char* message;
    const char* written;  // what is written once the document is ended (when it can be) and the writer released
};

TEST(ZELPPWriter, CallsThatWouldMakeTheDocumentMalformedAreRefusedAndWriteNothing)
{
    const Refusal cases[] = {
        {"end without start", {}, End(), kWriteOrder, "WriteEndElement: no element is open", ""},
        {"end after the root", {Start("", "a"), End()}, End(), kWriteOrder, "WriteEndElement: no element is open",
         "<a/>\n"},
        {"attribute after content", {Start("", "a"), Text("t")}, Attr("", "k", "", "v"), kWriteOrder,
         "WriteAttribute: an attribute must follow WriteStartElement or another WriteAttribute, before any content "
         "of the element",
         "<a>t</a>\n"},
        {"attribute after a child", {Start("", "a"), Start("", "b"), End()}, Attr("", "k", "", "v"), kWriteOrder,
         "WriteAttribute: an attribute must follow WriteStartElement or another WriteAttribute, before any content "
         "of the element",
         "<a><b/></a>\n"},
        {"second root", {Start("", "a"), End()}, Start("", "b"), kWriteOrder,
         "WriteStartElement: a document has one root element: \"b\" would be a second one", "<a/>\n"},
        {"text after the root", {Start("", "a"), End()}, Text("x"), kWriteOrder,
         "WriteCharacters: text outside the root element may only be white space", "<a/>\n"},
        {"text before the root", {}, Text("x"), kWriteOrder,
         "WriteCharacters: text outside the root element may only be white space", ""},
        {"CDATA outside", {Start("", "a"), End()}, [](ZELIXMLPPWriter& w) { return w.WriteCData("x"); }, kWriteOrder,
         "WriteCData: the root element is closed: only comments, processing instructions and white space may "
         "follow it",
         "<a/>\n"},
        {"reference before the root", {}, [](ZELIXMLPPWriter& w) { return w.WriteEntityReference("amp"); },
         kWriteOrder, "WriteEntityReference: this belongs inside an element, and none is open", ""},
        {"document type after the root", {Start("", "a")},
         [](ZELIXMLPPWriter& w) { return w.WriteDocumentType("a", "", "", ""); }, kWriteOrder,
         "WriteDocumentType: the document type must come before the root element", "<a/>\n"},
        {"second document type", {[](ZELIXMLPPWriter& w) { return w.WriteDocumentType("a", "", "", ""); }},
         [](ZELIXMLPPWriter& w) { return w.WriteDocumentType("a", "", "", ""); }, kWriteOrder,
         "WriteDocumentType: the document has a document type already", "<!DOCTYPE a>"},
        {"start document late", {Comment("c")}, [](ZELIXMLPPWriter& w) { return w.WriteStartDocument(0, 0); },
         kWriteOrder, "WriteStartDocument: the document has begun already: it must be the first call", "<!--c-->"},
        {"end document without a root", {Comment("c")}, EndDoc(), kWriteOrder,
         "WriteEndDocument: the document has no root element", "<!--c-->"},
        {"anything after the end", {Start("", "a"), EndDoc()}, Comment("late"), kWriteOrder,
         "WriteComment: the document is complete (WriteEndDocument was called)", "<a/>\n"},
        {"comment with --", {Start("", "a")}, Comment("a--b"), E_INVALIDARG,
         "WriteComment: the text may not contain \"--\"", "<a/>\n"},
        {"comment ending in -", {Start("", "a")}, Comment("a-"), E_INVALIDARG,
         "WriteComment: the text may not end with \"-\"", "<a/>\n"},
        {"]]> in CDATA", {Start("", "a")}, [](ZELIXMLPPWriter& w) { return w.WriteCData("x]]>y"); }, E_INVALIDARG,
         "WriteCData: the text may not contain \"]]>\"", "<a/>\n"},
        {"?> in a PI", {Start("", "a")}, PI("p", "a?>b"), E_INVALIDARG,
         "WriteProcessingInstruction: the data may not contain \"?>\"", "<a/>\n"},
        {"PI target xml", {Start("", "a")}, PI("XmL", "x"), E_INVALIDARG,
         "WriteProcessingInstruction: the target \"XmL\" is reserved", "<a/>\n"},
        {"PI target with a colon", {Start("", "a")}, PI("p:q", "x"), E_INVALIDARG,
         "WriteProcessingInstruction: the target \"p:q\" may not contain a colon", "<a/>\n"},
        {"control character", {Start("", "a")}, Text(std::string("a\x01", 2)), E_INVALIDARG,
         "WriteCharacters: the text holds U+0001, which XML does not allow", "<a/>\n"},
        {"NUL byte", {Start("", "a")}, Text(std::string("a\0b", 3)), E_INVALIDARG,
         "WriteCharacters: the text holds U+0000, which XML does not allow", "<a/>\n"},
        {"not UTF-8", {Start("", "a")}, Attr("", "k", "", "\xC3("), E_INVALIDARG,
         "WriteAttribute: the value is not UTF-8 at byte 0", "<a/>\n"},
        {"bad local name", {}, Start("", "1a"), E_INVALIDARG,
         "WriteStartElement: \"1a\" is not a valid local name", ""},
        {"a continuation byte for a lead", {Start("", "a")}, Comment("\x9B\x90&>"), E_INVALIDARG,
         "WriteComment: the text is not UTF-8 at byte 0", "<a/>\n"},
        {"an overlong form", {Start("", "a")}, Text("x\xC1\xBC"), E_INVALIDARG,
         "WriteCharacters: the text is not UTF-8 at byte 1", "<a/>\n"},
        {"an overlong three-byte form", {Start("", "a")}, Attr("", "k", "", "\xE0\x80\xBC"), E_INVALIDARG,
         "WriteAttribute: the value is not UTF-8 at byte 0", "<a/>\n"},
        {"a local name that is not UTF-8", {}, Start("", "\x9B\x90z"), E_INVALIDARG,
         "WriteStartElement: the local name is not UTF-8 at byte 0", ""},
        {"a target that is not UTF-8", {Start("", "a")}, PI("t\xE9", "x"), E_INVALIDARG,
         "WriteProcessingInstruction: the target is not UTF-8 at byte 1", "<a/>\n"},
        {"colon in a local name", {}, Start("", "a:b"), E_INVALIDARG,
         "WriteStartElement: \"a:b\" is not a valid local name", ""},
        {"unbound prefix", {}, Start("p", "a"), E_INVALIDARG,
         "WriteStartElement: the prefix \"p\" of the element is not bound to a namespace: give its namespace URI", ""},
        {"unbound attribute prefix", {Start("", "a")}, Attr("p", "k", "", "v"), E_INVALIDARG,
         "WriteAttribute: the prefix \"p\" of the attribute is not bound to a namespace: give its namespace URI",
         "<a/>\n"},
        {"namespaced attribute without prefix", {Start("", "a")}, Attr("", "k", "urn:x", "v"), E_INVALIDARG,
         "WriteAttribute: the attribute \"k\" is in a namespace and needs a prefix", "<a/>\n"},
        {"duplicate attribute", {Start("", "a"), Attr("", "k", "", "1")}, Attr("", "k", "", "2"), E_INVALIDARG,
         "WriteAttribute: the element \"a\" already has the attribute \"k\"", "<a k=\"1\"/>\n"},
        {"same expanded name", {Start("", "a"), Attr("p", "k", "urn:x", "1")}, Attr("q", "k", "urn:x", "2"),
         E_INVALIDARG, "WriteAttribute: the element \"a\" already has the attribute \"q:k\"",
         "<a p:k=\"1\" xmlns:p=\"urn:x\"/>\n"},
        {"prefix bound twice on a tag", {Start("p", "a", "urn:1")}, Attr("p", "k", "urn:2", "v"), E_INVALIDARG,
         "WriteAttribute: the prefix \"p\" of the attribute is bound to \"urn:1\" on this element, not to \"urn:2\"",
         "<p:a xmlns:p=\"urn:1\"/>\n"},
        {"declaration against the element", {Start("p", "a", "urn:1")}, Attr("xmlns", "p", "", "urn:2"), E_INVALIDARG,
         "WriteAttribute: xmlns:p=\"urn:2\" disagrees with the names of the element, which bind \"p\" to \"urn:1\"",
         "<p:a xmlns:p=\"urn:1\"/>\n"},
        {"undeclaring a prefix", {Start("", "a")}, Attr("xmlns", "p", "", ""), E_INVALIDARG,
         "WriteAttribute: xmlns:p: a prefix cannot be undeclared in XML 1.0", "<a/>\n"},
        {"prefix xmlns", {}, Start("xmlns", "a", "urn:x"), E_INVALIDARG,
         "WriteStartElement: the prefix xmlns is reserved for namespace declarations", ""},
        {"another prefix for the xml namespace", {}, Start("p", "a", "http://www.w3.org/XML/1998/namespace"),
         E_INVALIDARG, "WriteStartElement: only the prefix xml is bound to http://www.w3.org/XML/1998/namespace", ""},
        {"the xml namespace as the default", {}, Start("", "a", "http://www.w3.org/XML/1998/namespace"), E_INVALIDARG,
         "WriteStartElement: only the prefix xml is bound to http://www.w3.org/XML/1998/namespace", ""},
        {"an attribute's prefix for the xml namespace", {Start("", "a")},
         Attr("p", "k", "http://www.w3.org/XML/1998/namespace", "v"), E_INVALIDARG,
         "WriteAttribute: only the prefix xml is bound to http://www.w3.org/XML/1998/namespace", "<a/>\n"},
        {"the xml prefix with another URI", {}, Start("xml", "a", "urn:x"), E_INVALIDARG,
         "WriteStartElement: the prefix xml is bound to http://www.w3.org/XML/1998/namespace", ""},
        {"a namespace name that is no URI", {}, Start("p", "a", "urn:a b"), E_INVALIDARG,
         "WriteStartElement: the namespace URI \"urn:a b\" is not a URI reference", ""},
        {"a declared name that is no URI", {Start("", "a")}, Attr("xmlns", "p", "", "<a>"), E_INVALIDARG,
         "WriteAttribute: the namespace URI \"<a>\" is not a URI reference", "<a/>\n"},
        {"character reference to a non-character", {Start("", "a")},
         [](ZELIXMLPPWriter& w) { return w.WriteCharacterEntity(0xFFFE); }, E_INVALIDARG,
         "WriteCharacterEntity: U+FFFE is not a character XML allows", "<a/>\n"},
        {"public id without system id", {},
         [](ZELIXMLPPWriter& w) { return w.WriteDocumentType("a", "pub", "", ""); }, E_INVALIDARG,
         "WriteDocumentType: a public identifier needs a system identifier", ""},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryWriter out(kNoDeclaration);
        Apply(*out.writer, c.before);
        EXPECT_EQ(c.refused(*out.writer), c.result);
        EXPECT_EQ(LastError(c.result), c.message);
        out.writer->WriteEndDocument();
        out.writer = nullptr;  // hands over what libxml2 still holds
        EXPECT_EQ(out.Text(), c.written);
    }
}

TEST(ZELPPWriter, WhiteSpaceMayStandOutsideTheRootElement)
{
    MemoryWriter out(kNoDeclaration);
    Apply(*out.writer, {Text("\n"), Start("", "a"), End(), Text(" \n"), EndDoc()});
    EXPECT_EQ(out.Text(), "\n<a/> \n\n");
    // A carriage return there stands as it is: no character reference may stand outside the root.
    MemoryWriter carriage(kNoDeclaration);
    Apply(*carriage.writer, {Text("\r\n"), Start("", "a"), End(), Text("\t\r"), EndDoc()});
    EXPECT_EQ(carriage.Text(), "\r\n<a/>\t\r\n");
}

TEST(ZELPPWriter, IndentationLeavesElementsWithTextAsTheyAre)
{
    // A tab as the indent unit replaces the default, so the depth can be counted in the expected
    // text: an item inside list inside doc gets two tabs.
    MemoryWriter out(OptionItems{{"ZELIndent", "true"}, {"ZELIndentText", "\t"}});
    // The element p mixes text with a child element. White space added there would change its
    // content, so b and the tail must stay on the line of p, while list, which holds no text, is
    // broken into lines.
    Apply(*out.writer, {Comment("c"), Start("", "doc"), Start("", "list"), Start("", "item"), Text("one"), End(),
                      Start("", "item"), End(), Comment("in"), End(), Start("", "p"), Text("mixed "), Start("", "b"),
                      Text("bold"), End(), Text(" tail"), End(), End(), PI("end", "x"), EndDoc()});
    EXPECT_EQ(out.Text(), std::string(kDeclaration) +
                              "<!--c-->\n"
                              "<doc>\n"
                              "\t<list>\n"
                              "\t\t<item>one</item>\n"
                              "\t\t<item/>\n"
                              "\t\t<!--in-->\n"
                              "\t</list>\n"
                              "\t<p>mixed <b>bold</b> tail</p>\n"
                              "</doc>\n"
                              "<?end x?>\n");
}

TEST(ZELPPWriter, EncodingAndDeclarationOptions)
{
    {
        MemoryWriter out(OptionItems{{"ZELEncoding", "ISO-8859-1"}});
        // The text is UTF-8 whatever the output encoding: C3 A9 is U+00E9 and E2 82 AC is U+20AC.
        // ISO-8859-1 has the first as the byte E9 but lacks the second, which is written as the
        // reference &#8364; (0x20AC = 8364).
        Apply(*out.writer, {Start("", "a"), Text("\xC3\xA9\xE2\x82\xAC"), End(), EndDoc()});
        EXPECT_EQ(out.Text(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\xE9&#8364;</a>\n");
    }
    {
        MemoryWriter out(OptionItems{{"ZELXMLDeclaration", "false"}, {"ZELEncoding", "ISO-8859-1"}});
        // ZELXMLDeclaration=false wins over an explicit WriteStartDocument: the call succeeds and
        // writes nothing. The encoding still applies, so the bytes are ISO-8859-1 with no
        // declaration to say so.
        Apply(*out.writer, {[](ZELIXMLPPWriter& w) { return w.WriteStartDocument(1, 0); }, Start("", "a"),
                          Text("\xC3\xA9"), End(), EndDoc()});
        EXPECT_EQ(out.Text(), "<a>\xE9</a>\n");
    }
    {
        MemoryWriter out;
        // The second argument 0 writes standalone="no", which differs from not calling
        // WriteStartDocument, where the attribute is absent.
        Apply(*out.writer, {[](ZELIXMLPPWriter& w) { return w.WriteStartDocument(1, 0); }, Start("", "a"), EndDoc()});
        EXPECT_EQ(out.Text(), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<a/>\n");
    }
}

// A character the encoding lacks becomes a character reference in text and attribute
// values; where XML has none, the call is refused and writes nothing.
TEST(ZELPPWriter, WhatTheEncodingCannotHoldIsRefusedWhereNoReferenceCanStand)
{
    const OptionItems latin1 = {{"ZELXMLDeclaration", "false"}, {"ZELEncoding", "ISO-8859-1"}};
    struct Case {
        const char* what;
        Step refused;
        const char* message;
    };
    const Case cases[] = {
        {"element name", Start("", "\xE4\xB8\xAD"),
         "WriteStartElement: the name holds U+4E2D, which ISO-8859-1 cannot hold"},
        {"attribute name", Attr("", "\xE4\xB8\xAD", "", "v"),
         "WriteAttribute: the name holds U+4E2D, which ISO-8859-1 cannot hold"},
        {"comment", Comment("price \xE2\x82\xAC"), "WriteComment: the text holds U+20AC, which ISO-8859-1 cannot hold"},
        {"instruction data", PI("t", "\xE2\x82\xAC"),
         "WriteProcessingInstruction: the data holds U+20AC, which ISO-8859-1 cannot hold"},
        {"CDATA", [](ZELIXMLPPWriter& w) { return w.WriteCData("\xE2\x82\xAC"); },
         "WriteCData: the text holds U+20AC, which ISO-8859-1 cannot hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryWriter out(latin1);
        Apply(*out.writer, {Start("", "a")});
        EXPECT_EQ(c.refused(*out.writer), E_INVALIDARG);
        EXPECT_EQ(LastError(E_INVALIDARG), c.message);
        Apply(*out.writer, {Attr("", "k", "", "\xE2\x82\xAC"), Comment("\xC3\xA9"), Text("\xE2\x82\xAC"), EndDoc()});
        out.writer = nullptr;
        EXPECT_EQ(out.Text(), "<a k=\"&#x20AC;\"><!--\xE9-->&#8364;</a>\n");
    }
}

TEST(ZELPPWriter, UnknownOptionsAndBadValuesAreRefusedByName)
{
    struct Case {
        OptionItems options;
        const char* message;
    };
    // An empty value is refused and does not stand for the default. The last row gives ZELIndent
    // twice: the valid first value does not hide the bad second one, so both entries are checked.
    const Case cases[] = {
        {{{"ZELIndentation", "2"}}, "unknown option \"ZELIndentation\" for CreateXMLWriter"},
        {{{"ZELIndent", "yes"}}, "option ZELIndent takes true or false, not \"yes\""},
        {{{"ZELXMLDeclaration", ""}}, "option ZELXMLDeclaration takes true or false, not \"\""},
        {{{"ZELIndentText", ""}}, "option ZELIndentText takes spaces and tabs, at least one, not \"\""},
        {{{"ZELIndentText", " x"}}, "option ZELIndentText takes spaces and tabs, at least one, not \" x\""},
        {{{"ZELEncoding", "no-such-encoding"}},
         "option ZELEncoding takes an encoding libxml2 knows, not \"no-such-encoding\""},
        {{{"ZELIndent", "true"}, {"ZELIndent", "maybe"}}, "option ZELIndent takes true or false, not \"maybe\""},
    };
    ZELIXMLPPFactory2_var factory = NewFactory();
    ZELXMLPPMemoryBuffer buffer;
    ZELIXMLPPOutputSource_var source;
    // Fatal, because every creation below needs this source to get as far as its options.
    ASSERT_EQ(factory->CreateOutputSourceFromMemoryBuffer(buffer, source), S_OK);
    for (const Case& c : cases) {
        ZELIXMLPPWriter_var writer;
        EXPECT_EQ(factory->CreateXMLWriter(source, writer, Names(c.options), Values(c.options)), kBadOption);
        // A refused creation must leave the caller's writer null, so `writer` is declared anew for
        // each row.
        EXPECT_EQ(writer, nullptr);
        EXPECT_EQ(LastError(kBadOption), c.message);
    }
    ZELIXMLPPWriter_var writer;
    // The names and the one value are valid in themselves; the different lengths of the lists are
    // what is refused.
    EXPECT_EQ(factory->CreateXMLWriter(source, writer, List({"ZELIndent", "ZELEncoding"}), List({"true"})), kBadOption);
    EXPECT_EQ(LastError(kBadOption), "2 option names but 1 values");
    // A null source has a result of its own, E_POINTER, so it can be told from a bad option.
    EXPECT_EQ(factory->CreateXMLWriter(nullptr, writer, List({}), List({})), E_POINTER);
    EXPECT_EQ(LastError(E_POINTER), "no output source given to the writer");
}

// An output source of the client's own: keeps what it is given, fails on request.
class ClientOutput : public ZELIXMLPPOutputSource {
    ZEL_DECLARE_CLASS(ClientOutput)

public:
    static ZELVar<ClientOutput> Create() { return ZELVar<ClientOutput>::Adopt(new ClientOutput); }
    // Fails before touching the counters or `bytes`, so these hold just the data that was
    // accepted. ZELFail supplies both the result and the message that the writer is expected to
    // pass on unchanged.
    HRESULT Write(const char* data, uint32_t size) override
    {
        if (failWrites) return ZELFail(ZEL_HR(0x80070070u), "the client's disk is full");
        bytes.append(data, size);
        ++writes;
        return S_OK;
    }
    // Counts the calls, so that the tests can tell one flush from none or from several.
    HRESULT Flush() override
    {
        ++flushes;
        return S_OK;
    }

    std::string bytes;
    int writes = 0;
    int flushes = 0;
    // Set by a test after the writer exists, so the failure meets the writing and not the
    // creation.
    bool failWrites = false;

protected:
    // Constructor and destructor are protected, which keeps the object off the stack; the tests
    // obtain it from Create, held in a ZELVar.
    ClientOutput() = default;
    ~ClientOutput() override = default;
};

ZEL_DEFINE_CLASS(ClientOutput, ZELIXMLPPOutputSource::MetaObject(), "ZELnull")

const bool clientOutputRegistered = (ZELFillDictionary(ClientOutput::ClassMetaObject(),
                                                       ZELIXMLPPOutputSource::MetaObject(),
                                                       &ToCreateBOA<ZELIXMLPPOutputSource, ClientOutput>, nullptr, 1),
                                     true);

// Puts a writer with default options on the client's source. The caller keeps its own ZELVar to
// the source and can read `bytes` and `flushes` even after the writer is released.
ZELIXMLPPWriter_var WriterOn(const ZELVar<ClientOutput>& client)
{
    ZELIXMLPPWriter_var writer;
    const HRESULT hr = NewFactory()->CreateXMLWriter(ZELIXMLPPOutputSource_var(client), writer, List({}), List({}));
    EXPECT_EQ(hr, S_OK) << LastError(hr);
    return writer;
}

TEST(ZELPPWriter, ClientsOwnOutputSourceReceivesTheBytesAndTheFlush)
{
    ZELVar<ClientOutput> client = ClientOutput::Create();
    ZELIXMLPPWriter_var writer = WriterOn(client);
    Apply(*writer, {Start("", "a"), Text("x"), End()});
    // Closing the root element does not flush, because comments, processing instructions and white
    // space may still follow it.
    EXPECT_EQ(client->flushes, 0);
    Apply(*writer, {EndDoc()});
    EXPECT_EQ(client->bytes, std::string(kDeclaration) + "<a>x</a>\n");
    // The writer is still alive here, so the single flush comes from WriteEndDocument and not from
    // a release.
    EXPECT_EQ(client->flushes, 1);
}

TEST(ZELPPWriter, ReleasingAWriterHandsOverWhatWasWritten)
{
    ZELVar<ClientOutput> client = ClientOutput::Create();
    ZELIXMLPPWriter_var writer = WriterOn(client);
    Apply(*writer, {Start("", "a"), Text("unfinished")});
    // Released without WriteEndDocument: the buffered bytes are handed over and flushed once, but
    // a is not closed and no final line feed is added. The text ends at "<a>unfinished".
    writer = nullptr;
    EXPECT_EQ(client->bytes, std::string(kDeclaration) + "<a>unfinished");
    EXPECT_EQ(client->flushes, 1);
}

TEST(ZELPPWriter, AFailingOutputSourceBreaksTheWriterWithItsOwnMessage)
{
    ZELVar<ClientOutput> client = ClientOutput::Create();
    ZELIXMLPPWriter_var writer = WriterOn(client);
    client->failWrites = true;
    Apply(*writer, {Start("", "a")});  // held in libxml2's buffer
    const HRESULT diskFull = ZEL_HR(0x80070070u);
    // The start tag succeeded because nothing had left the buffer yet. Ending the document pushes
    // the bytes out, so this call is the first to meet the failure, and it returns the source's
    // own code.
    EXPECT_EQ(writer->WriteEndDocument(), diskFull);
    EXPECT_EQ(LastError(diskFull), "the client's disk is full");
    // Clears the recorded error, so that the message checked below must have been set again by the
    // next call and cannot be left over from the first.
    ZELError::ZELClearLastError();
    // The failure sticks to the writer: a later call returns the source's code and message again.
    EXPECT_EQ(writer->WriteComment("more"), diskFull);
    EXPECT_EQ(LastError(diskFull), "the client's disk is full");
    // Released before the count is read, since the release is where a working writer would flush
    // an unfinished document.
    writer = nullptr;
    EXPECT_EQ(client->flushes, 0) << "a broken writer does not flush";
}

TEST(ZELPPWriter, WritesAFileThroughTheFactorysFileSource)
{
    ZELToolkitTest::ScratchDirectory dir;
    // The file exists beforehand with other content, so the test also shows that the old text is
    // replaced and not added to.
    const std::string path = dir.Put("out.xml", "old");
    ZELIXMLPPFactory2_var factory = NewFactory();
    ZELIXMLPPOutputSource_var source;
    ASSERT_EQ(factory->CreateOutputSourceFromFile(U(path), source), S_OK);
    ZELIXMLPPWriter_var writer;
    ASSERT_EQ(factory->CreateXMLWriter(source, writer, List({}), List({})), S_OK);
    source = nullptr;  // the writer holds it
    Apply(*writer, {Start("", "new"), EndDoc()});
    // Read while the writer is still held: WriteEndDocument by itself must have put the finished
    // file in place.
    EXPECT_EQ(ZELToolkitTest::ReadFile(path), std::string(kDeclaration) + "<new/>\n") << "published at the end";
}

}  // namespace
