// The document builder's parts that rest on the SAX side: Parse from any input source,
// the resolver's input sources honoured during a DOM parse, the error handler told of
// problems, and validation against the builder's preloaded schemas (ZELValidateSchema).
#include <gtest/gtest.h>

#include "../ZELToolkitTestSupport.h"
#include "ZELBuilder.h"
#include "ZELClassRegistry.h"
#include "ZELDOM.h"
#include "ZELSAXRecorder.h"
#include "sax/ZELSAXFactoryImpl.h"
#include "sax/ZELSAXResults.h"

namespace {

// Fixture that joins three objects: the factory makes the input sources, the builder turns them
// into DOM documents, and the recorder serves as both resolver and error handler. gtest makes a
// new fixture for each test, so a test begins with an empty event list.
class ZELSAXBuilder : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to call
        // through a null factory or builder.
        ASSERT_EQ(ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, IID_ZELIXMLSAX2Factory, factory.OutPointer()),
                  S_OK);
        builder = ZELToolkitTest::NewBuilder();
        ASSERT_NE(builder, nullptr);
    }

    // Passes the length along with the bytes, so the buffer's extent does not hang on a
    // terminating zero.
    ZELISAXInputSource_var Text(const std::string& text)
    {
        ZELISAXInputSource_var source;
        factory->CreateInputSourceFromMemoryBuffer(ZELUnicodeString(text.data(), text.size()), "", source);
        return source;
    }

    // Parses `source` with the options; the document written back, or the failure with its last error.
    std::string Parse(const ZELISAXInputSource_var& source,
                      std::vector<std::pair<const char*, const char*>> options = {})
    {
        // The builder takes its options as two parallel lists, so name and value must be appended
        // together: entry i of one belongs to entry i of the other.
        ZELListValZELUnicodeString names, values;
        for (const auto& [name, value] : options) {
            names.Append(name);
            values.Append(value);
        }
        ZELIDOMDocument_var document;
        HRESULT hr = builder->Parse(source, document, names, values, recorder->Face<ZELISAXEntityResolver>(),
                                    recorder->Face<ZELISAXErrorHandler>());
        // The cast makes the code print as an unsigned decimal: 0x80A50001 reads 2158297089, where
        // a signed HRESULT would print a negative number. The expected strings below build theirs
        // the same way.
        if (FAILED(hr)) return "failed " + std::to_string(static_cast<uint32_t>(hr)) + ": " + ZELSAXLastError(hr);
        ZELUnicodeString text;
        builder->Write(ZELIDOMNode_var(document), text, ZELListValZELUnicodeString(), ZELListValZELUnicodeString());
        return std::string(text.View());
    }

    ZELIXMLSAX2Factory_var factory;
    ZELIXMLDOMDocumentBuilder_var builder;
    // Collects across all parses of one test; a test that counts the events of a later parse has
    // to clear the list first.
    ZELVar<ZELSAXRecorder> recorder = ZELSAXRecorder::Create();
};

TEST_F(ZELSAXBuilder, ParsesEveryKindOfInputSource)
{
    const std::string xml = "<r a=\"1\"><b>text</b></r>";
    // The written text starts with this declaration although the input above has none, and ends
    // with a newline the input lacks too.
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string written = declaration + "<r a=\"1\"><b>text</b></r>\n";
    ZELISAXInputSource_var stream, file;
    factory->CreateInputSourceFromStream(ZELIXMLInputStream_var(ZELSAXTestStream::Create(xml, 1)), "", stream);
    factory->CreateInputSourceFromFile(ZELSAXFixturePath("namespaces.xml").c_str(), "", file);
    EXPECT_EQ(Parse(Text(xml)), written);
    EXPECT_EQ(Parse(stream), written);
    // The fixture has to come back byte for byte after the declaration, so it must not carry a
    // declaration itself, and an edit to it must keep the layout the builder writes.
    EXPECT_EQ(Parse(file), declaration + ZELSAXReadFixture("namespaces.xml"));
    // Still empty after three parses: neither the resolver nor the error handler was called for
    // these documents.
    EXPECT_EQ(recorder->events, std::vector<std::string>{});
}

