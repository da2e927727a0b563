// Schema validation: PreloadSchema compiles an XML Schema (and what it includes) into
// the reader's cache; a parse with the validation feature checks the document against
// the schema of its root element's namespace and reports each problem to the error
// handler; ClearSchemaCache empties the cache.
#include <gtest/gtest.h>

#include "ZELClassRegistry.h"
#include "ZELSAXRecorder.h"
#include "sax/ZELSAXFactoryImpl.h"
#include "sax/ZELSAXFeatures.h"
#include "sax/ZELSAXResults.h"

namespace {

// Loader and reader are two interfaces of one reader object, so a schema put in the cache through
// Preload is the one that Problems validates against. SetUp makes a new reader for each test, and
// a test that needs a schema has to preload it itself.
class ZELSAXSchemas : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, IID_ZELIXMLSAX2Factory, factory.OutPointer()),
                  S_OK);
        ASSERT_EQ(factory->CreateXMLReader(reader), S_OK);
        // Constructing one interface variable from another asks the reader for its loader
        // interface; a null result would mean that the reader does not offer it.
        loader = ZELIXMLSchemaLoader_var(reader);
        ASSERT_NE(loader, nullptr);
        recorder->InstallOn(reader);
        ASSERT_EQ(reader->SetFeature(ZELSAXFeatureNames::Validation, true), S_OK);
    }

    ZELISAXInputSource_var File(const char* name)
    {
        // The result of this call is not checked here. A name with no file behind it shows up
        // later, as with no-such.xsd, where the preload gives ZEL_E_XML_IO.
        ZELISAXInputSource_var source;
        factory->CreateInputSourceFromFile(ZELSAXFixturePath(name).c_str(), "", source);
        return source;
    }

    HRESULT Preload(const char* name, const char* schemaName = "urn:zel:order")
    {
        return loader->PreloadSchema(schemaName, File(name));
    }

    // What the error handler received while parsing the fixture.
    std::vector<std::string> Problems(const char* document, HRESULT expected)
    {
        // The recorder adds up events over parses, so without this a second call in one test would
        // also return the problems of the first.
        recorder->events.clear();
        // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
        // value.
        EXPECT_EQ(reader->Parse(File(document)), expected) << ZELSAXLastError(expected);
        std::vector<std::string> problems;
        for (const std::string& event : recorder->events) {
            // Comparing from position 0 also works for an event shorter than the prefix: it just
            // compares unequal. The space in each prefix keeps a longer word with the same start
            // from matching.
            if (event.compare(0, 6, "error ") == 0 || event.compare(0, 6, "fatal ") == 0 ||
                event.compare(0, 8, "warning ") == 0)
                problems.push_back(event);
        }
        return problems;
    }

    ZELIXMLSAX2Factory_var factory;
    ZELISAXXMLReader_var reader;
    ZELIXMLSchemaLoader_var loader;
    ZELVar<ZELSAXRecorder> recorder = ZELSAXRecorder::Create();
};

TEST_F(ZELSAXSchemas, AcceptAValidDocument)
{
    ASSERT_EQ(Preload("order.xsd"), S_OK) << ZELSAXLastError(ZEL_E_XML_PARSE);
    EXPECT_EQ(Problems("order.xml", S_OK), std::vector<std::string>{});
    EXPECT_EQ(recorder->events.back(), "endDocument");
}

TEST_F(ZELSAXSchemas, ReportEachProblemOfAnInvalidDocument)
{
    ASSERT_EQ(Preload("order.xsd"), S_OK);
    // Three independent problems in document order: a required attribute left out, a value of the
    // wrong type and an element where another was expected. Getting all three shows that
    // validation goes on after the first.
    const std::vector<std::string> expected = {
        "error 'order-invalid.xml:1:29: Element '{urn:zel:order}order': The attribute 'id' is required but missing.'",
        "error 'order-invalid.xml:2:24: Element '{urn:zel:order}line', attribute 'quantity': 'none' is not a valid "
        "value of the atomic type 'xs:positiveInteger'.'",
        "error 'order-invalid.xml:3:8: Element '{urn:zel:order}note': This element is not expected. Expected is ( "
        "{urn:zel:order}line ).'",
    };
    EXPECT_EQ(Problems("order-invalid.xml", ZEL_E_XML_INVALID), expected);
    // The stored error is the first problem, not the last, and gives the full path where the
    // events give the bare file name.
    EXPECT_EQ(ZELSAXLastError(ZEL_E_XML_INVALID),
              ZELSAXFixturePath("order-invalid.xml") +
                  ":1:29: Element '{urn:zel:order}order': The attribute 'id' is required but missing.");
    EXPECT_EQ(recorder->events.back(), "endDocument") << "validity errors do not stop the parse";
}

