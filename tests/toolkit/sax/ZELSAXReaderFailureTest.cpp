// Documents the reader must refuse: each gives a failure result, a last error that says
// why (with line and column), the same text to the error handler's FatalError, and no
// EndDocument. Nothing leaks and nothing crashes (the suite also runs under ASan/UBSan).
#include <gtest/gtest.h>

#include "ZELClassRegistry.h"
#include "ZELSAXRecorder.h"
#include "sax/ZELSAXFactoryImpl.h"
#include "sax/ZELSAXResults.h"

namespace {

// Runs a fresh reader on each row of two tables and compares the result code, the last error and
// the recorded events with what the row expects. Document rows go through a test stream that hands
// out a few bytes at a time and can fail or overstate its count, so errors also arise in the
// middle of reading. Location rows are parsed by name and have to fail before the first event. In
// both, the recorder is installed before Parse and the last error is read right after it.
struct FailureCase {
    const char* name;
    std::string document;
    const char* encoding;  // the input source's option
    size_t failAfter;      // the stream fails after this many bytes
    uint32_t overstate;    // the stream claims this many bytes more per read
    HRESULT expected;
    std::string message;  // the last error, and (when the parse ran) the fatal error's text
};

// googletest finds this by argument lookup when it prints a parameter. Without it a failing case
// would be shown as the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// Deep(2) gives "<a><a></a></a>". With 300 levels the 257th start tag is the first beyond the
// limit of 256; it fills columns 769 to 771, so the error is expected at column 772.
std::string Deep(int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i) text += "<a>";
    for (int i = 0; i < levels; ++i) text += "</a>";
    return text;
}

// One entity of 10 kB referenced 2000 times: 20 MB of text from 12 kB of document.
std::string Quadratic()
{
    std::string text = "<!DOCTYPE r [<!ENTITY a \"" + std::string(10000, 'x') + "\">]><r>";
    // The text before the references is 10032 bytes long and each reference takes 3. The expected
    // column 10372 therefore lies just after reference 113, when 113 x 10000 = 1130000 bytes have
    // been expanded.
    for (int i = 0; i < 2000; ++i) text += "&a;";
    return text + "</r>";
}

// These rows are built during static initialisation, so the helpers they call must not depend on
// objects with dynamic initialisation in other source files. SIZE_MAX as the failure point means
// the stream never fails by itself. The UTF-16 row passes its length of 12 because a plain literal
// would end at its first null byte. In the overstating row 6 real bytes plus 5000 claimed give the
// 5006 of the message.
const std::vector<FailureCase> kCases = {
    {"MismatchedTag", "<doc><a></b></doc>", "", SIZE_MAX, 0, ZEL_E_XML_PARSE,
     "1:13: Opening and ending tag mismatch: a line 1 and b"},
    {"Truncated", "<doc><a>text", "", SIZE_MAX, 0, ZEL_E_XML_PARSE, "1:13: Premature end of data in tag a line 1"},
    {"Empty", "", "", SIZE_MAX, 0, ZEL_E_XML_PARSE, "1:1: Document is empty"},
    {"UndeclaredEntity", "<r>&nope;</r>", "", SIZE_MAX, 0, ZEL_E_XML_PARSE, "1:10: Entity 'nope' not defined"},
    {"NotUTF8", "<?xml version='1.0' encoding='UTF-8'?><r>caf\xE9</r>", "", SIZE_MAX, 0, ZEL_E_XML_PARSE,
     "1:45: Input is not proper UTF-8, indicate encoding !\nBytes: 0xE9 0x3C 0x2F 0x72"},
    {"BrokenUTF16", std::string("\xFF\xFE<\0r\0>\0\x00\xD8>\0", 12), "", SIZE_MAX, 0, ZEL_E_XML_PARSE,
     "1:4: input conversion failed due to input error, bytes 0x00 0xD8 0x3E 0x00"},
    {"UnknownDeclaredEncoding", "<?xml version='1.0' encoding='x-unknown'?><r/>", "", SIZE_MAX, 0, ZEL_E_XML_PARSE,
     "1:41: Unsupported encoding x-unknown"},
    {"UnknownEncodingOption", "<r/>", "no-such-encoding", SIZE_MAX, 0, ZEL_E_XML_BAD_OPTION,
     "unsupported encoding 'no-such-encoding'"},
    {"TooDeep", Deep(300), "", SIZE_MAX, 0, ZEL_E_XML_PARSE,
     "1:772: Excessive depth in document: 256 use XML_PARSE_HUGE option"},
    {"BillionLaughs", ZELSAXReadFixture("bomb.xml"), "", SIZE_MAX, 0, ZEL_E_XML_PARSE,
     "1:7: Detected an entity reference loop"},
    {"QuadraticBlowup", Quadratic(), "", SIZE_MAX, 0, ZEL_E_XML_PARSE,
     "1:10372: entity expansion stopped: 1130000 bytes of replacement text from a document of 12000 bytes"},
    {"StreamFailsMidRead", "<doc><a>some text that goes on</a></doc>", "", 20, 0, ZEL_HR(0x8007001Fu),
     "1:21: the input stream failed with 0x8007001F after 20 bytes"},
    // The document element is whole when the stream fails: still no EndDocument.
    {"StreamFailsAfterTheDocumentElement", "<doc/><!-- more -->", "", 6, 0, ZEL_HR(0x8007001Fu),
     "1:7: the input stream failed with 0x8007001F after 6 bytes"},
    {"StreamOverstates", "<doc/>", "", SIZE_MAX, 5000, E_UNEXPECTED,
     "1:1: the input stream reported 5006 bytes read into a buffer of 4000"},
};

