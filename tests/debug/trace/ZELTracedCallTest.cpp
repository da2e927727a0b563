// The printing steps of a traced call, on the GetAttribute example and its failures.
#include "ZELTracedCall.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "ZELError.h"
#include "ZELTraceTestText.h"
#include "ZELTracedCallExample.h"
#include "ZELValueDescribers.h"

namespace {

// Runs small traced calls and compares the whole captured text with text put together by hand from
// a header box, numbered value lines and a dump frame. PrintedBy runs a lambda and returns what it
// printed, while the result and the outs land in locals captured by reference and are checked
// afterwards. The last recorded error is state that outlives a call, so the fixture and the
// looping tests clear it before they start. The closing test checks ResetOuts alone, with nothing
// printed.
const std::string kBegin = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!! BEGIN ERROR DUMP !!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n";
const std::string kEnd = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! END ERROR DUMP !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n";

std::string Rule(size_t dashes) { return std::string(dashes, '-'); }

class TracedCallTest : public ::testing::Test {
protected:
    // A recorded error stays until something clears it, so it is dropped on both sides of a test:
    // no message comes in from another test and none is left behind.
    void SetUp() override { ZELError::ZELClearLastError(); }
    void TearDown() override { ZELError::ZELClearLastError(); }

    // The header box of the GetAttribute example for a receiver at `address`.
    static std::string ExampleHeader(const std::string& receiverAddress)
    {
        // The rule spans "0x" + the pointer digits + " -- ELEMENT -- book", plus 2.
        const std::string rule = Rule(sizeof(void*) == 8 ? 39 : 31);
        // The longer of the two inner lines sets the rule. The title has 28 characters; the
        // receiver line has 18 + 19 = 37 with 64-bit pointers and 10 + 19 = 29 with 32-bit ones,
        // so here it wins both times. With NULL_var it would have 8 + 19 = 27, and the title would
        // win.
        return "\n" + rule + "\n| ZELIDOMElement::GetAttribute\n| " + receiverAddress + " -- ELEMENT -- book\n" +
               rule + "\n";
    }
};

TEST_F(TracedCallTest, SucceedingCallOfTheGetAttributeExample)
{
    const ZELVar<FakeElement> real = ZELVar<FakeElement>::Adopt(new FakeElement(S_OK));
    // The out and the result both start with values the call must replace, so an untouched one
    // fails the checks below.
    ZELUnicodeString value("stale");
    HRESULT hr = E_FAIL;
    const std::string printed = PrintedBy([&] { hr = TracedGetAttribute(real, "lang", value); });
    // The digit is the argument's position, counted from 0 over inputs and outputs together: "+"
    // marks what went in, "*" what came out.
    EXPECT_EQ(printed, ExampleHeader(std::string(DescribePointer(real.GetPointer()).View())) +
                           "0+ \"lang\"\n"
                           "1* \"en\"\n");
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(value, "en");
}

TEST_F(TracedCallTest, FailingCallDumpsInsteadOfTheOutput)
{
    struct Case {
        const char* name;
        const char* recordedMessage;  // null: no error object
        // The one line between the frame's begin and end. A recorded message takes the place of
        // the hr text; the two do not appear together.
        std::string dumpLine;
    } cases[] = {
        {"no error object", nullptr, "! hr = 0x80004005\n"},
        {"recorded last error", "no attribute lang on book", "! no attribute lang on book\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one last error, so the message of one must not reach the next.
        ZELError::ZELClearLastError();
        const ZELVar<FakeElement> real = ZELVar<FakeElement>::Adopt(new FakeElement(E_FAIL, c.recordedMessage));
        // Built anew for each case, because the header shows the address of that case's own
        // element.
        const std::string header = ExampleHeader(std::string(DescribePointer(real.GetPointer()).View()));
        ZELUnicodeString value("stale");
        HRESULT hr = S_OK;
        const std::string printed = PrintedBy([&] { hr = TracedGetAttribute(real, "lang", value); });
        // The input was printed before the real call and stays; the dump stands where the "1*"
        // line would have been.
        EXPECT_EQ(printed, header + "0+ \"lang\"\n" + kBegin + c.dumpLine + kEnd);
        EXPECT_EQ(hr, E_FAIL);
        // A failing call still empties the out, so the caller does not go on with the stale text.
        EXPECT_EQ(value, "");
    }
}

TEST_F(TracedCallTest, NoRealObjectPrintsHeaderAndDumpAndFails)
{
    ZELUnicodeString value("stale");
    HRESULT hr = S_OK;
    // With an empty handle the call ends right after the header: "lang" gets no input line, yet
    // the dump is printed and the out is reset.
    const std::string printed = PrintedBy([&] { hr = TracedGetAttribute(ZELVar<FakeElement>(), "lang", value); });
    const std::string rule = Rule(30);  // the title's 28 characters + 2
    EXPECT_EQ(printed, "\n" + rule + "\n| ZELIDOMElement::GetAttribute\n| NULL_var -- ELEMENT -- book\n" + rule + "\n" +
                           kBegin + "! hr = 0x80004005\n" + kEnd);
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(value, "");
}

TEST_F(TracedCallTest, CallbackWithoutClientObjectSucceedsAfterItsHeader)
{
    HRESULT hr = E_FAIL;
    const std::string printed = PrintedBy([&] {
        TracedCall call("ZELISAXContentHandler::StartDocument", "NULL_var");
        // A missing client object is no failure, unlike a missing real object: S_OK, no dump, and
        // nothing after the header.
        hr = call.NoClientObject();
    });
    const std::string rule = Rule(38);  // the title's 36 characters + 2
    EXPECT_EQ(printed, "\n" + rule + "\n| ZELISAXContentHandler::StartDocument\n| NULL_var\n" + rule + "\n");
    EXPECT_EQ(hr, S_OK);
}

TEST_F(TracedCallTest, NestedCallPrintsBetweenInputsAndOutputs)
{
    const std::string printed = PrintedBy([] {
        TracedCall outer("ZELISAXXMLReader::Parse", "0x1");
        outer.Input(0, "\"a.xml\"");
        {
            // The block ends the inner call before the outer one finishes, as a callback would
            // return before the parse that made it.
            TracedCall inner("ZELISAXContentHandler::EndDocument", "0x2");
            (void)inner.Finish(S_OK);
        }
        (void)outer.Finish(S_OK);
    });
    // Neither call has outputs, so a successful Finish adds no text. The inner header follows the
    // outer's input line directly, with its own leading line break and no indent.
    EXPECT_EQ(printed, "\n" + Rule(25) + "\n| ZELISAXXMLReader::Parse\n| 0x1\n" + Rule(25) + "\n" +
                           "0+ \"a.xml\"\n" +
                           "\n" + Rule(36) + "\n| ZELISAXContentHandler::EndDocument\n| 0x2\n" + Rule(36) + "\n");
}

// A dump shows the message of a last error recorded during its call, by the real call
// or by a call nested in it, and never one recorded before the call began.
TEST_F(TracedCallTest, DumpShowsOnlyAMessageRecordedDuringItsCall)
{
    // The widths are again title plus 2: 23 + 2 for the outer call and 33 + 2 for the inner one,
    // whose receiver lines are far shorter.
    const std::string outerHeader = "\n" + Rule(25) + "\n| ZELISAXXMLReader::Parse\n| 0x1\n" + Rule(25) + "\n";
    const std::string innerHeader =
        "\n" + Rule(35) + "\n| ZELISAXContentHandler::EndElement\n| 0x2\n" + Rule(35) + "\n";
    const auto dump = [](const std::string& line) { return kBegin + line + kEnd; };
    const std::string bare = dump("! hr = 0x80004005\n");
    // A callback of the client's, traced inside the real call: it fails with E_FAIL,
    // recording `message` first unless it is null.
    const auto callback = [](const char* message) {
        TracedCall inner("ZELISAXContentHandler::EndElement", "0x2");
        (void)inner.Finish(message ? ZELFail(E_FAIL, message) : E_FAIL);
    };
    // Each row fills in what happened before the outer call, what happens inside it, and all text
    // expected after the outer header, nested headers and dumps included.
    struct Case {
        const char* name;
        const char* before;                 // recorded before the call, or null
        std::function<HRESULT()> realCall;  // what happens inside it
        std::string printed;                // after the header
    } cases[] = {
        {"recorded before the call", "an earlier failure", [] { return HRESULT(E_FAIL); }, bare},
        {"recorded inside it for another code", nullptr,
         [] {
             // Recorded during the call but for E_NOTIMPL, while the call returns E_FAIL: a
             // message counts only for the code it was recorded with, so the dump falls back to
             // the hr line.
             ZELError::ZELSetLastError(E_NOTIMPL, "another code's");
             return HRESULT(E_FAIL);
         },
         bare},
        {"recorded by the real call", "an earlier failure", [] { return ZELFail(E_FAIL, "the real one's"); },
         dump("! the real one's\n")},
        {"recorded by a callback inside it", "an earlier failure",
         [&] {
             // The message is recorded while both calls are open, so it is printed twice, first in
             // the inner dump and then in the outer one.
             callback("the client's");
             return HRESULT(E_FAIL);
         },
         innerHeader + dump("! the client's\n") + dump("! the client's\n")},
        {"recorded inside it before a callback failing without one", nullptr,
         [&] {
             // Recorded before the inner call began but after the outer one did: the inner dump
             // shows the bare code, and the outer dump still finds the message. A nested call must
             // therefore leave the last error as it was.
             ZELError::ZELSetLastError(E_FAIL, "the real one's");
             callback(nullptr);
             return HRESULT(E_FAIL);
         },
         innerHeader + bare + dump("! the real one's\n")},
        {"recorded inside it, then cleared", "an earlier failure",
         [] {
             // Once cleared there is nothing to show, and the earlier failure recorded before the
             // call must not come back in its place.
             ZELError::ZELSetLastError(E_FAIL, "the real one's");
             ZELError::ZELClearLastError();
             return HRESULT(E_FAIL);
         },
         bare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZELError::ZELClearLastError();
        // This has to happen before the outer TracedCall exists, or the message would count as
        // recorded during the call.
        if (c.before) ZELError::ZELSetLastError(E_FAIL, c.before);
        HRESULT hr = S_OK;
        const std::string printed = PrintedBy([&] {
            TracedCall outer("ZELISAXXMLReader::Parse", "0x1");
            // Call runs the real call and passes its result on; Finish then prints the dump and
            // returns the same code.
            hr = outer.Finish(outer.Call(c.realCall));
        });
        EXPECT_EQ(printed, outerHeader + c.printed);
        EXPECT_EQ(hr, E_FAIL);
    }
}

TEST_F(TracedCallTest, QuotedLinesPrintWhatTheQuotedTextPrints)
{
    const std::string e = "\xC3\xA9";
    // The texts vary where two ways of printing could part: empty text, lengths one apart, long
    // runs, line breaks of both kinds, a leading break, and two-byte characters that must not be
    // split.
    const std::string texts[] = {"",
                                 "lang",
                                 Repeat("x", 61),
                                 Repeat("x", 62),
                                 Repeat("x", 63),
                                 Repeat("abcdefghij", 15),
                                 "a\nb\r\n\r\nc",
                                 "\nstarts with a break",
                                 Repeat(e, 70),
                                 "wide " + e + " then " + Repeat("y", 60)};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const ZELUnicodeString value{std::string_view(text)};
        // No expected text is spelled out: the quoted form and the form given a ready QuoteString
        // must print the same, whatever the layout is. A change to the layout has to reach both
        // paths.
        const auto printed = [&](bool quotedHere, bool output) {
            return PrintedBy([&] {
                TracedCall call("T", "r");
                if (quotedHere) {
                    output ? call.OutputQuoted(3, value) : call.InputQuoted(3, value);
                } else {
                    output ? call.Output(3, QuoteString(value)) : call.Input(3, QuoteString(value));
                }
            });
        };
        EXPECT_EQ(printed(true, false), printed(false, false));
        EXPECT_EQ(printed(true, true), printed(false, true));
    }
}

TEST(ResetOutsTest, ResetsEveryKindOfOut)
{
    ZELVar<FakeElement> handle = ZELVar<FakeElement>::Adopt(new FakeElement(S_OK));
    ZELUnicodeString text("text");
    ZELListValZELUnicodeString list;
    list.Append("item");
    int number = -3;
    unsigned count = 7;
    uint8_t flag = 1;
    bool done = true;
    const char* bytes = "x";
    // Every out above starts with a value other than its reset one, for instance -3 for the signed
    // number and one item in the list, so a kind that ResetOuts skips fails its check.
    ResetOuts(handle, text, list, number, count, flag, done, bytes);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(flag, 0);
    EXPECT_FALSE(done);
    EXPECT_EQ(bytes, nullptr);
}

}  // namespace
