// The debug XSL transformer over the toolkit's own: each of its thirteen operations
// forwarded and traced, a whole course of use as one trace, and the edges: no real
// transformer, a getter that fails (its outs stay empty, no output line), sources
// that are none, a transformation that fails (the dump carries the toolkit's
// messages), and an input source of no debug factory. Scripted fakes stand in for the
// real transformer only where the toolkit cannot do what is shown.
#include "ZELXMLDbgXSLTransformerImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZELDeclaredOperations.h"
#include "ZELXSLDebugTestSupport.h"

// Runs the debug transformer over a real toolkit transformer and compares the printed trace, the
// HRESULT, the client's outs and the state of the real object. Transformer builds that pair with
// its sources and a memory output, and Rows describes each operation once, for use both with and
// without a real transformer. Preparation is done on the real transformer, outside the captured
// call, so the trace holds the tested call alone. Tests that replace the debug transformer must
// keep track of which real object its header names and which one still holds an output source.
ZEL_FAKE_INTERFACE(ZELIXMLXSLTransformer)
ZEL_STUB_INTERFACE(ZELIXMLPPOutputSource)

namespace {

using namespace ZELXSLDebugTest;

// The code that the scripted fake fails with; the tests expect it back unchanged from the debug
// transformer.
constexpr HRESULT kRefused = ZEL_HR(0x80070005u);
// The reason expected in the dump when an input source cannot be unwrapped to a real one.
const char* const kForeignSource = "the input source was not made by a debug factory";
// What parameters.xsl gives for catalog.xml, its greeting set to "hi".
const char* const kGreeted = "hi|0|included|imported|a variable";

std::string Title(const std::string& operation) { return "ZELIXMLXSLTransformer::" + operation; }

// A debug transformer of parameters.xsl from the debug factory over the toolkit's, the
// real transformer behind it, a debug input source of catalog.xml, a memory output
// source, and the client's outs, each holding something stale.
struct Transformer {
    ZELXMLPPMemoryBuffer buffer;  // outlives every output source below
    // Kept beside the debug factory so that the last test can run the same course directly on the
    // toolkit.
    ZELIXMLXSLFactory_var realFactory = RealXSLFactory();
    ZELIXMLXSLFactory_var factory = DebugFactoryOver(ZELBaseUnknown_var(realFactory));
    DebugSource stylesheet{"xslt/parameters.xsl"};
    DebugSource document{"xslt/catalog.xml"};
    ZELIXMLPPOutputSource_var output = MemoryOutput(buffer);
    ZELIXMLXSLTransformer_var debug;
    ZELIXMLXSLTransformer_var real;

    ZELListValZELUnicodeString uris = ListOf({"stale"});
    ZELListValZELUnicodeString names = ListOf({"stale"});
    ZELUnicodeString value = "stale";
    ZELISAXInputSource_var source = ZELStub<ZELISAXInputSource>::New();
    ZELIXMLPPOutputSource_var outputOut = ZELStub<ZELIXMLPPOutputSource>::New();

    // Creating the transformer is itself traced, so it runs inside PrintedBy and the text is
    // dropped; otherwise it would be printed among the test's own output. Real stays the handle
    // for preparing and inspecting without a trace.
    Transformer()
    {
        PrintedBy([&] { EXPECT_EQ(factory->CreateTransformer(stylesheet.debug, debug), S_OK); });
        real = RealBehind(debug);
    }
    // Takes the output source off the real transformer while the buffer beneath it still exists.
    // The test for null covers a creation that failed. Only the transformer in real is handled, so
    // a test that makes another one must reassign real or detach the source itself.
    ~Transformer()
    {
        if (real) real->SetOutputSource(nullptr);
    }

