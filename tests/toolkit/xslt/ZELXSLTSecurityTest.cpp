// What a transformation may do by default: read local files (but not the external DTDs
// and entities of the documents it reads), neither write files nor reach the network.
#include <gtest/gtest.h>

#include <filesystem>

#include "../ZELToolkitTestSupport.h"
#include "ZELXSLTTestSupport.h"
#include "xslt/ZELXSLTResults.h"

namespace {

using namespace ZELXSLTTest;

// Runs stylesheets that try to write files, read from the network or pull in external DTDs and
// entities, and checks both the outcome and what is left on disk. Permissions are options of the
// transformer, set after compiling and before Transform; a test that sets none meets the defaults.
// A forbidden write or network read fails the whole transformation, whereas a DTD or entity that
// is not loaded is passed over and the transformation goes on. Scratch directories hold the files,
// so the checks can look at them directly.
TEST(ZELXSLTSecurity, AStylesheetWritingAFileFailsAndLeavesNoFile)
{
    // Kept as a full path because the expected messages quote the stylesheet's location.
    const std::string stylesheet = FixturePath("write-file.xsl");
    ZELToolkitTest::ScratchDirectory scratch;
    const std::string target = scratch.File("second.txt");
    const std::string nested = scratch.File("new/second.txt");
    // The second path lies in a directory that does not exist yet, so the refusal must come before
    // the missing directory is created.
    for (const std::string& path : {target, nested}) {
        ZELIXMLXSLTransformer_var transformer = Compile(FileSource(stylesheet));
        ASSERT_NE(transformer, nullptr);
        ASSERT_EQ(transformer->SetParameter("", "target", ZELUnicodeString(path)), S_OK);
        const Outcome outcome = Transform(transformer, FixtureSource("catalog.xml"));
        EXPECT_EQ(outcome.hr, ZEL_E_XSLT_FORBIDDEN);
        // The toolkit's own line naming the file and the deciding option comes first; libxslt's
        // reports of the same refusal follow.
        EXPECT_EQ(outcome.message, "the transformation did what its options do not allow:\nwriting the file '" + path +
                                       "' is not allowed (ZELAllowFileWrite is false)\nruntime error: file " +
                                       stylesheet + " line 8 element document\nFile write for " + path +
                                       " refused\nruntime error: file " + stylesheet +
                                       " line 8 element document\nxsltDocumentElem: write rights for " + path +
                                       " denied");
        EXPECT_EQ(outcome.output, "");
    }
    // An empty directory rules out the "new" folder as well as the two files.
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
    // The main result and the second document are separate: this goes to the output source, while
    // "written" goes to the target file.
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
    // A loopback address, so the test depends on no outside host; the refusal names the URL and
    // the option that forbids it.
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
    // Even with external DTDs allowed, one on the network is not read: the document
    // goes on without the default the DTD would give.
    ZELIXMLXSLTransformer_var transformer = CompileFixture("identity.xsl");
    ASSERT_NE(transformer, nullptr);
    SetOption(transformer, "ZELLoadExternalDTD", "true");
    const Outcome outcome =
        Transform(transformer, TextSource("<!DOCTYPE a SYSTEM 'http://127.0.0.1:9/a.dtd'><a/>", "remote.xml"));
    // The DTD that could not be had is no error, unlike the network read by the stylesheet in the
    // test above.
    EXPECT_EQ(outcome.hr, S_OK) << outcome.message;
    EXPECT_EQ(outcome.output, "<?xml version=\"1.0\"?>\n<a/>\n");
}

// Tries the four combinations of the two options. The DTD shows as a default attribute and the
// entity as element text, so each option has its own place in the output and one cannot stand in
// for the other.
TEST(ZELXSLTSecurity, ADocumentsExternalDTDAndEntitiesAreReadOnlyWhenAllowed)
{
    ZELToolkitTest::ScratchDirectory scratch;
    scratch.Put("a.dtd", "<!ATTLIST a kind CDATA 'from the DTD'>");
    scratch.Put("secret.txt", "the entity's text");
    // Read through document(). It names the DTD too, yet its root name appears in all four rows: a
    // local document loads whether or not external DTDs are allowed.
    scratch.Put("other.xml", "<!DOCTYPE other SYSTEM 'a.dtd'><other>&#x2a;</other>");
    // Prints the attribute, the text and the other document's root name between bars; an attribute
    // or entity that was not loaded leaves its place empty.
    const std::string stylesheet =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:output method='text'/>"
        "<xsl:template match='/'><xsl:value-of select=\"concat('[', a/@kind, '|', a, '|', name(document('other.xml')/*), ']')\"/>"
        "</xsl:template></xsl:stylesheet>";
    // The entity is declared in the internal subset, so it is known even when the external DTD is
    // not read.
    const std::string document = "<!DOCTYPE a SYSTEM 'a.dtd' [<!ENTITY e SYSTEM 'secret.txt'>]><a>&e;</a>";
    struct Case {
        const char* dtd;
        const char* entities;
        const char* output;
    };
    for (const Case& c : {Case{"false", "false", "[||other]"}, Case{"true", "false", "[from the DTD||other]"},
                          Case{"false", "true", "[|the entity's text|other]"},
                          Case{"true", "true", "[from the DTD|the entity's text|other]"}}) {
        // The text comes from memory; the system id merely gives it a base in the scratch
        // directory, against which 'other.xml' is resolved. The document's id below does the same
        // for the DTD and the entity file.
        ZELIXMLXSLTransformer_var transformer = Compile(TextSource(stylesheet, scratch.File("s.xsl")));
        ASSERT_NE(transformer, nullptr);
        SetOption(transformer, "ZELLoadExternalDTD", c.dtd);
        SetOption(transformer, "ZELLoadExternalEntities", c.entities);
        const Outcome outcome = Transform(transformer, TextSource(document, scratch.File("d.xml")));
        EXPECT_EQ(outcome.output, c.output) << outcome.message;
    }
}

}  // namespace
