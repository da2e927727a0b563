// A transformation's XML result is well-formed whatever its names and values hold:
// namespace URIs with '&', '<', '>', quotes, tabs and line ends are escaped (libxml2 2.9's
// serialiser writes them as they are), and read back as the URIs they were; output
// declarations that cannot be written as XML are refused, and nothing is written.
#include <gtest/gtest.h>

#include <string>

#include "../ZELToolkitTestSupport.h"
#include "ZELDOM.h"
#include "ZELXSLTTestSupport.h"
#include "ZELXmlReadsBack.h"

namespace {

using namespace ZELXSLTTest;

const std::string kIdentity =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    "<xsl:template match='@*|node()'><xsl:copy><xsl:apply-templates select='@*|node()'/></xsl:copy>"
    "</xsl:template>";

std::string NamespaceOf(const ZELIDOMNode_var& node)
{
    ZELUnicodeString uri;
    EXPECT_EQ(node->GetNamespaceURI(uri), S_OK);
    return std::string(uri.View());
}

ZELIDOMNode_var Child(const ZELIDOMNode_var& node, int32_t index)
{
    ZELIDOMNodeList_var children;
    EXPECT_EQ(node->GetChildNodes(children), S_OK);
    ZELIDOMNode_var child;
    EXPECT_EQ(children->Item(index, child), S_OK);
    return child;
}

TEST(ZELXSLTWritableResult, NamespaceUrisAreEscapedAndReadBackAsTheyWere)
{
    // From the document (copied), from the stylesheet (a literal element) and computed
    // (xsl:element's namespace), each a URI with an ampersand or an apostrophe.
    const ZELIXMLXSLTransformer_var transformer = Compile(TextSource(
        kIdentity + "<xsl:template match='/'><top xmlns:l='urn:l&amp;m'><l:e/><xsl:apply-templates/>"
                    "<xsl:element name='c:e' namespace=\"urn:x&amp;y'z\"/></top></xsl:template></xsl:stylesheet>"));
    ASSERT_NE(transformer, nullptr);
    const Outcome outcome = Transform(transformer, TextSource("<r xmlns:p=\"urn:a&amp;b'c\"><p:x/></r>"));
    ASSERT_EQ(outcome.hr, S_OK) << outcome.message;
    const ZELIDOMDocument_var document = ZELToolkitTest::ParseText(outcome.output);
    ASSERT_TRUE(document);
    const ZELIDOMNode_var top = ZELToolkitTest::DocumentElementOf(document);
    EXPECT_EQ(NamespaceOf(Child(top, 0)), "urn:l&m");
    EXPECT_EQ(NamespaceOf(Child(Child(top, 1), 0)), "urn:a&b'c");
    EXPECT_EQ(NamespaceOf(Child(top, 2)), "urn:x&y'z");
}

// Namespace names that are no URIs ('<', quotes, tabs, line ends) are still written as
// XML: read back without namespace processing, the declaration holds them as they were.
TEST(ZELXSLTWritableResult, AnyNamespaceNameIsWrittenAsXml)
{
    const std::string name = "urn:a&b<c\"d'e\tf\ng\rh>i";
    const ZELIXMLXSLTransformer_var transformer = Compile(TextSource(kIdentity + "</xsl:stylesheet>"));
    ASSERT_NE(transformer, nullptr);
    const Outcome outcome =
        Transform(transformer, TextSource("<r xmlns:p=\"urn:a&amp;b&lt;c&quot;d'e&#9;f&#10;g&#13;h&gt;i\"/>"));
    ASSERT_EQ(outcome.hr, S_OK) << outcome.message;
    const ZELIDOMDocument_var document =
        ZELToolkitTest::ParseText(outcome.output, ZELToolkitTest::Options{{{"ZELNamespaces", "false"}}});
    ASSERT_TRUE(document);
    const ZELIDOMElement_var root(ZELToolkitTest::DocumentElementOf(document));
    ZELUnicodeString value;
    ASSERT_EQ(root->GetAttribute("xmlns:p", value), S_OK);
    EXPECT_EQ(std::string(value.View()), name);
}

TEST(ZELXSLTWritableResult, OutputDeclarationsThatCannotBeWrittenAreRefused)
{
    const struct {
        const char* output;
        std::string message;
    } cases[] = {
        {"doctype-public='a&lt;b' doctype-system='s.dtd'",
         "the result cannot be written: xsl:output doctype-public, which is no public identifier, \"a<b\""},
        {"doctype-system='a&quot;b&apos;c'",
         "the result cannot be written: xsl:output doctype-system, which holds both kinds of quotes, \"a\"b'c\""},
        {"version='1.0&quot;'", "the result cannot be written: xsl:output version, which is no XML version, \"1.0\"\""},
        {"encoding='no-such-encoding'",
         "the result cannot be written: xsl:output encoding, which is not known, \"no-such-encoding\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const ZELIXMLXSLTransformer_var transformer = Compile(TextSource(
            kIdentity + "<xsl:output " + c.output + "/></xsl:stylesheet>"));
        ASSERT_NE(transformer, nullptr);
        const Outcome outcome = Transform(transformer, TextSource("<r/>"));
        EXPECT_EQ(outcome.hr, ZEL_HR(0x80A50021u));
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.output, "");
    }
    // What can be written is: a public identifier of its characters, one kind of quote.
    const ZELIXMLXSLTransformer_var transformer = Compile(TextSource(
        kIdentity + "<xsl:output doctype-public=\"-//A B//C(1)+,./:=?;!*#@$_%'\" doctype-system='a\"b' "
                    "version='1.0' encoding='ISO-8859-1'/></xsl:stylesheet>"));
    ASSERT_NE(transformer, nullptr);
    const Outcome outcome = Transform(transformer, TextSource("<r/>"));
    EXPECT_EQ(outcome.hr, S_OK) << outcome.message;
}

}  // namespace
