// The debug streaming writer over the toolkit's real writer: a whole write sequence
// with every operation's input lines (a header alone for the ends), the document it
// writes the same as the real writer's alone, a real refusal after its inputs, and a
// writer around nothing.
#include "ZELXMLPPDbgWriterImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ZELDeclaredOperations.h"
#include "ZELPPDbgTestSupport.h"
#include "pp/ZELPPResults.h"

namespace {

using namespace ZELPPDbgTest;

// The tests send the same write calls through a debug writer and compare the printed trace with
// the header and input lines expected for each operation. One table of calls drives both the trace
// check and a second, unwrapped writer, whose buffer must end up with the same bytes. Because a
// writer keeps state, the table's order is part of the test: each call has to be legal after the
// ones before it. The remaining tests cover calls refused by the real writer and a wrapper that
// holds none.
class PPWriterTest : public ZELSAXTest {};

// A real writer of the toolkit into `buffer`.
ZELIXMLPPWriter_var RealWriter(ZELXMLPPMemoryBuffer& buffer)
{
    // The factory and the output source are released when this helper returns, while the buffer
    // stays with the caller. The tests declare the buffer ahead of the writer, so it is destroyed
    // after it.
    const ZELIXMLPPFactory2_var factory = RealPPFactory();
    ZELIXMLPPOutputSource_var source;
    EXPECT_EQ(factory->CreateOutputSourceFromMemoryBuffer(buffer, source), S_OK);
    ZELIXMLPPWriter_var writer;
    EXPECT_EQ(factory->CreateXMLWriter(source, writer, kNoOptions, kNoOptions), S_OK);
    return writer;
}

// Needs a real writer, as WrapPPWriter answers E_FAIL for none. The test of a writer around
// nothing constructs the class directly for that reason.
ZELIXMLPPWriter_var DebugWriter(const ZELIXMLPPWriter_var& real)
{
    ZELIXMLPPWriter_var debug;
    EXPECT_EQ(WrapPPWriter(real, debug), S_OK);
    return debug;
}

// The callable takes the writer as an argument and keeps no state, so one row can be run on the
// traced writer and then on the plain one.
struct WriteCase {
    const char* operation;
    std::function<HRESULT(ZELIXMLPPWriter&)> call;
    std::string lines;  // after the header
};

// Every operation once, in an order that makes a document.
std::vector<WriteCase> WriteSequence()
{
    using W = ZELIXMLPPWriter;
    const auto in = [](unsigned i, const std::string& text) { return ExpectedInput(i, Quoted(text)); };
    // The order matters: the document type declares the entity c before the reference to it, the
    // attribute directly follows its start tag, and the single end tag comes after all content.
    // The flag 2 prints as true, like any nonzero value would in a truth test. The text with a
    // line break continues on an indented line, so its quotes open and close on different lines,
    // and its ampersand is printed unescaped.
    return {
        {"WriteStartDocument", [](W& w) { return w.WriteStartDocument(2, 0); },
         ExpectedInput(0, "true") + ExpectedInput(1, "false")},
        {"WriteDocumentType", [](W& w) { return w.WriteDocumentType("doc", "", "doc.dtd", "<!ENTITY c 'copy'>"); },
         in(0, "doc") + in(1, "") + in(2, "doc.dtd") + in(3, "<!ENTITY c 'copy'>")},
        {"WriteComment", [](W& w) { return w.WriteComment(" made by a test "); }, in(0, " made by a test ")},
        {"WriteStartElement", [](W& w) { return w.WriteStartElement("p", "doc", "urn:p"); },
         in(0, "p") + in(1, "doc") + in(2, "urn:p")},
        {"WriteAttribute", [](W& w) { return w.WriteAttribute("", "lang", "", "en"); },
         in(0, "") + in(1, "lang") + in(2, "") + in(3, "en")},
        {"WriteCharacters", [](W& w) { return w.WriteCharacters("one\ntwo & three"); },
         ExpectedInput(0, "\"one") + "    two & three\"\n"},
        {"WriteCharacterEntity", [](W& w) { return w.WriteCharacterEntity(169); }, ExpectedInput(0, "169")},
        {"WriteEntityReference", [](W& w) { return w.WriteEntityReference("c"); }, in(0, "c")},
        {"WriteCData", [](W& w) { return w.WriteCData("<raw>"); }, in(0, "<raw>")},
        {"WriteProcessingInstruction", [](W& w) { return w.WriteProcessingInstruction("pi", "data"); },
         in(0, "pi") + in(1, "data")},
        {"WriteRawXml", [](W& w) { return w.WriteRawXml("<r/>"); }, in(0, "<r/>")},
        {"WriteEndElement", [](W& w) { return w.WriteEndElement(); }, ""},
        {"WriteEndDocument", [](W& w) { return w.WriteEndDocument(); }, ""},
    };
}

TEST_F(PPWriterTest, RowsAreTheInterfacesOperations)
{
    std::vector<std::string> declared = ZELDeclaredOperations<ZELIXMLPPWriter>();
    std::vector<std::string> rows;
    for (const WriteCase& c : WriteSequence()) rows.push_back(c.operation);
    // The rows stand in document order, not in declaration order, so both lists are sorted before
    // comparison. Duplicates count: an operation without a row, or with two, fails the test.
    std::sort(declared.begin(), declared.end());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, declared);
}

