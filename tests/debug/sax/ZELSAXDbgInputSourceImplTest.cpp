// The debug input source over a real one of the toolkit's SAX factory: its six traced
// operations, a real source that fails, a source created empty, and the wrapping and
// unwrapping through which debug objects hand real objects the real source.
#include "ZELSAXDbgInputSourceImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZELDeclaredOperations.h"
#include "ZELSAXDebug.h"
#include "ZELSAXTestSupport.h"

namespace {

// Getters and setters share one signature so that a single loop can run them; a setter ignores
// `out`. For a getter `lines` is its output, for a setter its input, and the failure test relies
// on that difference.
struct SourceCase {
    const char* operation;
    std::function<HRESULT(ZELISAXInputSource&, ZELUnicodeString& out)> call;
    std::string lines;  // after the header, over the real file source
};

// Each setter is followed by its getter, which reads back what was set.
std::vector<SourceCase> Cases(const std::string& path)
{
    using S = ZELISAXInputSource;
    // Each getter stands before its setter and expects the value the source began with: an empty
    // encoding, an empty public id and the file's path as system id. The rows run on one source in
    // this order, so moving a setter ahead of its getter would change the expected text. Only
    // GetSystemId uses `path`.
    return {
        {"GetEncoding", [](S& s, ZELUnicodeString& out) { return s.GetEncoding(out); }, ExpectedOutput(0, "\"\"")},
        {"SetEncoding", [](S& s, ZELUnicodeString&) { return s.SetEncoding("ISO-8859-1"); },
         ExpectedInput(0, "\"ISO-8859-1\"")},
        {"GetPublicId", [](S& s, ZELUnicodeString& out) { return s.GetPublicId(out); }, ExpectedOutput(0, "\"\"")},
        {"SetPublicId", [](S& s, ZELUnicodeString&) { return s.SetPublicId("-//ZEL//Book//EN"); },
         ExpectedInput(0, "\"-//ZEL//Book//EN\"")},
        {"GetSystemId", [](S& s, ZELUnicodeString& out) { return s.GetSystemId(out); },
         ExpectedLongOutput(0, "\"" + path + "\"")},
        {"SetSystemId", [](S& s, ZELUnicodeString&) { return s.SetSystemId("book.xml"); },
         ExpectedInput(0, "\"book.xml\"")},
    };
}

std::string Title(const SourceCase& c) { return std::string("ZELISAXInputSource::") + c.operation; }

class InputSourceTest : public ZELSAXTest {};

TEST_F(InputSourceTest, RowsAreTheInterfacesOperations)
{
    const std::vector<std::string> declared = ZELDeclaredOperations<ZELISAXInputSource>();
    std::vector<std::string> rows;
    for (const SourceCase& c : Cases("")) rows.push_back(c.operation);
    EXPECT_EQ(rows, declared);
}

TEST_F(InputSourceTest, EveryOperationIsTracedOverTheRealSource)
{
    const ZELISAXInputSource_var real = RealFileSource("sax/basic.xml");
    ZELISAXInputSource_var debug;
    ASSERT_EQ(WrapInputSource(real, debug), S_OK);
    // The debug source is shared by all rows, so what a setter writes is still there for the rows
    // and checks that follow.
    for (const SourceCase& c : Cases(FixturePath("sax/basic.xml"))) {
        SCOPED_TRACE(c.operation);
        ZELUnicodeString out("stale");
        HRESULT hr = E_UNEXPECTED;
        const std::string printed = PrintedBy([&] { hr = c.call(*debug, out); });
        // The header names the real source as receiver, although the call was made on the debug
        // object.
        EXPECT_EQ(printed, ExpectedHeader(Title(c), P(real)) + c.lines);
        EXPECT_EQ(hr, S_OK);
    }
    // What was set reached the real source.
    ZELUnicodeString value;
    // Read from `real` directly, past the debug object. The encoding and system id found here can
    // therefore only have come from the setters forwarding to it.
    real->GetEncoding(value);
    EXPECT_EQ(Text(value), "ISO-8859-1");
    real->GetSystemId(value);
    EXPECT_EQ(Text(value), "book.xml");
}

TEST_F(InputSourceTest, ARealFailureIsDumpedAndAnEmptySourceFails)
{
    const ZELFakeVar<ZELISAXInputSource> failing = ZELFake<ZELISAXInputSource>::New();
    // Each operation name in the table is scripted to fail with the same code and message, so one
    // expected dump fits all rows.
    for (const SourceCase& c : Cases("")) failing->On(c.operation).Fail(ZEL_HR(0x80070005u), "the source is closed");
    ZELISAXInputSource_var debug;
    ASSERT_EQ(WrapInputSource(FaceOf(failing), debug), S_OK);
    const ZELISAXInputSource_var empty = ZELISAXInputSource_var(
        ZELBaseUnknown_var::Adopt(new ZELSAXDbgInputSourceImpl(ZELISAXInputSource_var())));
    ASSERT_TRUE(empty);
    for (const SourceCase& c : Cases("")) {
        SCOPED_TRACE(c.operation);
        // The operation names begin with Get or Set, so the first letter tells the two kinds
        // apart.
        const bool setter = c.operation[0] == 'S';
        // A setter's lines are its input, printed before the real call fails. A getter's lines are
        // its output, which a failed call does not print, so nothing is expected for it.
        const std::string inputs = setter ? c.lines : "";
        ZELUnicodeString out("stale");
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(c.call(*debug, out), ZEL_HR(0x80070005u)); }),
                  ExpectedHeader(Title(c), P(failing)) + inputs + ExpectedDumpWithMessage("the source is closed"));
        // Made stale again, because the failing getter just before shares this variable and may
        // have changed it.
        out = "stale";
        // Over the empty source not even a setter's input is printed: the missing source is found
        // straight after the header.
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(c.call(*empty, out), E_FAIL); }),
                  ExpectedHeader(Title(c), "NULL_var") + ExpectedDumpWithoutError(E_FAIL));
        // A setter never touches `out`, so it must still read "stale"; a getter has to empty it
        // even though the call fails.
        EXPECT_EQ(Text(out), setter ? "stale" : "") << "a getter's out is reset";
    }
    // The fake records a call even when it answers with a failure, so this shows that the argument
    // reached the real side before the refusal.
    EXPECT_EQ(failing->Script().CallsOf("SetSystemId").back().inputs, std::vector<std::string>{"book.xml"});
}

