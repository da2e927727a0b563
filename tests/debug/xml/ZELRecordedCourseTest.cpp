// Tests of the records of whole courses through the debug builder.
//
// The record of whole courses through the debug builder over the real toolkit, read
// back with Python's json module: a parse whose error handler is told of the fault, a
// parse whose entity resolver answers (a debug source, then a foreign one that fails
// the parse), the document walked, a node iterator with the client's filter, and the
// document written. The record laid out as the kernel prints it must give the very
// trace printed, and each callback must nest inside the call that made it. A SAX
// parse's record reaches its file while the parse runs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../sax/ZELSAXTestSupport.h"
#include "ZELDOM.h"
#include "ZELRecordCheck.h"
#include "ZELSAXDbgInputSourceImpl.h"
#include "ZELScratchDir.h"
#include "ZELTraceRecordTesting.h"

namespace {

constexpr const char* kParse = "ZELIXMLDOMDocumentBuilder::Parse";

// Every node's type, name, value and attributes, children and siblings, as a client
// walks a document.
void Walk(const ZELIDOMNode_var& node)
{
    int32_t type = 0;
    ZELUnicodeString text;
    node->GetNodeType(type);
    node->GetNodeName(text);
    node->GetNodeValue(text);
    ZELIDOMNamedNodeMap_var attributes;
    if (SUCCEEDED(node->GetAttributes(attributes)) && attributes) {
        int32_t length = 0;
        attributes->GetLength(length);
        for (int32_t i = 0; i < length; ++i) {
            ZELIDOMNode_var attribute;
            if (SUCCEEDED(attributes->Item(i, attribute)) && attribute) Walk(attribute);
        }
    }
    ZELIDOMNode_var child;
    node->GetFirstChild(child);
    while (child) {
        Walk(child);
        ZELIDOMNode_var next;
        child->GetNextSibling(next);
        child = next;
    }
}

class RecordedCourseTest : public ZELSAXTest {
protected:
    void SetUp() override
    {
        ZELSAXTest::SetUp();
        ASSERT_FALSE(dir_.Path().empty());
        ASSERT_EQ(ZELLoadDocumentBuilder(builder_, ZELTraceChoice::On), S_OK);
        ASSERT_TRUE(builder_);
    }

    // Runs `course` printing and recording, then checks the record against the
    // trace with the checker's `rules` (--nest CHILD=PARENT).
    void CheckCourse(const std::function<void()>& course, const std::vector<std::string>& rules)
    {
        const std::string record = dir_.File("record.json");
        const std::string trace = dir_.File("trace.txt");
        {
            const ZELScopedTraceRecord recording(record.c_str());
            ASSERT_TRUE(recording.Started());
            WriteWholeFile(trace, PrintedBy(course));
        }
        std::vector<std::string> arguments{"--trace", trace};
        for (const std::string& rule : rules) arguments.insert(arguments.end(), {"--nest", rule});
        const ZELRecordCheckResult check = CheckRecord(record, arguments);
        EXPECT_EQ(check.status, 0) << check.output;
    }