    // The real input source behind a debug one the client received.
    static ZELISAXInputSource_var Behind(const ZELISAXInputSource_var& debugSource)
    {
        ZELISAXInputSource_var behind;
        // EXPECT is used because gtest's fatal assertions need a function that returns void.
        EXPECT_EQ(UnwrapInputSource(debugSource, behind), S_OK);
        return behind;
    }
};

// One operation: what is set up on the real transformer first, the call, its lines
// after the header, what it left, and whether it cleared the client's outs.
struct Row {
    const char* operation;
    // Works on t.real and runs before the capture starts, so nothing it does appears in the
    // compared trace.
    std::function<void(Transformer&)> before;
    // Calls through t.debug, which tests replace with a wrapper around a fake or around nothing.
    std::function<HRESULT(Transformer&)> call;
    // Evaluated after the call, and may query t.real for what it expects.
    std::function<std::string(Transformer&)> lines;
    std::function<void(Transformer&)> after;
    std::function<bool(Transformer&)> cleared;  // null: it has no outs
};

// Stands in for a row without preparation. An empty std::function would throw when called, and
// EveryOperationIsForwardedAndTraced calls before without testing it.
void Nothing(Transformer&) {}
std::string NoLines(Transformer&) { return ""; }

// The rows follow the declaration order of the interface, which the first test checks. Setters are
// verified by reading the value back from the real transformer, getters by the client's outs.
std::vector<Row> Rows()
{
    using T = Transformer;
    return {
        {"GetDefinedParameters", &Nothing, [](T& t) { return t.debug->GetDefinedParameters(t.uris, t.names); },
         [](T&) {
             // The two lists run in parallel: the third entries, "urn:zel" and "count", belong
             // together and name the parameter that the SetParameter row sets. An empty URI means
             // that the parameter is in no namespace.
             return ExpectedOutput(0, "[\"\", \"\", \"urn:zel\", \"\"]") +
                    ExpectedOutput(1, "[\"fromInclude\", \"greeting\", \"count\", \"fromImport\"]");
         },
         [](T& t) { EXPECT_EQ(t.names, ListOf({"fromInclude", "greeting", "count", "fromImport"})); },
         [](T& t) { return t.uris.Size() == 0 && t.names.Size() == 0; }},
        {"GetParameter", [](T& t) { EXPECT_EQ(t.real->SetParameter("", "greeting", "hi"), S_OK); },
         [](T& t) { return t.debug->GetParameter("", "greeting", t.value); },
         [](T&) { return ExpectedInput(0, "\"\"") + ExpectedInput(1, "\"greeting\"") + ExpectedOutput(2, "\"hi\""); },
         [](T& t) { EXPECT_EQ(Text(t.value), "hi"); }, [](T& t) { return t.value.IsEmpty(); }},
        {"SetParameter", &Nothing, [](T& t) { return t.debug->SetParameter("urn:zel", "count", "3"); },
         [](T&) { return ExpectedInput(0, "\"urn:zel\"") + ExpectedInput(1, "\"count\"") + ExpectedInput(2, "\"3\""); },
         [](T& t) {
             ZELUnicodeString set;
             EXPECT_EQ(t.real->GetParameter("urn:zel", "count", set), S_OK);
             EXPECT_EQ(Text(set), "3");
         },
         nullptr},
        {"ClearParameters", [](T& t) { EXPECT_EQ(t.real->SetParameter("", "greeting", "hi"), S_OK); },
         [](T& t) { return t.debug->ClearParameters(); }, &NoLines,
         [](T& t) {
             // S_FALSE tells "no value set" apart from a failure. The row sets "hi" beforehand, so
             // that there is something to clear.
             ZELUnicodeString set;
             EXPECT_EQ(t.real->GetParameter("", "greeting", set), S_FALSE) << "no value is set any more";
         },
         nullptr},
        {"GetDefinedOptions", &Nothing, [](T& t) { return t.debug->GetDefinedOptions(t.names); },
         [](T& t) {
             // The expected names are read from the real transformer rather than written out here,
             // so the row does not depend on the full set of options.
             ZELListValZELUnicodeString all;
             EXPECT_EQ(t.real->GetDefinedOptions(all), S_OK);
             // Also makes sure that index 1, which the next check reads, exists.
             EXPECT_GT(all.Size(), 4);
             return ExpectedLongOutput(0, ListText(all));
         },
         [](T& t) { EXPECT_EQ(t.names[1].View(), "ZELMaxTemplateDepth"); },
         [](T& t) { return t.names.Size() == 0; }},
        {"GetOption", &Nothing, [](T& t) { return t.debug->GetOption("ZELMaxTemplateDepth", t.value); },
         [](T&) { return ExpectedInput(0, "\"ZELMaxTemplateDepth\"") + ExpectedOutput(1, "\"3000\""); },
         [](T& t) { EXPECT_EQ(Text(t.value), "3000"); }, [](T& t) { return t.value.IsEmpty(); }},
        {"SetOption", &Nothing, [](T& t) { return t.debug->SetOption("ZELOutputIndent", "yes"); },
         [](T&) { return ExpectedInput(0, "\"ZELOutputIndent\"") + ExpectedInput(1, "\"yes\""); },
         [](T& t) {
             ZELUnicodeString set;
             EXPECT_EQ(t.real->GetOption("ZELOutputIndent", set), S_OK);
             EXPECT_EQ(Text(set), "yes");
         },
         nullptr},
        {"GetXslSource", &Nothing, [](T& t) { return t.debug->GetXslSource(t.source); },
         [](T& t) { return ExpectedOutput(0, P(t.stylesheet.real)); },
         [](T& t) {
             // A new debug input source around the real one, not the client's first.
             EXPECT_EQ(ClassOf(t.source), "ZELSAXDbgInputSourceImpl");
             EXPECT_NE(t.source, t.stylesheet.debug);
             // A new wrapper still has to lead to the same real source the stylesheet was compiled
             // from.
             EXPECT_EQ(T::Behind(t.source), t.stylesheet.real);
         },
         [](T& t) { return !t.source; }},
        {"GetInputSource", [](T& t) { EXPECT_EQ(t.real->SetInputSource(t.document.real), S_OK); },
         [](T& t) { return t.debug->GetInputSource(t.source); },
         [](T& t) { return ExpectedOutput(0, P(t.document.real)); },
         [](T& t) {
             EXPECT_EQ(ClassOf(t.source), "ZELSAXDbgInputSourceImpl");
             EXPECT_EQ(T::Behind(t.source), t.document.real);
         },
         [](T& t) { return !t.source; }},
        {"SetInputSource", &Nothing, [](T& t) { return t.debug->SetInputSource(t.document.debug); },
         [](T& t) { return ExpectedInput(0, P(t.document.real)); },
         [](T& t) {
             ZELISAXInputSource_var set;
             EXPECT_EQ(t.real->GetInputSource(set), S_OK);
             EXPECT_EQ(set, t.document.real) << "the real transformer holds the real source";
         },
         nullptr},
        {"GetOutputSource", [](T& t) { EXPECT_EQ(t.real->SetOutputSource(t.output), S_OK); },
         [](T& t) { return t.debug->GetOutputSource(t.outputOut); },
         [](T& t) { return ExpectedOutput(0, P(t.output)); },
         [](T& t) { EXPECT_EQ(t.outputOut, t.output) << "the very output source, untouched"; },
         [](T& t) { return !t.outputOut; }},
        {"SetOutputSource", &Nothing, [](T& t) { return t.debug->SetOutputSource(t.output); },
         [](T& t) { return ExpectedInput(0, P(t.output)); },
         [](T& t) {
             ZELIXMLPPOutputSource_var set;
             EXPECT_EQ(t.real->GetOutputSource(set), S_OK);
             // Output sources pass through without a wrapper, unlike input sources, so the real
             // transformer must hold the very object the client gave.
             EXPECT_EQ(set, t.output);
         },
         nullptr},
        {"Transform",
         [](T& t) {
             // All three settings matter to the result: the greeting is the first field of
             // kGreeted, the document is what gets transformed, and the output source leads to the
             // buffer that is read afterwards.
             EXPECT_EQ(t.real->SetParameter("", "greeting", "hi"), S_OK);
             EXPECT_EQ(t.real->SetInputSource(t.document.real), S_OK);
             EXPECT_EQ(t.real->SetOutputSource(t.output), S_OK);
         },
         [](T& t) { return t.debug->Transform(); }, &NoLines,
         [](T& t) { EXPECT_EQ(BufferText(t.buffer), kGreeted); }, nullptr},
    };
}

class XSLTransformerTest : public ZELSAXTest {
protected:
    // As a member it is in force before the test body starts, so it already covers the Transformer
    // objects built there.
    const ZELScopedTraceSettings settings_{0, 5};
};

// The comparison is ordered, so an operation added to the interface, or moved within it, calls for
// the same change in Rows.
TEST_F(XSLTransformerTest, RowsAreTheInterfacesOperations)
{
    const std::vector<std::string> declared = ZELDeclaredOperations<ZELIXMLXSLTransformer>();
    std::vector<std::string> rows;
    for (const Row& row : Rows()) rows.push_back(row.operation);
    EXPECT_EQ(rows, declared);
}

TEST_F(XSLTransformerTest, EveryOperationIsForwardedAndTraced)
{
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.operation);
        // A new one for each row, so that parameters, options and sources set by one row cannot
        // reach the next.
        Transformer t;
        ASSERT_TRUE(t.real);
        row.before(t);
        HRESULT hr = E_UNEXPECTED;
        const std::string printed = PrintedBy([&] { hr = row.call(t); });
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(printed, ExpectedHeader(Title(row.operation), P(t.real)) + row.lines(t));
        row.after(t);
    }
}

