// Transformer parameters: the defined list, setting, reading back, clearing, and how
// values reach the stylesheet.
#include <gtest/gtest.h>

#include "../ZELToolkitTestSupport.h"
#include "ZELXSLTTestSupport.h"

namespace {

using namespace ZELXSLTTest;

// Pairs the two lists by position, counting from 1, into text such as "{urn:zel}count
// {}fromImport"; empty braces mean no namespace. The loop runs over the names, so there must be a
// URI for each of them.
std::string Joined(const ZELListValZELUnicodeString& uris, const ZELListValZELUnicodeString& names)
{
    std::string text;
    for (int i = 1; i <= names.Size(); ++i) {
        if (i > 1) text += ' ';
        text += "{" + std::string(uris[i].View()) + "}" + std::string(names[i].View());
    }
    return text;
}

// Transforms the catalog fixture with whatever parameters are set at the time. In the usual
// result, "hello|0|included|imported|a variable", the fields are greeting, count, fromInclude,
// fromImport and hidden. A failure is recorded here, but the caller still goes on with the output
// it gets.
std::string Output(const ZELIXMLXSLTransformer_var& transformer)
{
    const Outcome outcome = Transform(transformer, FixtureSource("catalog.xml"));
    EXPECT_EQ(outcome.hr, S_OK) << outcome.message;
    return outcome.output;
}

TEST(ZELXSLTParameters, TheDefinedListHoldsEveryModulesTopLevelParameters)
{
    ZELIXMLXSLTransformer_var transformer = CompileFixture("parameters.xsl");
    ASSERT_NE(transformer, nullptr);
    ZELListValZELUnicodeString uris, names;
    // Both lists must be replaced, not appended to, or the result would begin with "{stale}stale".
    uris.Append("stale");
    names.Append("stale");
    EXPECT_EQ(transformer->GetDefinedParameters(uris, names), S_OK);
    // Its own, the included one, then the imported ones; "greeting" once; "hidden" is a
    // variable of the stylesheet, which hides the imported parameter.
    EXPECT_EQ(Joined(uris, names), "{}fromInclude {}greeting {urn:zel}count {}fromImport");
}

// The steps share one transformer and build on each other: values stay set from one transformation
// to the next until they are replaced or cleared.
TEST(ZELXSLTParameters, ValuesAreStringsAndReachTheStylesheet)
{
    ZELIXMLXSLTransformer_var transformer = CompileFixture("parameters.xsl");
    ASSERT_NE(transformer, nullptr);
    EXPECT_EQ(Output(transformer), "hello|0|included|imported|a variable");
    // Holds both kinds of quote, which no single XPath 1.0 string literal can, so the value has to
    // arrive as a plain string and not as an expression.
    ASSERT_EQ(transformer->SetParameter("", "greeting", "it's \"quoted\" & <odd>"), S_OK);
    // Must come out as the text "1 + 1", not as 2.
    ASSERT_EQ(transformer->SetParameter("urn:zel", "count", "1 + 1"), S_OK);
    ASSERT_EQ(transformer->SetParameter("", "fromImport", "'"), S_OK);
    // Setting a name that the stylesheet does not take as a parameter succeeds without effect:
    // hidden is a variable there. The next call sets a greeting in another namespace, which must
    // leave the plain greeting alone.
    ASSERT_EQ(transformer->SetParameter("", "hidden", "not taken"), S_OK);
    ASSERT_EQ(transformer->SetParameter("urn:other", "greeting", "another name"), S_OK);
    EXPECT_EQ(Output(transformer), "it's \"quoted\" & <odd>|1 + 1|included|'|a variable");

    ZELUnicodeString value;
    EXPECT_EQ(transformer->GetParameter("urn:zel", "count", value), S_OK);
    EXPECT_EQ(value, ZELUnicodeString("1 + 1"));
    // S_FALSE is a success code, so SUCCEEDED alone cannot tell an unset parameter from a set one.
    // The value must be emptied as well, since it still holds "1 + 1".
    EXPECT_EQ(transformer->GetParameter("", "count", value), S_FALSE) << "another parameter, not set";
    EXPECT_EQ(value, ZELUnicodeString());

    // An empty string is a value like any other: it reads back with S_OK and replaces the default
    // "hello", so the output begins with "|".
    ASSERT_EQ(transformer->SetParameter("", "greeting", ""), S_OK);
    EXPECT_EQ(transformer->GetParameter("", "greeting", value), S_OK);
    EXPECT_EQ(value, ZELUnicodeString());
    EXPECT_EQ(Output(transformer), "|1 + 1|included|'|a variable");

    EXPECT_EQ(transformer->ClearParameters(), S_OK);
    EXPECT_EQ(transformer->GetParameter("urn:zel", "count", value), S_FALSE);
    EXPECT_EQ(Output(transformer), "hello|0|included|imported|a variable");
}

TEST(ZELXSLTParameters, AsXPathTheValuesAreEvaluatedAgainstTheDocument)
{
    ZELIXMLXSLTransformer_var transformer = CompileFixture("parameters.xsl");
    ASSERT_NE(transformer, nullptr);
    SetOption(transformer, "ZELParametersAreXPath", "true");
    // Now the text is an expression over the source document, so the output shows what it selects,
    // "book", and the sum of the prices, 22.
    ASSERT_EQ(transformer->SetParameter("", "greeting", "string(/catalog/item[2])"), S_OK);
    ASSERT_EQ(transformer->SetParameter("urn:zel", "count", "sum(//@price)"), S_OK);
    EXPECT_EQ(Output(transformer), "book|22|included|imported|a variable");

    // SetParameter does not check the expression; the syntax error only appears when Transform
    // evaluates it.
    ASSERT_EQ(transformer->SetParameter("", "greeting", "//("), S_OK);
    const Outcome outcome = Transform(transformer, FixtureSource("catalog.xml"));
    EXPECT_EQ(outcome.hr, ZEL_HR(0x80A50021u));
    // Keeps the first two lines of the message. "the transformation failed:" has 26 characters, so
    // its line end is at index 26, and searching from 27 finds the end of the second line.
    EXPECT_EQ(outcome.message.substr(0, outcome.message.find('\n', 27)),
              "the transformation failed:\nInvalid expression");
}

TEST(ZELXSLTParameters, NamesLibxsltCannotTellApartAreRefused)
{
    ZELIXMLXSLTransformer_var transformer = CompileFixture("parameters.xsl");
    ASSERT_NE(transformer, nullptr);
    struct Case {
        ZELUnicodeString uri, name, value;
        std::string message;
    };
    // libxslt keys parameters as "{uri}name", so a "}" inside the URI would end it too early.
    // Strings with a NUL are built with an explicit length of 3, so that the NUL and the "b" after
    // it are part of them. The expected message is a std::string and can hold that NUL too.
    const Case cases[] = {
        {"", "", "v", "parameter names need a local name without a colon, not \"\""},
        {"", "z:count", "v", "parameter names need a local name without a colon, not \"z:count\""},
        {"", "1st", "v", "parameter names need a local name without a colon, not \"1st\""},
        {"", ZELUnicodeString("a\0b", 3), "v", std::string("parameter names need a local name without a colon, not \"a") + '\0' + "b\""},
        {"urn:{x}", "count", "v", "parameter namespace URIs cannot contain \"}\": \"urn:{x}\""},
        {"", "greeting", ZELUnicodeString("a\0b", 3), "parameter values cannot contain a NUL character"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transformer->SetParameter(c.uri, c.name, c.value), E_INVALIDARG) << c.message;
        EXPECT_EQ(ZELToolkitTest::LastError(E_INVALIDARG), c.message);
    }
    // Every case used the same transformer, so one run with all defaults intact covers all the
    // refusals.
    EXPECT_EQ(Output(transformer), "hello|0|included|imported|a variable") << "nothing was set";
}

// A value (or namespace URI) that is not UTF-8 text of XML characters could only reach
// the result as bytes no XML may hold: it is refused, and where is said without them.
TEST(ZELXSLTParameters, TextThatIsNoXmlIsRefused)
{
    ZELIXMLXSLTransformer_var transformer = CompileFixture("parameters.xsl");
    ASSERT_NE(transformer, nullptr);
    const auto bytes = [](const char* text) { return ZELUnicodeString(std::string(text)); };
    struct Case {
        ZELUnicodeString uri, name, value;
        std::string message;
    };
    // Offsets count bytes from 0 and name the first bad one: in the first row 0xFF at 1 is
    // reported, not the later bytes. The UTF-8 failures include a sequence cut short, an overlong
    // form, an encoded surrogate and a code point past U+10FFFF. U+0001 and U+FFFE are valid UTF-8
    // but not XML characters, so their message gives the character instead of a byte.
    const Case cases[] = {
        {"", "greeting", bytes("A\xFF\xFE" "B\xC3"), "parameter \"greeting\": its value is not UTF-8 (the byte 0xFF at byte 1)"},
        {"", "greeting", bytes("ok\xC3"), "parameter \"greeting\": its value is not UTF-8 (the byte 0xC3 at byte 2)"},
        {"", "greeting", bytes("\xC0\xAF"), "parameter \"greeting\": its value is not UTF-8 (the byte 0xC0 at byte 0)"},
        {"", "greeting", bytes("\xED\xA0\x80"), "parameter \"greeting\": its value is not UTF-8 (the byte 0xED at byte 0)"},
        {"", "greeting", bytes("\xF4\x90\x80\x80"), "parameter \"greeting\": its value is not UTF-8 (the byte 0xF4 at byte 0)"},
        {"", "greeting", bytes("a\x01" "b"), "parameter \"greeting\": its value holds U+0001 at byte 1, which is no XML character"},
        {"", "greeting", bytes("\xEF\xBF\xBE"), "parameter \"greeting\": its value holds U+FFFE at byte 0, which is no XML character"},
        {bytes("urn:\xFF"), "count", "v", "parameter \"count\": its namespace URI is not UTF-8 (the byte 0xFF at byte 4)"},
        {"", bytes("gr\xFF"), "v", "parameter names need a local name without a colon, in UTF-8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transformer->SetParameter(c.uri, c.name, c.value), E_INVALIDARG) << c.message;
        EXPECT_EQ(ZELToolkitTest::LastError(E_INVALIDARG), c.message);
    }
    EXPECT_EQ(Output(transformer), "hello|0|included|imported|a variable") << "nothing was set";
    // Text of any XML characters is taken: tabs, line ends, and characters of every length.
    EXPECT_EQ(transformer->SetParameter("", "greeting", bytes("\t\n\r \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD")), S_OK);
}

}  // namespace