TEST_F(InputSourceTest, WrapInputSourceGivesTheOnlyReferenceThroughItsTie)
{
    const ZELISAXInputSource_var real = RealFileSource("sax/basic.xml");
    // An object is put in the out so that wrapping null visibly clears it. Null is accepted with
    // S_OK.
    ZELISAXInputSource_var debug = ZELStub<ZELISAXInputSource>::New();
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapInputSource(ZELISAXInputSource_var(), debug), S_OK); }), "");
    EXPECT_FALSE(debug);
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapInputSource(real, debug), S_OK); }), "");
    ASSERT_TRUE(debug);
    EXPECT_EQ(ClassOf(debug), "ZELSAXDbgInputSourceImpl");
    // The interface pointer belongs to a separate tie object that forwards to the implementation.
    // The two have unrelated types, so their addresses are compared as void pointers.
    EXPECT_NE(static_cast<void*>(debug.GetPointer()), static_cast<void*>(debug->GetImpl())) << "a tie";
    // Tie and implementation are counted separately. The handle holds the tie and the tie holds
    // the implementation, one reference each, so releasing the handle frees both.
    EXPECT_EQ(debug->GetRefCountForTesting(), 1u);
    EXPECT_EQ(debug->GetImpl()->GetRefCountForTesting(), 1u) << "held by its tie alone";
}

