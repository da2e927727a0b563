// The objects around a parse: the factory (from the class registry), input sources,
// the reader's features, properties and handlers, and the attribute lists and locator
// a client may keep after the events that handed them out.
#include <gtest/gtest.h>

#include "ZELClassRegistry.h"
#include "ZELSAXRecorder.h"
#include "sax/ZELSAXFactoryImpl.h"
#include "sax/ZELSAXFeatures.h"
#include "sax/ZELSAXResults.h"

namespace {

// An operation's answer as text: its value, or "failed" with the last error.
template <class Call>
std::string Number(Call call)
{
    // The value starts at 0 and is printed on failure too, so a row can check what a failing call
    // wrote into its output: GetIndex for an unknown name must yield "failed 4294967295: ...", the
    // largest uint32_t. ZELSAXLastError is called only on the failure branch.
    uint32_t value = 0;
    HRESULT hr = call(value);
    return SUCCEEDED(hr) ? std::to_string(value) : "failed " + std::to_string(value) + ": " + ZELSAXLastError(hr);
}

template <class Call>
std::string String(Call call)
{
    // Unlike Number, a failure drops the output string and keeps only the message. A row for a
    // failing call therefore says nothing about what was left in value.
    ZELUnicodeString value;
    HRESULT hr = call(value);
    return SUCCEEDED(hr) ? std::string(value.View()) : "failed: " + ZELSAXLastError(hr);
}

// googletest builds a new fixture object for each test, so handlers and features set on one test's
// reader never reach the next.
class ZELSAXObjects : public testing::Test {
protected:
    // The factory has to exist before the reader, which it creates. A failed ASSERT here makes
    // googletest skip the test body, so the tests can use both pointers without checking them
    // again.
    void SetUp() override
    {
        ASSERT_EQ(ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, IID_ZELIXMLSAX2Factory, factory.OutPointer()),
                  S_OK);
        ASSERT_EQ(factory->CreateXMLReader(reader), S_OK);
    }

    // The length is passed explicitly, so the source gets exactly the bytes of the string,
    // whatever they are. EXPECT is used because an ASSERT returns without a value and will not
    // compile in a function that has to return one.
    ZELISAXInputSource_var Text(const std::string& text, const char* encoding = "")
    {
        ZELISAXInputSource_var source;
        EXPECT_EQ(
            factory->CreateInputSourceFromMemoryBuffer(ZELUnicodeString(text.data(), text.size()), encoding, source),
            S_OK);
        return source;
    }

    ZELIXMLSAX2Factory_var factory;
    ZELISAXXMLReader_var reader;
    // The recorder hears nothing until a test calls InstallOn. keepAttributes and positions are
    // read at each start tag, so setting them before Parse is early enough.
    ZELVar<ZELSAXRecorder> recorder = ZELSAXRecorder::Create();
};

TEST_F(ZELSAXObjects, FactoryComesFromTheClassRegistryForItsInterfaceOnly)
{
    ZELBaseUnknown_var other;
    // The class identifier is the factory's but the interface asked for is the reader's. The
    // registry has to answer for the pair, not for the class alone.
    EXPECT_EQ(ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, IID_ZELISAXXMLReader, other.OutPointer()),
              E_NOINTERFACE);
    EXPECT_NE(ZELIXMLSchemaLoader_var(reader), nullptr) << "a reader is also a schema loader";
}

TEST_F(ZELSAXObjects, InputSourcesCarryEncodingPublicIdAndSystemId)
{
    ZELISAXInputSource_var file;
    ASSERT_EQ(factory->CreateInputSourceFromFile("some/file.xml", "UTF-16", file), S_OK);
    ZELUnicodeString value;
    // One string serves all the getters in turn and still holds the previous answer at each call,
    // so a getter that returned without writing would be caught by the comparison after it.
    file->GetSystemId(value);
    EXPECT_EQ(value, ZELUnicodeString("some/file.xml"));
    file->GetEncoding(value);
    EXPECT_EQ(value, ZELUnicodeString("UTF-16"));
    file->GetPublicId(value);
    EXPECT_EQ(value, ZELUnicodeString(""));
    // The values set here differ from those given at creation, so the second round of getters
    // cannot pass on what the factory stored.
    file->SetPublicId("-//ZEL//X//EN");
    file->SetSystemId("elsewhere.xml");
    file->SetEncoding("");
    file->GetPublicId(value);
    EXPECT_EQ(value, ZELUnicodeString("-//ZEL//X//EN"));
    file->GetSystemId(value);
    EXPECT_EQ(value, ZELUnicodeString("elsewhere.xml"));
    file->GetEncoding(value);
    EXPECT_EQ(value, ZELUnicodeString(""));

    ZELISAXInputSource_var none;
    // The two refusals have different codes: a missing file name is an invalid argument, a missing
    // stream a null pointer. Neither may leave an object behind, which the last check covers for
    // both calls.
    EXPECT_EQ(factory->CreateInputSourceFromFile("", "", none), E_INVALIDARG);
    EXPECT_EQ(factory->CreateInputSourceFromStream(ZELIXMLInputStream_var(), "", none), E_POINTER);
    EXPECT_EQ(ZELSAXLastError(E_POINTER), "no input stream given");
    EXPECT_EQ(none, nullptr);
}

