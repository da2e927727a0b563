// What the parsers hand over is what the document holds, so that a copy written from it
// parses as the original did: line ends normalised in every text of the pull reader, a
// default libxml2 dropped from the DTD as invalid kept in the DTD the document was
// parsed by (the document builder's, and the pull reader's defaulted attributes).
#include <gtest/gtest.h>

#include <string>

#include "../ZELToolkitTestSupport.h"
#include "../pp/ZELPPTestSupport.h"
#include "ZELPullEvents.h"

namespace {

using namespace ZELToolkitTest;

const char kDroppedDefault[] = "<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r v IDREF \"42\">]><r/>";

TEST(ZELCopiesKeepContent, ThePullReaderNormalisesLineEndsInCDATA)
{
    const ZELPullRecord record = ZELReadPullEvents(*ZELPPTest::Reader("<doc><![CDATA[a\r\nb\rc\n\r\nd]]>e&#13;f</doc>"));
    EXPECT_EQ(record.result, S_OK) << record.message;
    EXPECT_EQ(ZELDescribePullEvents(record),
              "StartDocument\nStartElement doc {}doc\nCharacters 'a\\nb\\nc\\n\\nd'\nCharacters 'e\\rf'\n"
              "EndElement doc {}doc\nEndDocument\n")
        << "a CR from a character reference stays";
}

TEST(ZELCopiesKeepContent, TheBuildersDTDKeepsADefaultLibxml2Dropped)
{
    const ZELIDOMDocument_var doc = ParseText(kDroppedDefault);
    ASSERT_TRUE(doc);
    const ZELIDOMNode_var root = DocumentElementOf(doc);
    EXPECT_EQ(Value(Select(root, "@v")), "42");
    const std::string written = Write(ZELIDOMNode_var(doc));
    EXPECT_NE(written.find("<!ATTLIST r v IDREF \"42\">"), std::string::npos) << written;
    // The copy parses to the same document.
    const ZELIDOMDocument_var again = ParseText(written);
    ASSERT_TRUE(again);
    EXPECT_EQ(Value(Select(DocumentElementOf(again), "@v")), "42");
}

TEST(ZELCopiesKeepContent, ThePullReaderDefaultsAnAttributeWhoseDefaultLibxml2Dropped)
{
    const ZELPullRecord record = ZELReadPullEvents(*ZELPPTest::Reader(kDroppedDefault));
    EXPECT_EQ(record.result, S_OK) << record.message;
    EXPECT_EQ(ZELDescribePullEvents(record),
              "StartDocument\nStartElement r {}r [v={}v='42' default]\nEndElement r {}r\nEndDocument\n");
}

}  // namespace
