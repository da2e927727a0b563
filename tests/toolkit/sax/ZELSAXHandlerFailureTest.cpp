// A failure returned by any client object the reader calls (a handler, the resolver, the
// error handler, the input stream) stops the parse there: no later event, and Parse
// answers that very code with a last error naming the operation, or the client's own
// message when it recorded one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ZELClassRegistry.h"
#include "ZELSAXRecorder.h"
#include "sax/ZELSAXFactoryImpl.h"

namespace {

// The one code the recorder is told to fail with; the tests expect it back from Parse unchanged.
constexpr HRESULT kClientFailure = ZEL_HR(0x80041234u);

// One row per client operation: which fixture reaches it, which recorded event is made to fail,
// and how the last error names the call.
struct StopCase {
    const char* name;
    const char* fixture;
    // True for the rows whose event appears only when something external is asked for or read,
    // such as 'endEntity [dtd]' and the 'resolve' events.
    bool resolveFiles;
    const char* failOn;     // the recorded event whose call fails
    const char* operation;  // the operation the last error names
};

// gtest finds this by argument lookup and prints the row's name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores. Row 3, StartElement, is also used by index in KeepTheClientsOwnMessage, so a row
// put before it changes what that test runs.
const std::vector<StopCase> kCases = {
    {"Locator", "basic.xml", false, "locator", "ZELISAXContentHandler::SetDocumentLocator"},
    {"StartDocument", "basic.xml", false, "startDocument", "ZELISAXContentHandler::StartDocument"},
    {"ProcessingInstruction", "basic.xml", false, "pi first", "ZELISAXContentHandler::ProcessingInstruction"},
    {"StartElement", "basic.xml", false, "start {}text", "ZELISAXContentHandler::StartElement"},
    {"Characters", "basic.xml", false, "chars 'Hello", "ZELISAXContentHandler::Characters"},
    {"EndElement", "basic.xml", false, "end {}b", "ZELISAXContentHandler::EndElement"},
    {"EndDocument", "basic.xml", false, "endDocument", "ZELISAXContentHandler::EndDocument"},
    {"PrefixMapping", "namespaces.xml", false, "prefix+ p=urn:other", "ZELISAXContentHandler::StartPrefixMapping"},
    {"IgnorableWhiteSpace", "dtd.xml", false, "ignorable", "ZELISAXContentHandler::IgnorableWhiteSpace"},
    {"SkippedEntity", "external.xml", false, "skipped chapter", "ZELISAXContentHandler::SkippedEntity"},
    {"NotationDecl", "dtd.xml", false, "notation", "ZELISAXDTDHandler::NotationDecl"},
    {"UnparsedEntityDecl", "dtd.xml", false, "unparsed", "ZELISAXDTDHandler::UnparsedEntityDecl"},
    {"ElementDecl", "dtd.xml", false, "elementDecl item", "ZELISAXDeclHandler::ElementDecl"},
    {"AttributeDecl", "dtd.xml", false, "attributeDecl item kind", "ZELISAXDeclHandler::AttributeDecl"},
    {"InternalEntityDecl", "dtd.xml", false, "internalEntity %common", "ZELISAXDeclHandler::InternalEntityDecl"},
    {"ExternalEntityDecl", "external.xml", false, "externalEntity", "ZELISAXDeclHandler::ExternalEntityDecl"},
    {"Comment", "dtd.xml", false, "comment", "ZELISAXLexicalHandler::Comment"},
    {"StartDTD", "dtd.xml", false, "startDTD", "ZELISAXLexicalHandler::StartDTD"},
    {"StartEntity", "dtd.xml", false, "startEntity nested", "ZELISAXLexicalHandler::StartEntity"},
    {"EndEntity", "external.xml", true, "endEntity [dtd]", "ZELISAXLexicalHandler::EndEntity"},
    {"StartCDATA", "dtd.xml", false, "startCDATA", "ZELISAXLexicalHandler::StartCDATA"},
    {"ResolveDTD", "external.xml", true, "resolve '-//ZEL", "ZELISAXEntityResolver::ResolveEntity"},
    {"ResolveEntity", "external.xml", true, "resolve ''", "ZELISAXEntityResolver::ResolveEntity"},
    {"Warning", "external.xml", false, "warning", "ZELISAXErrorHandler::Warning"},
};

struct Outcome {
    HRESULT result;
    std::vector<std::string> events;
};

// Runs one parse with a factory, reader and recorder of its own, so the complete and the stopped
// run of a case share no client objects.
Outcome Parse(const StopCase& c, const char* failOn, const char* failMessage = "")
{
    ZELIXMLSAX2Factory_var factory;
    ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, IID_ZELIXMLSAX2Factory, factory.OutPointer());
    ZELISAXXMLReader_var reader;
    factory->CreateXMLReader(reader);
    ZELVar<ZELSAXRecorder> recorder = ZELSAXRecorder::Create();
    if (c.resolveFiles) {
        // The factory is captured by value because the function is stored in the recorder and must
        // hold a reference of its own.
        recorder->resolver = [factory](const std::string&, const std::string& systemId, ZELISAXInputSource_var& s) {
            return factory->CreateInputSourceFromFile(ZELSAXFixturePath(systemId).c_str(), "", s);
        };
    }
    // An empty text makes nothing fail: the complete run passes one and is asserted to succeed.
    recorder->failOn = failOn;
    recorder->failWith = kClientFailure;
    recorder->failMessage = failMessage;
    recorder->InstallOn(reader);
    HRESULT hr = reader->Parse(ZELUnicodeString(ZELSAXFixturePath(c.fixture).c_str()));
    return {hr, recorder->events};
}