TEST_F(ZELSAXObjects, TheEncodingOptionOverridesTheDocument)
{
    recorder->InstallOn(reader);
    // 0xE9 is 'é' in ISO-8859-1, but in UTF-8 it opens a three-byte sequence that '<' cannot
    // continue. Parsing succeeds only if the option wins over the declaration; the failure tests
    // feed the same document without the option and expect an error.
    ASSERT_EQ(reader->Parse(Text("<?xml version='1.0' encoding='UTF-8'?><r>caf\xE9</r>", "ISO-8859-1")), S_OK);
    // Index 3 follows the locator, startDocument and the start of r. The recorded text is UTF-8,
    // whatever the input encoding was.
    EXPECT_EQ(recorder->events[3], "chars 'café'");
}

TEST_F(ZELSAXObjects, FeaturesAnswerBothSpellingsAndRefuseOthers)
{
    struct Row {
        const char* name;
        bool initially;
    };
    // Namespaces and validation appear under both spellings, so a default that differed between
    // the two names would show up here.
    const Row rows[] = {
        {ZELSAXFeatureNames::Namespaces, true},
        {"http://xml.org/sax/features/namespaces", true},
        {ZELSAXFeatureNames::NamespacePrefixes, false},
        {ZELSAXFeatureNames::Validation, false},
        {"http://xml.org/sax/features/validation", false},
        {ZELSAXFeatureNames::ExternalGeneralEntities, false},
        {ZELSAXFeatureNames::ExternalParameterEntities, false},
    };
    for (const Row& row : rows) {
        // Starting from the opposite of the expected answer makes a getter that reports S_OK
        // without writing fail the next check.
        bool value = !row.initially;
        EXPECT_EQ(reader->GetFeature(row.name, value), S_OK) << row.name;
        EXPECT_EQ(value, row.initially) << row.name;
    }
    // Set through one spelling and read back through the other, which works only if both names
    // lead to the same stored flag.
    EXPECT_EQ(reader->SetFeature("http://xml.org/sax/features/validation", true), S_OK);
    bool value = false;
    reader->GetFeature(ZELSAXFeatureNames::Validation, value);
    EXPECT_TRUE(value) << "the two spellings name one feature";

    // The last two names are the tail and the head of a known one, so a lookup that matched part
    // of a name would wrongly accept them.
    for (const char* unknown : {"http://zelxml/features/no-such", "namespaces", "http://xml.org/sax/features/"}) {
        // Set to true so that the check below proves the failing getter writes false. The last
        // error is compared before SetFeature runs, so the text belongs to GetFeature.
        value = true;
        EXPECT_EQ(reader->GetFeature(unknown, value), ZEL_E_XML_BAD_OPTION) << unknown;
        EXPECT_FALSE(value);
        EXPECT_EQ(ZELSAXLastError(ZEL_E_XML_BAD_OPTION), std::string("unknown feature '") + unknown + "'");
        EXPECT_EQ(reader->SetFeature(unknown, true), ZEL_E_XML_BAD_OPTION) << unknown;
    }
}