TEST_F(XSLTransformerTest, WithoutARealTransformerEveryOperationFailsAfterItsHeaderWithItsOutsCleared)
{
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.operation);
        Transformer t;
        // A debug transformer that was never given a real one. Detach gives up the reference and
        // Adopt takes it over without adding another. t.real still names the first transformer, so
        // the destructor's clean-up is unaffected.
        t.debug = ZELIXMLXSLTransformer_var::Adopt(ZELMake<ZELXMLDbgXSLTransformerImpl>().Detach());
        HRESULT hr = S_OK;
        const std::string printed = PrintedBy([&] { hr = row.call(t); });
        EXPECT_EQ(hr, E_FAIL);
        // The same text for all rows: the call fails before printing its arguments, so setters
        // show no input lines either.
        EXPECT_EQ(printed, ExpectedHeader(Title(row.operation), "NULL_var") + ExpectedDumpWithoutError(E_FAIL));
        // Setters have no outs and leave this function empty; calling it then would throw.
        if (row.cleared) {
            EXPECT_TRUE(row.cleared(t));
        }
    }
}

TEST_F(XSLTransformerTest, ARealFailureLeavesTheGettersOutsEmptyAndPrintsNoOutputLine)
{
    // An option the toolkit does not know: its own refusal, dumped.
    {
        Transformer t;
        ZELUnicodeString untraced = "stale";
        // The real transformer is asked first, so that the expected code and message come from the
        // toolkit itself. The message is fetched straight after the call, before another call can
        // replace the last error.
        const HRESULT refused = t.real->GetOption("ZELIndent", untraced);
        ASSERT_TRUE(FAILED(refused));
        const std::string reason = ZELSAXLastErrorText(refused);
        HRESULT hr = S_OK;
        const std::string printed = PrintedBy([&] { hr = t.debug->GetOption("ZELIndent", t.value); });
        EXPECT_EQ(hr, refused);
        EXPECT_EQ(printed, ExpectedHeader(Title("GetOption"), P(t.real)) + ExpectedInput(0, "\"ZELIndent\"") +
                               ExpectedDumpOf(reason));
        EXPECT_TRUE(t.value.IsEmpty()) << Text(t.value);
    }
    // The toolkit's lists never fail: a fake that refuses and leaves its outs alone
    // shows that the client's lists were emptied before the call.
    for (const Row& row : Rows()) {
        const std::string operation = row.operation;
        // Only the two getters that return lists are run here. Neither has a before step, so none
        // is called.
        if (operation != "GetDefinedParameters" && operation != "GetDefinedOptions") continue;
        SCOPED_TRACE(operation);
        Transformer t;
        const ZELFakeVar<ZELIXMLXSLTransformer> fake = ZELFake<ZELIXMLXSLTransformer>::New();
        fake->On(operation).Fail(kRefused);
        // From here t.debug wraps the fake while t.real is still the toolkit's transformer; the
        // expected header therefore names the fake.
        ASSERT_EQ(WrapXSLTransformer(FaceOf(fake), t.debug), S_OK);
        HRESULT hr = S_OK;
        const std::string printed = PrintedBy([&] { hr = row.call(t); });
        EXPECT_EQ(hr, kRefused);
        EXPECT_EQ(printed, ExpectedHeader(Title(operation), P(FaceOf(fake))) + ExpectedDumpWithoutError(kRefused));
        EXPECT_TRUE(row.cleared(t));
        // The call was forwarded exactly once, so the empty lists were not obtained by a second
        // request.
        EXPECT_EQ(fake->Script().CallsOf(operation).size(), 1u);
    }
}

