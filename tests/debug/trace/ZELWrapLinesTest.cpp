// The 70-column fold.
#include "ZELWrapLines.h"

#include <gtest/gtest.h>

#include <string>

#include "ZELCharWalk.h"
#include "ZELTraceTestText.h"

namespace {

struct FoldCase {
    const char* name;
    std::string text;
    int indent;
    const char* prefix;
    std::string expected;
};

// The fold counts characters, not bytes: 69 of these fill a line at indent 1 with 138 bytes.
const std::string kE = "\xC3\xA9";              // é, 2 bytes
const std::string kEuro = "\xE2\x82\xAC";       // €, 3 bytes
const std::string kFace = "\xF0\x9F\x98\x80";   // 😀, 4 bytes

TEST(WrapLinesTest, FoldsByTheTable)
{
    // A line holds 70 - indent characters, the first line included, and each continuation starts
    // with the prefix followed by indent spaces. The prefix is not counted: at indent 1, 70 b's on
    // a later line split into 69 and 1. A broken sequence counts one character per byte, so E2 82
    // and 68 a's make 70 and fold after the 67th a.
    const FoldCase cases[] = {
        {"empty text", "", 4, "", ""},
        {"only line breaks", "\n\r\n\r\n", 1, "!", ""},
        {"exactly the width", Repeat("a", 66), 4, "", Repeat("a", 66)},
        {"width plus one", Repeat("a", 67), 4, "", Repeat("a", 66) + "\n    a"},
        {"two whole pieces, no empty remainder", Repeat("a", 140), 0, ">",
         Repeat("a", 70) + "\n>" + Repeat("a", 70)},
        {"LF between lines", "one\ntwo", 1, "!", "one\n! two"},
        {"CR LF between lines", "one\r\ntwo", 1, "!", "one\n! two"},
        {"blank lines and a final break vanish", "one\n\n\ntwo\n", 1, "|", "one\n| two"},
        {"leading breaks are skipped", "\r\n\nlead", 4, "", "lead"},
        {"leading blanks of a line are kept", "<a>\n  <b/>", 1, "|", "<a>\n|   <b/>"},
        {"a later line folds too", "x\n" + Repeat("b", 70), 1, "|", "x\n| " + Repeat("b", 69) + "\n| b"},
        {"two-byte characters count as one", Repeat(kE, 69), 1, "!", Repeat(kE, 69)},
        {"two-byte characters fold by count", Repeat(kE, 70), 1, "!", Repeat(kE, 69) + "\n! " + kE},
        {"a fold never splits a character", Repeat("a", 68) + kEuro + kFace + "z", 1, "!",
         Repeat("a", 68) + kEuro + "\n! " + kFace + "z"},
        {"invalid bytes are kept, one character each", Repeat("\xFF", 70), 1, "!",
         Repeat("\xFF", 69) + "\n! \xFF"},
        {"a cut sequence is two characters", "\xE2\x82" + Repeat("a", 68), 1, "!",
         "\xE2\x82" + Repeat("a", 67) + "\n! a"},
        {"largest indent folds one character a line", "abc", 69, "", "a\n" + Repeat(" ", 69) + "b\n" +
                                                                       Repeat(" ", 69) + "c"},
    };
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ZELUnicodeString folded = WrapLines(ZELUnicodeString(std::string_view(c.text)), c.indent, c.prefix);
        EXPECT_EQ(std::string(folded.View()), c.expected);
    }
}

TEST(WrapLinesTest, NullPrefixIsEmpty)
{
    // With a null prefix the continuation is only the newline and the four spaces of the indent.
    EXPECT_EQ(std::string(WrapLines(Repeat("a", 67).c_str(), 4, nullptr).View()), Repeat("a", 66) + "\n    a");
}

