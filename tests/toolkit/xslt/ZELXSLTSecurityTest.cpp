// What a transformation may do by default: read local files, but neither write files
// nor reach the network.
#include <gtest/gtest.h>

#include <filesystem>

#include "../ZELToolkitTestSupport.h"
#include "ZELXSLTTestSupport.h"
#include "xslt/ZELXSLTResults.h"

namespace {

using namespace ZELXSLTTest;

TEST(ZELXSLTSecurity, AStylesheetWritingAFileFailsAndLeavesNoFile)
{
    const std::string stylesheet = FixturePath("write-file.xsl");
    ZELToolkitTest::ScratchDirectory scratch;
    const std::string target = scratch.File("second.txt");
    const std::string nested = scratch.File("new/second.txt");
    for (const std::string& path : {target, nested}) {
        ZELIXMLXSLTransformer_var transformer = Compile(FileSource(stylesheet));
        ASSERT_NE(transformer, nullptr);
        ASSERT_EQ(transformer->SetParameter("", "target", ZELUnicodeString(path)), S_OK);
        const Outcome outcome = Transform(transformer, FixtureSource("catalog.xml"));
        EXPECT_EQ(outcome.hr, ZEL_E_XSLT_FORBIDDEN);
        EXPECT_EQ(outcome.message, "the transformation did what its options do not allow:\nwriting the file '" + path +
                                       "' is not allowed (ZELAllowFileWrite is false)\nruntime error: file " +
                                       stylesheet + " line 8 element document\nFile write for " + path +
                                       " refused\nruntime error: file " + stylesheet +
                                       " line 8 element document\nxsltDocumentElem: write rights for " + path +
                                       " denied");
        EXPECT_EQ(outcome.output, "");
    }
    EXPECT_TRUE(std::filesystem::is_empty(scratch.Path())) << "no file, no directory";
}

TEST(ZELXSLTSecurity, WritingFilesIsAnOptionOfTheClients)
{
    ZELToolkitTest::ScratchDirectory scratch;
    const std::string target = scratch.File("second.txt");
    ZELIXMLXSLTransformer_var transformer = CompileFixture("write-file.xsl");
    ASSERT_NE(transformer, nullptr);
    SetOption(transformer, "ZELAllowFileWrite", "true");
    ASSERT_EQ(transformer->SetParameter("", "target", ZELUnicodeString(target)), S_OK);
    const Outcome outcome = Transform(transformer, FixtureSource("catalog.xml"));
    EXPECT_EQ(outcome.hr, S_OK) << outcome.message;
    EXPECT_EQ(outcome.output, "<?xml version=\"1.0\"?>\n<main/>\n");
    EXPECT_EQ(ZELToolkitTest::ReadFile(target), "written");
}

TEST(ZELXSLTSecurity, ReadingFromTheNetworkFails)
{
    const std::string stylesheet = FixturePath("read-network.xsl");
    ZELIXMLXSLTransformer_var transformer = Compile(FileSource(stylesheet));
    ASSERT_NE(transformer, nullptr);
    const Outcome outcome = Transform(transformer, FixtureSource("catalog.xml"));
    EXPECT_EQ(outcome.hr, ZEL_E_XSLT_FORBIDDEN);
    const std::string url = "http://127.0.0.1:9/catalog.xml";
    EXPECT_EQ(outcome.message, "the transformation did what its options do not allow:\nreading '" + url +
                                   "' is not allowed (ZELAllowNetwork is false)\nruntime error: file " + stylesheet +
                                   " line 4 element copy-of\nNetwork file read for " + url +
                                   " refused\nruntime error: file " + stylesheet +
                                   " line 4 element copy-of\nxsltLoadDocument: read rights for " + url + " denied");
    EXPECT_EQ(outcome.output, "");
}

TEST(ZELXSLTSecurity, TheDocumentsExternalDTDIsNotFetchedFromTheNetwork)
{
    // The DTD would give the attribute a default; unread, the document goes on without.
    ZELIXMLXSLTransformer_var transformer = CompileFixture("identity.xsl");
    ASSERT_NE(transformer, nullptr);
    const Outcome outcome =
        Transform(transformer, TextSource("<!DOCTYPE a SYSTEM 'http://127.0.0.1:9/a.dtd'><a/>", "remote.xml"));
    EXPECT_EQ(outcome.hr, S_OK) << outcome.message;
    EXPECT_EQ(outcome.output, "<?xml version=\"1.0\"?>\n<a/>\n");
}

TEST(ZELXSLTSecurity, LocalFilesAreReadWithTheirDTDs)
{
    ZELToolkitTest::ScratchDirectory scratch;
    scratch.Put("a.dtd", "<!ATTLIST a kind CDATA 'from the DTD'>");
    scratch.Put("other.xml", "<other/>");
    const std::string stylesheet =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:output method='text'/>"
        "<xsl:template match='/'><xsl:value-of select=\"concat(a/@kind, ' ', name(document('other.xml')/*))\"/>"
        "</xsl:template></xsl:stylesheet>";
    ZELIXMLXSLTransformer_var transformer = Compile(TextSource(stylesheet, scratch.File("s.xsl")));
    ASSERT_NE(transformer, nullptr);
    const Outcome outcome = Transform(transformer, TextSource("<!DOCTYPE a SYSTEM 'a.dtd'><a/>", scratch.File("d.xml")));
    EXPECT_EQ(outcome.output, "from the DTD other") << outcome.message;
}

}  // namespace
