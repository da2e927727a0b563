// The pull reader: the event sequence with names, attributes, text and positions on
// small fixtures, the options and GetOptions, input sources of every kind, attribute
// indexes out of range.
#include <string>

#include "ZELPPTestSupport.h"
#include "ZELPullEvents.h"
#include "../sax/ZELSAXRecorder.h"

namespace {

using namespace ZELPPTest;

// Expected for unknown option names, bad values, lists of unequal length and also for an encoding
// that is not supported.
constexpr HRESULT kBadOption = ZEL_HR(0x80A50003u);
// Serves as the failure that a test stream reports, to be found unchanged in the reader's result.
constexpr HRESULT kAccessDenied = ZEL_HR(0x80070005u);

// Renders the whole sequence as one string, so a mismatch shows all events at once. A null reader
// gives "no reader", which fails the comparison instead of being dereferenced.
std::string Events(const ZELIXMLPPReader_var& reader, bool positions = true)
{
    if (!reader) return "no reader";
    std::string text = ZELDescribePullEvents(ZELReadPullEvents(*reader), positions);
    const std::string fixtures = std::string(ZEL_FIXTURES_DIR) + "/";
    // Removes the fixtures directory wherever it occurs, so expected texts hold on any machine:
    // "<fixtures>/pp/events.xml" becomes "pp/events.xml". Each pass shortens the text, so the
    // search from the start comes to an end.
    for (size_t at; (at = text.find(fixtures)) != std::string::npos;) text.erase(at, fixtures.size());
    return text;
}

TEST(ZELPPReader, EventsNamesAttributesTextAndLinesOfADocument)
{
    EXPECT_EQ(Events(FileReader(FixturePath("pp/events.xml"))),
              "StartDocument @1:1\n"
              "ProcessingInstruction process 'now' @6:0\n"
              "StartElement order {urn:zel:order}order [xmlns={http://www.w3.org/2000/xmlns/}xmlns='urn:zel:order', "
              "xmlns:x={http://www.w3.org/2000/xmlns/}x='urn:zel:x' prefix xmlns, id={}id='7', "
              "x:rank={urn:zel:x}rank='2' prefix x, status={}status='open' default, "
              "currency={}currency='EUR' default] @7:0\n"
              "Characters '\\n  ' @8:0\n"
              "Comment ' bought at &shop; ' @8:0\n"
              "Characters '\\n  ' @9:0\n"
              "StartElement line {urn:zel:order}line [x:sku={urn:zel:x}sku='A-1' prefix x] @9:0\n"
              "Characters 'Tea & cake from Z & Co' @9:0\n"
              "EndElement line {urn:zel:order}line @9:0\n"
              "Characters '\\n  ' @10:0\n"
              "StartElement line {urn:zel:order}line @10:0\n"
              "Characters '<raw> & ' @10:0\n"
              "Characters 'text' @10:0\n"
              "EndElement line {urn:zel:order}line @10:0\n"
              "Characters '\\n  ' @11:0\n"
              "StartElement empty {urn:zel:order}empty @11:0\n"
              "EndElement empty {urn:zel:order}empty @11:0\n"
              "StartElement void {urn:zel:order}void @11:0\n"
              "EndElement void {urn:zel:order}void @11:0\n"
              "Characters '\\n  ' @12:0\n"
              "StartElement code {urn:zel:order}code "
              "[xml:space={http://www.w3.org/XML/1998/namespace}space='preserve' prefix xml] @12:0\n"
              "Characters '  ' @12:0\n"
              "EndElement code {urn:zel:order}code @12:0\n"
              "Characters '\\n  ' @13:0\n"
              "StartElement x:total {urn:zel:x}total prefix x @13:0\n"
              "Characters '12.50' @13:0\n"
              "EndElement x:total {urn:zel:x}total prefix x @13:0\n"
              "Characters '\\n' @14:0\n"
              "EndElement order {urn:zel:order}order @14:0\n"
              "Comment ' end ' @15:0\n"
              "EndDocument @16:1\n");
}

TEST(ZELPPReader, OptionsChangeNamesEntitiesAndWhiteSpace)
{
    // Each option leaves its own mark below. Without namespaces the braces are empty and no local
    // name follows. Without expansion &shop; is a Characters event of its own with empty text.
    // Without white space the runs between elements vanish, but the two spaces in `code` stay
    // because of its xml:space='preserve'.
    const OptionItems options = {{"ZELNamespaces", "false"}, {"ZELExpandEntities", "false"}, {"ZELKeepWhitespace", "false"}};
    EXPECT_EQ(Events(FileReader(FixturePath("pp/events.xml"), options), false),
              "StartDocument\n"
              "ProcessingInstruction process 'now'\n"
              "StartElement order {} [xmlns={}='urn:zel:order', xmlns:x={}='urn:zel:x', id={}='7', x:rank={}='2', "
              "status={}='open' default, currency={}='EUR' default]\n"
              "Comment ' bought at &shop; '\n"
              "StartElement line {} [x:sku={}='A-1']\n"
              "Characters 'Tea & cake from '\n"
              "Characters &shop; ''\n"
              "EndElement line {}\n"
              "StartElement line {}\n"
              "Characters '<raw> & '\n"
              "Characters 'text'\n"
              "EndElement line {}\n"
              "StartElement empty {}\n"
              "EndElement empty {}\n"
              "StartElement void {}\n"
              "EndElement void {}\n"
              "StartElement code {} [xml:space={}='preserve']\n"
              "Characters '  '\n"
              "EndElement code {}\n"
              "StartElement x:total {}\n"
              "Characters '12.50'\n"
              "EndElement x:total {}\n"
              "EndElement order {}\n"
              "Comment ' end '\n"
              "EndDocument\n");
    // Without namespaces an unbound prefix is only a name.
    EXPECT_EQ(Events(Reader("<p:a q:b='1'/>", {{"ZELNamespaces", "false"}}), false),
              "StartDocument\nStartElement p:a {} [q:b={}='1']\nEndElement p:a {}\nEndDocument\n");
}

TEST(ZELPPReader, SequenceStartsAtStartDocumentAndStaysAtEndDocument)
{
    ZELIXMLPPReader_var reader = Reader("<a>x</a>");
    // None is not an event of the sequence, so finding StartDocument afterwards shows that Current
    // wrote its answer.
    ZELXMLPPEvent event = ZELXMLPPEvents::None;
    EXPECT_EQ(reader->Current(event), S_OK);
    EXPECT_EQ(event, ZELXMLPPEvents::StartDocument);
    EXPECT_EQ(reader->Current(event), S_OK);
    EXPECT_EQ(event, ZELXMLPPEvents::StartDocument) << "Current does not move";
    // EndDocument stands three times: the first is the move onto it, the other two show that Next
    // then stays there and still answers S_OK. A reading loop must therefore stop at the event,
    // not wait for a failing code.
    const ZELXMLPPEvent expected[] = {ZELXMLPPEvents::StartElement, ZELXMLPPEvents::Characters,
                                      ZELXMLPPEvents::EndElement, ZELXMLPPEvents::EndDocument,
                                      ZELXMLPPEvents::EndDocument, ZELXMLPPEvents::EndDocument};
    for (ZELXMLPPEvent code : expected) {
        EXPECT_EQ(reader->Next(event), S_OK);
        EXPECT_EQ(event, code);
    }
    EXPECT_EQ(reader->Current(event), S_OK);
    EXPECT_EQ(event, ZELXMLPPEvents::EndDocument);
}

TEST(ZELPPReader, AccessorsAnswerEmptyForWhatAnEventDoesNotHave)
{
    ZELIXMLPPReader_var reader = Reader("<?pi data?><a k='v'>t</a>");
    ZELXMLPPEvent event = ZELXMLPPEvents::None;
    // Starts with a text, and `count` with 9, that no accessor should answer here, so an accessor
    // that returned S_OK without writing would be noticed.
    ZELUnicodeString text("unchanged");
    uint32_t count = 9;
    EXPECT_EQ(reader->GetName(text), S_OK);
    EXPECT_EQ(text, "") << "StartDocument has no name";
    // The reader is walked by hand from here: StartDocument, the processing instruction, <a>, its
    // text, </a>. Each group of checks depends on the number of Next calls before it.
    reader->Next(event);  // the processing instruction
    // A processing instruction answers its target as the local name and has an empty namespace and
    // no attributes.
    EXPECT_EQ(reader->GetLocalName(text), S_OK);
    EXPECT_EQ(text, "pi");
    EXPECT_EQ(reader->GetNamespaceUri(text), S_OK);
    EXPECT_EQ(text, "");
    EXPECT_EQ(reader->GetAttributeCount(count), S_OK);
    EXPECT_EQ(count, 0u);
    reader->Next(event);  // <a>
    // The start element has no text of its own; the 't' belongs to the Characters event that
    // follows.
    EXPECT_EQ(reader->GetText(text), S_OK);
    EXPECT_EQ(text, "");
    EXPECT_EQ(reader->GetAttributeCount(count), S_OK);
    EXPECT_EQ(count, 1u);
    reader->Next(event);  // t
    EXPECT_EQ(reader->GetName(text), S_OK);
    EXPECT_EQ(text, "");
    reader->Next(event);  // </a>
    EXPECT_EQ(reader->GetAttributeCount(count), S_OK);
    EXPECT_EQ(count, 0u) << "attributes belong to the start element";
}

TEST(ZELPPReader, AttributeIndexesOutOfRangeAreRefused)
{
    ZELIXMLPPReader_var reader = Reader("<a k='v'>t</a>");
    ZELXMLPPEvent event = ZELXMLPPEvents::None;
    ZELUnicodeString value;
    // Starts as 1, so the 0 expected later must have been written by the call.
    ZELBoolean isDefault = 1;
    // The reader still stands at StartDocument, where even index 0 is refused, with a message that
    // names the event and not a number of attributes.
    EXPECT_EQ(reader->GetAttributeValue(0, value), E_INVALIDARG);
    EXPECT_EQ(LastError(E_INVALIDARG), "attribute index 0 is out of range: the current event is not a StartElement");
    reader->Next(event);
    EXPECT_EQ(reader->GetAttributeValue(0, value), S_OK);
    EXPECT_EQ(value, "v");
    EXPECT_EQ(reader->IsAttributeDefault(0, isDefault), S_OK);
    EXPECT_EQ(isDefault, 0);
    // 1 is the first index past the single attribute. 4000000000 is above 2147483647, so an index
    // narrowed to a signed 32-bit number would become -294967296 and slip past a check for the
    // upper bound alone.
    for (uint32_t index : {1u, 4000000000u}) {
        // Filled again in each round, because a refused call must also clear the value and not
        // leave the previous one in place.
        value = "x";
        EXPECT_EQ(reader->GetAttributeValue(index, value), E_INVALIDARG);
        EXPECT_EQ(value, "");
        EXPECT_EQ(LastError(E_INVALIDARG),
                  "attribute index " + std::to_string(index) + " is out of range: the element has 1 attribute");
        EXPECT_EQ(reader->IsAttributeDefault(index, isDefault), E_INVALIDARG);
    }
}

TEST(ZELPPReader, GetOptionsGivesEveryOptionInForce)
{
    ZELListValZELUnicodeString names, values;
    // Two options are given and seven come back, in a fixed order and not in the caller's:
    // ZELValidate and ZELKeepWhitespace, given first and second, are answered third and fourth.
    // The others show their defaults.
    ZELIXMLPPReader_var reader = Reader("<a/>", {{"ZELValidate", "false"}, {"ZELKeepWhitespace", "false"}});
    EXPECT_EQ(reader->GetOptions(names, values), S_OK);
    EXPECT_EQ(names, List({"ZELNamespaces", "ZELExpandEntities", "ZELValidate", "ZELKeepWhitespace",
                           "ZELLoadExternalDTD", "ZELLoadExternalEntities", "ZELMaxAttributes"}));
    // Runs parallel to the names, value for name; the limit on attributes is answered as decimal
    // text as well.
    EXPECT_EQ(values, List({"true", "true", "false", "false", "false", "false", "10000"}));
}

TEST(ZELPPReader, UnknownOptionsAndBadValuesAreRefusedByName)
{
    struct Case {
        OptionItems options;
        const char* message;
    };
    // The values are matched exactly, so "1" and "False" are both refused. In the last case a
    // valid option comes first, which shows that the check goes on past it and names the one at
    // fault.
    const Case cases[] = {
        {{{"ZELIndent", "true"}}, "unknown option \"ZELIndent\" for CreateReader"},
        {{{"ZELNamespaces", "1"}}, "option ZELNamespaces takes true or false, not \"1\""},
        {{{"ZELValidate", "true"}, {"ZELExpandEntities", "False"}},
         "option ZELExpandEntities takes true or false, not \"False\""},
    };
    for (const Case& c : cases) {
        ZELIXMLPPReader_var reader;
        EXPECT_EQ(TryReader("<a/>", reader, c.options), kBadOption);
        // A refused call must leave no reader behind, not even one with the options accepted so
        // far.
        EXPECT_EQ(reader, nullptr);
        EXPECT_EQ(LastError(kBadOption), c.message);
    }
    ZELISAXInputSource_var source;
    NewSAXFactory()->CreateInputSourceFromMemoryBuffer("<a/>", "", source);
    ZELIXMLPPReader_var reader;
    // Calls the factory directly, because option pairs always have as many names as values; one
    // name without a value needs the two separate lists.
    EXPECT_EQ(NewFactory()->CreateReader(source, reader, List({"ZELValidate"}), List({}), nullptr), kBadOption);
    EXPECT_EQ(LastError(kBadOption), "1 option names but 0 values");
    // Both lists are empty and thus valid, so the refusal can come from the missing source alone.
    EXPECT_EQ(NewFactory()->CreateReader(nullptr, reader, List({}), List({}), nullptr), E_POINTER);
    EXPECT_EQ(LastError(E_POINTER), "no input source given");
}

TEST(ZELPPReader, EveryInputSourceGivesTheSameEvents)
{
    const std::string path = FixturePath("pp/events.xml");
    const std::string bytes = ZELSAXReadFixture("../pp/events.xml");
    // Positions are included, so line and column must agree as well, however the bytes arrive.
    const std::string expected = Events(FileReader(path));
    ZELIXMLSAX2Factory_var sax = NewSAXFactory();

    EXPECT_EQ(Events(Reader(bytes)), expected) << "memory text";
    // With 1 byte at a time, names, references and tags are cut at each possible place; 7 gives
    // uneven cuts, and 100000 asks for far larger pieces.
    for (uint32_t chunk : {1u, 7u, 100000u}) {
        ZELISAXInputSource_var source;
        ZELVar<ZELSAXTestStream> stream = ZELSAXTestStream::Create(bytes, chunk);
        ASSERT_EQ(sax->CreateInputSourceFromStream(ZELIXMLInputStream_var(stream), "", source), S_OK);
        ZELIXMLPPReader_var reader;
        ASSERT_EQ(NewFactory()->CreateReader(source, reader, List({}), List({}), nullptr), S_OK);
        EXPECT_EQ(Events(reader), expected) << "stream in chunks of " << chunk;
    }
}

TEST(ZELPPReader, AFailingStreamStopsTheReadWithItsCode)
{
    ZELISAXInputSource_var source;
    // Delivers pieces of 3 bytes and fails after 8, that is after "<a><b>te", in the middle of a
    // text: the parser has already seen valid markup when the error comes.
    ZELVar<ZELSAXTestStream> stream = ZELSAXTestStream::Create("<a><b>text</b><c/></a>", 3, 8, kAccessDenied);
    ASSERT_EQ(NewSAXFactory()->CreateInputSourceFromStream(ZELIXMLInputStream_var(stream), "", source), S_OK);
    ZELIXMLPPReader_var reader;
    // Creating the reader succeeds although the stream is going to fail; the error surfaces when
    // the events are read.
    ASSERT_EQ(NewFactory()->CreateReader(source, reader, List({}), List({}), nullptr), S_OK);
    const ZELPullRecord record = ZELReadPullEvents(*reader);
    // The stream's own code must come through, not a complaint about the unfinished document that
    // the parser was left with.
    EXPECT_EQ(record.result, kAccessDenied);
    EXPECT_EQ(record.message, "the input stream failed with 0x80070005 after 8 bytes");
}

TEST(ZELPPReader, EncodingGivenByTheSourceOrTheDocument)
{
    // The first source is given 11 as its length in bytes: 3 for <a>, 4 for the word and 4 for
    // </a>. In Latin-1 the last letter of the word is the single byte E9.
    ZELISAXInputSource_var source;
    ZELIXMLSAX2Factory_var sax = NewSAXFactory();
    // The bytes are Latin-1; the source says so.
    ASSERT_EQ(sax->CreateInputSourceFromMemoryBuffer(ZELUnicodeString("<a>caf\xE9</a>", 11), "ISO-8859-1", source), S_OK);
    ZELIXMLPPReader_var reader;
    ASSERT_EQ(NewFactory()->CreateReader(source, reader, List({}), List({}), nullptr), S_OK);
    // Text is handed out as UTF-8 whatever the source's encoding, so the byte E9 comes back as the
    // two bytes C3 A9.
    EXPECT_EQ(Events(reader, false), "StartDocument\nStartElement a {}a\nCharacters 'caf\xC3\xA9'\nEndElement a {}a\nEndDocument\n");

    // Here no encoding is given with the source, and the document's own declaration decides.
    EXPECT_EQ(Events(Reader("<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE9</a>"), false),
              "StartDocument\nStartElement a {}a\nCharacters '\xC3\xA9'\nEndElement a {}a\nEndDocument\n");

    ASSERT_EQ(sax->CreateInputSourceFromMemoryBuffer("<a/>", "no-such-encoding", source), S_OK);
    // The source accepts an unknown encoding name without complaint; it is refused when a reader
    // is made from it.
    EXPECT_EQ(NewFactory()->CreateReader(source, reader, List({}), List({}), nullptr), kBadOption);
    EXPECT_EQ(LastError(kBadOption), "unsupported encoding 'no-such-encoding'");
}

// Defaults follow in the order libxml2 keeps the DTD's declarations in.
TEST(ZELPPReader, DefaultedAttributesComeLastAndSaySo)
{
    // The declarations cover each kind: x, e and p:v have defaults, y is fixed but also written
    // with the same value, z is implied and w required. The prefix p is bound on the element
    // itself, not in the DTD.
    const char* xml =
        "<!DOCTYPE a [<!ENTITY e 'text'> <!ATTLIST a x CDATA 'dx' y CDATA #FIXED 'fy' z CDATA #IMPLIED "
        "w CDATA #REQUIRED p:v CDATA 'pv' e CDATA 'an &e;'>]>"
        "<a y='fy' xmlns:p='urn:p' w='1'/>";
    // The namespace declaration comes before the written attributes, although it stands between y
    // and w. As y is written out, it is not marked default, z does not appear at all, and p:v
    // takes urn:p from the element's binding.
    const char* expected =
        "StartDocument\n"
        "StartElement a {}a [xmlns:p={http://www.w3.org/2000/xmlns/}p='urn:p' prefix xmlns, y={}y='fy', "
        "w={}w='1', x={}x='dx' default, e={}e='an text' default, p:v={urn:p}v='pv' prefix p default]\n"
        "EndElement a {}a\nEndDocument\n";
    EXPECT_EQ(Events(Reader(xml), false), expected);
    // Turning expansion off changes references in element content alone: 'an &e;' still arrives as
    // 'an text', so the same expected text serves both readers.
    EXPECT_EQ(Events(Reader(xml, {{"ZELExpandEntities", "false"}}), false), expected)
        << "attribute values are always expanded";
}

}  // namespace
