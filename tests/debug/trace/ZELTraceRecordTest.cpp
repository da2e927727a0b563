// Tests of the trace record: each traced call one event.
//
// The trace record of traced calls: each call one complete event carrying what the call
// prints, unfolded, with its time on a clock the test drives; a call traced inside
// another one nested in it; the printed trace the same with a record as without.
#include "ZELTraceRecord.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ZELError.h"
#include "ZELRecordCheck.h"
#include "ZELScratchDir.h"
#include "ZELTraceRecordTesting.h"
#include "ZELTraceTestText.h"
#include "ZELTracedCallExample.h"
#include "ZELTracedCall.h"
#include "ZELValueDescribers.h"

namespace {

// A clock that moves on by one microsecond at every reading; the record's opening
// reads it first, so the first call starts at 1.000.
int64_t fakeNow = 0;
// Counts in nanoseconds: the opening reads 1000 and the first call's start 2000, which the record
// gives as 1.000 microseconds after the opening. A call with nothing nested in it takes one
// reading at its start and one at its end, so it lasts 1.000.
int64_t FakeClock() { return fakeNow += 1000; }

// The failure that the nested calls end with; the expected events spell the same value as
// "0x80004004".
constexpr HRESULT kStopped = ZEL_HR(0x80004004u);

// An argument as the record shows it: `text` is its JSON text, escapes included.
struct Arg {
    // The number handed to the call's Input or Output method, not a position in the list: the
    // caller chooses it, and inputs and outputs share one numbering.
    unsigned index;
    bool output;
    std::string text;
};

// Gives the elements without the brackets around them, which Event adds. Nothing is escaped here,
// so a caller must pass text that is already valid inside a JSON string.
std::string ArgumentsOf(const std::vector<Arg>& arguments)
{
    std::string text;
    for (const Arg& a : arguments)
        text += std::string(text.empty() ? "" : ",") + "{\"index\":" + std::to_string(a.index) + ",\"role\":\"" +
                (a.output ? "output" : "input") + "\",\"text\":\"" + a.text + "\"}";
    return text;
}

// One event of this thread; `error` is the JSON text of the message, empty for none.
std::string Event(const std::string& title, const std::string& receiver, int seq, const std::string& ts,
                  const std::string& dur, const std::vector<Arg>& arguments, const std::string& result,
                  const std::string& error = "")
{
    // The category is the title up to its "::", so "ZELIDOMNode::Normalize" falls under
    // "ZELIDOMNode".
    const std::string interface = title.substr(0, title.find("::"));
    // Events are compared as text, so the order of the fields and the lack of blanks matter as
    // much as the values. The process and thread numbers are those of the caller, so this can
    // describe only calls traced on the thread that builds the expectation.
    return "{\"name\":\"" + title + "\",\"cat\":\"" + interface + "\",\"ph\":\"X\",\"pid\":" +
           std::to_string(getpid()) + ",\"tid\":" + std::to_string(gettid()) + ",\"ts\":" + ts +
           ",\"args\":{\"seq\":" + std::to_string(seq) + ",\"receiver\":\"" + receiver + "\",\"arguments\":[" +
           ArgumentsOf(arguments) + "],\"result\":\"" + result + "\"" +
           (error.empty() ? "" : ",\"error\":\"" + error + "\"") + "},\"dur\":" + dur + "}";
}

std::string RecordOf(const std::vector<std::string>& events)
{
    std::string text = "[";
    // The separator goes before each event, with a comma from the second one on, so none trails
    // after the last. No events at all give "[\n]\n".
    for (size_t i = 0; i < events.size(); ++i) text += (i ? ",\n" : "\n") + events[i];
    return text + "\n]\n";
}

class TraceRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a directory there is nowhere to write the record; a fatal failure in SetUp keeps
        // the test's body from running.
        ASSERT_FALSE(dir_.Path().empty());
        // The last error outlives the call that set it, so it is cleared before and after each
        // test to keep one test's message out of the next one's trace.
        ZELError::ZELClearLastError();
        fakeNow = 0;
    }
    void TearDown() override { ZELError::ZELClearLastError(); }

    // What `action` prints, and the record it leaves, on the fake clock.
    std::pair<std::string, std::string> Recorded(const std::function<void()>& action)
    {
        std::string printed;
        {
            // The record lasts as long as this inner scope, so the file is read only after it has
            // been ended. `printed` is declared outside to outlive it.
            const ZELScopedTraceRecord record(path_.c_str(), &FakeClock);
            // This cannot be an ASSERT, which returns without a value and so does not fit a
            // function that returns a pair.
            EXPECT_TRUE(record.Started());
            printed = PrintedBy(action);
        }
        return {printed, ReadWholeFile(path_)};
    }

    // The record, read back by the checker, gives the trace `printed`, each event
    // nested as `rules` say (CHILD=PARENT).
    void ExpectRecordGives(const std::string& printed, const std::vector<std::string>& rules)
    {
        // The checker gets the printed trace as a file, next to the record it is compared with.
        const std::string trace = dir_.File("trace.txt");
        WriteWholeFile(trace, printed);
        std::vector<std::string> arguments{"--trace", trace};
        // Each rule becomes two arguments, the option and its value: "A=B" is passed on as --nest
        // A=B.
        for (const std::string& rule : rules) arguments.insert(arguments.end(), {"--nest", rule});
        const ZELRecordCheckResult check = CheckRecord(path_, arguments);
        EXPECT_EQ(check.status, 0) << check.output;
    }

    // Must stay declared before path_: members are initialized in the order of their declaration,
    // and path_ asks this one for its name.
    ZELScratchDir dir_;
    const std::string path_ = dir_.File("record.json");
};

