// The debug pull-parser reader over the toolkit's real reader: a whole read loop, every
// accessor at an element with attributes (a DTD default among them), a real failure, a
// folded text, GotoElement, the options, subtrees; and over scripted fakes what a real
// reader will not do on request (an event code out of range, no options, no subtree).
#include "ZELXMLPPDbgReaderImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZELPPDbgTestSupport.h"

namespace {

using namespace ZELPPDbgTest;

// The tests wrap a pull-parser reader in the debug reader, capture what each call prints with
// PrintedBy, and compare it with a header naming the real reader as receiver, the input lines,
// then the output line or the error dump. Real readers over small XML texts supply ordinary
// answers and refusals, while a scripted fake supplies answers that a parser would not give on
// request. Wrapper and real reader share one position, so a test may advance the real reader
// untraced and then make the traced call under test. Out parameters often start with stale values,
// so that a missing reset or write shows.
class PPReaderTest : public ZELSAXTest {};

// Current comes first and reports StartDocument without moving, so the first Next still yields the
// root's StartElement. The empty element <b/> gives both a StartElement and an EndElement, which
// is why two EndElement lines stand before EndDocument.
TEST_F(PPReaderTest, AReadLoopPrintsEveryEventAndEndsInEndDocument)
{
    const ZELIXMLPPReader_var real = RealReader("<a>t<!--c--><?pi d?><b/></a>");
    const ZELIXMLPPReader_var debug = DebugReader(real);
    std::vector<ZELXMLPPEvent> events;
    const std::string printed = PrintedBy([&] {
        ZELXMLPPEvent event = ZELXMLPPEvents::None;
        EXPECT_EQ(debug->Current(event), S_OK);
        // The loop below records only events from Next, so the result of Current has to be stored
        // here.
        events.push_back(event);
        while (SUCCEEDED(debug->Next(event)) && event != ZELXMLPPEvents::EndDocument) events.push_back(event);
        // EndDocument ends the loop before its body runs, so this line records it. Without it the
        // list would stop at the root's EndElement, code 3, and lack the final 7.
        events.push_back(event);
    });
    std::string expected = ReaderHeader("Current", P(real)) + ExpectedOutput(0, "StartDocument");
    for (const char* name : {"StartElement", "Characters", "Comment", "ProcessingInstruction", "StartElement",
                             "EndElement", "EndElement", "EndDocument"})
        expected += ReaderHeader("Next", P(real)) + ExpectedOutput(0, name);
    EXPECT_EQ(printed, expected);
    // The numbers pin the event codes that callers receive, apart from the printed names: 1
    // StartDocument, 2 StartElement, 3 EndElement, 4 Characters, 5 Comment, 6
    // ProcessingInstruction, 7 EndDocument.
    EXPECT_EQ(events, (std::vector<ZELXMLPPEvent>{1, 2, 4, 5, 6, 2, 3, 3, 7}));
}

// What a scripted real reader answers for Next, and the line that shows it.
TEST_F(PPReaderTest, AnEventCodeOutOfRangePrintsQuestionMarks)
{
    const auto fake = ZELFake<ZELIXMLPPReader>::New();
    const ZELIXMLPPReader_var real(static_cast<ZELIXMLPPReader*>(fake.GetPointer()));
    const ZELIXMLPPReader_var debug = DebugReader(real);
    // The rows sit on both sides of the limits: 0 and 7 are the lowest and highest codes with a
    // name, while 8 and -1 are the first ones outside. A new event code would move the upper limit
    // and need these rows changed.
    const struct {
        int64_t code;
        const char* name;
    } cases[] = {{0, "None"}, {7, "EndDocument"}, {8, "???"}, {-1, "???"}, {1000, "???"}};
    for (const auto& c : cases) {
        // The answer is scripted anew in each pass, before the call that uses it.
        fake->On("Next").Number(c.code);
        ZELXMLPPEvent event = ZELXMLPPEvents::None;
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->Next(event), S_OK); }),
                  ReaderHeader("Next", P(real)) + ExpectedOutput(0, c.name));
        EXPECT_EQ(event, c.code);
    }
}