TEST_F(ZELSAXSchemas, ReadIncludesThroughTheResolver)
{
    std::vector<std::string> asked;
    // The lambda refers to the local vector, so it may be called only while this test body runs.
    recorder->resolver = [&](const std::string&, const std::string& systemId, ZELISAXInputSource_var& source) {
        asked.push_back(systemId);
        return factory->CreateInputSourceFromFile(ZELSAXFixturePath(systemId).c_str(), "", source);
    };
    // Installed a second time because SetUp did so before the resolver was set.
    recorder->InstallOn(reader);
    ASSERT_EQ(Preload("order.xsd"), S_OK);
    // One entry: order.xsd itself comes from the given input source, so the resolver is asked just
    // for the file it includes, by the relative name.
    EXPECT_EQ(asked, std::vector<std::string>{"order-types.xsd"});
}

TEST_F(ZELSAXSchemas, AreNeededForAValidatingParse)
{
    // The same document is parsed with an empty cache and again after clearing; equal messages
    // show that clearing brings back the first state. In between, the cache holds a schema, but
    // for a namespace other than that of the root in namespaces.xml.
    const std::string none = "error 'order.xml:1:37: validation was asked for but no schema is preloaded'";
    EXPECT_EQ(Problems("order.xml", ZEL_E_XML_INVALID), std::vector<std::string>{none});

    ASSERT_EQ(Preload("order.xsd"), S_OK);
    EXPECT_EQ(Problems("namespaces.xml", ZEL_E_XML_INVALID),
              std::vector<std::string>{"error 'namespaces.xml:1:42: no preloaded schema has the namespace "
                                       "'urn:default' of the root element 'root''"});

    ASSERT_EQ(loader->ClearSchemaCache(), S_OK);
    EXPECT_EQ(Problems("order.xml", ZEL_E_XML_INVALID), std::vector<std::string>{none});
}

TEST_F(ZELSAXSchemas, RefuseWhatIsNotASchemaOrNotTheNamedOne)
{
    EXPECT_EQ(Preload("not-a-schema.xsd"), ZEL_E_XML_PARSE);
    EXPECT_EQ(ZELSAXLastError(ZEL_E_XML_PARSE),
              "The XML document '" + ZELSAXFixturePath("not-a-schema.xsd") + "' is not a schema document.");
    // Both this file and the one before give ZEL_E_XML_PARSE, so the message tells them apart: one
    // is XML but no schema, the other breaks off inside a start tag.
    EXPECT_EQ(Preload("broken.xsd"), ZEL_E_XML_PARSE);
    EXPECT_EQ(ZELSAXLastError(ZEL_E_XML_PARSE),
              ZELSAXFixturePath("broken.xsd") + ":4:1: Couldn't find end of Start Tag element line 3");
    // The schema itself is valid; it is refused because the name given differs from its target
    // namespace.
    EXPECT_EQ(Preload("order.xsd", "urn:elsewhere"), E_INVALIDARG);
    EXPECT_EQ(ZELSAXLastError(E_INVALIDARG),
              "the schema named 'urn:elsewhere' has the target namespace 'urn:zel:order'");
    EXPECT_EQ(Preload("no-such.xsd"), ZEL_E_XML_IO);
    EXPECT_EQ(loader->PreloadSchema("", ZELISAXInputSource_var()), E_POINTER);
}

}  // namespace
