// The XSL factory: where stylesheets come from, how relative references resolve, and
// what a stylesheet that does not compile reports.
#include <gtest/gtest.h>

#include "../ZELToolkitTestSupport.h"
#include "../sax/ZELSAXRecorder.h"
#include "ZELClassRegistry.h"
#include "ZELXSLTTestSupport.h"
#include "xslt/ZELXMLXSLFactoryImpl.h"
#include "xslt/ZELXSLTResults.h"

namespace {

using namespace ZELXSLTTest;

// What list.xsl makes of catalog.xml: one line for each of its three items.
const char* const kList = "pen=3\nbook=12\nlamp=7\n";

TEST(ZELXSLFactory, IsRegisteredAndTiedToItsImplementation)
{
    ZELIXMLXSLFactory_var factory = XslFactory();
    ASSERT_NE(factory, nullptr);
    // Goes from the interface back to the object behind it and asks for its class name, so another
    // class behind the same interface would fail here.
    EXPECT_STREQ(factory->GetImpl()->IsA(), "ZELXMLXSLFactoryImpl");
}

TEST(ZELXSLFactory, CompilesFromEveryKindOfInputSource)
{
    const std::string text = ZELToolkitTest::ReadFile(FixturePath("list.xsl"));
    ZELISAXInputSource_var stream;
    ASSERT_EQ(SaxFactory()->CreateInputSourceFromStream(ZELIXMLInputStream_var(ZELSAXTestStream::Create(text, 7)), "",
                                                        stream),
              S_OK);
    struct Case {
        const char* kind;
        ZELISAXInputSource_var source;
    };
    // All three sources carry the same stylesheet text, so they must give the same output; the
    // kind in the message tells which one did not.
    for (const Case& c : {Case{"file", FixtureSource("list.xsl")}, Case{"memory text", TextSource(text)},
                          Case{"client stream", stream}}) {
        ZELIXMLXSLTransformer_var transformer = Compile(c.source);
        // Has to stop the test, since the next line uses the transformer.
        ASSERT_NE(transformer, nullptr) << c.kind;
        EXPECT_EQ(Transform(transformer, FixtureSource("catalog.xml")).output, kList) << c.kind;
    }
}

TEST(ZELXSLFactory, RelativeReferencesResolveAgainstTheSourcesSystemId)
{
    // A memory text whose system id places it among the fixtures finds its modules;
    // without a system id the same text finds none of them from here.
    const std::string text = ZELToolkitTest::ReadFile(FixturePath("parameters.xsl"));
    // The text comes from memory and elsewhere.xsl just lends its directory: relative references
    // are resolved next to that path, where the modules are.
    ZELIXMLXSLTransformer_var transformer = Compile(TextSource(text, FixturePath("elsewhere.xsl")));
    ASSERT_NE(transformer, nullptr);
    // The parts included and imported come from the two modules, so the output proves that both
    // were found.
    EXPECT_EQ(Transform(transformer, FixtureSource("catalog.xml")).output, "hello|0|included|imported|a variable");

    // The same text without a system id has no such directory to start from, so its modules are
    // not found and compilation fails.
    const Outcome lost = TryCompile(TextSource(text));
    EXPECT_EQ(lost.hr, ZEL_E_XSLT_COMPILE) << lost.message;
}

TEST(ZELXSLFactory, DocumentCallsResolveAgainstTheStylesheet)
{
    // The input is an empty element without items, so the count of 3 can come only from the
    // catalog.xml that document() loads, and the relative name works only if it is resolved
    // against the stylesheet's system id.
    const std::string stylesheet =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:output method='text'/>"
        "<xsl:template match='/'><xsl:value-of select=\"count(document('catalog.xml')//item)\"/></xsl:template>"
        "</xsl:stylesheet>";
    ZELIXMLXSLTransformer_var transformer = Compile(TextSource(stylesheet, FixturePath("counting.xsl")));
    ASSERT_NE(transformer, nullptr);
    EXPECT_EQ(Transform(transformer, TextSource("<empty/>")).output, "3");
}

TEST(ZELXSLFactory, AStylesheetThatDoesNotCompileGivesLibxsltsMessagesWithFileAndLine)
{
    const std::string duplicate = FixturePath("duplicate-template.xsl");
    const std::string broken = FixturePath("not-well-formed.xsl");
    const std::string missing = FixturePath("no-such-stylesheet.xsl");
    struct Case {
        ZELISAXInputSource_var source;
        HRESULT hr;
        std::string message;
    };
    // The code tells at which stage it failed: ZEL_E_XSLT_COMPILE for XML that libxslt rejects,
    // ZEL_E_XML_PARSE for text that is not well-formed, ZEL_E_XML_IO for a file that cannot be
    // opened and E_POINTER for no source. Only the first kind has the line about not compiling in
    // front of libxslt's own messages.
    const Case cases[] = {
        {FileSource(duplicate), ZEL_E_XSLT_COMPILE,
         duplicate + ": the stylesheet does not compile:\ncompilation error: file " + duplicate +
             " line 5 element template\nxsl:template: error duplicate name 'twice'"},
        {FileSource(broken), ZEL_E_XML_PARSE,
         broken + ":4:18: Opening and ending tag mismatch: template line 3 and stylesheet"},
        {FileSource(missing), ZEL_E_XML_IO, "cannot open '" + missing + "': No such file or directory"},
        {TextSource("<notes>no stylesheet</notes>", "notes.xml"), ZEL_E_XSLT_COMPILE,
         "notes.xml: the stylesheet does not compile:\ncompilation error: file notes.xml line 1 element notes\n"
         "xsltParseStylesheetProcess : document is not a stylesheet"},
        {ZELISAXInputSource_var(), E_POINTER, "no stylesheet input source given"},
    };
    for (const Case& c : cases) {
        // Result code and message are taken together from one attempt, so the message belongs to
        // this case and not to an earlier one.
        const Outcome outcome = TryCompile(c.source);
        EXPECT_EQ(outcome.hr, c.hr) << c.message;
        EXPECT_EQ(outcome.message, c.message);
    }
}

TEST(ZELXSLFactory, ImportsAreNeverReadFromTheNetwork)
{
    const std::string path = FixturePath("import-network.xsl");
    const Outcome outcome = TryCompile(FileSource(path));
    // A refused import has a code of its own, although the message starts like that of other
    // compile errors. The reason for the refusal comes first, then what libxslt reports as a
    // consequence, with the file and line of the import.
    EXPECT_EQ(outcome.hr, ZEL_E_XSLT_FORBIDDEN);
    EXPECT_EQ(outcome.message,
              path + ": the stylesheet does not compile:\n"
                     "network access is disabled: 'http://127.0.0.1:9/list.xsl' is not read (ZELAllowNetwork is false)\n"
                     "compilation error: file " +
                  path + " line 3 element import\nxsl:import : unable to load http://127.0.0.1:9/list.xsl");
}

}  // namespace
