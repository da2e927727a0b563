// The string list: positions count from 1; reads out of range are empty, writes refused.
#include <gtest/gtest.h>

#include "ZELListValZELUnicodeString.h"

TEST(ZELListValZELUnicodeString, PositionsCountFromOne)
{
    ZELListValZELUnicodeString list;
    EXPECT_EQ(list.Size(), 0);
    list.Append("a");
    list.Append("b");
    EXPECT_EQ(list.Size(), 2);
    EXPECT_EQ(list[1], ZELUnicodeString("a"));
    EXPECT_EQ(list[2], ZELUnicodeString("b"));
    EXPECT_EQ(list[0], ZELUnicodeString());
    EXPECT_EQ(list[3], ZELUnicodeString());
    EXPECT_TRUE(list.Set(2, "c"));
    EXPECT_FALSE(list.Set(3, "d"));
    EXPECT_EQ(list[2], ZELUnicodeString("c"));
    list.RemoveAll();
    EXPECT_EQ(list.Size(), 0);
}