// Adds no state: the test body builds its own factory, reader and recorder for each row.
class ZELSAXReaderFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(ZELSAXReaderFailures, FailWithAMessageAndStopBeforeTheEnd)
{
    const FailureCase& c = GetParam();
    ZELIXMLSAX2Factory_var factory;
    ASSERT_EQ(ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, IID_ZELIXMLSAX2Factory, factory.OutPointer()), S_OK);
    ZELISAXXMLReader_var reader;
    ASSERT_EQ(factory->CreateXMLReader(reader), S_OK);
    ZELVar<ZELSAXRecorder> recorder = ZELSAXRecorder::Create();
    recorder->InstallOn(reader);
    ZELISAXInputSource_var source;
    // Chunks of 7 bytes split tags across reads: the first read of the mismatched document ends
    // inside "<a>", after "<doc><a".
    ZELIXMLInputStream_var stream(
        ZELSAXTestStream::Create(c.document, 7, c.failAfter, ZEL_HR(0x8007001Fu), c.overstate));
    // Creation has to succeed even for the row with an unsupported encoding name; that option is
    // refused only when Parse is called.
    ASSERT_EQ(factory->CreateInputSourceFromStream(stream, c.encoding, source), S_OK);

    EXPECT_EQ(reader->Parse(source), c.expected);
    EXPECT_EQ(ZELSAXLastError(c.expected), c.message);
    std::vector<std::string> problems;
    for (const std::string& event : recorder->events) {
        // The trailing space is part of each prefix, so only the recorder's three kinds of error
        // line match.
        if (event.compare(0, 6, "fatal ") == 0 || event.compare(0, 6, "error ") == 0 ||
            event.compare(0, 8, "warning ") == 0)
            problems.push_back(event);
    }
    // A source the reader cannot even start on produces no event at all.
    const bool started = c.expected != ZEL_E_XML_BAD_OPTION;
    std::string fatal = "fatal '" + c.message + "'";
    // The recorder writes a line break as a backslash and an n, and the message for invalid UTF-8
    // contains one. The loop ends because the replacement holds no line break itself.
    for (size_t at; (at = fatal.find('\n')) != std::string::npos;) fatal.replace(at, 1, "\\n");
    // Comparing the whole list means exactly one fatal error, with no plain error or warning
    // beside it.
    EXPECT_EQ(problems, started ? std::vector<std::string>{fatal} : std::vector<std::string>{});
    EXPECT_EQ(recorder->events.empty(), !started);
    // With the fatal error as the last event, endDocument cannot have followed it. The streamed
    // back() is evaluated only when the check fails, and then the list is not empty.
    EXPECT_TRUE(recorder->events.empty() || recorder->events.back() == fatal) << recorder->events.back();
}

// The row's name becomes the end of the test name, so names have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Documents, ZELSAXReaderFailures, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

struct LocationCase {
    const char* name;
    std::string location;
    HRESULT expected;
    std::string message;
};

void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.name; }

// The file URL row expects the same message as the plain path, so the scheme has to be taken off
// before the file is opened. The two network rows are refused by scheme, and the message quotes
// the location in full.
const std::vector<LocationCase> kLocations = {
    {"MissingFile", ZELSAXFixturePath("no-such-file.xml"), ZEL_E_XML_IO,
     "cannot open '" + ZELSAXFixturePath("no-such-file.xml") + "': No such file or directory"},
    {"MissingFileURL", "file://" + ZELSAXFixturePath("no-such-file.xml"), ZEL_E_XML_IO,
     "cannot open '" + ZELSAXFixturePath("no-such-file.xml") + "': No such file or directory"},
    {"Http", "http://example.com/doc.xml", ZEL_E_XML_IO,
     "network access is disabled: 'http://example.com/doc.xml' is not read"},
    {"Ftp", "ftp://example.com/doc.xml", ZEL_E_XML_IO,
     "network access is disabled: 'ftp://example.com/doc.xml' is not read"},
    {"Nothing", "", ZEL_E_XML_IO, "no file name given"},
};

class ZELSAXReaderLocations : public testing::TestWithParam<LocationCase> {};

TEST_P(ZELSAXReaderLocations, AreRefusedBeforeAnyEvent)
{
    const LocationCase& c = GetParam();
    ZELIXMLSAX2Factory_var factory;
    ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, IID_ZELIXMLSAX2Factory, factory.OutPointer());
    ZELISAXXMLReader_var reader;
    factory->CreateXMLReader(reader);
    ZELVar<ZELSAXRecorder> recorder = ZELSAXRecorder::Create();
    recorder->InstallOn(reader);
    // This overload takes a location instead of an input source, so finding and opening the
    // document is part of what can fail.
    EXPECT_EQ(reader->Parse(ZELUnicodeString(c.location.c_str())), c.expected);
    EXPECT_EQ(ZELSAXLastError(c.expected), c.message);
    // The whole list has to be empty: even the locator, normally handed out before the document
    // starts, must not have been sent.
    EXPECT_EQ(recorder->events, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Locations, ZELSAXReaderLocations, testing::ValuesIn(kLocations),
                         [](const testing::TestParamInfo<LocationCase>& info) { return info.param.name; });

}  // namespace