TEST_F(XSLTransformerTest, NoSourceIsShownAsNoneAndHandedOnAsNone)
{
    // A stylesheet's source is always there in the toolkit: a fake answers none.
    {
        Transformer t;
        const ZELFakeVar<ZELIXMLXSLTransformer> fake = ZELFake<ZELIXMLXSLTransformer>::New();
        // Scripted without an object, the fake succeeds and answers nothing.
        fake->On("GetXslSource");
        ASSERT_EQ(WrapXSLTransformer(FaceOf(fake), t.debug), S_OK);
        HRESULT hr = E_UNEXPECTED;
        const std::string printed = PrintedBy([&] { hr = t.debug->GetXslSource(t.source); });
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(printed, ExpectedHeader(Title("GetXslSource"), P(FaceOf(fake))) + ExpectedOutput(0, "NULL_var"));
        EXPECT_FALSE(t.source) << "no debug input source around nothing";
    }
    // The toolkit's transformer before any input source is set.
    Transformer t;
    // Having no input source yet is a valid state: S_OK, NULL_var in the trace, and the stub that
    // t.source held is gone.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(t.debug->GetInputSource(t.source), S_OK); }),
              ExpectedHeader(Title("GetInputSource"), P(t.real)) + ExpectedOutput(0, "NULL_var"));
    EXPECT_FALSE(t.source);

    // A null output source and a null input source reach the real transformer as null,
    // which clears the ones it had.
    ASSERT_EQ(t.real->SetOutputSource(t.output), S_OK);
    // Both sources are set first, because passing null proves nothing on a transformer that has
    // none.
    ASSERT_EQ(t.real->SetInputSource(t.document.real), S_OK);
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(t.debug->SetOutputSource(nullptr), S_OK); }),
              ExpectedHeader(Title("SetOutputSource"), P(t.real)) + ExpectedInput(0, "NULL_var"));
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(t.debug->SetInputSource(nullptr), S_OK); }),
              ExpectedHeader(Title("SetInputSource"), P(t.real)) + ExpectedInput(0, "NULL_var"));
    // Filled with the old sources, so that empty handles afterwards can only come from the
    // getters.
    ZELIXMLPPOutputSource_var output = t.output;
    ZELISAXInputSource_var input = t.document.real;
    EXPECT_EQ(t.real->GetOutputSource(output), S_OK);
    EXPECT_EQ(t.real->GetInputSource(input), S_OK);
    EXPECT_FALSE(output);
    EXPECT_FALSE(input);
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(t.debug->GetOutputSource(t.outputOut), S_OK); }),
              ExpectedHeader(Title("GetOutputSource"), P(t.real)) + ExpectedOutput(0, "NULL_var"));
    EXPECT_FALSE(t.outputOut);
}

