// What the pull reader refuses and what it leaves alone: malformed documents (libxml2's
// message with its line and column, then the same failure again), entity bombs and
// excessive depth, external resources only where an option or the resolver asks for
// them, never the network.
#include <string>

#include "../ZELToolkitTestSupport.h"
#include "../sax/ZELSAXRecorder.h"
#include "ZELPPTestSupport.h"
#include "ZELPullEvents.h"

namespace {

using namespace ZELPPTest;
using ZELToolkitTest::OpenWatch;
using ZELToolkitTest::ScratchDirectory;

// Malformed input, failed reading and failed validation have separate codes, so a caller can tell
// them apart without looking at the message.
constexpr HRESULT kParseFailed = ZEL_HR(0x80A50001u);
constexpr HRESULT kIOFailed = ZEL_HR(0x80A50002u);
constexpr HRESULT kInvalid = ZEL_HR(0x80A51001u);
// Not a code of the reader's own choosing: the test makes the resolver return it and expects it
// back unchanged.
constexpr HRESULT kAborted = ZEL_HR(0x80004004u);

// One malformed document and what reading it must give. The position at the start of the message
// is line:column, with no file name because the text comes from memory.
struct Malformed {
    const char* what;
    std::string xml;
    size_t events;  // delivered before the failure, StartDocument included
    const char* message;
};

TEST(ZELPPReaderSafety, MalformedDocumentsFailWithLibxml2sMessageAndPosition)
{
    const Malformed cases[] = {
        {"mismatched end tag", "<a>\n  <b>x</c>\n</a>", 1, "2:11: Opening and ending tag mismatch: b line 2 and c"},
        // libxml2's streaming parser names a document that ends too early so.
        {"unfinished", "<a><b>", 3, "1:7: Extra content at the end of the document"},
        {"empty", "", 1, "1:1: Extra content at the end of the document"},
        {"undeclared entity", "<a>&x;</a>", 1, "1:7: Entity 'x' not defined"},
        {"control character", "<a>\x01</a>", 1, "1:4: PCDATA invalid Char value 1"},
        {"not UTF-8", "<a>\xC3\x28</a>", 1, "1:4: Input is not proper UTF-8, indicate encoding !\nBytes: 0xC3 0x28 0x3C 0x2F"},
        {"duplicate attribute", "<a k='1' k='2'/>", 1, "1:15: Attribute k redefined"},
        {"unbound prefix", "<a><p:b/></a>", 1, "1:8: Namespace prefix p on b is not defined"},
        {"second root", "<a/><b/>", 1, "1:5: Extra content at the end of the document"},
        {"bytes the declared encoding cannot decode", "<?xml version='1.0' encoding='EUC-JP'?><a>\x8E\xFF\xFF\xA1</a>", 1,
         "1:43: input conversion failed due to input error, bytes 0x8E 0xFF 0xFF 0xA1"},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.what);
        ZELIXMLPPReader_var reader = Reader(c.xml);
        ASSERT_NE(reader, nullptr);
        // Reads until the end or the first failure and keeps the result, the message and the
        // events delivered so far, so all three can be compared afterwards.
        const ZELPullRecord record = ZELReadPullEvents(*reader);
        EXPECT_EQ(record.result, kParseFailed);
        EXPECT_EQ(record.message, c.message);
        EXPECT_EQ(record.events.size(), c.events);
    }
}

TEST(ZELPPReaderSafety, AFailureNamesTheFileAndStays)
{
    const std::string path = FixturePath("pp/malformed.xml");
    ZELIXMLPPReader_var reader = FileReader(path);
    // Starts with a real event so that the None checked after the failure must have been written
    // by Next.
    ZELXMLPPEvent event = ZELXMLPPEvents::StartElement;
    const std::string message = path + ":3:19: Opening and ending tag mismatch: item line 3 and itme";
    EXPECT_EQ(reader->Next(event), kParseFailed);
    EXPECT_EQ(LastError(kParseFailed), message);
    EXPECT_EQ(event, ZELXMLPPEvents::None);
    // With the last error cleared, the message found after the second Next must have been set
    // again by that call and cannot be left over from the first.
    ZELError::ZELClearLastError();
    EXPECT_EQ(reader->Next(event), kParseFailed) << "a failed read stays failed";
    EXPECT_EQ(LastError(kParseFailed), message);
    ZELBoolean found = 1;
    EXPECT_EQ(reader->GotoElement("item", "", found), kParseFailed);
    EXPECT_EQ(found, 0);
    // Only calls that move the reader repeat the failure. Current and the accessors still succeed
    // and answer with None and empty text, replacing what the variables held.
    EXPECT_EQ(reader->Current(event), S_OK);
    EXPECT_EQ(event, ZELXMLPPEvents::None);
    ZELUnicodeString name("x");
    EXPECT_EQ(reader->GetName(name), S_OK);
    EXPECT_EQ(name, "");
}