TEST_F(ZELSAXObjects, HandlersAndPropertiesGiveBackWhatWasSet)
{
    recorder->InstallOn(reader);
    ZELISAXContentHandler_var content;
    reader->GetContentHandler(content);
    // The reader was given an interface object that stands in front of the recorder, so the
    // interface pointer need not equal the recorder's. GetImpl reaches the implementation behind
    // it, and that is what has to match.
    EXPECT_EQ(content->GetImpl(), recorder.GetPointer());
    for (const ZELUnicodeString& property :
         {ZELSAXXMLReaderOptions::DeclHandlerProperty, ZELSAXXMLReaderOptions::LexicalHandlerProperty}) {
        ZELBaseUnknown_var value;
        // An ASSERT, because the next line dereferences value.
        ASSERT_EQ(reader->GetProperty(property, value), S_OK);
        EXPECT_EQ(value->GetImpl(), recorder.GetPointer());
        // A value without the handler's interface is refused; null clears.
        ZELBaseUnknown_var stream(ZELSAXTestStream::Create("", 1));
        // The stream class is registered for the input stream interface only, which makes it a
        // valid object of the wrong kind for a handler property.
        EXPECT_EQ(reader->SetProperty(property, stream), E_NOINTERFACE);
        EXPECT_EQ(reader->SetProperty(property, ZELBaseUnknown_var()), S_OK);
        // value still refers to the recorder from the first read, so a null afterwards shows that
        // GetProperty overwrote it and that the property was cleared.
        reader->GetProperty(property, value);
        EXPECT_EQ(value, nullptr);
    }
    ZELBaseUnknown_var value;
    EXPECT_EQ(reader->GetProperty("http://zelxml/properties/no-such", value), ZEL_E_XML_BAD_OPTION);
    EXPECT_EQ(ZELSAXLastError(ZEL_E_XML_BAD_OPTION), "unknown property 'http://zelxml/properties/no-such'");
    EXPECT_EQ(reader->SetProperty("http://zelxml/properties/no-such", value), ZEL_E_XML_BAD_OPTION);
}

// Each element's list is its own object once a client holds it, and keeps answering
// after the parse.
TEST_F(ZELSAXObjects, KeptAttributeListsAnswerEveryOperation)
{
    // Without this the recorder lets go of each list when StartElement returns, and kept stays
    // empty.
    recorder->keepAttributes = true;
    recorder->InstallOn(reader);
    ASSERT_EQ(reader->Parse(ZELUnicodeString(ZELSAXFixturePath("dtd.xml").c_str())), S_OK);
    ASSERT_EQ(recorder->kept.size(), 6u);
    // The tag shows three attributes but the rows expect four, with lang at index 3: an attribute
    // absent from the tag can only be a default declared in the DTD. The types ID, NMTOKEN and
    // IDREF come from there as well.
    const ZELISAXAttributes_var& a = recorder->kept[2];  // <item id="i2" kind="disc" ref="i1">
    EXPECT_NE(a, recorder->kept[1]);

    // Each row: what an operation answered (its value, or its failure and last error), and what it should.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {Number([&](uint32_t& n) { return a->GetLength(n); }), "4"},
        {Number([&](uint32_t& n) { return a->GetIndex("ref", n); }), "2"},
        {Number([&](uint32_t& n) { return a->GetIndex("", "lang", n); }), "3"},
        {Number([&](uint32_t& n) { return a->GetIndex("nope", n); }), "failed 4294967295: no attribute 'nope'"},
        {Number([&](uint32_t& n) { return a->GetIndex("urn:x", "kind", n); }),
         "failed 4294967295: no attribute {urn:x}'kind'"},
        {String([&](ZELUnicodeString& v) { return a->GetValue(1u, v); }), "disc"},
        {String([&](ZELUnicodeString& v) { return a->GetValue("ref", v); }), "i1"},
        {String([&](ZELUnicodeString& v) { return a->GetValue("", "id", v); }), "i2"},
        {String([&](ZELUnicodeString& v) { return a->GetValue(4u, v); }),
         "failed: attribute index 4 is out of range (4 attributes)"},
        {String([&](ZELUnicodeString& v) { return a->GetType(0u, v); }), "ID"},
        {String([&](ZELUnicodeString& v) { return a->GetType("kind", v); }), "NMTOKEN"},
        {String([&](ZELUnicodeString& v) { return a->GetType("", "ref", v); }), "IDREF"},
        {String([&](ZELUnicodeString& v) { return a->GetType("nope", v); }), "failed: no attribute 'nope'"},
        {String([&](ZELUnicodeString& v) { return a->GetQName(3u, v); }), "lang"},
        {String([&](ZELUnicodeString& v) { return a->GetLocalName(1u, v); }), "kind"},
        {String([&](ZELUnicodeString& v) { return a->GetURI(1u, v); }), ""},
        {String([&](ZELUnicodeString& v) { return a->GetURI(7u, v); }),
         "failed: attribute index 7 is out of range (4 attributes)"},
    };
    // The operations have already run, while rows was being built. A braced list is evaluated from
    // left to right and each helper reads the last error at once, so one row's message cannot be
    // replaced by a later row's failure.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].first, rows[i].second) << "row " << i;
}