TEST_F(PPReaderTest, TheEventCodeIsResetToStartDocument)
{
    // A failing real reader leaves what it left; none at all leaves the reset value.
    const auto fake = ZELFake<ZELIXMLPPReader>::New();
    // The fake fails without supplying an event, so whatever the caller finds afterwards was put
    // there by the debug reader.
    fake->On("Next").Fail(E_UNEXPECTED);
    const ZELIXMLPPReader_var real(static_cast<ZELIXMLPPReader*>(fake.GetPointer()));
    ZELXMLPPEvent event = ZELXMLPPEvents::EndDocument;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(DebugReader(real)->Next(event), E_UNEXPECTED); }),
              ReaderHeader("Next", P(real)) + DumpOf(E_UNEXPECTED));
    // The variable went in as EndDocument and comes out as StartDocument, so the reset happens
    // even though the call fails. The failure prints a dump in place of an output line.
    EXPECT_EQ(event, ZELXMLPPEvents::StartDocument);

    ZELIXMLPPReader_var empty;
    // WrapSubtree accepts a null reader and still succeeds, unlike WrapPPReader, which answers
    // E_FAIL. That makes it the way to get a debug reader that holds nothing.
    ASSERT_EQ(ZELXMLPPDbgReaderImpl::WrapSubtree(nullptr, empty), S_OK);
    // Set back to EndDocument, since the first half left StartDocument here and the check below
    // would otherwise pass without a reset.
    event = ZELXMLPPEvents::EndDocument;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(empty->Current(event), E_FAIL); }),
              ReaderHeader("Current", "NULL_var") + DumpOf(E_FAIL));
    EXPECT_EQ(event, ZELXMLPPEvents::StartDocument);
}

// One row of the accessor table. The callable keeps its out variable to itself and returns only
// the result code, so the value read is checked through the printed lines alone.
struct AccessorCase {
    const char* operation;
    std::function<HRESULT(ZELIXMLPPReader&)> call;
    std::string lines;  // after the header
};

// At <p:e>, whose attributes are its namespace declaration, x, p:y and the DTD's
// default for z.
std::vector<AccessorCase> AccessorCases()
{
    using R = ZELIXMLPPReader;
    const std::string xmlns = "http://www.w3.org/2000/xmlns/";
    // None of these calls moves the reader, so all rows can run at the same element in any order.
    // The number given to an expected line is the argument's position: GetName has its only
    // argument at 0, while an attribute accessor prints the index at 0 and its result at 1.
    // GetLine expects 2 because a line break follows the DOCTYPE.
    return {
        {"GetName", [](R& r) { ZELUnicodeString text{}; return r.GetName(text); }, ExpectedOutput(0, Quoted("p:e"))},
        {"GetPrefix", [](R& r) { ZELUnicodeString text{}; return r.GetPrefix(text); }, ExpectedOutput(0, Quoted("p"))},
        {"GetLocalName", [](R& r) { ZELUnicodeString text{}; return r.GetLocalName(text); },
         ExpectedOutput(0, Quoted("e"))},
        {"GetNamespaceUri", [](R& r) { ZELUnicodeString text{}; return r.GetNamespaceUri(text); },
         ExpectedOutput(0, Quoted("urn:p"))},
        {"GetText", [](R& r) { ZELUnicodeString text{}; return r.GetText(text); }, ExpectedOutput(0, Quoted(""))},
        {"GetAttributeCount", [](R& r) { uint32_t count{}; return r.GetAttributeCount(count); },
         ExpectedOutput(0, "4")},
        {"GetAttributeName", [](R& r) { ZELUnicodeString text{}; return r.GetAttributeName(0, text); },
         ExpectedInput(0, "0") + ExpectedOutput(1, Quoted("xmlns:p"))},
        {"GetAttributePrefix", [](R& r) { ZELUnicodeString text{}; return r.GetAttributePrefix(2, text); },
         ExpectedInput(0, "2") + ExpectedOutput(1, Quoted("p"))},
        {"GetAttributeLocalName", [](R& r) { ZELUnicodeString text{}; return r.GetAttributeLocalName(2, text); },
         ExpectedInput(0, "2") + ExpectedOutput(1, Quoted("y"))},
        {"GetAttributeNamespaceUri", [](R& r) { ZELUnicodeString text{}; return r.GetAttributeNamespaceUri(0, text); },
         ExpectedInput(0, "0") + ExpectedOutput(1, Quoted(xmlns))},
        {"GetAttributeValue", [](R& r) { ZELUnicodeString text{}; return r.GetAttributeValue(1, text); },
         ExpectedInput(0, "1") + ExpectedOutput(1, Quoted("one"))},
        {"IsAttributeDefault", [](R& r) { ZELBoolean flag{}; return r.IsAttributeDefault(3, flag); },
         ExpectedInput(0, "3") + ExpectedOutput(1, "true")},
        {"IsAttributeDefault", [](R& r) { ZELBoolean flag{}; return r.IsAttributeDefault(1, flag); },
         ExpectedInput(0, "1") + ExpectedOutput(1, "false")},
        {"GetLine", [](R& r) { int32_t number{}; return r.GetLine(number); }, ExpectedOutput(0, "2")},
        {"GetColumn", [](R& r) { int32_t number{}; return r.GetColumn(number); }, ExpectedOutput(0, "0")},
    };
}

