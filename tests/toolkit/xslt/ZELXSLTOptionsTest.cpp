// Transformer options: the defined list, their values, refusals, and the output
// overrides, which must give the bytes the stylesheet would give saying the same.
#include <gtest/gtest.h>

#include "../ZELToolkitTestSupport.h"
#include "ZELXSLTTestSupport.h"
#include "xslt/ZELXSLTResults.h"

namespace {

using namespace ZELXSLTTest;

// Pins names, order and defaults together, so adding an option or changing a default means
// changing the expected text. An empty default leaves the choice to the stylesheet.
TEST(ZELXSLTOptions, EveryOptionIsListedWithItsDefault)
{
    ZELIXMLXSLTransformer_var transformer = CompileFixture("identity.xsl");
    ASSERT_NE(transformer, nullptr);
    ZELListValZELUnicodeString names;
    // GetDefinedOptions must replace what the list held; otherwise the text would begin with a
    // line for "stale".
    names.Append("stale");
    EXPECT_EQ(transformer->GetDefinedOptions(names), S_OK);
    std::string listed;
    // The list counts from 1, so the last index equals Size().
    for (int i = 1; i <= names.Size(); ++i) {
        const std::string name(names[i].View());
        listed += name + "=" + Option(transformer, name) + "\n";
    }
    EXPECT_EQ(listed,
              "ZELMaxTemplateDepth=3000\nZELMaxVariables=15000\nZELMaxAttributes=10000\nZELOutputMethod=\nZELOutputIndent=\n"
              "ZELOutputEncoding=\nZELOutputOmitXMLDeclaration=\nZELParametersAreXPath=false\n"
              "ZELLoadExternalDTD=false\nZELLoadExternalEntities=false\nZELAllowFileWrite=false\nZELAllowNetwork=false\n");
}

// One transformer goes through all the rows, so a value that was taken stays for the rows after
// it. ZELMaxTemplateDepth goes from 3000 to 1 to 10000, and the four refusals that follow must
// each leave 10000 in place. Reordering the rows changes what each refusal is checked against.
TEST(ZELXSLTOptions, ValuesAreTakenInTheirOwnFormOnly)
{
    ZELIXMLXSLTransformer_var transformer = CompileFixture("identity.xsl");
    ASSERT_NE(transformer, nullptr);
    struct Case {
        const char* name;
        const char* value;
        const char* refusal;  // null: taken
    };
    // The numeric rows probe both ends of a range: 1 and 10000 are taken, 0 and 10001 are not.
    // 99999999999 does not fit in 32 bits and must be refused, not wrapped to a smaller number.
    // Names and values are case-sensitive, so "NO" and "zelmaxtemplatedepth" fail. An empty value
    // is fine for ZELOutputMethod, where it means the stylesheet's own, but not for a number.
    const Case cases[] = {
        {"ZELMaxTemplateDepth", "1", nullptr},
        {"ZELMaxTemplateDepth", "10000", nullptr},
        {"ZELMaxTemplateDepth", "0", "option ZELMaxTemplateDepth takes a whole number from 1 to 10000, not \"0\""},
        {"ZELMaxTemplateDepth", "10001", "option ZELMaxTemplateDepth takes a whole number from 1 to 10000, not \"10001\""},
        {"ZELMaxTemplateDepth", "-5", "option ZELMaxTemplateDepth takes a whole number from 1 to 10000, not \"-5\""},
        {"ZELMaxTemplateDepth", "", "option ZELMaxTemplateDepth takes a whole number from 1 to 10000, not \"\""},
        {"ZELMaxVariables", "99999999999", "option ZELMaxVariables takes a whole number from 1 to 1000000, not \"99999999999\""},
        {"ZELMaxVariables", "1000000", nullptr},
        {"ZELOutputMethod", "text", nullptr},
        {"ZELOutputMethod", "", nullptr},
        {"ZELOutputMethod", "xhtml", "option ZELOutputMethod takes xml, html or text (empty: the stylesheet's), not \"xhtml\""},
        {"ZELOutputIndent", "yes", nullptr},
        {"ZELOutputIndent", "true", "option ZELOutputIndent takes yes or no (empty: the stylesheet's), not \"true\""},
        {"ZELOutputEncoding", "ISO-8859-1", nullptr},
        {"ZELOutputEncoding", "no-such-encoding",
         "option ZELOutputEncoding takes an encoding name libxml2 knows (empty: the stylesheet's), not \"no-such-encoding\""},
        {"ZELOutputOmitXMLDeclaration", "no", nullptr},
        {"ZELOutputOmitXMLDeclaration", "NO", "option ZELOutputOmitXMLDeclaration takes yes or no (empty: the stylesheet's), not \"NO\""},
        {"ZELParametersAreXPath", "true", nullptr},
        {"ZELAllowFileWrite", "yes", "option ZELAllowFileWrite takes true or false, not \"yes\""},
        {"ZELLoadExternalDTD", "true", nullptr},
        {"ZELLoadExternalEntities", "1", "option ZELLoadExternalEntities takes true or false, not \"1\""},
        {"ZELAllowNetwork", "false", nullptr},
        {"ZELUnknown", "1", "unknown option \"ZELUnknown\""},
        {"zelmaxtemplatedepth", "5", "unknown option \"zelmaxtemplatedepth\""},
    };
    for (const Case& c : cases) {
        // Taken before SetOption, so that a refusal can be shown to change nothing. For an unknown
        // name GetOption fails both times, and the two values still have to match.
        ZELUnicodeString before;
        transformer->GetOption(c.name, before);
        const HRESULT hr = transformer->SetOption(c.name, c.value);
        ZELUnicodeString after;
        const HRESULT read = transformer->GetOption(c.name, after);
        if (!c.refusal) {
            EXPECT_EQ(hr, S_OK) << c.name << "=" << c.value;
            EXPECT_EQ(after, ZELUnicodeString(c.value)) << c.name;
            continue;
        }
        EXPECT_EQ(hr, ZEL_E_XML_BAD_OPTION) << c.name << "=" << c.value;
        // GetOption has run since SetOption. For an unknown name the last error is therefore the
        // one from GetOption, which must have the same wording. For a known name the read succeeds
        // and must leave the refusal recorded by SetOption in place.
        EXPECT_EQ(ZELToolkitTest::LastError(ZEL_E_XML_BAD_OPTION), SUCCEEDED(read) ? c.refusal : "unknown option \"" + std::string(c.name) + "\"");
        EXPECT_EQ(after, before) << c.name << ": a refused value changes nothing";
    }
}

// An unknown name is an error, and it must also clear the caller's variable, so that an earlier
// value is not mistaken for the option's.
TEST(ZELXSLTOptions, GetOptionOfAnUnknownNameGivesAnEmptyValue)
{
    ZELIXMLXSLTransformer_var transformer = CompileFixture("identity.xsl");
    ASSERT_NE(transformer, nullptr);
    ZELUnicodeString value("stale");
    EXPECT_EQ(transformer->GetOption("ZELIndentation", value), ZEL_E_XML_BAD_OPTION);
    EXPECT_EQ(value, ZELUnicodeString());
    EXPECT_EQ(ZELToolkitTest::LastError(ZEL_E_XML_BAD_OPTION), "unknown option \"ZELIndentation\"");
}

// The identity transformation with an xsl:output of the given attributes.
std::string IdentityWithOutput(const std::string& attributes)
{
    // The attributes are pasted in as they are, so they must be well-formed and quoted with single
    // quotes like the rest. An empty string gives an xsl:output that says nothing. The template
    // copies each attribute and node and then goes on to its children, so differences in the
    // result come from the serializer.
    return "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
           "<xsl:output " + attributes + "/>"
           "<xsl:template match='@*|node()'><xsl:copy><xsl:apply-templates select='@*|node()'/></xsl:copy>"
           "</xsl:template></xsl:stylesheet>";
}

// Each case compiles two stylesheets, one with the base output plus overrides and one that states
// the wanted output itself, and compares their bytes for one document. The expected bytes come
// from the second run, so they follow whatever the serializer writes.
TEST(ZELXSLTOptions, OutputOverridesGiveTheBytesOfTheStylesheetSayingTheSame)
{
    // The é exists in ISO-8859-1 but the euro sign does not, and US-ASCII has neither. The
    // encoding rows therefore also cover characters that have to be written as references.
    const std::string document = "<?xml version='1.0' encoding='UTF-8'?><html><p>caf\xC3\xA9 <b>\xE2\x82\xAC</b></p></html>";
    // The stylesheet's own xsl:output, the overrides, and what it would say instead.
    const std::string own = "method='html' indent='no' omit-xml-declaration='no' encoding='UTF-8'";
    struct Case {
        std::string base;
        std::vector<std::pair<std::string, std::string>> options;
        std::string attributes;
    };
    // The attributes of a row repeat its base with only the overridden values exchanged.
    // Overriding the encoding with ISO-8859-1 changes encoding='UTF-8' and must leave method,
    // indent and omit-xml-declaration as they were.
    const Case cases[] = {
        {own, {{"ZELOutputMethod", "text"}}, "method='text' indent='no' omit-xml-declaration='no' encoding='UTF-8'"},
        {own, {{"ZELOutputMethod", "xml"}}, "method='xml' indent='no' omit-xml-declaration='no' encoding='UTF-8'"},
        {own, {{"ZELOutputEncoding", "ISO-8859-1"}},
         "method='html' indent='no' omit-xml-declaration='no' encoding='ISO-8859-1'"},
        {own, {{"ZELOutputMethod", "xml"}, {"ZELOutputIndent", "yes"}},
         "method='xml' indent='yes' omit-xml-declaration='no' encoding='UTF-8'"},
        {own, {{"ZELOutputMethod", "xml"}, {"ZELOutputOmitXMLDeclaration", "yes"}, {"ZELOutputEncoding", "US-ASCII"}},
         "method='xml' indent='no' omit-xml-declaration='yes' encoding='US-ASCII'"},
        // Without xsl:output the root element html alone would choose html.
        {"", {{"ZELOutputMethod", "xml"}}, "method='xml'"},
    };
    for (const Case& c : cases) {
        ZELIXMLXSLTransformer_var overridden = Compile(TextSource(IdentityWithOutput(c.base)));
        ZELIXMLXSLTransformer_var saying = Compile(TextSource(IdentityWithOutput(c.attributes)));
        ASSERT_NE(overridden, nullptr);
        ASSERT_NE(saying, nullptr);
        // The options are set on a stylesheet that is already compiled, so they have to act when
        // the output is written.
        for (const auto& [name, value] : c.options) SetOption(overridden, name, value);
        const Outcome expected = Transform(saying, TextSource(document));
        const Outcome got = Transform(overridden, TextSource(document));
        EXPECT_EQ(got.hr, S_OK) << got.message;
        EXPECT_EQ(got.output, expected.output) << c.attributes;
    }
}

// Transforms three times with one transformer: plain, overridden, and with the overrides emptied.
// The first and last results must be identical, which shows that an override does not alter the
// compiled stylesheet.
TEST(ZELXSLTOptions, EmptyOverridesGiveTheStylesheetsOwnOutputBack)
{
    ZELIXMLXSLTransformer_var transformer = Compile(TextSource(IdentityWithOutput("method='xml' encoding='ISO-8859-1'")));
    ASSERT_NE(transformer, nullptr);
    const std::string document = "<a>caf\xC3\xA9</a>";
    // The é is the two bytes C3 A9 in the source and the single byte E9 in ISO-8859-1. The
    // declaration names the encoding of the output, not that of the source.
    const std::string own = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>caf\xE9</a>\n";
    EXPECT_EQ(Transform(transformer, TextSource(document)).output, own);
    SetOption(transformer, "ZELOutputMethod", "text");
    SetOption(transformer, "ZELOutputEncoding", "UTF-8");
    // The text method writes character data only, so the declaration, the tags and the final line
    // end all go, and the é is back to two bytes.
    EXPECT_EQ(Transform(transformer, TextSource(document)).output, "caf\xC3\xA9");
    // An empty string withdraws an override. Each option is withdrawn separately, so both must be
    // emptied to get the first output back.
    SetOption(transformer, "ZELOutputMethod", "");
    SetOption(transformer, "ZELOutputEncoding", "");
    EXPECT_EQ(Transform(transformer, TextSource(document)).output, own);
}

}  // namespace