TEST(ZELPPReaderSafety, EventsBeforeALateErrorAreDelivered)
{
    std::string xml = "<list>";
    for (int i = 0; i < 2000; ++i) xml += "<item>" + std::to_string(i) + "</item>\n";
    xml += "<item>last</wrong></list>";
    const ZELPullRecord record = ZELReadPullEvents(*Reader(xml));
    EXPECT_EQ(record.result, kParseFailed);
    EXPECT_EQ(record.message, "2001:19: Opening and ending tag mismatch: item line 2001 and wrong");
    // Every good item gives four events: start, text, end and the line break after it. With
    // StartDocument and list that makes 8002. The lower bound leaves room for events near the
    // error that are lost because parsing runs ahead of delivery.
    EXPECT_GT(record.events.size(), 7000u);
}

TEST(ZELPPReaderSafety, EntityBombsAreRefusedQuickly)
{
    // One entity of 10000 characters referenced 20000 times would expand to 200 million characters
    // from a small input. Nothing is nested, so a check on entity depth alone would not catch it.
    std::string quadratic = "<!DOCTYPE a [<!ENTITY e '" + std::string(10000, 'x') + "'>]><a>";
    for (int i = 0; i < 20000; ++i) quadratic += "&e;";
    quadratic += "</a>";
    struct Bomb {
        std::string xml;
        bool failsUnexpanded;  // nested bombs fail however they are read
    };
    const Bomb bombs[] = {{ZELToolkitTest::ReadFile(FixturePath("dom/billion-laughs.xml")), true},
                          {ZELToolkitTest::ReadFile(FixturePath("sax/bomb.xml")), true},
                          {quadratic, false}};
    for (const Bomb& bomb : bombs) {
        // Keeping references unexpanded avoids the growth only for the flat bomb. The two files
        // are refused in both modes.
        for (bool expand : {true, false}) {
            SCOPED_TRACE(bomb.xml.substr(0, 60) + (expand ? " expanded" : " kept as references"));
            const ZELPullRecord record =
                ZELReadPullEvents(*Reader(bomb.xml, {{"ZELExpandEntities", expand ? "true" : "false"}}));
            if (expand || bomb.failsUnexpanded) {
                EXPECT_EQ(record.result, kParseFailed);
                // Searched for instead of compared whole, as the position in front of it differs
                // from one document to the next.
                EXPECT_NE(record.message.find("Detected an entity reference loop"), std::string::npos) << record.message;
            } else {
                EXPECT_EQ(record.result, S_OK) << "20000 references, none expanded";
            }
            size_t text = 0;
            for (const ZELPullEvent& e : record.events) text += e.text.size();
            // Some text may be delivered before the refusal, but it must stay far below the full
            // expansion, which for the flat bomb would be 200 times this bound.
            EXPECT_LT(text, 1000000u);
        }
    }
}

TEST(ZELPPReaderSafety, ExcessiveDepthIsRefused)
{
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<a>";
    for (int i = 0; i < 300; ++i) deep += "</a>";
    const ZELPullRecord record = ZELReadPullEvents(*Reader(deep));
    EXPECT_EQ(record.result, kParseFailed);
    // The failure comes at the 258th start tag. 257 tags of three characters fill columns 1 to
    // 771, "<a" takes 772 and 773, and the position is the one after that. The 300 levels are
    // simply enough to pass the limit of 256.
    EXPECT_EQ(record.message, "1:774: Excessive depth in document: 256 use XML_PARSE_HUGE option");
}

// A copy of dom/external.xml with its DTD and entity, where nothing else reads them.
struct ExternalFixture {
    // The three copies lie side by side, so what external.xml refers to by relative names is found
    // among the copies and not among the shared fixtures.
    ExternalFixture()
    {
        for (const char* name : {"external.xml", "external.dtd", "external-entity.xml"})
            dir.Put(name, ZELToolkitTest::ReadFile(FixturePath(std::string("dom/") + name)));
    }
    ScratchDirectory dir;
};

// One set of options, the files that may be opened under it and the resulting events. A failure is
// part of the same text, as a last line starting with "failed".
struct ExternalCase {
    const char* what;
    OptionItems options;
    std::vector<std::string> opened;
    std::string events;  // or the failure
};

