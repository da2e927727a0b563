// The error dump of traced calls over the module's classes: a failure that records no
// message of its own shows its bare code, whatever an earlier call recorded for the
// same code; a message recorded during the call shows, wherever inside it it was
// recorded.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../sax/ZELSAXTestSupport.h"
#include "ZELSAXDbgXMLReaderImpl.h"
#include "ZELSAXHandles.h"

namespace {

const char* const kEarlier = "an earlier, unrelated failure";

class ErrorDumpTest : public ZELSAXTest {
protected:
    // A traced call failing with `hr` whose real object records kEarlier for it (its own
    // dump shows it): what a later failure with the same code must not show.
    static void FailEarlier(HRESULT hr)
    {
        const ZELFakeVar<ZELIDOMElement> real = NewFakeNode<ZELIDOMElement>(1);
        real->On("GetAttribute").Fail(hr, kEarlier);
        const ZELIDOMElement_var debug = Wrapped<ZELIDOMElement>(real);
        ZELUnicodeString value;
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->GetAttribute("lang", value), hr); }),
                  ExpectedHeader("ZELIDOMElement::GetAttribute", P(AsNode(real))) + ExpectedInput(0, "\"lang\"") +
                      ExpectedDumpWithMessage(kEarlier));
    }

    // A debug reader around a real reader of the toolkit.
    static ZELISAXXMLReader_var DebugReaderOver(ZELISAXXMLReader_var& real)
    {
        EXPECT_EQ(RealSAXFactory()->CreateXMLReader(real), S_OK);
        ZELISAXXMLReader_var debug;
        EXPECT_EQ(WrapXMLReader(real, debug), S_OK);
        return debug;
    }

    const ZELScopedTraceSettings settings_{0, 5};
};