TEST_F(PPReaderTest, EveryAccessorIsTracedAtAnElement)
{
    // The attribute indexes used by the table follow from this text: 0 is xmlns:p, 1 is x, 2 is
    // p:y, and 3 is z, which the DTD supplies and which therefore is the one reported as a
    // default.
    const ZELIXMLPPReader_var real = RealReader(
        "<!DOCTYPE p:e [<!ATTLIST p:e z CDATA 'zed'>]>\n"
        "<p:e xmlns:p='urn:p' x='one' p:y='two'/>");
    // One step is enough to reach <p:e>, as the DOCTYPE yields no event of its own here. Stepping
    // the real reader directly keeps the move out of the captured output.
    Advance(real, 1);
    const ZELIXMLPPReader_var debug = DebugReader(real);
    for (const AccessorCase& c : AccessorCases()) {
        // Names the row in a failure message, since all rows share the same assertion.
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(c.call(*debug), S_OK); }), ReaderHeader(c.operation, P(real)) + c.lines);
    }
}

TEST_F(PPReaderTest, AnAttributeIndexOutOfRangeIsTheRealFailureWithItsMessage)
{
    // With a single attribute, 0 is the only valid index, so 1 is the nearest one out of range.
    const ZELIXMLPPReader_var real = RealReader("<a x='1'/>");
    Advance(real, 1);
    ZELUnicodeString value("stale");
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(DebugReader(real)->GetAttributeValue(1, value), E_INVALIDARG); }),
              ReaderHeader("GetAttributeValue", P(real)) + ExpectedInput(0, "1") +
                  ExpectedDumpWithMessage("attribute index 1 is out of range: the element has 1 attribute"));
    // The refused call must not leave the old text behind: "stale" is gone although no value was
    // read.
    EXPECT_TRUE(value.IsEmpty());
}

TEST_F(PPReaderTest, ALongTextFoldsInItsOutputLine)
{
    std::string long_;
    // Fifteen rounds of ten letters make 150 characters, long enough for the output line to be
    // folded.
    for (int i = 0; i < 15; ++i) long_ += "abcdefghij";
    const ZELIXMLPPReader_var real = RealReader(("<a>" + long_ + "</a>").c_str());
    // The first step reaches <a>, the second its Characters event.
    Advance(real, 2);
    ZELUnicodeString text;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(DebugReader(real)->GetText(text), S_OK); }),
              ReaderHeader("GetText", P(real)) + ExpectedLongOutput(0, Quoted(long_)));
    // Folding concerns the printed line only. The caller gets the 150 characters in one piece.
    EXPECT_EQ(Text(text), long_);
}

