// Header boxes, argument lines and error dumps, by whole texts.
#include "ZELTraceOutput.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ZELError.h"
#include "ZELTraceTestText.h"

namespace {

// Dumps are compared as whole texts, so both banners carry their own line break and a case only
// has to put its "! " lines between them.
const std::string kBegin = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!! BEGIN ERROR DUMP !!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n";
const std::string kEnd = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! END ERROR DUMP !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n";

// Builds the expected header. Only the title gets its "| " here: `receiverLines` must bring a "| "
// on each of its lines and no final line break. The rule's length comes in as a plain number, so a
// case states the width it expects instead of repeating the calculation under test.
std::string Box(size_t ruleLength, const std::string& title, const std::string& receiverLines)
{
    const std::string rule(ruleLength, '-');
    return "\n" + rule + "\n| " + title + "\n" + receiverLines + "\n" + rule + "\n";
}

std::string Header(const std::string& title, const std::string& receiver)
{
    return PrintedBy([&] {
        TraceCallHeader(ZELUnicodeString(std::string_view(title)), ZELUnicodeString(std::string_view(receiver)));
    });
}

// The last error outlives a single test, so it is cleared on both sides: a message left by another
// test could otherwise turn up in a dump here, and one left here could reach a later test.
class TraceOutputTest : public ::testing::Test {
protected:
    void SetUp() override { ZELError::ZELClearLastError(); }
    void TearDown() override { ZELError::ZELClearLastError(); }
};

TEST_F(TraceOutputTest, HeaderBoxOfTheGetAttributeExample)
{
    // The receiver has 29 characters and the title 28, so here the receiver sets the rule: 29 plus
    // 2 for the "| " makes 31.
    EXPECT_EQ(Header("ZELIDOMElement::GetAttribute", "0x00A41C28 -- ELEMENT -- book"),
              "\n"
              "-------------------------------\n"
              "| ZELIDOMElement::GetAttribute\n"
              "| 0x00A41C28 -- ELEMENT -- book\n"
              "-------------------------------\n");
}

TEST_F(TraceOutputTest, HeaderBoxesByTheTable)
{
    // One character but two bytes in UTF-8: ten of them take 20 bytes and must still give a rule
    // of 10 + 2 = 12.
    const std::string e = "\xC3\xA9";
    // The expected rule is two longer than the longer of title and receiver, up to 72. The
    // receiver counts at its full length before folding, line breaks included: 68 characters give
    // a rule of 70 although the text folds after 67, and "first\r\n\r\nsecond" counts 5 + 4 + 6 =
    // 15 and gives 17.
    struct Case {
        const char* name;
        std::string title;
        std::string receiver;
        std::string expected;
    } cases[] = {
        {"the title sets the rule", "ZELIDOMNode::GetNodeName", "x", Box(26, "ZELIDOMNode::GetNodeName", "| x")},
        {"receiver filling the first line", "T", Repeat("r", 67), Box(69, "T", "| " + Repeat("r", 67))},
        {"receiver one past the first line", "T", Repeat("r", 68),
         Box(70, "T", "| " + Repeat("r", 67) + "\n| r")},
        {"long receiver: rule of 72", "T", Repeat("r", 100),
         Box(72, "T", "| " + Repeat("r", 67) + "\n| " + Repeat("r", 33))},
        {"long title: rule of 72, title not folded", Repeat("t", 80), "x", Box(72, Repeat("t", 80), "| x")},
        {"characters, not bytes, set the rule", "T", Repeat(e, 10), Box(12, "T", "| " + Repeat(e, 10))},
        {"multi-line receiver", "T", "0x1 -- ELEMENT -- a\n<a>\n  <b/>\n</a>",
         Box(37, "T", "| 0x1 -- ELEMENT -- a\n| <a>\n|   <b/>\n| </a>")},
        {"CR LF and blank lines in the receiver", "T", "first\r\n\r\nsecond", Box(17, "T", "| first\n| second")},
        {"empty title and receiver", "", "", Box(2, "", "| ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Header(c.title, c.receiver), c.expected);
    }
}

TEST_F(TraceOutputTest, HeaderWithCStringTitleMatchesStringTitle)
{
    const ZELUnicodeString receiver("0x00A41C28 -- ELEMENT -- book");
    const std::string fromLiteral = PrintedBy([&] { TraceCallHeader("ZELIDOMElement::GetAttribute", receiver); });
    EXPECT_EQ(fromLiteral, Header("ZELIDOMElement::GetAttribute", "0x00A41C28 -- ELEMENT -- book"));
}

TEST_F(TraceOutputTest, ArgumentLinesByTheTable)
{
    // An input is marked "+" and an output "*". After a one-digit index the first line holds 63
    // characters of text, and the following lines are indented by four spaces. Blank lines inside
    // the text vanish, but a break at its very start leaves a first line with just index and
    // marker.
    struct Case {
        const char* name;
        bool input;
        unsigned index;
        std::string text;
        std::string expected;
    } cases[] = {
        {"input", true, 0, "\"lang\"", "0+ \"lang\"\n"},
        {"output", false, 1, "\"en\"", "1* \"en\"\n"},
        {"empty text keeps index and marker", true, 0, "", "0+ \n"},
        {"index is unsigned", false, UINT_MAX, "x", "4294967295* x\n"},
        {"filling the first line", true, 3, Repeat("x", 63), "3+ " + Repeat("x", 63) + "\n"},
        {"one past the first line", true, 3, Repeat("x", 64), "3+ " + Repeat("x", 63) + "\n    x\n"},
        {"several lines", true, 2, "a\r\nb\n\nc", "2+ a\n    b\n    c\n"},
        {"text starting with a line break", false, 0, "\nabc", "0* \n    abc\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZELUnicodeString text{std::string_view(c.text)};
        const std::string printed =
            PrintedBy([&] { c.input ? TraceInput(c.index, text) : TraceOutput(c.index, text); });
        EXPECT_EQ(printed, c.expected);
    }
}

TEST_F(TraceOutputTest, LongInputOfTheFoldingExample)
{
    // The quotes count towards the width: 1 + 150 + 1 = 152 characters, split into lines of 63, 66
    // and 23.
    const ZELUnicodeString text{std::string_view("\"" + Repeat("abcdefghij", 15) + "\"")};
    EXPECT_EQ(PrintedBy([&] { TraceInput(0, text); }),
              "0+ \"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijab\n"
              "    cdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefgh\n"
              "    ijabcdefghijabcdefghij\"\n");
}

TEST_F(TraceOutputTest, DumpWithoutErrorObjectPrintsTheResult)
{
    HRESULT returned = S_OK;
    const std::string printed = PrintedBy([&] { returned = DumpErrorIfFailed(E_FAIL); });
    EXPECT_EQ(printed, kBegin + "! hr = 0x80004005\n" + kEnd);
    EXPECT_EQ(returned, E_FAIL);
}

TEST_F(TraceOutputTest, DumpsByTheTable)
{
    // Folds into 67, 69 and 14 characters, so the first line of a dump takes two fewer than the
    // second.
    const std::string message150 = Repeat("abcdefghij", 15);
    struct Case {
        const char* name;
        HRESULT recorded;  // S_OK: nothing recorded
        std::string message;
        // The recorded message is expected only when it was recorded for this same result;
        // otherwise the dump falls back to the "! hr = " line.
        HRESULT dumped;
        std::string expected;
    } cases[] = {
        {"recorded message", E_FAIL, "Attribute not found", E_FAIL, kBegin + "! Attribute not found\n" + kEnd},
        {"message recorded for another result", E_FAIL, "not this one", E_UNEXPECTED,
         kBegin + "! hr = 0x8000FFFF\n" + kEnd},
        {"eight digits for the smallest result", S_OK, "", INT32_MIN, kBegin + "! hr = 0x80000000\n" + kEnd},
        {"long message folds after \"! \"", E_INVALIDARG, message150, E_INVALIDARG,
         kBegin + "! " + message150.substr(0, 67) + "\n! " + message150.substr(67, 69) + "\n! " +
             message150.substr(136) + "\n" + kEnd},
        {"multi-line message", E_FAIL, "line 3: bad token\r\n\r\ncolumn 4", E_FAIL,
         kBegin + "! line 3: bad token\n! column 4\n" + kEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each case clears what the one before it
        // recorded; a case with S_OK records nothing and would otherwise start with the previous
        // message still set.
        ZELError::ZELClearLastError();
        if (c.recorded != S_OK) ZELError::ZELSetLastError(c.recorded, ZELUnicodeString(std::string_view(c.message)));
        HRESULT returned = S_OK;
        EXPECT_EQ(PrintedBy([&] { returned = DumpErrorIfFailed(c.dumped); }), c.expected);
        EXPECT_EQ(returned, c.dumped);
    }
}

TEST_F(TraceOutputTest, SuccessPrintsNothingAndIsReturned)
{
    for (HRESULT hr : {S_OK, S_FALSE, INT32_MAX}) {
        // Recorded under the very result that is passed in, so a dump made for a success would
        // have a matching message to show.
        ZELError::ZELSetLastError(hr, "must not show");
        // A failure to start with, so that a success found here afterwards can only have come from
        // the call.
        HRESULT returned = E_FAIL;
        EXPECT_EQ(PrintedBy([&] { returned = DumpErrorIfFailed(hr); }), "");
        EXPECT_EQ(returned, hr);
    }
}

TEST_F(TraceOutputTest, DumpReleasesTheErrorObject)
{
    ZELError::ZELSetLastError(E_FAIL, "counted");
    ZELError* error = ZELError::ZELGetLastError(E_FAIL, nullptr);
    ASSERT_NE(error, nullptr);
    // The count already includes the reference this test holds and gives back at the end.
    // Comparing before with after keeps the test independent of how many other holders there are.
    const ULONG before = error->GetRefCountForTesting();
    PrintedBy([] { (void)DumpErrorIfFailed(E_FAIL); });
    EXPECT_EQ(error->GetRefCountForTesting(), before);
    error->Release();
}

}  // namespace
