// The printing steps of a traced call under a filter's `failed` and with thread
// numbers: a failing call's block after the line naming the waiting calls it ran
// inside, at any depth; and a thread's lines each after its number, the text
// otherwise the very text printed without numbers, written a piece at a time.
#include "ZELTracedCall.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <thread>

#include "ZELError.h"
#include "ZELExpectedTrace.h"
#include "ZELTraceFocusTesting.h"
#include "ZELTraceSettingsTesting.h"
#include "ZELTraceTestText.h"

namespace {

constexpr HRESULT kRefused = ZEL_HR(0x80A40042u);

class FocusedCallTest : public ::testing::Test {
protected:
    void SetUp() override { ZELError::ZELClearLastError(); }
    void TearDown() override { ZELError::ZELClearLastError(); }
};

// A course of calls three deep, the innermost failing with a message: a parse, a
// callback inside it, a node call inside that; then a call at the top that fails
// without one. The outer two fail too when asked.
//
// The calls end as the traced course ends them: one that waited for its result and
// failed is revealed, and given its input lines again, which it did not print while
// it waited.
HRESULT End(const TracedCall& call, HRESULT hr, const std::function<void()>& lines)
{
    if (FAILED(hr) && call.Waiting()) {
        call.Reveal();
        lines();
    }
    return call.Finish(hr);
}

std::string Course(bool callbackFails, bool parseFails)
{
    return PrintedBy([&] {
        {
            const TracedCall parse("ZELISAXXMLReader::Parse", ZELUnicodeString("0x1"));
            const auto parseLines = [&] { parse.InputText(0, "\"a.xml\""); };
            parseLines();
            (void)parse.Call([&] {
                const TracedCall callback("ZELISAXContentHandler::StartElement", ZELUnicodeString("0x2"));
                const auto callbackLines = [&] { callback.InputText(1, "\"a\""); };
                callbackLines();
                const HRESULT hr = callback.Call([] {
                    const TracedCall node("ZELIDOMNode::GetNodeName", ZELUnicodeString("0x3"));
                    ZELError::ZELSetLastError(kRefused, ZELUnicodeString("no name"));
                    return node.Finish(kRefused);
                });
                return End(callback, callbackFails ? hr : S_OK, callbackLines);
            });
            (void)End(parse, parseFails ? kRefused : S_OK, parseLines);
        }
        const TracedCall top("ZELIDOMNode::Normalize", ZELUnicodeString("0x4"));
        (void)top.Finish(E_FAIL);
    });
}

TEST_F(FocusedCallTest, AFailingCallNamesTheWaitingCallsItRanInsideAtAnyDepth)
{
    const std::string parse = ExpectedHeader("ZELISAXXMLReader::Parse", "0x1") + ExpectedInput(0, "\"a.xml\"");
    const std::string callback = ExpectedHeader("ZELISAXContentHandler::StartElement", "0x2") + ExpectedInput(1, "\"a\"");
    const std::string node = ExpectedHeader("ZELIDOMNode::GetNodeName", "0x3");
    const std::string top = ExpectedHeader("ZELIDOMNode::Normalize", "0x4") + ExpectedDumpWithoutError(E_FAIL);
    const std::string noName = ExpectedDumpWithMessage("no name");
    // The box of a call shown once it failed, after the line naming `inside`.
    const auto after = [](const std::string& inside, const std::string& block) {
        return "\n>> in " + inside + block;
    };

    EXPECT_EQ(Course(true, true), parse + callback + node + noName + noName + noName + top);
    const ZELScopedTraceFilter filter("failed");
    EXPECT_EQ(Course(false, false),
              after("ZELISAXXMLReader::Parse > ZELISAXContentHandler::StartElement", node) + noName + top);
    EXPECT_EQ(Course(true, false),
              after("ZELISAXXMLReader::Parse > ZELISAXContentHandler::StartElement", node) + noName +
                  after("ZELISAXXMLReader::Parse", callback) + noName + top);
    EXPECT_EQ(Course(true, true),
              after("ZELISAXXMLReader::Parse > ZELISAXContentHandler::StartElement", node) + noName +
                  after("ZELISAXXMLReader::Parse", callback) + noName + parse + noName + top);
    // Only the waiting calls are named: one left out is not.
    const ZELScopedTraceFilter withoutCallbacks("!ZELISAXContentHandler,failed");
    EXPECT_EQ(Course(true, false), after("ZELISAXXMLReader::Parse", node) + noName + top);
}

// Every line, the empty one of each box too, after "[T<n>] ".
std::string Numbered(const std::string& text, unsigned number)
{
    std::string numbered;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at) + 1;
        numbered += "[T" + std::to_string(number) + "] " + text.substr(at, end - at);
        at = end;
    }
    return numbered;
}

// The number before a trace's first line.
unsigned NumberOf(const std::string& printed)
{
    std::smatch match;
    const bool numbered = std::regex_search(printed, match, std::regex("^\\[T([0-9]+)\\] "));
    EXPECT_TRUE(numbered) << printed;
    return numbered ? static_cast<unsigned>(std::stoul(match[1])) : 0;
}

TEST_F(FocusedCallTest, ThreadNumbersStartEveryLineOfTheTextPrintedWithout)
{
    // A receiver long enough to fold, a box around a nested one, a dump.
    const ZELUnicodeString receiver(std::string(75, 'r') + "\nsecond line");
    const auto course = [&] {
        const TracedCall outer("ZELIXMLDOMDocumentBuilder::Parse", receiver);
        outer.InputText(0, std::string(100, 'i'));
        (void)outer.Call([] {
            const TracedCall inner("ZELISAXErrorHandler::FatalError", ZELUnicodeString("0x2"));
            inner.OutputText(0, "S_OK");
            return inner.Finish(S_OK);
        });
        outer.OutputText(1, "0x3");
        (void)outer.Finish(E_FAIL);
    };
    const std::string plain = PrintedBy(course);
    const ZELScopedTraceThreads threads;
    const std::string numbered = PrintedBy(course);
    const unsigned number = NumberOf(numbered);
    EXPECT_EQ(numbered, Numbered(plain, number));
    EXPECT_EQ(PrintedBy(course), numbered) << "a thread keeps its number";

    // Another thread, first seen now, takes the next number.
    std::string other;
    std::thread([&] { other = PrintedBy(course); }).join();
    EXPECT_GT(NumberOf(other), number);
    EXPECT_EQ(other, Numbered(plain, NumberOf(other)));
}

TEST_F(FocusedCallTest, WithThreadNumbersACallIsWrittenInTwoPieces)
{
    const ZELScopedTraceThreads threads;
    ZELTraceThread& thread = TheTraceThread();
    PrintedBy([&] {
        const TracedCall call("ZELIDOMElement::GetAttribute", ZELUnicodeString("0x1"));
        call.InputText(0, "\"id\"");
        EXPECT_EQ(thread.piece, "\n" + ExpectedHeader("ZELIDOMElement::GetAttribute", "0x1").substr(1) +
                                    ExpectedInput(0, "\"id\""));
        (void)call.Call([&] {
            EXPECT_EQ(thread.piece, "") << "the header and inputs are written before the real call";
            return S_OK;
        });
        call.OutputText(1, "\"b1\"");
        EXPECT_EQ(call.Finish(E_FAIL), E_FAIL);
        EXPECT_EQ(thread.piece, ExpectedOutput(1, "\"b1\"") + ExpectedDumpWithoutError(E_FAIL));
    });
    EXPECT_EQ(thread.piece, "") << "the outputs and dump are written when the call ends";
}

}  // namespace
