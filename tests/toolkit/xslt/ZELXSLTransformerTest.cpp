// The transformer: its sources, its result, and what a failing transformation leaves.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "../ZELToolkitTestSupport.h"
#include "../sax/ZELSAXRecorder.h"
#include "ZELXSLTTestSupport.h"
#include "xslt/ZELXSLTResults.h"

namespace {

using namespace ZELXSLTTest;

// Runs the transformer from end to end and checks what it holds, what it writes and how it fails.
// The order of a run is: compile, set an input and an output source, call Transform, then read the
// last error on the same thread. The result reaches the output source after the transformation has
// succeeded, so an earlier failure leaves that source untouched, while a failing output source
// ends the run with its own code. Most tests go through the shared Transform helper, which sets
// both sources and lets go of the output afterwards; those about missing or failing sources call
// the transformer directly.
TEST(ZELXSLTransformer, GivesBackTheSourcesItWasGiven)
{
    ZELISAXInputSource_var stylesheet = FixtureSource("list.xsl");
    ZELIXMLXSLTransformer_var transformer = Compile(stylesheet);
    ASSERT_NE(transformer, nullptr);
    ZELISAXInputSource_var source;
    ZELIXMLPPOutputSource_var output;
    EXPECT_EQ(transformer->GetXslSource(source), S_OK);
    // Pointers are compared because the very same object must come back, not an equal one.
    EXPECT_EQ(source.GetPointer(), stylesheet.GetPointer());
    // The variable still holds the stylesheet, so the null expected next also shows that the
    // getter overwrites it.
    EXPECT_EQ(transformer->GetInputSource(source), S_OK);
    EXPECT_EQ(source, nullptr) << "none set yet";
    EXPECT_EQ(transformer->GetOutputSource(output), S_OK);
    EXPECT_EQ(output, nullptr);

    ZELISAXInputSource_var document = FixtureSource("catalog.xml");
    ZELIXMLPPOutputSource_var memory(ZELXSLTTestOutput::Create());
    EXPECT_EQ(transformer->SetInputSource(document), S_OK);
    EXPECT_EQ(transformer->SetOutputSource(memory), S_OK);
    EXPECT_EQ(transformer->GetInputSource(source), S_OK);
    EXPECT_EQ(source.GetPointer(), document.GetPointer());
    EXPECT_EQ(transformer->GetOutputSource(output), S_OK);
    EXPECT_EQ(output.GetPointer(), memory.GetPointer());

    // Null is accepted and unsets a source, bringing the transformer back to its state after
    // compiling.
    EXPECT_EQ(transformer->SetInputSource(nullptr), S_OK);
    EXPECT_EQ(transformer->SetOutputSource(nullptr), S_OK);
    EXPECT_EQ(transformer->GetInputSource(source), S_OK);
    EXPECT_EQ(source, nullptr);
    EXPECT_EQ(transformer->GetOutputSource(output), S_OK);
    EXPECT_EQ(output, nullptr);
}

TEST(ZELXSLTransformer, WritesTheWholeResultOnceThenFlushes)
{
    ZELIXMLXSLTransformer_var transformer = CompileFixture("identity.xsl");
    ASSERT_NE(transformer, nullptr);
    // Held under its own class so that the bytes and counters can be read after the run.
    ZELVar<ZELXSLTTestOutput> output = ZELXSLTTestOutput::Create();
    const Outcome outcome = Transform(transformer, FixtureSource("catalog.xml"), ZELIXMLPPOutputSource_var(output));
    EXPECT_EQ(outcome.hr, S_OK) << outcome.message;
    EXPECT_EQ(output->bytes,
              "<?xml version=\"1.0\"?>\n<catalog>\n  <item price=\"3\">pen</item>\n  <item price=\"12\">book</item>\n"
              "  <item price=\"7\">lamp</item>\n</catalog>\n");
    // One Write for the whole document: the result is complete before the output source sees any
    // of it.
    EXPECT_EQ(output->writes, 1u);
    EXPECT_EQ(output->flushes, 1u);
}

TEST(ZELXSLTransformer, ReadsTheDocumentFromEveryKindOfInputSource)
{
    ZELIXMLXSLTransformer_var transformer = CompileFixture("list.xsl");
    ASSERT_NE(transformer, nullptr);
    const std::string text = ZELToolkitTest::ReadFile(FixturePath("catalog.xml"));
    ZELISAXInputSource_var stream;
    // The same text as the file and memory sources, so the three results must be equal whichever
    // way the bytes come in.
    ASSERT_EQ(SaxFactory()->CreateInputSourceFromStream(ZELIXMLInputStream_var(ZELSAXTestStream::Create(text, 1)), "",
                                                        stream),
              S_OK);
    for (const ZELISAXInputSource_var& document : {FixtureSource("catalog.xml"), TextSource(text), stream})
        EXPECT_EQ(Transform(transformer, document).output, "pen=3\nbook=12\nlamp=7\n");
}

// A second document in between must leave no trace: the third run repeats the first and has to
// give the same text.
TEST(ZELXSLTransformer, RunsAgainWithTheSameStylesheet)
{
    ZELIXMLXSLTransformer_var transformer = CompileFixture("list.xsl");
    ASSERT_NE(transformer, nullptr);
    const Outcome first = Transform(transformer, FixtureSource("catalog.xml"));
    const Outcome second = Transform(transformer, TextSource("<c><item price='1'>cup</item></c>"));
    const Outcome third = Transform(transformer, FixtureSource("catalog.xml"));
    EXPECT_EQ(second.output, "cup=1\n");
    EXPECT_EQ(third.output, first.output);
}

TEST(ZELXSLTransformer, NeedsAnInputAndAnOutputSource)
{
    ZELIXMLXSLTransformer_var transformer = CompileFixture("list.xsl");
    ASSERT_NE(transformer, nullptr);
    // Called directly, since the Transform helper would set both sources. The input is checked
    // first, so with neither set the message speaks of the input.
    EXPECT_EQ(transformer->Transform(), E_POINTER);
    EXPECT_EQ(ZELToolkitTest::LastError(E_POINTER), "no input source to transform: SetInputSource first");
    EXPECT_EQ(transformer->SetInputSource(FixtureSource("catalog.xml")), S_OK);
    // With the input in place the same code comes back, and just the message tells which source is
    // missing.
    EXPECT_EQ(transformer->Transform(), E_POINTER);
    EXPECT_EQ(ZELToolkitTest::LastError(E_POINTER), "no output source for the result: SetOutputSource first");
}

// Every failure before the result is complete leaves the output source as it was.
TEST(ZELXSLTransformer, AFailedTransformationWritesNothing)
{
    // The paths are kept because libxslt's and the toolkit's messages quote them.
    const std::string terminate = FixturePath("terminate.xsl");
    const std::string undeclared = FixturePath("undeclared-variable.xsl");
    const std::string catalog = FixturePath("catalog.xml");
    struct Case {
        std::string stylesheet;
        ZELISAXInputSource_var document;
        HRESULT hr;
        std::string message;
    };
    // The rows fail at different stages: the stylesheet stops itself, an expression fails, the
    // document does not parse, the document cannot be opened. In the parse row the text is 10
    // characters long, three for each start tag and four for the end tag, so the error is reported
    // at column 11, just behind it. A missing file still gives an input source; opening it fails
    // when Transform reads it.
    const Case cases[] = {
        {terminate, FileSource(catalog), ZEL_E_XSLT_TERMINATED,
         "the stylesheet stopped the transformation (xsl:message):\nlooking at 3 items\nno price may exceed 10"},
        {undeclared, FileSource(catalog), ZEL_E_XSLT_RUNTIME,
         "the transformation failed:\nruntime error: file " + undeclared +
             " line 4 element value-of\nVariable 'missing' has not been declared.\nUndefined variable\n"
             "runtime error: file " +
             undeclared + " line 4 element value-of\nXPath evaluation returned no result."},
        {FixturePath("identity.xsl"), TextSource("<a><b></a>", "broken.xml"), ZEL_E_XML_PARSE,
         "broken.xml:1:11: Opening and ending tag mismatch: b line 1 and a"},
        {FixturePath("identity.xsl"), FileSource(catalog + ".missing"), ZEL_E_XML_IO,
         "cannot open '" + catalog + ".missing': No such file or directory"},
    };
    for (const Case& c : cases) {
        ZELIXMLXSLTransformer_var transformer = Compile(FileSource(c.stylesheet));
        ASSERT_NE(transformer, nullptr);
        // Without a limit this source accepts whatever is written, so a count of zero means that
        // nothing was tried.
        ZELVar<ZELXSLTTestOutput> output = ZELXSLTTestOutput::Create();
        const Outcome outcome = Transform(transformer, c.document, ZELIXMLPPOutputSource_var(output));
        EXPECT_EQ(outcome.hr, c.hr) << c.message;
        EXPECT_EQ(outcome.message, c.message);
        // The counters are unsigned, so their sum is zero only if neither Write nor Flush was
        // called.
        EXPECT_EQ(output->writes + output->flushes, 0u) << c.message;
    }
}

// Creating the output source, or failing with it, must not truncate the file. It may be replaced
// once there is a whole result.
TEST(ZELXSLTransformer, AFailedTransformationLeavesAFileOutputAsItWas)
{
    ZELToolkitTest::ScratchDirectory scratch;
    const std::string path = scratch.Put("result.txt", "the previous result\n");
    ZELIXMLPPOutputSource_var file;
    ASSERT_EQ(PPFactory()->CreateOutputSourceFromFile(ZELUnicodeString(path), file), S_OK);
    ZELIXMLXSLTransformer_var failing = CompileFixture("undeclared-variable.xsl");
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(Transform(failing, FixtureSource("catalog.xml"), file).hr, ZEL_E_XSLT_RUNTIME);
    EXPECT_EQ(ZELToolkitTest::ReadFile(path), "the previous result\n");

    // The same output source then takes a whole result.
    ZELIXMLXSLTransformer_var list = CompileFixture("list.xsl");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Transform(list, FixtureSource("catalog.xml"), file).hr, S_OK);
    // The old line is gone: the new result replaces the content and is not appended.
    EXPECT_EQ(ZELToolkitTest::ReadFile(path), "pen=3\nbook=12\nlamp=7\n");
}

