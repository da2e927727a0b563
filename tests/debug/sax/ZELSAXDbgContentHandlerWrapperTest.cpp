// The wrapper of the client's content handler, installed on the real toolkit reader:
// every event traced in the order the reader delivers it, the attribute list and the
// locator handed to the client as debug objects, a client that stops the parse, the
// wrapping that fails on a missing list or locator, and a wrapper without a client.
#include "ZELSAXDbgContentHandlerWrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZELSAXTestSupport.h"

namespace {

// The code the client answers with; it has to come out of the reader's Parse unchanged.
constexpr HRESULT kRefused = ZEL_HR(0x80070005u);

// Each test builds its client first, lets its callbacks note what the reader delivered, and
// compares the printed text after the parse. The expected text contains object addresses, which
// are known only once the events have arrived.
class ContentHandlerTest : public ZELSAXTest {
protected:
    // Parses `text` with the real reader, `client` receiving the events through a
    // wrapper installed on it directly.
    HRESULT ParseThroughWrapper(const char* text, const ZELISAXContentHandler_var& client, std::string& printed)
    {
        // The reader comes from the real factory and is not itself wrapped, so the only traced
        // calls are those of the content handler and of the debug objects it hands to the client.
        ZELISAXXMLReader_var reader;
        EXPECT_EQ(RealSAXFactory()->CreateXMLReader(reader), S_OK);
        ZELISAXContentHandler_var wrapper;
        EXPECT_EQ(WrapContentHandler(client, wrapper), S_OK);
        EXPECT_EQ(reader->SetContentHandler(wrapper), S_OK);
        const ZELISAXInputSource_var source = RealTextSource(text);
        HRESULT hr = E_UNEXPECTED;
        // Only Parse runs inside PrintedBy. Creating the reader, wrapping the client and making
        // the source stay outside, so anything they print cannot get into the compared text.
        printed = PrintedBy([&] { hr = reader->Parse(source); });
        return hr;
    }

    // `handler` is the text the header shows for the receiver: the client's pointer, or "NULL_var"
    // for a wrapper that has no client.
    std::string Event(const char* operation, const std::string& handler) const
    {
        return ExpectedHeader(std::string("ZELISAXContentHandler::") + operation, handler);
    }