TEST_F(XSLTransformerTest, AFailedTransformationIsDumpedWithTheToolkitsMessagesAndWritesNothing)
{
    struct Case {
        const char* name;
        const char* stylesheet;
        bool input;           // an input source is set
        HRESULT result;
        std::string message;  // the toolkit's last error
    } cases[] = {
        {"xsl:message terminate", "xslt/terminate.xsl", true, ZEL_HR(0x80A50022u),
         "the stylesheet stopped the transformation (xsl:message):\nlooking at 3 items\nno price may exceed 10"},
        {"no input source", "xslt/list.xsl", false, E_POINTER, "no input source to transform: SetInputSource first"},
    };
    // The first case stops in the middle of a transformation, the second before it starts; both
    // must leave the buffer empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transformer t;
        const DebugSource stylesheet(c.stylesheet);
        PrintedBy([&] { ASSERT_EQ(t.factory->CreateTransformer(stylesheet.debug, t.debug), S_OK); });
        // Real has to follow the new debug transformer, since the sources are set on it, the
        // header names it and the destructor detaches the output source from it.
        t.real = RealBehind(t.debug);
        if (c.input) {
            ASSERT_EQ(t.real->SetInputSource(t.document.real), S_OK);
        }
        // Set in both cases, so that an empty buffer means nothing was written and not that there
        // was nowhere to write.
        ASSERT_EQ(t.real->SetOutputSource(t.output), S_OK);
        HRESULT hr = S_OK;
        const std::string printed = PrintedBy([&] { hr = t.debug->Transform(); });
        EXPECT_EQ(hr, c.result);
        EXPECT_EQ(printed, ExpectedHeader(Title("Transform"), P(t.real)) + ExpectedDumpOf(c.message));
        EXPECT_EQ(BufferText(t.buffer), "") << "nothing half-written";
    }
}