TEST_F(PPReaderTest, GotoElementPrintsWhetherItFoundOneAtPositionTwo)
{
    const ZELIXMLPPReader_var real = RealReader("<a xmlns:q='urn:q'><b/><q:c/></a>");
    const ZELIXMLPPReader_var debug = DebugReader(real);
    // 2 is neither of the two expected answers, so the checks for 1 and 0 can pass only if the
    // call writes the flag.
    ZELBoolean found = 2;
    // The search starts at StartDocument and passes <a> and <b/> before it matches <q:c/> by local
    // name and namespace. Two inputs take positions 0 and 1, which puts the flag at 2.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->GotoElement("c", "urn:q", found), S_OK); }),
              ReaderHeader("GotoElement", P(real)) + ExpectedInput(0, Quoted("c")) +
                  ExpectedInput(1, Quoted("urn:q")) + ExpectedOutput(2, "true"));
    EXPECT_EQ(found, 1);
    // The reader now stands at <q:c/>, beyond <b/>, and the search does not turn back. Finding
    // nothing is still S_OK; only the flag tells the caller.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->GotoElement("b", "", found), S_OK); }),
              ReaderHeader("GotoElement", P(real)) + ExpectedInput(0, Quoted("b")) + ExpectedInput(1, Quoted("")) +
                  ExpectedOutput(2, "false"));
    EXPECT_EQ(found, 0);
    // An empty local name is the real reader's refusal.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->GotoElement("", "", found), E_INVALIDARG); }),
              ReaderHeader("GotoElement", P(real)) + ExpectedInput(0, Quoted("")) + ExpectedInput(1, Quoted("")) +
                  ExpectedDumpWithMessage("GotoElement needs a local name"));
}

TEST_F(PPReaderTest, GetOptionsPrintsBothLists)
{
    const ZELIXMLPPReader_var real = RealReader("<a/>");
    ZELListValZELUnicodeString names, values;
    // A leftover entry in the names list, which would make the size 8 rather than 7 if the call
    // appended without clearing.
    names.Append("stale");
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(DebugReader(real)->GetOptions(names, values), S_OK); }),
              ReaderHeader("GetOptions", P(real)) +
                  ExpectedLongOutput(0, "[\"ZELNamespaces\", \"ZELExpandEntities\", \"ZELValidate\", "
                                        "\"ZELKeepWhitespace\", \"ZELLoadExternalDTD\", \"ZELLoadExternalEntities\", "
                                        "\"ZELMaxAttributes\"]") +
                  ExpectedOutput(1, "[\"true\", \"true\", \"false\", \"true\", \"false\", \"false\", \"10000\"]"));
    EXPECT_EQ(names.Size(), 7);

    // A reader with no options gives two empty lists.
    const auto fake = ZELFake<ZELIXMLPPReader>::New();
    // The fake succeeds but fills in nothing. Both lists still hold seven entries from the call
    // above, so the sizes of 0 show that they were emptied.
    fake->On("GetOptions");
    const ZELIXMLPPReader_var none(static_cast<ZELIXMLPPReader*>(fake.GetPointer()));
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(DebugReader(none)->GetOptions(names, values), S_OK); }),
              ReaderHeader("GetOptions", P(none)) + ExpectedOutput(0, "[]") + ExpectedOutput(1, "[]"));
    EXPECT_EQ(names.Size(), 0);
    EXPECT_EQ(values.Size(), 0);
}