    ZELScratchDir dir_;
    ZELIXMLDOMDocumentBuilder_var builder_;
};

TEST_F(RecordedCourseTest, AParseTellingTheErrorHandlerOfItsFault)
{
    const ZELScopedTraceSettings settings(0x03, 5);
    const auto handler = ZELClientErrorHandler::New();
    const std::string path = FixturePath("dom/malformed.xml");
    CheckCourse(
        [&] {
            ZELIDOMDocument_var document;
            EXPECT_TRUE(FAILED(builder_->Parse(ZELUnicodeString(path.c_str()), document, {}, {}, nullptr,
                                               As<ZELISAXErrorHandler>(handler))));
        },
        {std::string("ZELISAXErrorHandler::FatalError=") + kParse});
    EXPECT_EQ(handler->told.size(), 1u);
}

TEST_F(RecordedCourseTest, AResolvedParseTheWalkAFilteredIteratorAndTheWrite)
{
    for (const unsigned flags : {0x00u, 0x03u, 0x1Fu}) {
        SCOPED_TRACE(flags);
        const ZELScopedTraceSettings settings(flags, 2);
        const auto resolver = ZELClientResolver::New();
        ZELISAXInputSource_var dtd;
        ASSERT_EQ(WrapInputSource(RealFileSource("dom/external.dtd"), dtd), S_OK);
        resolver->source = dtd;
        const ZELFakeVar<ZELIDOMNodeFilter> filter = ZELFake<ZELIDOMNodeFilter>::New();
        filter->On("AcceptNode").Number(ZELDOM_FILTER_ACCEPT);
        const std::string path = FixturePath("dom/external.xml");
        CheckCourse(
            [&] {
                ZELIDOMDocument_var document;
                ASSERT_EQ(builder_->Parse(ZELUnicodeString(path.c_str()), document, {}, {},
                                          As<ZELISAXEntityResolver>(resolver), nullptr),
                          S_OK);
                Walk(ZELIDOMNode_var(document));
                const ZELIDOMDocumentTraversal_var traversal(document);
                ASSERT_TRUE(traversal);
                ZELIDOMNodeIterator_var iterator;
                ASSERT_EQ(traversal->CreateNodeIterator(ZELIDOMNode_var(document), ZELDOM_SHOW_ELEMENT,
                                                        FaceOf(filter), 1, iterator),
                          S_OK);
                for (ZELIDOMNode_var node; SUCCEEDED(iterator->NextNode(node)) && node;) {
                }
                ZELUnicodeString written;
                EXPECT_EQ(builder_->Write(ZELIDOMNode_var(document), written, {}, {}), S_OK);
            },
            {std::string("ZELISAXEntityResolver::ResolveEntity=") + kParse,
             "ZELIDOMNodeFilter::AcceptNode=ZELIDOMNodeIterator::NextNode"});
    }
}

TEST_F(RecordedCourseTest, AParseFailedByTheResolversForeignAnswer)
{
    const ZELScopedTraceSettings settings(0x03, 5);
    const auto resolver = ZELClientResolver::New();
    const ZELFakeVar<ZELISAXInputSource> foreign = ZELFake<ZELISAXInputSource>::New();
    resolver->source = FaceOf(foreign);
    const std::string path = FixturePath("dom/external.xml");
    CheckCourse(
        [&] {
            ZELIDOMDocument_var document;
            EXPECT_EQ(builder_->Parse(ZELUnicodeString(path.c_str()), document, {}, {},
                                      As<ZELISAXEntityResolver>(resolver), nullptr),
                      E_NOINTERFACE);
        },
        {std::string("ZELISAXEntityResolver::ResolveEntity=") + kParse});
}

// The callbacks' events are written as they end, while Parse runs: late in the parse,
// the file holds them (the record's writer takes at most a tenth of a second to write
// what it was handed), and not yet the event of Parse itself.
TEST_F(RecordedCourseTest, ASAXParsesRecordReachesItsFileWhileTheParseRuns)
{
    const ZELScopedTraceSettings settings(0x00, 5);
    std::string text = "<r>";
    for (int i = 0; i < 4000; ++i) text += "<e a=\"1\">t</e>";
    text += "<last/></r>";
    const std::string document = dir_.File("many.xml");
    WriteWholeFile(document, text);
    const std::string record = dir_.File("record.json");
    const std::string trace = dir_.File("trace.txt");
    std::string seen;  // the record's file when the parse reached <last/>
    {
        const ZELScopedTraceRecord recording(record.c_str());
        ASSERT_TRUE(recording.Started());
        ZELIXMLSAX2Factory_var factory;
        ASSERT_EQ(ZELLoadSAXFactory(factory, ZELTraceChoice::On), S_OK);
        const auto handler = ZELClientContentHandler::New();
        handler->onStartElement = [&](const ZELUnicodeString& name, const ZELISAXAttributes_var&) {
            if (name.View() != "last") return;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            struct stat file {};
            while ((stat(record.c_str(), &file) != 0 || file.st_size < 64 * 1024) &&
                   std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            seen = ReadWholeFile(record);
        };
        WriteWholeFile(trace, PrintedBy([&] {
                           ZELISAXXMLReader_var reader;
                           ASSERT_EQ(factory->CreateXMLReader(reader), S_OK);
                           ASSERT_EQ(reader->SetContentHandler(As<ZELISAXContentHandler>(handler)), S_OK);
                           EXPECT_EQ(reader->Parse(ZELUnicodeString(document.c_str())), S_OK);
                       }));
    }
    EXPECT_GE(seen.size(), 64u * 1024) << "the callbacks' events wait for Parse to end";
    EXPECT_NE(seen.find("\"name\":\"ZELISAXContentHandler::StartElement\""), std::string::npos);
    EXPECT_EQ(seen.find("\"name\":\"ZELISAXXMLReader::Parse\""), std::string::npos);
    const ZELRecordCheckResult check =
        CheckRecord(record, {"--trace", trace, "--nest", "ZELISAXContentHandler::*=ZELISAXXMLReader::Parse"});
    EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