// While the parse runs the locator follows it (at a start tag, the parser stands at its
// end); afterwards it keeps the last position.
TEST_F(ZELSAXObjects, TheLocatorFollowsTheParseAndOutlivesIt)
{
    recorder->positions = true;
    recorder->InstallOn(reader);
    ZELISAXInputSource_var source = Text("<a>\n  <b x='1'/>\n  <c/></a>\n");
    // A source made from memory has no name of its own, so both ids are set before Parse to give
    // the locator something to report.
    source->SetPublicId("-//ZEL//A//EN");
    source->SetSystemId("memory.xml");
    ASSERT_EQ(reader->Parse(source), S_OK);
    EXPECT_EQ(recorder->events[2], "start {}a a [] @1:3");
    // In the second line '<' is column 3 and '/' column 11, so for an empty element the position
    // is that of the slash, as with c at 3:5. For a it is the '>' at column 3.
    EXPECT_EQ(recorder->events[4], "start {}b b [x={}x='1' CDATA] @2:11");
    EXPECT_EQ(recorder->events[7], "start {}c c [] @3:5");

    ZELISAXLocator_var locator = recorder->locator;
    int32_t line = 0, column = 0;
    ZELUnicodeString publicId, systemId;
    EXPECT_EQ(locator->GetLineNumber(line), S_OK);
    EXPECT_EQ(locator->GetColumnNumber(column), S_OK);
    EXPECT_EQ(locator->GetPublicId(publicId), S_OK);
    EXPECT_EQ(locator->GetSystemId(systemId), S_OK);
    EXPECT_EQ(std::to_string(line) + ":" + std::to_string(column), "4:1");
    EXPECT_EQ(publicId, ZELUnicodeString("-//ZEL//A//EN"));
    EXPECT_EQ(systemId, ZELUnicodeString("memory.xml"));
}

// An input source of the client's own making is read from its system id.
class ZELSAXTestClientSource : public ZELISAXInputSource {
    ZEL_DECLARE_CLASS(ZELSAXTestClientSource)

public:
    // The comma operator assigns first and then yields S_OK as the result. With no encoding and no
    // public id offered, the system id is all the reader has to go on.
    HRESULT GetEncoding(ZELUnicodeString& v) override { return v = "", S_OK; }
    // All three setters refuse, so this source also shows that a parse succeeds without being able
    // to write to it.
    HRESULT SetEncoding(const ZELUnicodeString&) override { return E_NOTIMPL; }
    HRESULT GetPublicId(ZELUnicodeString& v) override { return v = "", S_OK; }
    HRESULT SetPublicId(const ZELUnicodeString&) override { return E_NOTIMPL; }
    HRESULT GetSystemId(ZELUnicodeString& v) override { return v = ZELSAXFixturePath("namespaces.xml").c_str(), S_OK; }
    HRESULT SetSystemId(const ZELUnicodeString&) override { return E_NOTIMPL; }

protected:
    // Protected, so outside code can neither delete the object directly nor put it on the stack;
    // it has to live behind a counted pointer.
    ~ZELSAXTestClientSource() override = default;
};

ZEL_DEFINE_CLASS(ZELSAXTestClientSource, ZELISAXInputSource::MetaObject(), "ZELnull")

TEST_F(ZELSAXObjects, AClientsOwnInputSourceIsReadFromItsSystemId)
{
    recorder->InstallOn(reader);
    // The temporary pointer lasts until the whole expression is done, so the source stays alive
    // for the length of Parse.
    EXPECT_EQ(reader->Parse(ZELISAXInputSource_var::Adopt(new ZELSAXTestClientSource)), S_OK);
    // The namespace and element name come from the fixture file, which proves that the file named
    // by the system id was really read.
    EXPECT_EQ(recorder->events[4], "start {urn:default}root root []");
}

}  // namespace
