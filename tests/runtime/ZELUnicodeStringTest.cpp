// Strings counted in code points, built, appended and compared; the UTF-8 check and the tokenizer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZELCodePage.h"
#include "ZELToken.h"
#include "ZELUnicodeString.h"

namespace {

// Checks string handling at its edges with tables of literal bytes and expected results. The
// length, UTF-16 and UTF-8 tests each walk a table of cases, and the tokenizer test gathers its
// pieces through a small helper. Malformed bytes are kept and counted by the string, rejected by
// the UTF-8 check, and unpaired surrogates are replaced during conversion.
struct LengthCase {
    const char* name;
    std::string bytes;
    size_t chars;
};

TEST(ZELUnicodeString, LengthCountsCodePointsAndKeepsInvalidBytes)
{
    // Each byte that belongs to no valid sequence counts as one character: the cut sequence is a
    // plus two stray bytes, so 3. The literal before "b" is split because b is a hex digit and
    // would otherwise join the \x escape.
    const std::vector<LengthCase> cases = {
        {"empty", "", 0},
        {"ascii", "abc", 3},
        {"two-byte", "\xC3\xA9t\xC3\xA9", 3},               // été
        {"three-byte", "\xE2\x82\xAC", 1},                  // €
        {"four-byte", "\xF0\x9F\x98\x80x", 2},              // emoji + x
        {"lone continuation", "a\x80" "b", 3},
        {"cut sequence at end", "a\xE2\x82", 3},
        {"overlong", "\xC0\xAF", 2},
        {"surrogate", "\xED\xA0\x80", 3},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 4},
    };
    for (const auto& c : cases) {
        ZELUnicodeString s(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(s.GetLengthInChar(), c.chars) << c.name;
        EXPECT_EQ(std::string(s.View()), c.bytes) << c.name << ": bytes must be kept";
    }
}

TEST(ZELUnicodeString, SubStringNeverSplitsACharacter)
{
    ZELUnicodeString s("a\xC3\xA9" "b\xE2\x82\xAC" "c");  // a é b € c
    // Start and count are in characters: 1 and 3 select é, b and €, which are 2 + 1 + 3 = 6 bytes.
    EXPECT_EQ(std::string(s.SubString(1, 3).View()), "\xC3\xA9" "b\xE2\x82\xAC");
    // A count beyond the end is cut to what remains, and a start beyond the end gives an empty
    // string.
    EXPECT_EQ(std::string(s.SubString(4, 10).View()), "c");
    EXPECT_EQ(std::string(s.SubString(9, 2).View()), "");
    EXPECT_EQ(std::string(s.SubString(0, 0).View()), "");
}

TEST(ZELUnicodeString, ConstructionAppendAndCompare)
{
    ZELUnicodeString dashes(ZELUnicodeChar('-'), 4);
    EXPECT_EQ(dashes, ZELUnicodeString("----"));
    ZELUnicodeString euros(ZELUnicodeChar(static_cast<uint32_t>(0x20AC)), 2);
    EXPECT_EQ(euros.GetLengthInChar(), 2u);
    EXPECT_EQ(euros.GetLengthInByte(), 6u);

    ZELUnicodeString s;
    EXPECT_TRUE(s.IsEmpty());
    s = "ab";
    // The last Append takes only two bytes of its text, so h is left out.
    s.Append(ZELUnicodeString("cd")).Append("e").Append("fgh", 2);
    EXPECT_EQ(s, ZELUnicodeString("abcdefg"));
    EXPECT_NE(s, ZELUnicodeString("abcdef"));
    // With an explicit length the embedded NUL counts as content; a null pointer gives an empty
    // string.
    EXPECT_EQ(ZELUnicodeString("a\0b", 3).GetLengthInByte(), 3u);
    EXPECT_EQ(ZELUnicodeString(static_cast<const char*>(nullptr)), ZELUnicodeString());
}

TEST(ZELUnicodeString, BuildFromNumFormatsAsPrintf)
{
    ZELUnicodeString s;
    s.BuildFromNum(-12, "%d");
    EXPECT_EQ(s, ZELUnicodeString("-12"));
    // Too large for a signed 32-bit int, so it would come out wrong if handled as one.
    s.BuildFromNum(4000000000u, "%u");
    EXPECT_EQ(s, ZELUnicodeString("4000000000"));
    s.BuildFromNum(255u, "0x%08X");
    EXPECT_EQ(s, ZELUnicodeString("0x000000FF"));
}

TEST(ZELUnicodeString, BuildFromUCCharConvertsUtf16)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> units;
        std::string utf8;
    };
    // A pair combines as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its partner
    // becomes U+FFFD, and the unit after a lone high one is still converted, as the x shows.
    const std::vector<Case> cases = {
        {"ascii", {'h', 'i'}, "hi"},
        {"bmp", {0x00E9, 0x20AC}, "\xC3\xA9\xE2\x82\xAC"},
        {"pair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {"lone high", {0xD83D, 'x'}, "\xEF\xBF\xBDx"},
        {"lone low", {0xDE00}, "\xEF\xBF\xBD"},
        {"high at end", {'a', 0xD83D}, "a\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        ZELUnicodeString s;
        EXPECT_EQ(s.BuildFromUCChar(c.units.data(), c.units.size()), S_OK);
        EXPECT_EQ(std::string(s.View()), c.utf8) << c.name;
    }
}

TEST(ZELCodePage, IsUTF8)
{
    struct Case {
        std::string bytes;
        bool utf8;
    };
    // Empty input passes. The failing rows cover cut sequences, a stray continuation byte, an
    // overlong form, a surrogate, and bytes that UTF-8 never uses.
    const std::vector<Case> cases = {
        {"", true},          {"plain", true},          {"\xC3\xA9", true},      {"\xF0\x9F\x98\x80", true},
        {"\xC3", false},     {"\x80", false},          {"\xC0\xAF", false},     {"\xED\xA0\x80", false},
        {"\xFF\xFE", false}, {"a\xE2\x82", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZELCodePage::IsUTF8(c.bytes.data(), c.bytes.size()), c.utf8) << c.bytes;
}

std::vector<std::string> Tokens(const char* text)
{
    ZELToken tokens(ZELUnicodeString(text), 0);
    std::vector<std::string> out;
    // An empty token marks the end. That is unambiguous only because runs of separators are
    // skipped and never produce empty tokens in between.
    for (ZELUnicodeString t = tokens.GetNextToken("\n\r", nullptr); !t.IsEmpty();
         t = tokens.GetNextToken("\n\r", nullptr))
        out.emplace_back(t.View());
    return out;
}

TEST(ZELToken, SkipsRunsOfSeparators)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Tokens(""), V{});
    EXPECT_EQ(Tokens("\n\r\n"), V{});
    EXPECT_EQ(Tokens("one"), V{"one"});
    EXPECT_EQ(Tokens("a\r\nb"), (V{"a", "b"}));
    EXPECT_EQ(Tokens("\n\na\n\n\nb\n"), (V{"a", "b"}));
    EXPECT_EQ(Tokens("x\ry"), (V{"x", "y"}));
}

}  // namespace
