// The debug input stream: every Read the real parser makes from the client's stream,
// and the client's stream answering a read directly: bytes, nothing, a failure, more
// than was asked for, or no stream at all.
#include "ZELXMLDbgInputStreamWrapper.h"

#include <gtest/gtest.h>

#include <string>

#include "ZELSAXTestSupport.h"

namespace {

// Drives the debug wrapper around a client's input stream and compares the trace it prints, the
// result and the byte count with expected values. One test lets the real parser pull a document
// through the wrapper, one calls Read directly on a table of client answers, and the last covers a
// wrapper without a stream and the wrapping of a null one. Expected text is assembled from what
// the client stream recorded or from the local buffer, so addresses match the run.
class InputStreamTest : public ZELSAXTest {};

// Builds the argument lines of one successful Read from the recorded call: buffer address at 0,
// requested size at 1, bytes delivered at 2. The parser picks the buffer and size, so they are
// known only after the read.
std::string ReadLines(const ZELClientStream::Call& call, const std::string& bytes)
{
    return ExpectedInput(0, ExpectedPointer(call.buffer)) + ExpectedInput(1, std::to_string(call.size)) +
           ExpectedOutput(2, "\"" + bytes + "\"");
}

TEST_F(InputStreamTest, TheRealParserReadsThroughTheDebugStream)
{
    // The 15 characters in pieces of 6 arrive as 6, 6 and 3 bytes, then an empty read marks the
    // end.
    const auto client = ZELClientStream::New("<doc>text</doc>", 6);
    ZELIXMLInputStream_var debug;
    ASSERT_EQ(WrapInputStream(As<ZELIXMLInputStream>(client), debug), S_OK);
    ZELISAXInputSource_var source;
    ASSERT_EQ(RealSAXFactory()->CreateInputSourceFromStream(debug, "", source), S_OK);
    debug = nullptr;  // the real source holds it now

    HRESULT hr = E_UNEXPECTED;
    const std::string printed = PrintedBy([&] { hr = RealSAXParse(source, ZELClientContentHandler::New()); });
    EXPECT_EQ(hr, S_OK);
    ASSERT_EQ(client->reads.size(), 4u) << "three chunks and the end";
    // The header carries the client stream's address, not the wrapper's.
    const std::string header = ExpectedHeader("ZELIXMLInputStream::Read", P(client));
    const char* const chunks[] = {"<doc>t", "ext</d", "oc>", ""};
    std::string expected;
    for (size_t i = 0; i < 4; ++i) expected += header + ReadLines(client->reads[i], chunks[i]);
    EXPECT_EQ(printed, expected);
}

TEST_F(InputStreamTest, ReadsAnsweredByTheClientsStream)
{
    struct Case {
        const char* name;
        std::string text;
        // The read at this index fails; size_t(-1) is never reached, so no read fails.
        size_t failAt;
        // Added to the reported count: 4 bytes delivered plus 5 gives 9 for a 4-byte buffer.
        uint32_t overReport;
        HRESULT result;
        uint32_t bytesRead;
        std::string tail;  // after the input lines
    } cases[] = {
        {"bytes", "abc", size_t(-1), 0, S_OK, 3, ExpectedOutput(2, "\"abc\"")},
        {"nothing left", "", size_t(-1), 0, S_OK, 0, ExpectedOutput(2, "\"\"")},
        {"a failure", "abc", 0, 0, E_FAIL, 0, ExpectedDumpWithMessage("the stream broke")},
        // More than the buffer's size: only the buffer is shown.
        {"more than asked for", "abcd", size_t(-1), 5, S_OK, 9, ExpectedOutput(2, "\"abcd\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto client = ZELClientStream::New(c.text, 16);
        client->failAt = c.failAt;
        client->overReport = c.overReport;
        ZELIXMLInputStream_var debug;
        ASSERT_EQ(WrapInputStream(As<ZELIXMLInputStream>(client), debug), S_OK);
        char buffer[4] = {'x', 'x', 'x', 'x'};
        // A starting value no case expects, so the failure case proves the count is reset to 0.
        uint32_t bytesRead = 77;
        HRESULT hr = S_FALSE;
        const std::string printed = PrintedBy([&] { hr = debug->Read(buffer, sizeof buffer, bytesRead); });
        EXPECT_EQ(printed, ExpectedHeader("ZELIXMLInputStream::Read", P(client)) +
                               ExpectedInput(0, ExpectedPointer(buffer)) + ExpectedInput(1, "4") + c.tail);
        EXPECT_EQ(hr, c.result);
        EXPECT_EQ(bytesRead, c.bytesRead);
    }
}

TEST_F(InputStreamTest, AStreamCreatedEmptyFailsAndWrapAcceptsNull)
{
    const ZELIXMLInputStream_var empty =
        ZELIXMLInputStream_var::Adopt(new ZELXMLDbgInputStreamWrapper(ZELIXMLInputStream_var()));
    char buffer[2];
    uint32_t bytesRead = 5;
    // Without a stream the header shows NULL_var and the dump follows directly, with no input
    // lines.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(empty->Read(buffer, sizeof buffer, bytesRead), E_FAIL); }),
              ExpectedHeader("ZELIXMLInputStream::Read", "NULL_var") + ExpectedDumpWithoutError(E_FAIL));
    EXPECT_EQ(bytesRead, 0u);

    // Starts out non-null, so the check below proves that wrapping null clears it.
    ZELIXMLInputStream_var out = empty;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapInputStream(ZELIXMLInputStream_var(), out), S_OK); }), "");
    EXPECT_FALSE(out);
    const auto client = ZELClientStream::New("", 1);
    ASSERT_EQ(WrapInputStream(As<ZELIXMLInputStream>(client), out), S_OK);
    EXPECT_EQ(ClassOf(out), "ZELXMLDbgInputStreamWrapper");
    // The handle is the new wrapper's sole owner.
    EXPECT_EQ(out->GetRefCountForTesting(), 1u);
}

}  // namespace