TEST(WrapLinesTest, LeaderFoldsAsIfJoinedToTheText)
{
    // The expected text is what WrapLines makes of leader and text joined. In the row with the
    // split character, E2 ends the leader and 82 AC starts the text, so the leader's three
    // characters and the euro sign count as 4 and leave room for 62 of the 66 x's on the first
    // line.
    const struct {
        const char* name;
        std::string leader;
        std::string text;
        int indent;
    } cases[] = {
        {"continues the first line", "0+ ", Repeat("x", 70), 4},
        {"empty text", "0+ ", "", 4},
        {"text starting with a line break", "0+ ", "\r\nabc", 4},
        {"leader filling the first line", Repeat("L", 66), "abc", 4},
        {"leader longer than the first line", Repeat("L", 100), "abc", 4},
        {"leader with a line break", "a\nb", "c", 1},
        {"leader of two-byte characters", Repeat(kE, 68), "abc", 1},
        {"leader ending in a byte that the text completes", "0+ \xE2", "\x82\xAC" + Repeat("x", 66), 4},
        {"no leader", "", "abc\ndef", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Text already in out must stay and must not count towards the first line's width, so a
        // leader of 66 characters still fits after these five.
        std::string out = "kept:";
        AppendWrappedLines(c.leader, c.text, c.indent, "!", out);
        const ZELUnicodeString joined{std::string_view(c.leader + c.text)};
        EXPECT_EQ(out, "kept:" + std::string(WrapLines(joined, c.indent, "!").View()));
    }
}

}  // namespace

namespace {

// A trailer folds exactly as if it ended the text: around every fold boundary, after
// line breaks, with wide characters, and for empty texts.
TEST(ZELAppendWrappedLines, TrailerFoldsAsTheTextsLastCharacter)
{
    const std::string e = "\xC3\xA9";  // one character, two bytes
    std::vector<std::string> texts = {"", "\n", "a\n", "\r\n\r\n", "line\nnext", "tail\n"};
    // Lengths on both sides of a fold. At indent 4 a line holds 66, so the first line is full at
    // 66 without a leader, at 64 with the two-character leader and at 62 with the four-character
    // one; 132 fills two lines. There the trailer alone must open the next line.
    for (size_t n : {62u, 63u, 64u, 65u, 66u, 67u, 129u, 131u, 132u, 133u}) {
        texts.push_back(std::string(n, 'x'));
        texts.push_back("head\n" + std::string(n, 'y'));
        std::string wide;
        for (size_t i = 0; i < n; ++i) wide += e;
        texts.push_back(wide);
    }
    for (const char* leader : {"", "1* \"", "| "}) {
        for (const std::string& text : texts) {
            for (int indent : {0, 4}) {
                // A final line break vanishes when nothing follows it, but the trailer does follow
                // it, so the break has to appear and the quote goes on a new line.
                std::string withTrailer;
                AppendWrappedLines(leader, text, indent, "!", withTrailer, "\"");
                std::string joined;
                AppendWrappedLines(leader, text + "\"", indent, "!", joined);
                EXPECT_EQ(withTrailer, joined) << "leader [" << leader << "] text of " << text.size()
                                               << " bytes, indent " << indent;
            }
        }
    }
}

}  // namespace

namespace {

// The block scans read words and sixteen-byte blocks, the last one overlapping: a marked
// byte must be found at every position of every length, and none where there is none.
TEST(ZELTextScans, FindEveryMarkedByteAtEveryPosition)
{
    // Up to 40 bytes covers the empty text, texts shorter than a block, and two blocks with eight
    // bytes over.
    for (size_t length = 0; length <= 40; ++length) {
        const std::string plain(length, 'a');
        EXPECT_TRUE(IsAllAscii(plain)) << length;
        EXPECT_FALSE(HasLineBreak(plain)) << length;
        for (size_t at = 0; at < length; ++at) {
            for (const char mark : {'\n', '\r'}) {
                std::string text = plain;
                text[at] = mark;
                EXPECT_TRUE(HasLineBreak(text)) << "length " << length << ", break at " << at;
                EXPECT_TRUE(IsAllAscii(text)) << "length " << length << ", break at " << at;
            }
            std::string wide = plain;
            // 0x80 is the lowest byte outside ASCII, so a scan that sets its limit one too high
            // would miss it.
            wide[at] = '\x80';
            EXPECT_FALSE(IsAllAscii(wide)) << "length " << length << ", wide byte at " << at;
            EXPECT_FALSE(HasLineBreak(wide)) << "length " << length << ", wide byte at " << at;
        }
    }
}

}  // namespace