class ZELSAXClientFailures : public testing::TestWithParam<StopCase> {};

// Runs the fixture twice, first to the end and then with the failure, and expects the stopped run
// to be an exact beginning of the complete one.
TEST_P(ZELSAXClientFailures, StopTheParseRightThereWithTheirCode)
{
    const StopCase& c = GetParam();
    Outcome complete = Parse(c, "");
    ASSERT_TRUE(SUCCEEDED(complete.result));
    // The row gives only the start of the event: 'start {}text' finds 'start {}text text []'. The
    // first match counts, and it must be the call on which the recorder fails, or the two lists
    // would differ.
    auto failing = std::find_if(complete.events.begin(), complete.events.end(),
                                [&](const std::string& e) { return e.compare(0, strlen(c.failOn), c.failOn) == 0; });
    ASSERT_NE(failing, complete.events.end()) << c.failOn;

    Outcome stopped = Parse(c, c.failOn);
    EXPECT_EQ(stopped.result, kClientFailure);
    // The end is one past the match because the failing call is itself recorded. For StartDocument
    // the list is 'locator', 'startDocument' and nothing more.
    EXPECT_EQ(stopped.events, std::vector<std::string>(complete.events.begin(), failing + 1));
    EXPECT_EQ(ZELSAXLastError(kClientFailure),
              std::string("the parse was stopped by ") + c.operation + ", which failed with 0x80041234");
}

// The function at the end names the tests after their rows, as in '/Locator', where gtest would
// otherwise number them.
INSTANTIATE_TEST_SUITE_P(Operations, ZELSAXClientFailures, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

TEST(ZELSAXClientFailures, KeepTheClientsOwnMessage)
{
    // Row 3 is the StartElement case, now with a message recorded by the client before it fails.
    Outcome stopped = Parse(kCases[3], kCases[3].failOn, "the client gave up");
    EXPECT_EQ(stopped.result, kClientFailure);
    // The client's text stands alone: the sentence naming the stopped operation is not added to
    // it, while the result code stays the same.
    EXPECT_EQ(ZELSAXLastError(kClientFailure), "the client gave up");
}

// The parser pulls a stream as it goes: a parse stopped at the first element of a
// large document has read only the first few chunks of it.
TEST(ZELSAXStreams, AreReadOnlyAsFarAsTheParserNeeds)
{
    // Grows to just over 4 MiB, which is 1024 full chunks of 4096 bytes, so a reader that took in
    // everything first would be far above the limit below.
    std::string document = "<list>";
    while (document.size() < 4 * 1024 * 1024) document += "<item n='x'>some text</item>";
    document += "</list>";
    ZELIXMLSAX2Factory_var factory;
    ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, IID_ZELIXMLSAX2Factory, factory.OutPointer());
    ZELISAXXMLReader_var reader;
    factory->CreateXMLReader(reader);
    ZELVar<ZELSAXRecorder> recorder = ZELSAXRecorder::Create();
    // No code is set here, so the recorder fails with its default, the E_FAIL expected below.
    recorder->failOn = "start {}item";
    recorder->InstallOn(reader);
    // Kept in a variable of its own, since the read count is looked at after the parse.
    ZELVar<ZELSAXTestStream> stream = ZELSAXTestStream::Create(document, 4096);
    ZELISAXInputSource_var source;
    factory->CreateInputSourceFromStream(ZELIXMLInputStream_var(stream), "", source);

    EXPECT_EQ(reader->Parse(source), E_FAIL);
    // The first item lies within the first 4096 bytes; the limit leaves room for one more read
    // ahead.
    EXPECT_LE(stream->reads, 2u) << "of " << document.size() / 4096 << " chunks";
}

}  // namespace