TEST_F(InputSourceTest, GetWrappedGivesTheHeldSourceSilently)
{
    const ZELISAXInputSource_var real = RealFileSource("sax/basic.xml");
    ZELISAXInputSource_var debug;
    ASSERT_EQ(WrapInputSource(real, debug), S_OK);
    // The conversion queries the object for the debug interface, which is how a debug source is
    // told from any other.
    const ZELISAXInputSourceDbg_var local(debug);
    ASSERT_TRUE(local);
    ZELISAXInputSource_var wrapped;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(local->GetWrapped(wrapped), S_OK); }), "");
    EXPECT_EQ(wrapped, real);

    const ZELISAXInputSourceDbg_var empty(
        ZELBaseUnknown_var::Adopt(new ZELSAXDbgInputSourceImpl(ZELISAXInputSource_var())));
    ASSERT_TRUE(empty);
    // `wrapped` still holds the real source from the check above, so an empty handle afterwards
    // shows that GetWrapped overwrites it with the null it holds and still succeeds.
    EXPECT_EQ(empty->GetWrapped(wrapped), S_OK);
    EXPECT_FALSE(wrapped);
}

TEST_F(InputSourceTest, UnwrapInputSource)
{
    const ZELISAXInputSource_var real = RealFileSource("sax/basic.xml");
    ZELISAXInputSource_var debug;
    ASSERT_EQ(WrapInputSource(real, debug), S_OK);
    // This fake has no answer for the debug interface, so the query fails and the source counts as
    // foreign.
    const ZELFakeVar<ZELISAXInputSource> foreign = ZELFake<ZELISAXInputSource>::New();
    const ZELFakeVar<ZELISAXInputSource> emptyAnswer = ZELFake<ZELISAXInputSource>::New();
    // The query reports success but yields no interface. UnwrapInputSource must not use the empty
    // pointer; it passes S_FALSE on and leaves the out empty.
    emptyAnswer->Script().Answer(IID_ZELISAXInputSourceDbg, S_FALSE);
    const ZELISAXInputSource_var empty(
        ZELBaseUnknown_var::Adopt(new ZELSAXDbgInputSourceImpl(ZELISAXInputSource_var())));
    const std::string foreignReason = "the input source was not made by a debug factory";
    // `reason` is filled for the foreign source alone, because that is the one case in which
    // unwrapping records an error of its own.
    struct Case {
        const char* name;
        ZELISAXInputSource_var source;
        HRESULT result;
        ZELISAXInputSource_var unwrapped;
        std::string reason;  // the last error recorded for the result
    } cases[] = {
        {"null", nullptr, S_OK, nullptr, ""},
        {"a debug source", debug, S_OK, real, ""},
        {"a debug source created empty", empty, S_OK, nullptr, ""},
        {"a foreign source", FaceOf(foreign), E_NOINTERFACE, nullptr, foreignReason},
        {"a query that succeeds with no interface", FaceOf(emptyAnswer), S_FALSE, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that an error found afterwards was recorded by this call and
        // not by an earlier one.
        ZELError::ZELClearLastError();
        // Each case starts with an object in the out, so the three that expect null after a
        // success and the two that fail also prove the reset.
        ZELISAXInputSource_var out = ZELStub<ZELISAXInputSource>::New();
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(UnwrapInputSource(c.source, out), c.result); }), "");
        EXPECT_EQ(out, c.unwrapped);
        // Gives null when no error is recorded for this code. Otherwise the caller owns a
        // reference, which is released below after the text has been copied into a string.
        ZELError* error = ZELError::ZELGetLastError(c.result, nullptr);
        EXPECT_EQ(error ? std::string(error->GetMessageText().View()) : "", c.reason);
        if (error) error->Release();
    }
    // The source and the out may be one handle.
    ZELISAXInputSource_var same = debug;
    // The real source has to be fetched before the out is cleared, since clearing it also empties
    // the source argument.
    EXPECT_EQ(UnwrapInputSource(same, same), S_OK);
    EXPECT_EQ(same, real);
}

}  // namespace