    // As a member it is set before each test body and lasts until the fixture is destroyed. A test
    // that needs other flags declares its own settings inside the body.
    const ZELScopedTraceSettings settings_{0, 5};
};

TEST_F(ContentHandlerTest, EveryEventIsTracedInTheReadersOrderAndTheClientsReadsInsideIt)
{
    const auto client = ZELClientContentHandler::New();
    ZELISAXLocator_var locator;
    std::string realLocator;
    // The locator is kept for use in a later event, as a SAX client is expected to do. The text of
    // the real locator behind it is noted at once, since that is what the trace shows both as
    // argument and as receiver.
    client->onLocator = [&](const ZELISAXLocator_var& l) {
        locator = l;
        realLocator = RealLocatorOf(l);
    };
    std::vector<std::string> lists;  // the real attribute list of each StartElement
    uint32_t length = 0;
    ZELUnicodeString value;
    int32_t line = 0;
    client->onStartElement = [&](const ZELUnicodeString& name, const ZELISAXAttributes_var& attributes) {
        // This stands before the test of the name, so that all three elements are noted: lists[0]
        // is r, lists[1] is e and lists[2] is t.
        lists.push_back(RealAttributesOf(attributes));
        // Only e makes reads, so the nested lines have one known place in the expected text: after
        // the inputs of e's StartElement and before its EndElement.
        if (name != "e") return;
        EXPECT_EQ(attributes->GetLength(length), S_OK);
        EXPECT_EQ(attributes->GetValue(0u, value), S_OK);
        EXPECT_EQ(locator->GetLineNumber(line), S_OK);
    };
    std::string printed;
    EXPECT_EQ(ParseThroughWrapper("<!DOCTYPE r [<!ELEMENT r (e|t)*><!ELEMENT e EMPTY>"
                                  "<!ENTITY ext SYSTEM 'ext.ent'>]>\n"
                                  "<r xmlns:p='urn:p'> <e p:a='1'/><t>x&ext;</t><?pi d?></r>",
                                  As<ZELISAXContentHandler>(client), printed),
              S_OK);
    // This must be an ASSERT, because lists[0] to lists[2] are indexed below.
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(length, 1u);
    EXPECT_EQ(Text(value), "1");
    EXPECT_EQ(line, 2);
    const std::string h = P(client);
    // The order is part of the check. StartPrefixMapping comes before the StartElement that
    // declares the prefix, and EndPrefixMapping after its EndElement. The nested reads name
    // lists[1] as receiver, the same text as argument 3 of that StartElement, so a reader of the
    // trace can connect the two.
    EXPECT_EQ(printed, Event("SetDocumentLocator", h) + ExpectedInput(0, realLocator) +
                           Event("StartDocument", h) +
                           Event("StartPrefixMapping", h) + ExpectedInput(0, "\"p\"") + ExpectedInput(1, "\"urn:p\"") +
                           Event("StartElement", h) + ExpectedInput(0, "\"\"") + ExpectedInput(1, "\"r\"") +
                           ExpectedInput(2, "\"r\"") + ExpectedInput(3, lists[0]) +
                           Event("IgnorableWhiteSpace", h) + ExpectedInput(0, "\" \"") +
                           Event("StartElement", h) + ExpectedInput(0, "\"\"") + ExpectedInput(1, "\"e\"") +
                           ExpectedInput(2, "\"e\"") + ExpectedInput(3, lists[1]) +
                           ExpectedHeader("ZELISAXAttributes::GetLength", lists[1]) + ExpectedOutput(0, "1") +
                           ExpectedHeader("ZELISAXAttributes::GetValue", lists[1]) + ExpectedInput(0, "0") +
                           ExpectedOutput(1, "\"1\"") +
                           ExpectedHeader("ZELISAXLocator::GetLineNumber", realLocator) + ExpectedOutput(0, "2") +
                           Event("EndElement", h) + ExpectedInput(0, "\"\"") + ExpectedInput(1, "\"e\"") +
                           ExpectedInput(2, "\"e\"") +
                           Event("StartElement", h) + ExpectedInput(0, "\"\"") + ExpectedInput(1, "\"t\"") +
                           ExpectedInput(2, "\"t\"") + ExpectedInput(3, lists[2]) +
                           Event("Characters", h) + ExpectedInput(0, "\"x\"") +
                           Event("SkippedEntity", h) + ExpectedInput(0, "\"ext\"") +
                           Event("EndElement", h) + ExpectedInput(0, "\"\"") + ExpectedInput(1, "\"t\"") +
                           ExpectedInput(2, "\"t\"") +
                           Event("ProcessingInstruction", h) + ExpectedInput(0, "\"pi\"") + ExpectedInput(1, "\"d\"") +
                           Event("EndElement", h) + ExpectedInput(0, "\"\"") + ExpectedInput(1, "\"r\"") +
                           ExpectedInput(2, "\"r\"") +
                           Event("EndPrefixMapping", h) + ExpectedInput(0, "\"p\"") +
                           Event("EndDocument", h));
    // The debug locator is still held after the parse, because the client's handle keeps a
    // reference of its own.
    EXPECT_EQ(ClassOf(locator), "ZELSAXDbgLocatorImpl");
}

TEST_F(ContentHandlerTest, TheAttributeListsLineDescribesTheRealList)
{
    // These settings take the place of the fixture's for the rest of this body. Flags of 0x60
    // change only the attribute list's line here; the handler and the locator are still shown by
    // their pointers alone.
    const ZELScopedTraceSettings counted{0x60, 5};
    const auto client = ZELClientContentHandler::New();
    std::string realLocator;
    client->onLocator = [&](const ZELISAXLocator_var& l) { realLocator = RealLocatorOf(l); };
    std::string list;
    // The list is noted while the event is delivered. The expected text needs only its pointer;
    // the count of 2 and the values come from the document.
    client->onStartElement = [&](const ZELUnicodeString&, const ZELISAXAttributes_var& a) { list = RealAttributesOf(a); };
    std::string printed;
    EXPECT_EQ(ParseThroughWrapper("<r a='1' b='two'/>", As<ZELISAXContentHandler>(client), printed), S_OK);
    const std::string h = P(client);
    // Each attribute on a line of its own, after the argument lines' four blanks.
    EXPECT_EQ(printed, Event("SetDocumentLocator", h) + ExpectedInput(0, realLocator) + Event("StartDocument", h) +
                           Event("StartElement", h) + ExpectedInput(0, "\"\"") + ExpectedInput(1, "\"r\"") +
                           ExpectedInput(2, "\"r\"") +
                           "3+ " + list + " -- ZELISAXAttributes(2) -- {\n"
                           "     a = \"1\",\n"
                           "     b = \"two\"}\n" +
                           Event("EndElement", h) + ExpectedInput(0, "\"\"") + ExpectedInput(1, "\"r\"") +
                           ExpectedInput(2, "\"r\"") + Event("EndDocument", h));
}

TEST_F(ContentHandlerTest, AClientFailingInStartElementGetsItsDumpAndStopsTheParse)
{
    const auto client = ZELClientContentHandler::New();
    client->startElementAnswer = kRefused;
    std::string realLocator;
    client->onLocator = [&](const ZELISAXLocator_var& l) { realLocator = RealLocatorOf(l); };
    std::string list;
    int started = 0;
    // The callback runs even though the client then refuses the event, so it can count the calls
    // and note the list for the expected text.
    client->onStartElement = [&](const ZELUnicodeString&, const ZELISAXAttributes_var& a) {
        ++started;
        list = RealAttributesOf(a);
    };
    std::string printed;
    // The document would go on with e, the text and the end events. The client's own code comes
    // back through the wrapper and the reader, neither of which replaces it.
    EXPECT_EQ(ParseThroughWrapper("<r><e/>text</r>", As<ZELISAXContentHandler>(client), printed), kRefused);
    EXPECT_EQ(started, 1) << "the parse stops at the first refusal";
    // The client's message is still the last error recorded for its code after the wrapper has
    // dumped it and the parse has ended, so the caller of Parse can read it.
    EXPECT_EQ(ZELSAXLastErrorText(kRefused), "the client refused");
    const std::string h = P(client);
    // Nothing follows the dump, not even EndElement or EndDocument, because the reader delivers no
    // further event after a refusal.
    EXPECT_EQ(printed, Event("SetDocumentLocator", h) + ExpectedInput(0, realLocator) + Event("StartDocument", h) +
                           Event("StartElement", h) + ExpectedInput(0, "\"\"") + ExpectedInput(1, "\"r\"") +
                           ExpectedInput(2, "\"r\"") + ExpectedInput(3, list) +
                           ExpectedDumpWithMessage("the client refused"));
}

TEST_F(ContentHandlerTest, AMissingListOrLocatorFailsBeforeTheClient)
{
    const auto client = ZELClientContentHandler::New();
    // One flag serves both callbacks, since neither may run in either case. The lambdas hold it by
    // reference, so it has to outlive the wrapper's calls.
    bool called = false;
    client->onStartElement = [&](const ZELUnicodeString&, const ZELISAXAttributes_var&) { called = true; };
    client->onLocator = [&](const ZELISAXLocator_var&) { called = true; };
    ZELISAXContentHandler_var wrapper;
    ASSERT_EQ(WrapContentHandler(As<ZELISAXContentHandler>(client), wrapper), S_OK);
    const std::string h = P(client);
    // The events are called by hand, without a reader, to pass a null list and a null locator. The
    // inputs are traced first, with "NULL_var" for the missing object, and only then does wrapping
    // it fail; the client is never reached.
    struct Case {
        const char* name;
        std::function<HRESULT()> call;
        std::string expected;
    } cases[] = {
        {"StartElement", [&] { return wrapper->StartElement("urn:a", "r", "a:r", ZELISAXAttributes_var()); },
         Event("StartElement", h) + ExpectedInput(0, "\"urn:a\"") + ExpectedInput(1, "\"r\"") +
             ExpectedInput(2, "\"a:r\"") + ExpectedInput(3, "NULL_var") + ExpectedDumpWithoutError(E_FAIL)},
        {"SetDocumentLocator", [&] { return wrapper->SetDocumentLocator(ZELISAXLocator_var()); },
         Event("SetDocumentLocator", h) + ExpectedInput(0, "NULL_var") + ExpectedDumpWithoutError(E_FAIL)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HRESULT hr = S_OK;
        EXPECT_EQ(PrintedBy([&] { hr = c.call(); }), c.expected);
        EXPECT_EQ(hr, E_FAIL);
        // Checked after each case and not once at the end, so that the trace scope names the event
        // that reached the client.
        EXPECT_FALSE(called);
    }
}

TEST_F(ContentHandlerTest, AWrapperWithoutAClientAcceptsEveryEvent)
{
    // The wrapper is constructed directly around a null client. The handler interface is then
    // obtained from the base handle.
    const ZELISAXContentHandler_var empty(
        ZELBaseUnknown_var::Adopt(new ZELSAXDbgContentHandlerWrapper(ZELISAXContentHandler_var())));
    // An ASSERT, because each case below calls through this handle.
    ASSERT_TRUE(empty);
    // Both are null on purpose. Without a client the wrapper answers before it tries to wrap the
    // list or locator, so StartElement and SetDocumentLocator give S_OK here, where the preceding
    // test gets E_FAIL for the same arguments.
    const ZELISAXAttributes_var noList;
    const ZELISAXLocator_var noLocator;
    struct Case {
        const char* operation;
        std::function<HRESULT()> call;
    } cases[] = {
        {"StartDocument", [&] { return empty->StartDocument(); }},
        {"EndDocument", [&] { return empty->EndDocument(); }},
        {"StartElement", [&] { return empty->StartElement("", "r", "r", noList); }},
        {"EndElement", [&] { return empty->EndElement("", "r", "r"); }},
        {"Characters", [&] { return empty->Characters("x"); }},
        {"IgnorableWhiteSpace", [&] { return empty->IgnorableWhiteSpace(" "); }},
        {"ProcessingInstruction", [&] { return empty->ProcessingInstruction("pi", ""); }},
        {"SetDocumentLocator", [&] { return empty->SetDocumentLocator(noLocator); }},
        {"StartPrefixMapping", [&] { return empty->StartPrefixMapping("p", "urn:p"); }},
        {"EndPrefixMapping", [&] { return empty->EndPrefixMapping("p"); }},
        {"SkippedEntity", [&] { return empty->SkippedEntity("e"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        HRESULT hr = E_UNEXPECTED;
        // The header is the whole trace. The arguments are not printed, even for events that have
        // some, because the wrapper returns as soon as it finds no client.
        EXPECT_EQ(PrintedBy([&] { hr = c.call(); }), Event(c.operation, "NULL_var"));
        EXPECT_EQ(hr, S_OK);
    }
}

TEST_F(ContentHandlerTest, WrapAndGetWrappedGiveTheClientsHandlerBack)
{
    // The template arguments are the interface, its debug counterpart through which GetWrapped is
    // reached, and the client class to wrap. The string is the class name expected of the wrapper.
    ExpectWrapAndGetWrapped<ZELISAXContentHandler, ZELISAXContentHandlerDbg, ZELClientContentHandler>(
        &WrapContentHandler, "ZELSAXDbgContentHandlerWrapper");
}

}  // namespace
