// Names of node types, filter results and pull-parser events.
#include "ZELCodeNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(CodeNamesTest, NodeTypes)
{
    const char* const names[] = {"???", "ELEMENT", "ATTRIBUTE", "TEXT", "CDATA_SECTION", "ENTITY_REFERENCE",
                                 "ENTITY", "PROCESSING_INSTRUCTION", "COMMENT", "DOCUMENT", "DOCUMENT_TYPE",
                                 "DOCUMENT_FRAGMENT", "NOTATION", "???"};
    for (int code = 0; code <= 13; ++code) EXPECT_EQ(DescribeNodeType(code), names[code]) << code;
    EXPECT_EQ(DescribeNodeType(-1), "???");
    EXPECT_EQ(DescribeNodeType(INT_MIN), "???");
}

TEST(CodeNamesTest, FilterResults)
{
    // These codes start at 0 and are unsigned, so the only way out of range is upwards: 3 is the
    // first unknown code and UINT_MAX the last.
    const char* const names[] = {"ACCEPT", "REJECT", "SKIP", "???"};
    for (unsigned code = 0; code <= 3; ++code) EXPECT_EQ(DescribeFilterResult(code), names[code]) << code;
    EXPECT_EQ(DescribeFilterResult(UINT_MAX), "???");
}

TEST(CodeNamesTest, PullParserEvents)
{
    // Here 0 is a named event, "None", so the range below it needs the separate check of -1 after
    // the loop.
    const char* const names[] = {"None",     "StartDocument", "StartElement",          "EndElement", "Characters",
                                 "Comment", "ProcessingInstruction", "EndDocument", "???"};
    for (int code = 0; code <= 8; ++code) EXPECT_EQ(DescribePPEvent(code), names[code]) << code;
    EXPECT_EQ(DescribePPEvent(-1), "???");
}

}  // namespace