TEST(ZELXSLTransformer, AStreamThatFailsFailsTheTransformationWithItsCode)
{
    ZELIXMLXSLTransformer_var transformer = CompileFixture("identity.xsl");
    ASSERT_NE(transformer, nullptr);
    ZELISAXInputSource_var stream;
    ASSERT_EQ(SaxFactory()->CreateInputSourceFromStream(
                  ZELIXMLInputStream_var(ZELSAXTestStream::Create("<a>abcdefgh</a>", 4, 6, E_UNEXPECTED)), "", stream),
              S_OK);
    const Outcome outcome = Transform(transformer, stream);
    EXPECT_EQ(outcome.hr, E_UNEXPECTED);
    EXPECT_EQ(outcome.message, "the input stream failed with 0x8000FFFF after 6 bytes");
    EXPECT_EQ(outcome.output, "");
}

// Here the transformation itself succeeds and the output source refuses the result. Its code is
// passed on, and its message too if it has recorded one; otherwise the transformer writes a
// message with the code and the byte counts.
TEST(ZELXSLTransformer, AnOutputSourceThatFailsEndsTransformWithItsCode)
{
    ZELIXMLXSLTransformer_var transformer = CompileFixture("list.xsl");
    ASSERT_NE(transformer, nullptr);
    // Set once for both rows, as the transformer keeps its input source between runs.
    ASSERT_EQ(transformer->SetInputSource(FixtureSource("catalog.xml")), S_OK);
    struct Case {
        std::string own;  // the output source's own message, if it records one
        std::string message;
    };
    // The list is 6 + 8 + 7 = 21 bytes long, and the limit of 4 refuses the single Write whole,
    // hence 0 of 21.
    for (const Case& c : {Case{"", "the output source's Write failed with 0x80A50002 after 0 of 21 bytes"},
                          Case{"disk full", "disk full"}}) {
        ZELVar<ZELXSLTTestOutput> output = ZELXSLTTestOutput::Create(4, ZEL_E_XML_IO, c.own);
        ASSERT_EQ(transformer->SetOutputSource(ZELIXMLPPOutputSource_var(output)), S_OK);
        EXPECT_EQ(transformer->Transform(), ZEL_E_XML_IO);
        EXPECT_EQ(ZELToolkitTest::LastError(ZEL_E_XML_IO), c.message);
        // After a failed Write the source is not flushed.
        EXPECT_EQ(output->flushes, 0u);
    }
}