TEST(ZELPPReaderSafety, ExternalResourcesAreReadOnlyWhenAnOptionAsks)
{
    const std::string plain = "StartDocument\nStartElement doc {}doc\nEndElement doc {}doc\nEndDocument\n";
    // Each option brings in its own resource and no other. Loading the DTD adds the default
    // attribute origin but not the chapter, and loading entities does the reverse. By default the
    // reference simply gives no event. Validating does not load the DTD by itself, so doc has no
    // declaration and the read fails.
    const ExternalCase cases[] = {
        {"default", {}, {}, plain},
        {"references kept", {{"ZELExpandEntities", "false"}}, {},
         "StartDocument\nStartElement doc {}doc\nCharacters &chapter; ''\nEndElement doc {}doc\nEndDocument\n"},
        {"DTD", {{"ZELLoadExternalDTD", "true"}}, {"external.dtd"},
         "StartDocument\nStartElement doc {}doc [origin={}origin='external-dtd' default]\nEndElement doc {}doc\n"
         "EndDocument\n"},
        {"entities", {{"ZELLoadExternalEntities", "true"}}, {"external-entity.xml"},
         "StartDocument\nStartElement doc {}doc\nStartElement chapter {}chapter\n"
         "Characters 'from the external entity'\nEndElement chapter {}chapter\nCharacters '\\n'\n"
         "EndElement doc {}doc\nEndDocument\n"},
        {"validating without the DTD", {{"ZELValidate", "true"}}, {},
         "StartDocument\nfailed 0x80A51001 external.xml:5:21: No declaration for element doc\n"},
    };
    for (const ExternalCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExternalFixture fixture;
        // Set up after the copies are written and before the reader exists, so that it sees what
        // the reader opens and not the preparation. The fixture is new in each round, which keeps
        // one case's opens out of the next.
        OpenWatch watch({fixture.dir.File("external.dtd"), fixture.dir.File("external-entity.xml")});
        std::string events = ZELDescribePullEvents(ZELReadPullEvents(*FileReader(fixture.dir.File("external.xml"), c.options)));
        // A failure message holds the path of the scratch directory, which is not known in
        // advance. Cutting it out leaves "external.xml:5:21". The loop ends because each round
        // shortens the text.
        for (size_t at; (at = events.find(fixture.dir.Path() + "/")) != std::string::npos;)
            events.erase(at, fixture.dir.Path().size() + 1);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(watch.Opened(), c.opened);
    }
}

TEST(ZELPPReaderSafety, TheResolverIsAskedFirstAndMaySupplyAnySource)
{
    ExternalFixture fixture;
    OpenWatch watch({fixture.dir.File("external.dtd"), fixture.dir.File("external-entity.xml")});
    ZELVar<ZELSAXRecorder> resolver = ZELSAXRecorder::Create();
    // Takes the scratch directory off the identifiers, so that the lambda below and the recorded
    // events can use bare file names.
    resolver->strip = fixture.dir.Path() + "/";
    resolver->resolver = [](const std::string&, const std::string& systemId, ZELISAXInputSource_var& source) {
        const char* text = systemId == "external.dtd" ? "<!ATTLIST doc origin CDATA 'resolved'>" : "<chapter>from memory</chapter>";
        return NewSAXFactory()->CreateInputSourceFromMemoryBuffer(text, "", source);
    };
    // No option here allows external entities. Passing a resolver is enough to have the chapter
    // read, through the resolver.
    ZELIXMLPPReader_var reader = FileReader(fixture.dir.File("external.xml"), {{"ZELValidate", "false"}},
                                            resolver->Face<ZELISAXEntityResolver>());
    EXPECT_EQ(ZELDescribePullEvents(ZELReadPullEvents(*reader)),
              "StartDocument\nStartElement doc {}doc\nStartElement chapter {}chapter\nCharacters 'from memory'\n"
              "EndElement chapter {}chapter\nEndElement doc {}doc\nEndDocument\n");
    EXPECT_EQ(resolver->events, std::vector<std::string>({"resolve '' 'external-entity.xml'"}))
        << "the DTD is not needed without an option that reads it";
    // The resolver answered from memory, so the file of the same name on disk must not have been
    // opened as well.
    EXPECT_EQ(watch.Opened(), std::vector<std::string>());

    // The recorder is used again, and without this the request from the first read would still be
    // in its list.
    resolver->events.clear();
    // The reverse of the first read: the DTD is now wanted and comes from the resolver, while the
    // entity stays a reference and is not asked for.
    reader = FileReader(fixture.dir.File("external.xml"), {{"ZELLoadExternalDTD", "true"}, {"ZELExpandEntities", "false"}},
                        resolver->Face<ZELISAXEntityResolver>());
    EXPECT_EQ(ZELDescribePullEvents(ZELReadPullEvents(*reader)),
              "StartDocument\nStartElement doc {}doc [origin={}origin='resolved' default]\nCharacters &chapter; ''\n"
              "EndElement doc {}doc\nEndDocument\n");
    EXPECT_EQ(resolver->events, std::vector<std::string>({"resolve '' 'external.dtd'"}));
    EXPECT_EQ(watch.Opened(), std::vector<std::string>());
}