TEST_F(TraceRecordTest, EachCallIsOneEventWithWhatItPrintsAndTheTraceStaysAsItIs)
{
    const ZELVar<FakeElement> good = ZELVar<FakeElement>::Adopt(new FakeElement(S_OK));
    const ZELVar<FakeElement> bad = ZELVar<FakeElement>::Adopt(new FakeElement(E_FAIL));
    // The description holds the object's address, which differs from run to run, so the expected
    // receiver is built from the live object.
    const std::string goodElement = std::string(DescribePointer(good.GetPointer()).View()) + " -- ELEMENT -- book";
    const std::string badElement = std::string(DescribePointer(bad.GetPointer()).View()) + " -- ELEMENT -- book";
    // The message has quotation marks and a newline in it, so the expected event can show both
    // escaped.
    const ZELVar<FakeElement> telling = ZELVar<FakeElement>::Adopt(new FakeElement(E_FAIL, "no \"lang\"\non book"));
    const std::string tellingElement =
        std::string(DescribePointer(telling.GetPointer()).View()) + " -- ELEMENT -- book";
    // The attribute name is traced with its quotation marks, and those marks are escaped in JSON;
    // the C++ literal then escapes each of them once more.
    const Arg lang{0, false, "\\\"lang\\\""};
    ZELUnicodeString value;
    // Each action runs twice, once without a record and once with one, so it must behave the same
    // both times. Every expected event has seq 1, because each case opens a record of its own and
    // the numbering starts over with it.
    const struct {
        const char* name;
        std::function<void()> action;
        std::string event;
    } cases[] = {
        {"a succeeding call", [&] { (void)TracedGetAttribute(good, "lang", value); },
         Event("ZELIDOMElement::GetAttribute", goodElement, 1, "1.000", "1.000", {lang, {1, true, "\\\"en\\\""}},
               "0x00000000")},
        {"a failure with the message its real call recorded",
         [&] { (void)TracedGetAttribute(telling, "lang", value); },
         Event("ZELIDOMElement::GetAttribute", tellingElement, 1, "1.000", "1.000", {lang}, "0x80004005",
               "no \\\"lang\\\"\\non book")},
        {"a failure without a last error", [&] { (void)TracedGetAttribute(bad, "lang", value); },
         Event("ZELIDOMElement::GetAttribute", badElement, 1, "1.000", "1.000", {lang}, "0x80004005")},
        {"a failure whose only last error is an earlier one's, as its dump shows",
         [&] {
             // Set before the traced call begins, so it is not that call's own error: the event
             // has no "error" field although the code is the same E_FAIL.
             ZELError::ZELSetLastError(E_FAIL, "an earlier failure");
             (void)TracedGetAttribute(bad, "lang", value);
         },
         Event("ZELIDOMElement::GetAttribute", badElement, 1, "1.000", "1.000", {lang}, "0x80004005")},
        {"no real object", [&] { (void)TracedGetAttribute(ZELVar<FakeElement>(), "lang", value); },
         Event("ZELIDOMElement::GetAttribute", "NULL_var -- ELEMENT -- book", 1, "1.000", "1.000", {},
               "0x80004005")},
        {"no client object",
         [] {
             // A missing client object ends the call as a success, 0x00000000, while the missing
             // real object in the case above ends it as 0x80004005.
             TracedCall call("ZELISAXContentHandler::StartDocument", "NULL_var");
             (void)call.NoClientObject();
         },
         Event("ZELISAXContentHandler::StartDocument", "NULL_var", 1, "1.000", "1.000", {}, "0x00000000")},
        {"texts unfolded and escaped",
         [] {
             TracedCall call("ZELIXMLDOMDocumentBuilder::Write", "line one\nline two");
             call.Input(0, ZELUnicodeString(std::string(100, 'a') + "\t\x01"));
             // The quoted form puts its own marks around the text, and these are escaped along
             // with the inner ones. The complete UTF-8 pair C3 A9 is kept, but the C3 before "("
             // begins a sequence that is never completed and is replaced by U+FFFD, the bytes EF
             // BF BD.
             call.OutputQuoted(1, ZELUnicodeString("<a b=\"\\\">caf\xC3\xA9 \xC3(</a>\n"));
             (void)call.Finish(S_OK);
         },
         Event("ZELIXMLDOMDocumentBuilder::Write", "line one\\nline two", 1, "1.000", "1.000",
               {{0, false, std::string(100, 'a') + "\\t\\u0001"},
                {1, true, "\\\"<a b=\\\"\\\\\\\">caf\xC3\xA9 \xEF\xBF\xBD(</a>\\n\\\""}},
               "0x00000000")},
        {"inputs of every kind",
         [] {
             TracedCall call("ZELIXMLPPWriter::WriteAttribute", "0x1");
             call.InputQuoted(0, ZELUnicodeString("id"));
             // The text form adds no marks of its own: the single quotation mark comes from the
             // value, where the quoted form above surrounds "id" with two.
             call.InputText(1, "b\"1");
             call.OutputText(2, "x");
             (void)call.Finish(S_OK);
         },
         Event("ZELIXMLPPWriter::WriteAttribute", "0x1", 1, "1.000", "1.000",
               {{0, false, "\\\"id\\\""}, {1, false, "b\\\"1"}, {2, true, "x"}}, "0x00000000")},
        {"a failure that is not dumped",
         [] {
             TracedCall call("ZELIXMLPPFactory::CreateOutputSourceFromFile", "0x1");
             // Set after the call began, so it counts as this call's error, and the event carries
             // the message even though the call ends without a dump.
             ZELError::ZELSetLastError(E_FAIL, "cannot create it");
             (void)call.FinishWithoutDump(E_FAIL);
         },
         Event("ZELIXMLPPFactory::CreateOutputSourceFromFile", "0x1", 1, "1.000", "1.000", {}, "0x80004005",
               "cannot create it")},
        {"a call that ends without its result",
         [] { TracedCall call("ZELIDOMNode::Normalize", "0x1"); },
         // No result field: nothing said how the call ended.
         "{\"name\":\"ZELIDOMNode::Normalize\",\"cat\":\"ZELIDOMNode\",\"ph\":\"X\",\"pid\":" + std::to_string(getpid()) +
             ",\"tid\":" + std::to_string(gettid()) +
             ",\"ts\":1.000,\"args\":{\"seq\":1,\"receiver\":\"0x1\",\"arguments\":[]},\"dur\":1.000}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZELError::ZELClearLastError();
        fakeNow = 0;
        const std::string untraced = PrintedBy([&] {
            ZELError::ZELClearLastError();
            c.action();
        });
        // The first run may have left an error behind, as the case that is not dumped does. Both
        // runs have to start from the same state for their output to be comparable.
        ZELError::ZELClearLastError();
        const auto [printed, record] = Recorded(c.action);
        EXPECT_EQ(printed, untraced) << "a record changes nothing printed";
        EXPECT_EQ(record, RecordOf({c.event}));
    }
}

TEST_F(TraceRecordTest, ACallbackNestsInsideTheCallThatMadeItAndEndsFirst)
{
    const auto [printed, record] = Recorded([] {
        // Receivers are plain texts here, with no object behind them, so the events can be written
        // out in full.
        TracedCall outer("ZELISAXXMLReader::Parse", "0x1");
        outer.Input(0, "\"a.xml\"");
        {
            // Numbers are given at the start and events written at the end: this call gets seq 2
            // and yet comes first in the file, ahead of the outer call's seq 1.
            TracedCall inner("ZELISAXErrorHandler::FatalError", "0x2");
            inner.Input(0, "(SAXException)bad");
            // Set once while both calls are open, and both fail with this code, so the message
            // appears in both events.
            ZELError::ZELSetLastError(kStopped, "stopped by the client");
            (void)inner.Finish(kStopped);
        }
        (void)outer.Finish(kStopped);
    });
    // The outer call starts at 1, the inner one at 2 and ends at 3, the outer at 4: the
    // inner event lies inside the outer one, and precedes it in the file, written as it
    // ended.
    EXPECT_EQ(record,
              RecordOf({Event("ZELISAXErrorHandler::FatalError", "0x2", 2, "2.000", "1.000",
                              {{0, false, "(SAXException)bad"}}, "0x80004004", "stopped by the client"),
                        Event("ZELISAXXMLReader::Parse", "0x1", 1, "1.000", "3.000", {{0, false, "\\\"a.xml\\\""}},
                              "0x80004004", "stopped by the client")}));
    ExpectRecordGives(printed, {"ZELISAXErrorHandler::FatalError=ZELISAXXMLReader::Parse"});
}

// Calls two deep, the outer ones printing more after their nested calls: each event is
// written whole as its call ends, the innermost first, and nests by time.
TEST_F(TraceRecordTest, CallsNestedTwoDeepAreEachWrittenWholeAsTheyEnd)
{
    const auto [printed, record] = Recorded([] {
        TracedCall parse("ZELISAXXMLReader::Parse", "0x1");
        parse.Input(0, "\"a.xml\"");
        {
            TracedCall start("ZELISAXContentHandler::StartElement", "0x2");
            start.Input(0, "\"book\"");
            {
                TracedCall length("ZELISAXAttributes::GetLength", "0x3");
                length.OutputText(0, "2");
                (void)length.Finish(S_OK);
            }
            // Added after GetLength has ended and its event is complete; it must still land in
            // StartElement's own event, as argument 1 beside the earlier input.
            start.OutputText(1, "read");
            (void)start.Finish(S_OK);
        }
        {
            // Takes seq 4, since numbers run on over all depths: Parse 1, StartElement 2,
            // GetLength 3. Durations are end less start, so StartElement lasts 5 - 2 = 3 and Parse
            // 8 - 1 = 7.
            TracedCall end("ZELISAXContentHandler::EndElement", "0x2");
            (void)end.Finish(S_OK);
        }
        parse.OutputText(1, "parsed");
        (void)parse.Finish(S_OK);
    });
    // Clock readings: Parse 1, StartElement 2, GetLength 3 to 4, StartElement's end 5,
    // EndElement 6 to 7, Parse's end 8.
    EXPECT_EQ(record, RecordOf({Event("ZELISAXAttributes::GetLength", "0x3", 3, "3.000", "1.000", {{0, true, "2"}},
                                      "0x00000000"),
                                Event("ZELISAXContentHandler::StartElement", "0x2", 2, "2.000", "3.000",
                                      {{0, false, "\\\"book\\\""}, {1, true, "read"}}, "0x00000000"),
                                Event("ZELISAXContentHandler::EndElement", "0x2", 4, "6.000", "1.000", {}, "0x00000000"),
                                Event("ZELISAXXMLReader::Parse", "0x1", 1, "1.000", "7.000",
                                      {{0, false, "\\\"a.xml\\\""}, {1, true, "parsed"}}, "0x00000000")}));
    // The wildcard on the child's side lets one rule cover both StartElement and EndElement.
    ExpectRecordGives(printed, {"ZELISAXAttributes::GetLength=ZELISAXContentHandler::StartElement",
                                "ZELISAXContentHandler::*=ZELISAXXMLReader::Parse"});
}

// A program that ends itself from inside a traced call (exit() in a client callback)
// leaves the calls still open out of its record, and keeps it readable.
TEST_F(TraceRecordTest, AProgramEndingInsideACallLeavesAReadableRecord)
{
    // The body runs in a child process, and the file it leaves is read by the parent below. The
    // record is started by a plain call because std::exit does not destroy local objects: a scoped
    // record would not be ended by its destructor, just as the destructor of `outer` does not run.
    EXPECT_EXIT(
        {
            ZELTraceRecordTesting::Start(path_.c_str());
            {
                TracedCall before("ZELIDOMNode::Normalize", "0x1");
                (void)before.Finish(S_OK);
            }
            TracedCall outer("ZELISAXXMLReader::Parse", "0x1");
            outer.Input(0, "\"a.xml\"");
            {
                TracedCall inner("ZELISAXErrorHandler::FatalError", "0x2");
                (void)inner.Finish(S_OK);
            }
            std::fflush(stdout);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    const std::string record = ReadWholeFile(path_);
    EXPECT_EQ(record.find("ZELISAXXMLReader::Parse"), std::string::npos) << record;
    EXPECT_NE(record.find("ZELISAXErrorHandler::FatalError"), std::string::npos) << record;
    // The calls took the numbers 1, 2 and 3 as they started, and number 2, the outer one, never
    // ended. The record therefore goes from 1 to 3, which is why the checker is run with --gaps.
    const ZELRecordCheckResult check = CheckRecord(path_, {"--gaps"});
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST_F(TraceRecordTest, ARecordWithoutCallsIsAnEmptyArrayAndAnEndedRecordTakesNoMore)
{
    const auto [printed, record] = Recorded([] {});
    EXPECT_EQ(record, "[\n]\n");
    (void)PrintedBy([] {
        // The record ended inside Recorded, so this call must leave the file exactly as it was.
        TracedCall call("ZELIDOMNode::Normalize", "0x1");
        (void)call.Finish(S_OK);
    });
    EXPECT_EQ(ReadWholeFile(path_), "[\n]\n");
}

TEST_F(TraceRecordTest, ARecordThatCannotBeOpenedLeavesTheTraceAlone)
{
    const std::string untraced = PrintedBy([] {
        TracedCall call("ZELIDOMNode::Normalize", "0x1");
        (void)call.Finish(S_OK);
    });
    // Opening a file does not create the directories above it, so this path cannot be opened. The
    // object stays alive through the comparison below, which shows that a record that failed to
    // start does not disturb the printing either.
    const ZELScopedTraceRecord record((dir_.Path() / "no such directory" / "record.json").c_str());
    EXPECT_FALSE(record.Started());
    EXPECT_EQ(PrintedBy([] {
                  TracedCall call("ZELIDOMNode::Normalize", "0x1");
                  (void)call.Finish(S_OK);
              }),
              untraced);
}

}  // namespace