// Shows the limit from both sides: a depth of 40 passes under a limit of 200 and 400 does not. It
// then raises the limit to the highest value the option takes and recurses 4900 deep.
TEST(ZELXSLTransformer, TheRecursionLimitStopsDeepTemplates)
{
    const std::string path = FixturePath("recursion.xsl");
    ZELIXMLXSLTransformer_var transformer = CompileFixture("recursion.xsl");
    ASSERT_NE(transformer, nullptr);
    // Makes the depth values below numbers instead of strings.
    SetOption(transformer, "ZELParametersAreXPath", "true");
    SetOption(transformer, "ZELMaxTemplateDepth", "200");
    ASSERT_EQ(transformer->SetParameter("", "depth", "40"), S_OK);
    EXPECT_EQ(Transform(transformer, FixtureSource("catalog.xml")).output, "bottom");

    // Replaces the 40; the transformer needs no new compilation after the earlier run.
    ASSERT_EQ(transformer->SetParameter("", "depth", "400"), S_OK);
    const Outcome deep = Transform(transformer, FixtureSource("catalog.xml"));
    EXPECT_EQ(deep.hr, ZEL_E_XSLT_RUNTIME);
    // libxslt adds the innermost fifteen templates and their variables.
    std::string expected = "the transformation failed:\nruntime error: file " + path +
                           " line 10 element call-template\nxsltApplySequenceConstructor: A potential infinite "
                           "template recursion was detected.\nYou can adjust xsltMaxDepth (--maxdepth) in order to "
                           "raise the maximum number of nested template calls and variables/params (currently set "
                           "to 200).\nTemplates:";
    for (int i = 0; i < 15; ++i) expected += "\n#" + std::to_string(i) + " name down ";
    expected += "\nVariables:";
    for (int i = 0; i < 15; ++i) expected += "\n#" + std::to_string(i) + "\nn ";
    EXPECT_EQ(deep.message, expected);
    // A transformation stopped by the limit delivers no partial text.
    EXPECT_EQ(deep.output, "");

    // The deepest limit allowed fits the stack of an ordinary thread.
    SetOption(transformer, "ZELMaxTemplateDepth", "10000");
    ASSERT_EQ(transformer->SetParameter("", "depth", "4900"), S_OK);
    Outcome onThread;
    // A new thread runs on the stack such threads get by default, which may be smaller than the
    // main thread's. The join comes before the result is read, so the two threads do not touch it
    // at once.
    std::thread([&] { onThread = Transform(transformer, FixtureSource("catalog.xml")); }).join();
    EXPECT_EQ(onThread.output, "bottom") << onThread.message;
}

