// The debug attribute list over the real toolkit's: each of the twelve reads traced
// with the list as receiver, the real list's own failures, and a list created empty.
#include "ZELSAXDbgAttributesImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZELDeclaredOperations.h"
#include "ZELSAXTestSupport.h"

namespace {

// The tests parse a one-element document with the real SAX parser and, inside its StartElement
// callback, wrap the attribute list it delivers in the debug list. A single table holds, for each
// read, a call that succeeds, a call that the real list refuses, and the lines expected for both,
// and separate tests walk it for each outcome. Output is captured per call and compared whole,
// header included. Further tests cover a header that dumps the list, a debug list holding no real
// one, and the wrapping function itself.
const char* const kDocument = "<r xmlns:p=\"urn:p\" p:a=\"1\" b=\"two\"/>";

// The outs a case writes into, stale beforehand so that their reset shows.
struct Outs {
    uint32_t number = 99;
    ZELUnicodeString text = "stale";
};

using Call = std::function<HRESULT(ZELISAXAttributes&, Outs&)>;

// A row serves several tests. The successful call is also used on the empty debug list, where it
// must fail, and its expected lines then serve only to label the row. Leaving out the refused call
// makes the refusal test skip the row.
struct AttributesCase {
    const char* operation;
    Call found;          // on the document's list
    std::string lines;   // the lines after the header
    Call missing;        // a read the real list refuses (none for GetLength)
    std::string missingInputs;
    std::string message;  // the real list's reason
};

// The order of rows must follow the interface's declarations, overloads included, because the test
// that compares the two does not sort them.
std::vector<AttributesCase> Cases()
{
    using A = ZELISAXAttributes;
    // The real list names a missing attribute in two forms: with its namespace in braces when it
    // was looked up by namespace and local name, and by the plain qualified name otherwise.
    const std::string noA = "no attribute {urn:x}'a'";
    const std::string noZ = "no attribute 'z'";
    // The list counts 2 although the tag has three entries, since the namespace declaration is not
    // among them. So p:a has index 0 and b has index 1.
    const std::string no7 = "attribute index 7 is out of range (2 attributes)";
    // A lookup by namespace and local name prints two inputs, at 0 and 1, which moves its output
    // to position 2.
    const std::string urnA = ExpectedInput(0, "\"urn:p\"") + ExpectedInput(1, "\"a\"");
    const std::string urnX = ExpectedInput(0, "\"urn:x\"") + ExpectedInput(1, "\"a\"");
    // The type is CDATA throughout, as no DTD declares anything else. GetType and GetValue have
    // overloads for a name and for an index, and the u suffix makes the index an exact match for
    // the latter.
    return {
        {"GetIndex", [](A& a, Outs& o) { return a.GetIndex("urn:p", "a", o.number); }, urnA + ExpectedOutput(2, "0"),
         [](A& a, Outs& o) { return a.GetIndex("urn:x", "a", o.number); }, urnX, noA},
        {"GetIndex", [](A& a, Outs& o) { return a.GetIndex("b", o.number); },
         ExpectedInput(0, "\"b\"") + ExpectedOutput(1, "1"), [](A& a, Outs& o) { return a.GetIndex("z", o.number); },
         ExpectedInput(0, "\"z\""), noZ},
        {"GetLength", [](A& a, Outs& o) { return a.GetLength(o.number); }, ExpectedOutput(0, "2"), nullptr, "", ""},
        {"GetLocalName", [](A& a, Outs& o) { return a.GetLocalName(0, o.text); },
         ExpectedInput(0, "0") + ExpectedOutput(1, "\"a\""), [](A& a, Outs& o) { return a.GetLocalName(7, o.text); },
         ExpectedInput(0, "7"), no7},
        {"GetQName", [](A& a, Outs& o) { return a.GetQName(0, o.text); },
         ExpectedInput(0, "0") + ExpectedOutput(1, "\"p:a\""), [](A& a, Outs& o) { return a.GetQName(7, o.text); },
         ExpectedInput(0, "7"), no7},
        {"GetType", [](A& a, Outs& o) { return a.GetType("urn:p", "a", o.text); },
         urnA + ExpectedOutput(2, "\"CDATA\""),
         [](A& a, Outs& o) { return a.GetType("urn:x", "a", o.text); }, urnX, noA},
        {"GetType", [](A& a, Outs& o) { return a.GetType("b", o.text); },
         ExpectedInput(0, "\"b\"") + ExpectedOutput(1, "\"CDATA\""),
         [](A& a, Outs& o) { return a.GetType("z", o.text); }, ExpectedInput(0, "\"z\""), noZ},
        {"GetType", [](A& a, Outs& o) { return a.GetType(1u, o.text); },
         ExpectedInput(0, "1") + ExpectedOutput(1, "\"CDATA\""), [](A& a, Outs& o) { return a.GetType(7u, o.text); },
         ExpectedInput(0, "7"), no7},
        {"GetURI", [](A& a, Outs& o) { return a.GetURI(0, o.text); },
         ExpectedInput(0, "0") + ExpectedOutput(1, "\"urn:p\""), [](A& a, Outs& o) { return a.GetURI(7, o.text); },
         ExpectedInput(0, "7"), no7},
        {"GetValue", [](A& a, Outs& o) { return a.GetValue("urn:p", "a", o.text); }, urnA + ExpectedOutput(2, "\"1\""),
         [](A& a, Outs& o) { return a.GetValue("urn:x", "a", o.text); }, urnX, noA},
        {"GetValue", [](A& a, Outs& o) { return a.GetValue("b", o.text); },
         ExpectedInput(0, "\"b\"") + ExpectedOutput(1, "\"two\""),
         [](A& a, Outs& o) { return a.GetValue("z", o.text); }, ExpectedInput(0, "\"z\""), noZ},
        {"GetValue", [](A& a, Outs& o) { return a.GetValue(1u, o.text); },
         ExpectedInput(0, "1") + ExpectedOutput(1, "\"two\""), [](A& a, Outs& o) { return a.GetValue(7u, o.text); },
         ExpectedInput(0, "7"), no7},
    };
}

// Overloads share one title, so in the trace only their input lines tell them apart.
std::string Title(const AttributesCase& c) { return std::string("ZELISAXAttributes::") + c.operation; }

// The checks run inside the callback because a SAX attribute list is only good for the duration of
// StartElement.
class AttributesTest : public ZELSAXTest {
protected:
    // Runs `test` in StartElement of the document's root, with the real list and a
    // debug list around it.
    void WithAttributes(const std::function<void(const ZELISAXAttributes_var& real, ZELISAXAttributes& debug)>& test)
    {
        auto handler = ZELClientContentHandler::New();
        int calls = 0;
        // The lambda borrows the counter and the test by reference. This holds because the parse
        // makes its callbacks before it returns, while both are still alive.
        handler->onStartElement = [&](const ZELUnicodeString&, const ZELISAXAttributes_var& real) {
            ++calls;
            ZELISAXAttributes_var debug;
            // On failure this leaves the callback before the null handle is dereferenced below.
            ASSERT_EQ(WrapAttributes(real, debug), S_OK);
            test(real, *debug);
        };
        EXPECT_EQ(RealSAXParse(RealTextSource(kDocument), handler), S_OK);
        // A parse that never reached the callback would skip every check and still succeed. The
        // count rules that out, and the single element makes 1 the right number.
        EXPECT_EQ(calls, 1);
    }
};

TEST_F(AttributesTest, RowsAreTheInterfacesOperations)
{
    const std::vector<std::string> declared = ZELDeclaredOperations<ZELISAXAttributes>();
    std::vector<std::string> rows;
    for (const AttributesCase& c : Cases()) rows.push_back(c.operation);
    // Compared in order and with repeats: GetType and GetValue must each appear three times in a
    // row.
    EXPECT_EQ(rows, declared);
}

TEST_F(AttributesTest, EveryReadIsTracedWithTheRealListAsReceiver)
{
    // With 0 as the first setting the header shows just the receiver's address. The test that sets
    // 0x60 gets the list's contents there too.
    const ZELScopedTraceSettings settings(0, 5);
    WithAttributes([](const ZELISAXAttributes_var& real, ZELISAXAttributes& debug) {
        for (const AttributesCase& c : Cases()) {
            // The lines label the row, as the operation's name alone would not tell overloads
            // apart.
            SCOPED_TRACE(c.lines);
            Outs outs;
            // Starts as a failure, so S_OK below can only come from the call. The refusal test
            // starts from S_OK for the same reason.
            HRESULT hr = E_UNEXPECTED;
            const std::string printed = PrintedBy([&] { hr = c.found(debug, outs); });
            EXPECT_EQ(printed, ExpectedHeader(Title(c), P(real)) + c.lines);
            EXPECT_EQ(hr, S_OK);
        }
    });
}

TEST_F(AttributesTest, TheRealListsRefusalIsDumpedWithItsReason)
{
    const ZELScopedTraceSettings settings(0, 5);
    WithAttributes([](const ZELISAXAttributes_var& real, ZELISAXAttributes& debug) {
        for (const AttributesCase& c : Cases()) {
            // GetLength takes no input that could be refused.
            if (!c.missing) continue;
            SCOPED_TRACE(c.missingInputs);
            Outs outs;
            HRESULT hr = S_OK;
            const std::string printed = PrintedBy([&] { hr = c.missing(debug, outs); });
            // The inputs are traced before the real list answers, so they stand ahead of the dump,
            // and no output line follows.
            EXPECT_EQ(printed,
                      ExpectedHeader(Title(c), P(real)) + c.missingInputs + ExpectedDumpWithMessage(c.message));
            EXPECT_EQ(hr, E_INVALIDARG);
        }
    });
}

TEST_F(AttributesTest, TheHeaderDumpsTheListWhenTheFlagsAskForIt)
{
    // These flags add the contents to the receiver, so the plain expected header used elsewhere
    // does not fit and the text is built by hand below.
    const ZELScopedTraceSettings settings(0x60, 5);
    WithAttributes([](const ZELISAXAttributes_var& real, ZELISAXAttributes& debug) {
        uint32_t length = 0;
        const std::string printed = PrintedBy([&] { EXPECT_EQ(debug.GetLength(length), S_OK); });
        const std::string receiver = P(real) + " -- ZELISAXAttributes(2) -- {";
        const std::string rule(72, '-');  // the receiver's 73 characters, line breaks counted, pass 70
        // Each attribute takes its own line under its qualified name, with a comma between them
        // and the brace closing after the last. The output of the call itself comes after the
        // lower rule, as usual.
        EXPECT_EQ(printed, "\n" + rule + "\n| ZELISAXAttributes::GetLength\n| " + receiver +
                               "\n|  p:a = \"1\",\n|  b = \"two\"}\n" + rule + "\n" + ExpectedOutput(0, "2"));
    });
}

TEST_F(AttributesTest, AListCreatedEmptyFailsEveryReadAfterResettingItsOuts)
{
    // Constructed directly, because WrapAttributes refuses a null list.
    ZELISAXAttributes_var empty = ZELISAXAttributes_var::Adopt(new ZELSAXDbgAttributesImpl(ZELISAXAttributes_var()));
    for (const AttributesCase& c : Cases()) {
        SCOPED_TRACE(c.lines);
        Outs outs;
        HRESULT hr = S_OK;
        const std::string printed = PrintedBy([&] { hr = c.found(*empty, outs); });
        // The input lines are missing on purpose: with no real list to ask, the trace has only the
        // header and the dump.
        EXPECT_EQ(printed, ExpectedHeader(Title(c), "NULL_var") + ExpectedDumpWithoutError(E_FAIL));
        EXPECT_EQ(hr, E_FAIL);
        // A row writes just one of the two outs, so the other keeps its stale value. For GetLength
        // the number goes from 99 to 0 while the text stays as it was, hence the "or".
        EXPECT_TRUE(outs.number == 0 || outs.text.IsEmpty()) << "the case's one out is reset";
    }
}

TEST_F(AttributesTest, WrapAttributesRefusesANullList)
{
    // Holds a list beforehand, so that the refusal can be seen to empty it.
    ZELISAXAttributes_var out = ZELISAXAttributes_var::Adopt(new ZELSAXDbgAttributesImpl(ZELISAXAttributes_var()));
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapAttributes(ZELISAXAttributes_var(), out), E_FAIL); }), "");
    EXPECT_FALSE(out);
    WithAttributes([](const ZELISAXAttributes_var& real, ZELISAXAttributes&) {
        ZELISAXAttributes_var wrapped;
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapAttributes(real, wrapped), S_OK); }), "");
        EXPECT_EQ(ClassOf(wrapped), "ZELSAXDbgAttributesImpl");
        // A count of 2 here would mean that the reference from construction was never given up,
        // and the wrapper would outlive its last handle.
        EXPECT_EQ(wrapped->GetRefCountForTesting(), 1u) << "the handle holds the only reference";
    });
}

}  // namespace