TEST_F(PPReaderTest, SubtreeHandsOutADebugReaderOverTheRealSubtree)
{
    const ZELIXMLPPReader_var real = RealReader("<a><b>t</b><c/></a>");
    // Wrapped before the advance below, which still takes effect for it: the wrapper has no
    // position of its own and asks the real reader.
    const ZELIXMLPPReader_var debug = DebugReader(real);
    Advance(real, 2);  // at <b>
    ZELIXMLPPReader_var subtree;
    ZELIXMLPPReader_var realSubtree;
    const std::string printed = PrintedBy([&] { EXPECT_EQ(debug->Subtree(subtree), S_OK); });
    // Stops the test here if no reader came back, as the lines below dereference it.
    ASSERT_TRUE(subtree);
    EXPECT_EQ(ClassOf(subtree), "ZELXMLPPDbgReaderImpl");
    // The cast relies on the class just checked. Held gives the reader inside the wrapper, which
    // is needed to predict the address in the trace.
    realSubtree = static_cast<ZELXMLPPDbgReaderImpl*>(subtree.GetPointer())->Held();
    ASSERT_TRUE(realSubtree);
    EXPECT_NE(realSubtree, real);
    // The output line shows the real subtree reader, not the wrapper that the caller receives.
    EXPECT_EQ(printed, ReaderHeader("Subtree", P(real)) + ExpectedOutput(0, P(realSubtree)));

    // The subtree reader traces its own steps, over the real subtree reader.
    std::string expected;
    std::string loop = PrintedBy([&] {
        ZELXMLPPEvent event = ZELXMLPPEvents::None;
        // The subtree of <b>t</b> is read as a document of its own: it starts ahead of <b> and
        // ends in its own EndDocument, so the loop stops without touching <c/>.
        while (SUCCEEDED(subtree->Next(event)) && event != ZELXMLPPEvents::EndDocument) {
        }
    });
    for (const char* name : {"StartElement", "Characters", "EndElement", "EndDocument"})
        expected += ReaderHeader("Next", P(realSubtree)) + ExpectedOutput(0, name);
    EXPECT_EQ(loop, expected);

    // Away from a StartElement: the real reader's refusal, and no reader.
    subtree = DebugReader(real);
    // Reading the subtree has moved the parent on to the end of <b>, hence the EndElement in the
    // message. The handle was filled just before, so finding it empty afterwards proves the reset.
    EXPECT_EQ(PrintedBy([&] { EXPECT_NE(debug->Subtree(subtree), S_OK); }),
              ReaderHeader("Subtree", P(real)) +
                  ExpectedDumpWithMessage("Subtree needs the reader at a StartElement, not at EndElement"));
    EXPECT_FALSE(subtree);
}

TEST_F(PPReaderTest, SubtreeHandsOutADebugReaderEvenAroundNone)
{
    const auto fake = ZELFake<ZELIXMLPPReader>::New();
    const ZELIXMLPPReader_var real(static_cast<ZELIXMLPPReader*>(fake.GetPointer()));
    const ZELIXMLPPReader_var debug = DebugReader(real);
    // S_FALSE is a success code too, and the wrapper has to hand it on as it is, not turn it into
    // S_OK.
    for (HRESULT answer : {S_OK, S_FALSE}) {
        fake->On("Subtree").Result(answer);
        ZELIXMLPPReader_var subtree;
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->Subtree(subtree), answer) << "the real call's result"; }),
                  ReaderHeader("Subtree", P(real)) + ExpectedOutput(0, "NULL_var"));
        // A successful call gives the caller a debug reader even when the real one supplied none.
        // The trace shows NULL_var, and the handed-out reader then fails each Next below with
        // E_FAIL.
        ASSERT_TRUE(subtree);
        EXPECT_EQ(ClassOf(subtree), "ZELXMLPPDbgReaderImpl");
        ZELXMLPPEvent event = ZELXMLPPEvents::None;
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(subtree->Next(event), E_FAIL); }),
                  ReaderHeader("Next", "NULL_var") + DumpOf(E_FAIL));
    }
}

TEST_F(PPReaderTest, WrapPPReaderRefusesNoneAndPrintsNothing)
{
    // Starts with a reader in it, so that the refusal can be seen to clear the handle.
    ZELIXMLPPReader_var out = DebugReader(RealReader("<a/>"));
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapPPReader(nullptr, out), E_FAIL); }), "");
    EXPECT_FALSE(out);
    const ZELIXMLPPReader_var real = RealReader("<a/>");
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapPPReader(real, out), S_OK); }), "");
    EXPECT_EQ(ClassOf(out), "ZELXMLPPDbgReaderImpl");
    // The wrapper holds the very reader it was given, with no further layer between them.
    EXPECT_EQ(static_cast<ZELXMLPPDbgReaderImpl*>(out.GetPointer())->Held(), real);
}

}  // namespace