TEST_F(ZELSAXBuilder, ReportsProblemsAndStreamFailures)
{
    // The text is ten characters long, so column 11 is the place just after the closing tag. The
    // last error holds the first of the two problems the handler is told of.
    EXPECT_EQ(Parse(Text("<r><a></r>")),
              "failed " + std::to_string(0x80A50001u) + ": 1:11: Opening and ending tag mismatch: a line 1 and r");
    // The builder's parse goes on past the first fatal error and reports each.
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"fatal '1:11: Opening and ending tag mismatch: a line 1 and r'",
                                        "fatal '1:11: Premature end of data in tag r line 1'"}));

    ZELISAXInputSource_var failing;
    // The stream gives one byte per read and fails after five, within the character data. Parse
    // must answer the stream's code, not the parse error that a text cut short would give.
    factory->CreateInputSourceFromStream(
        ZELIXMLInputStream_var(ZELSAXTestStream::Create("<r>some text</r>", 1, 5, ZEL_HR(0x8007001Fu))), "", failing);
    EXPECT_EQ(Parse(failing),
              "failed " + std::to_string(0x8007001Fu) + ": the input stream failed with 0x8007001F after 5 bytes");
}

// The resolver may answer with any input source, here a memory text.
TEST_F(ZELSAXBuilder, ReadsWhatTheResolverGives)
{
    // Returning S_OK with the source left null declines the request, so the parse goes on without
    // that entity.
    recorder->resolver = [&](const std::string&, const std::string& systemId, ZELISAXInputSource_var& source) {
        if (systemId != "chapter.ent") return S_OK;
        return factory->CreateInputSourceFromMemoryBuffer("<section>from memory</section>", "", source);
    };
    ZELISAXInputSource_var file;
    factory->CreateInputSourceFromFile(ZELSAXFixturePath("external.xml").c_str(), "", file);
    // With the entity expanded, the resolver's section stands in the book element where the
    // reference was, right before the fixture's '|'. A search is enough, as the rest of the
    // written text is not at issue here.
    const std::string written = Parse(file, {{"ZELExpandEntities", "true"}});
    EXPECT_NE(written.find("<book><section>from memory</section>|"), std::string::npos) << written;
}

TEST_F(ZELSAXBuilder, ValidatesAgainstItsPreloadedSchemas)
{
    // Asks the builder itself for its second interface, so what is preloaded here is what the
    // builder's own Parse looks up.
    ZELIXMLSchemaLoader_var loader(builder);
    ASSERT_NE(loader, nullptr);
    auto file = [&](const char* name) {
        ZELISAXInputSource_var source;
        factory->CreateInputSourceFromFile(ZELSAXFixturePath(name).c_str(), "", source);
        return source;
    };
    const std::string invalid = "failed " + std::to_string(0x80A51001u) + ": ";
    // The same document passes once its schema is loaded, so this failure comes from the missing
    // schema and not from the content.
    EXPECT_EQ(Parse(file("order.xml"), {{"ZELValidateSchema", "true"}}),
              invalid + "no preloaded schema has the namespace 'urn:zel:order' of the root element");

    ASSERT_EQ(loader->PreloadSchema("urn:zel:order", file("order.xsd")), S_OK) << ZELSAXLastError(ZEL_E_XML_PARSE);
    // Five characters tell the outcomes apart: a failure would begin with 'faile'.
    EXPECT_EQ(Parse(file("order.xml"), {{"ZELValidateSchema", "true"}}).substr(0, 5), "<?xml");
    // Drops what the earlier parses may have left, so that the count of three below belongs to the
    // next parse.
    recorder->events.clear();
    EXPECT_EQ(Parse(file("order-invalid.xml"), {{"ZELValidateSchema", "true"}}),
              invalid + ZELSAXFixturePath("order-invalid.xml") +
                  ":1: Element '{urn:zel:order}order': The attribute 'id' is required but missing.");
    EXPECT_EQ(recorder->events.size(), 3u) << "each problem goes to the error handler";

    // The same parse as at the start must fail the same way again, which shows that the earlier
    // success was not remembered.
    ASSERT_EQ(loader->ClearSchemaCache(), S_OK);
    EXPECT_EQ(Parse(file("order.xml"), {{"ZELValidateSchema", "true"}}),
              invalid + "no preloaded schema has the namespace 'urn:zel:order' of the root element");
}

}  // namespace