TEST_F(PPWriterTest, EveryWriteIsTracedAndTheDocumentIsTheRealWritersOwn)
{
    ZELXMLPPMemoryBuffer traced, plain;
    const ZELIXMLPPWriter_var real = RealWriter(traced);
    const ZELIXMLPPWriter_var debug = DebugWriter(real);
    // A second real writer with its own buffer, never wrapped, gives the reference document.
    const ZELIXMLPPWriter_var alone = RealWriter(plain);
    for (const WriteCase& c : WriteSequence()) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(c.call(*debug), S_OK); }), WriterHeader(c.operation, P(real)) + c.lines);
        // Run outside PrintedBy, in step with the traced call, so that both writers pass through
        // the same states.
        EXPECT_EQ(c.call(*alone), S_OK);
    }
    // Equal bytes show that the wrapper passes each argument on unchanged and makes no extra
    // writes.
    EXPECT_EQ(Bytes(traced), Bytes(plain));
    // Two empty buffers would be equal as well, so this also asks for real content: the number 169
    // must appear as a character reference.
    EXPECT_NE(Bytes(traced).find("&#169;"), std::string::npos) << Bytes(traced);
}

TEST_F(PPWriterTest, ARefusedWriteIsDumpedAfterItsInputLines)
{
    ZELXMLPPMemoryBuffer buffer;
    const ZELIXMLPPWriter_var real = RealWriter(buffer);
    const ZELIXMLPPWriter_var debug = DebugWriter(real);
    // The input line comes before the dump, since the inputs are printed before the outcome is
    // known. This message is long enough to need the folded form of the expected dump.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->WriteCharacters("stray"), ZEL_E_XML_WRITE_ORDER); }),
              WriterHeader("WriteCharacters", P(real)) + ExpectedInput(0, Quoted("stray")) +
                  ExpectedLongDump("WriteCharacters: text outside the root element may only be white space"));
    // With no arguments, the dump follows the header directly. The reason is this call's own, so
    // the earlier refusal has not stuck to the writer.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->WriteEndElement(), ZEL_E_XML_WRITE_ORDER); }),
              WriterHeader("WriteEndElement", P(real)) +
                  ExpectedDumpWithMessage("WriteEndElement: no element is open"));
}

TEST_F(PPWriterTest, AWriterAroundNothingFailsEveryWrite)
{
    // Adopt takes over the reference that the new object starts with, and the writer handle is
    // then made from that temporary base handle.
    const ZELIXMLPPWriter_var empty(ZELBaseUnknown_var::Adopt(new ZELXMLPPDbgWriterImpl(ZELIXMLPPWriter_var())));
    ASSERT_TRUE(empty);
    // No input line for 169 is expected here: without a real writer the trace goes from the header
    // straight to the dump, unlike a refusal by a real one.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(empty->WriteCharacterEntity(169), E_FAIL); }),
              WriterHeader("WriteCharacterEntity", "NULL_var") + DumpOf(E_FAIL));
    // Filled first, so that the check below shows the failed wrap clearing it.
    ZELIXMLPPWriter_var out = empty;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapPPWriter(nullptr, out), E_FAIL); }), "");
    EXPECT_FALSE(out);
}

}  // namespace