TEST(ZELPPReaderSafety, AResolverThatFailsOrGivesAnUnreadableSourceStopsTheRead)
{
    ExternalFixture fixture;
    ZELVar<ZELSAXRecorder> resolver = ZELSAXRecorder::Create();
    // Makes the resolver itself fail. Its code and message must reach the caller as they are,
    // without the position or the entity name that the reader adds to failures of its own.
    resolver->failOn = "resolve";
    resolver->failWith = kAborted;
    resolver->failMessage = "the client refuses";
    ZELPullRecord record = ZELReadPullEvents(*FileReader(fixture.dir.File("external.xml"), {}, resolver->Face<ZELISAXEntityResolver>()));
    EXPECT_EQ(record.result, kAborted);
    EXPECT_EQ(record.message, "the client refuses");

    // A new recorder, because the old one is still set to fail.
    resolver = ZELSAXRecorder::Create();
    // This resolver answers, but with a file that does not exist. The message then has to name
    // three things: the place of the reference, the entity asked for and the file that could not
    // be opened.
    resolver->resolver = [&](const std::string&, const std::string&, ZELISAXInputSource_var& source) {
        return NewSAXFactory()->CreateInputSourceFromFile(ZELUnicodeString(fixture.dir.File("missing.ent")), "", source);
    };
    record = ZELReadPullEvents(*FileReader(fixture.dir.File("external.xml"), {}, resolver->Face<ZELISAXEntityResolver>()));
    EXPECT_EQ(record.result, kIOFailed);
    EXPECT_EQ(record.message, fixture.dir.File("external.xml") + ":5:15: external entity '" +
                                  fixture.dir.File("external-entity.xml") + "': cannot open '" +
                                  fixture.dir.File("missing.ent") + "': No such file or directory");
}

TEST(ZELPPReaderSafety, TheNetworkIsNeverReached)
{
    // The name ends in .invalid, a top-level domain reserved so that it does not exist. A lookup
    // made by mistake would not reach a real host.
    const std::string dtd = "<!DOCTYPE a SYSTEM 'http://example.invalid/a.dtd'><a/>";
    EXPECT_EQ(ZELDescribePullEvents(ZELReadPullEvents(*Reader(dtd))),
              "StartDocument\nStartElement a {}a\nEndElement a {}a\nEndDocument\n")
        << "not read without the option";
    // The option allows external DTDs but not the network, so the address is refused as a failed
    // read. The declaration is 50 characters long, and the error is placed right after it, at
    // column 51.
    ZELPullRecord record = ZELReadPullEvents(*Reader(dtd, {{"ZELLoadExternalDTD", "true"}}));
    EXPECT_EQ(record.result, kIOFailed);
    EXPECT_EQ(record.message, "1:51: external DTD 'http://example.invalid/a.dtd': network access is disabled: "
                              "'http://example.invalid/a.dtd' is not read");

    // The same refusal for an entity and another protocol. Here the position follows the
    // reference, not the declaration: 63 characters of DOCTYPE, "<a>" and "&e;" make 69, so the
    // column is 70.
    const std::string entity = "<!DOCTYPE a [<!ENTITY e SYSTEM 'ftp://example.invalid/e.xml'>]><a>&e;</a>";
    record = ZELReadPullEvents(*Reader(entity, {{"ZELLoadExternalEntities", "true"}}));
    EXPECT_EQ(record.result, kIOFailed);
    EXPECT_EQ(record.message, "1:70: external entity 'ftp://example.invalid/e.xml': network access is disabled: "
                              "'ftp://example.invalid/e.xml' is not read");
}

TEST(ZELPPReaderSafety, ValidationFailsAtTheFirstValidityError)
{
    const std::string dtd = "<!DOCTYPE list [<!ELEMENT list (item+)> <!ELEMENT item (#PCDATA)>]>";
    // A valid document under the same DTD must pass, so that the failure below is due to the note
    // element and not to validating as such.
    EXPECT_EQ(ZELReadPullEvents(*Reader(dtd + "<list><item>1</item></list>", {{"ZELValidate", "true"}})).result, S_OK);
    const ZELPullRecord record = ZELReadPullEvents(*Reader(dtd + "<list><note/></list>", {{"ZELValidate", "true"}}));
    EXPECT_EQ(record.result, kInvalid);
    // The DTD takes 67 characters, "<list>" 6 and "<note/>" 7, so the error is placed at column
    // 81. The list also lacks the item it needs, but reading stops at the first error.
    EXPECT_EQ(record.message, "1:81: No declaration for element note");
    // The same text is well-formed, so without the option the DTD's rules are not applied and it
    // reads to the end.
    EXPECT_EQ(ZELReadPullEvents(*Reader(dtd + "<list><note/></list>")).result, S_OK) << "not validating";
}

}  // namespace