TEST_F(XSLTransformerTest, AnInputSourceOfNoDebugFactoryIsRefusedBeforeTheRealTransformer)
{
    Transformer t;
    // Gives the real transformer a source to keep; if the refused call got through, the final
    // comparison would show the change.
    ASSERT_EQ(t.real->SetInputSource(t.document.real), S_OK);
    const ZELISAXInputSource_var foreign = RealFileSource("xslt/list.xsl");
    // The dump shows the last error, so an older one is removed and the expected message must come
    // from this call.
    ZELError::ZELClearLastError();
    HRESULT hr = S_OK;
    const std::string printed = PrintedBy([&] { hr = t.debug->SetInputSource(foreign); });
    EXPECT_EQ(hr, E_NOINTERFACE);
    // No input line appears, because the source is refused before there is a real one to name.
    EXPECT_EQ(printed, ExpectedHeader(Title("SetInputSource"), P(t.real)) + ExpectedDumpWithMessage(kForeignSource));
    ZELISAXInputSource_var kept;
    EXPECT_EQ(t.real->GetInputSource(kept), S_OK);
    EXPECT_EQ(kept, t.document.real) << "the real transformer was not called";
}

TEST_F(XSLTransformerTest, AWholeCourseIsOneTraceAndWritesWhatTheToolkitWrites)
{
    Transformer t;
    // A separate handle: the constructor already made a transformer whose trace was dropped, and
    // this course has to include the creation.
    ZELIXMLXSLTransformer_var transformer;
    // A failed assertion ends the course at that step but returns only from the lambda, so the
    // comparisons below still run.
    std::string printed = PrintedBy([&] {
        ASSERT_EQ(t.factory->CreateTransformer(t.stylesheet.debug, transformer), S_OK);
        ASSERT_EQ(transformer->SetParameter("", "greeting", "hi"), S_OK);
        ASSERT_EQ(transformer->SetInputSource(t.document.debug), S_OK);
        ASSERT_EQ(transformer->SetOutputSource(t.output), S_OK);
        ASSERT_EQ(transformer->Transform(), S_OK);
    });
    const ZELIXMLXSLTransformer_var real = RealBehind(transformer);
    const std::string receiver = P(real);
    // The real transformer's address is the thread through the trace: CreateTransformer prints it
    // as output 1, and the header of each later call repeats it. Sources made by the debug factory
    // also appear by their real addresses.
    EXPECT_EQ(printed, ExpectedHeader("ZELIXMLXSLFactory::CreateTransformer", P(RealFactoryBehind(t.factory))) +
                           ExpectedInput(0, P(t.stylesheet.real)) + ExpectedOutput(1, receiver) +
                           ExpectedHeader(Title("SetParameter"), receiver) + ExpectedInput(0, "\"\"") +
                           ExpectedInput(1, "\"greeting\"") + ExpectedInput(2, "\"hi\"") +
                           ExpectedHeader(Title("SetInputSource"), receiver) + ExpectedInput(0, P(t.document.real)) +
                           ExpectedHeader(Title("SetOutputSource"), receiver) + ExpectedInput(0, P(t.output)) +
                           ExpectedHeader(Title("Transform"), receiver));
    EXPECT_EQ(BufferText(t.buffer), kGreeted);
    // This transformer is not the one in t.real, so the destructor would not detach its output
    // source from t.buffer.
    real->SetOutputSource(nullptr);

    // The same course on the toolkit's own objects writes the same bytes.
    ZELXMLPPMemoryBuffer untraced;
    // A second buffer keeps the direct run apart from the traced one, so that the two texts can be
    // compared at the end.
    const ZELIXMLPPOutputSource_var output = MemoryOutput(untraced);
    ZELIXMLXSLTransformer_var own;
    ASSERT_EQ(t.realFactory->CreateTransformer(t.stylesheet.real, own), S_OK);
    ASSERT_EQ(own->SetParameter("", "greeting", "hi"), S_OK);
    ASSERT_EQ(own->SetInputSource(t.document.real), S_OK);
    ASSERT_EQ(own->SetOutputSource(output), S_OK);
    ASSERT_EQ(own->Transform(), S_OK);
    // Detached while its buffer still exists, as above.
    own->SetOutputSource(nullptr);
    EXPECT_EQ(BufferText(untraced), BufferText(t.buffer));
}

}  // namespace