TEST_F(ErrorDumpTest, AFailureWithoutAMessageOfItsOwnShowsTheBareCode)
{
    // A debug reader holding no real reader.
    const ZELISAXXMLReader_var emptyReader(
        ZELBaseUnknown_var::Adopt(new ZELSAXDbgXMLReaderImpl(ZELISAXXMLReader_var())));
    // A debug reader whose real reader holds a handler installed on it directly.
    ZELISAXXMLReader_var realReader;
    const ZELISAXXMLReader_var debugReader = DebugReaderOver(realReader);
    const auto installedDirectly = ZELClientHandler<ZELISAXContentHandler>::New();
    ASSERT_EQ(realReader->SetContentHandler(As<ZELISAXContentHandler>(installedDirectly)), S_OK);
    // A debug reader whose real reader loads no schemas.
    const ZELISAXXMLReader_var stubReader = ZELStub<ZELISAXXMLReader>::New();
    ZELISAXXMLReader_var debugStubReader;
    ASSERT_EQ(WrapXMLReader(stubReader, debugStubReader), S_OK);
    const ZELIXMLSchemaLoader_var noLoader(debugStubReader);
    // A debug node whose real first child cannot say its type: it is described by
    // nothing and cannot be wrapped.
    const ZELFakeVar<ZELIDOMElement> parent = NewFakeNode<ZELIDOMElement>(1);
    const ZELFakeVar<ZELIDOMNode> untyped = ZELFake<ZELIDOMNode>::New();
    untyped->On("GetNodeType").Fail(E_FAIL);
    parent->On("GetFirstChild").Object(untyped);
    const ZELIDOMNode_var debugParent = Wrapped(parent);
    // A node never wrapped.
    const ZELFakeVar<ZELIDOMElement> foreign = NewFakeNode<ZELIDOMElement>(1);
    // A client's handler whose EndElement fails without recording a message.
    const auto refusing = ZELClientHandler<ZELISAXContentHandler>::New();
    refusing->failOn = "EndElement";
    refusing->failureMessage = "";
    ZELISAXContentHandler_var wrapper;
    ASSERT_EQ(WrapContentHandler(As<ZELISAXContentHandler>(refusing), wrapper), S_OK);

    ZELISAXContentHandler_var handler;
    ZELIDOMNode_var child;
    const std::string a = ExpectedInput(1, "\"a\"") + ExpectedInput(2, "\"a\"");
    struct Case {
        const char* name;
        HRESULT code;
        std::function<HRESULT()> call;
        std::string printed;  // before the dump
    } cases[] = {
        {"a debug object without a real object", E_FAIL, [&] { return emptyReader->GetContentHandler(handler); },
         ExpectedHeader("ZELISAXXMLReader::GetContentHandler", "NULL_var")},
        {"a getter of a handler that is no wrapper", E_NOINTERFACE,
         [&] { return debugReader->GetContentHandler(handler); },
         ExpectedHeader("ZELISAXXMLReader::GetContentHandler", P(realReader))},
        {"a schema preloaded on a reader without a schema loader", E_FAIL,
         [&] { return noLoader->PreloadSchema("urn:zel:order", ZELISAXInputSource_var()); },
         ExpectedHeader("ZELIXMLSchemaLoader::PreloadSchema", P(stubReader)) + ExpectedInput(0, "urn:zel:order")},
        {"a node handed back that fails to wrap", E_FAIL, [&] { return debugParent->GetFirstChild(child); },
         ExpectedHeader("ZELIDOMNode::GetFirstChild", P(AsNode(parent))) + ExpectedOutput(0, "")},
        {"a node handed in that is no debug node", E_NOINTERFACE,
         [&] { return debugParent->AppendChild(AsNode(foreign)); },
         ExpectedHeader("ZELIDOMNode::AppendChild", P(AsNode(parent)))},
        {"a client's callback failing without a message", E_FAIL, [&] { return wrapper->EndElement("", "a", "a"); },
         ExpectedHeader("ZELISAXContentHandler::EndElement", P(refusing)) + ExpectedInput(0, "\"\"") + a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailEarlier(c.code);
        HRESULT hr = S_OK;
        EXPECT_EQ(PrintedBy([&] { hr = c.call(); }), c.printed + ExpectedDumpWithoutError(c.code));
        EXPECT_EQ(hr, c.code);
    }
    EXPECT_FALSE(handler);
    EXPECT_FALSE(child);
    EXPECT_EQ(refusing->told, std::vector<std::string>{"EndElement"});
    ASSERT_EQ(realReader->SetContentHandler(ZELISAXContentHandler_var()), S_OK);
}

// The client's message, recorded by its callback inside a parse after an earlier
// failure recorded another for the same code, shows in the callback's dump and in the
// parse's, which the client's failure ended.
TEST_F(ErrorDumpTest, AMessageRecordedByACallbackInsideTheCallShowsInBothDumps)
{
    ZELISAXXMLReader_var realReader;
    const ZELISAXXMLReader_var debugReader = DebugReaderOver(realReader);
    const auto client = ZELClientContentHandler::New();
    client->startElementAnswer = E_FAIL;
    std::string locator;
    std::string list;
    client->onLocator = [&](const ZELISAXLocator_var& l) { locator = RealLocatorOf(l); };
    client->onStartElement = [&](const ZELUnicodeString&, const ZELISAXAttributes_var& l) { list = RealAttributesOf(l); };
    PrintedBy([&] { ASSERT_EQ(debugReader->SetContentHandler(As<ZELISAXContentHandler>(client)), S_OK); });
    const ZELISAXInputSource_var realSource = RealTextSource("<a/>");
    ZELISAXInputSource_var source;
    ASSERT_EQ(WrapInputSource(realSource, source), S_OK);

    FailEarlier(E_FAIL);
    HRESULT hr = S_OK;
    const std::string printed = PrintedBy([&] { hr = debugReader->Parse(source); });
    const std::string h = P(client);
    EXPECT_EQ(printed, ExpectedHeader("ZELISAXXMLReader::Parse", P(realReader)) + ExpectedInput(0, P(realSource)) +
                           ExpectedHeader("ZELISAXContentHandler::SetDocumentLocator", h) + ExpectedInput(0, locator) +
                           ExpectedHeader("ZELISAXContentHandler::StartDocument", h) +
                           ExpectedHeader("ZELISAXContentHandler::StartElement", h) + ExpectedInput(0, "\"\"") +
                           ExpectedInput(1, "\"a\"") + ExpectedInput(2, "\"a\"") + ExpectedInput(3, list) +
                           ExpectedDumpWithMessage("the client refused") +
                           ExpectedDumpWithMessage("the client refused"));
    EXPECT_EQ(hr, E_FAIL);
    PrintedBy([&] { ASSERT_EQ(debugReader->SetContentHandler(ZELISAXContentHandler_var()), S_OK); });
}

}  // namespace