// Failing and succeeding transformations run side by side, so a message that strayed to another
// thread would appear in the wrong outcome. Transform reads the last error on the thread it runs
// on.
TEST(ZELXSLTransformer, TransformationsOnSeveralThreadsKeepTheirOwnMessages)
{
    const std::string undeclared = FixturePath("undeclared-variable.xsl");
    std::vector<ZELIXMLXSLTransformer_var> transformers;
    // Odd positions get the failing stylesheet and even ones the list; the checks below use the
    // same rule.
    for (int i = 0; i < 4; ++i) transformers.push_back(CompileFixture(i % 2 ? "undeclared-variable.xsl" : "list.xsl"));
    // Given its full size before the threads start. Each thread writes to its own element and uses
    // its own transformer, so no lock is needed.
    std::vector<Outcome> outcomes(transformers.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < transformers.size(); ++i)
        threads.emplace_back([&, i] {
            // Later rounds overwrite earlier ones, so the outcome checked is that of the
            // twentieth.
            for (int round = 0; round < 20; ++round) outcomes[i] = Transform(transformers[i], FixtureSource("catalog.xml"));
        });
    for (std::thread& thread : threads) thread.join();
    for (size_t i = 0; i < outcomes.size(); ++i) {
        if (i % 2) {
            EXPECT_EQ(outcomes[i].hr, ZEL_E_XSLT_RUNTIME);
            // Searching from index 27 skips the newline after the 26 characters of the first line,
            // so the comparison covers the first two lines.
            EXPECT_EQ(outcomes[i].message.substr(0, outcomes[i].message.find('\n', 27)),
                      "the transformation failed:\nruntime error: file " + undeclared + " line 4 element value-of");
        } else {
            EXPECT_EQ(outcomes[i].hr, S_OK) << outcomes[i].message;
            EXPECT_EQ(outcomes[i].output, "pen=3\nbook=12\nlamp=7\n");
        }
    }
}

// The messages kept for the last error are limited to 200, with a closing line that counts the
// rest.
TEST(ZELXSLTransformer, AFloodOfMessagesIsCutInTheLastError)
{
    // The template says its number and calls itself up to 250, then stops the transformation with
    // one more message. That nesting stays below the default template depth of 3000, so the ending
    // is the stylesheet's own.
    const std::string stylesheet =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:template match='/'><xsl:call-template name='say'/></xsl:template>"
        "<xsl:template name='say'><xsl:param name='n' select='1'/>"
        "<xsl:message>note <xsl:value-of select='$n'/></xsl:message>"
        "<xsl:if test='$n &lt; 250'><xsl:call-template name='say'><xsl:with-param name='n' select='$n + 1'/>"
        "</xsl:call-template></xsl:if>"
        "<xsl:if test='$n = 250'><xsl:message terminate='yes'>the end</xsl:message></xsl:if>"
        "</xsl:template></xsl:stylesheet>";
    ZELIXMLXSLTransformer_var transformer = Compile(TextSource(stylesheet));
    ASSERT_NE(transformer, nullptr);
    const Outcome outcome = Transform(transformer, TextSource("<a/>"));
    // The code must still report the stop, although the message that caused it is among those left
    // out.
    EXPECT_EQ(outcome.hr, ZEL_E_XSLT_TERMINATED);
    std::string expected = "the stylesheet stopped the transformation (xsl:message):";
    for (int n = 1; n <= 200; ++n) expected += "\nnote " + std::to_string(n);
    // There are 250 notes and the terminating message, 251 in all; less the 200 kept, 51 remain.
    expected += "\n(51 more messages left out)";
    EXPECT_EQ(outcome.message, expected);
}

}  // namespace
