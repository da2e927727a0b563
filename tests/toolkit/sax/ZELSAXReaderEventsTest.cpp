// Event order of the SAX reader: for each fixture, the whole list of calls a client's
// handlers receive; and the same document read from a file, from a memory text and
// from a stream that hands out one byte per Read gives the same list.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "ZELClassRegistry.h"
#include "ZELSAXRecorder.h"
#include "sax/ZELSAXFactoryImpl.h"
#include "sax/ZELSAXFeatures.h"

namespace {

// None sets no resolver function, Files answers any system id with the fixture of that name, and
// Text answers only chapter.ent, from memory, and declines the rest.
enum class Resolving { None, Files, Text };

// One parse and all it should cause: the features are switched before the parse, resolving picks
// the resolver, and expected is the complete list in order, so a missing, extra or misplaced event
// fails the case.
struct EventCase {
    const char* name;
    const char* fixture;
    std::vector<std::pair<const char*, bool>> features;
    Resolving resolving;
    std::vector<std::string> expected;
};

// Without this, gtest would print the bytes of the struct when a case fails.
void PrintTo(const EventCase& c, std::ostream* out) { *out << c.name; }

// Makes a new factory on each call, so cases and threads do not share one through this helper.
ZELIXMLSAX2Factory_var Factory()
{
    ZELIXMLSAX2Factory_var factory;
    ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, IID_ZELIXMLSAX2Factory, factory.OutPointer());
    return factory;
}

// Parses `source` with every handler of a fresh recorder installed; the events.
std::vector<std::string> Events(const EventCase& c, const ZELISAXInputSource_var& source)
{
    // Factory, reader and recorder are new for each call, so no feature, handler or event is
    // carried over from one parse to the next.
    ZELIXMLSAX2Factory_var factory = Factory();
    ZELISAXXMLReader_var reader;
    EXPECT_EQ(factory->CreateXMLReader(reader), S_OK);
    ZELVar<ZELSAXRecorder> recorder = ZELSAXRecorder::Create();
    if (c.resolving == Resolving::Files) {
        // Holds the factory by value, as the function lives on in the recorder and is called back
        // in the middle of the parse.
        recorder->resolver = [factory](const std::string&, const std::string& systemId, ZELISAXInputSource_var& s) {
            return factory->CreateInputSourceFromFile(ZELSAXFixturePath(systemId).c_str(), "", s);
        };
    } else if (c.resolving == Resolving::Text) {
        // For book.dtd this answers S_OK without a source, which declines it. In the expected list
        // the 'resolve' of the DTD is thus followed directly by 'endDTD', with no '[dtd]' entity
        // in between, and the entity title stays undefined.
        recorder->resolver = [factory](const std::string&, const std::string& systemId, ZELISAXInputSource_var& s) {
            return systemId == "chapter.ent"
                       ? factory->CreateInputSourceFromMemoryBuffer("<section>from memory</section>", "", s)
                       : S_OK;
        };
    }
    recorder->InstallOn(reader);
    // Has to come before Parse, as the features decide what the parse reports and reads.
    for (const auto& [feature, value] : c.features) EXPECT_EQ(reader->SetFeature(feature, value), S_OK);
    // Not a fatal check, so the events gathered up to a failure are still returned and the
    // comparison shows how far the parse came.
    EXPECT_EQ(reader->Parse(source), S_OK) << ZELSAXLastError(ZEL_HR(0x80A50001u));
    return recorder->events;
}

// An element reads as '{uri}local qname' and an attribute as 'qname={uri}local=value type', so
// with namespaces off the uri and local name are empty: 'start {} root'. A newline in text is
// written as a backslash and an n. Prefixes end in the reverse order of their start, after the
// element's end. An enumerated attribute keeps its list in the declaration, '(book|disc)', but has
// the type NMTOKEN on an element. The thread tests look cases up by name, so renaming one breaks
// them.
const std::vector<EventCase> kCases = {
    {"Basic",
     "basic.xml",
     {},
     Resolving::None,
     {"locator",
      "startDocument",
      "pi first 'some data'",
      "comment ' before the root '",
      "start {}doc doc [a={}a='1' CDATA, b={}b='two & <three>' CDATA, c={}c='AB' CDATA]",
      "chars '\\n  '",
      "start {}empty empty []",
      "end {}empty empty",
      "chars '\\n  '",
      "start {}text text []",
      "chars 'Hello, \"world\" été'",
      "end {}text text",
      "chars '\\n  '",
      "pi inner ''",
      "chars '\\n  '",
      "start {}mixed mixed []",
      "chars 'one'",
      "start {}b b []",
      "chars 'two'",
      "end {}b b",
      "chars 'three'",
      "end {}mixed mixed",
      "chars '\\n'",
      "end {}doc doc",
      "comment ' after the root '",
      "endDocument"}},
    {"Namespaces",
     "namespaces.xml",
     {},
     Resolving::None,
     {"locator",
      "startDocument",
      "prefix+ =urn:default",
      "prefix+ p=urn:p",
      "start {urn:default}root root []",
      "chars '\\n  '",
      "start {urn:p}child p:child [p:attr={urn:p}attr='1' CDATA, plain={}plain='2' CDATA]",
      "chars '\\n    '",
      "prefix+ =",
      "start {}inner inner []",
      "chars '\\n      '",
      "prefix+ p=urn:other",
      "start {urn:other}deep p:deep [p:x={urn:other}x='3' CDATA]",
      "end {urn:other}deep p:deep",
      "prefix- p",
      "chars '\\n    '",
      "end {}inner inner",
      "prefix- ",
      "chars '\\n  '",
      "end {urn:p}child p:child",
      "chars '\\n'",
      "end {urn:default}root root",
      "prefix- p",
      "prefix- ",
      "endDocument"}},
    {"NamespacesOff",
     "namespaces.xml",
     {{ZELSAXFeatureNames::Namespaces, false}},
     Resolving::None,
     {"locator", "startDocument", "start {} root [xmlns={}='urn:default' CDATA, xmlns:p={}='urn:p' CDATA]",
      "chars '\\n  '", "start {} p:child [p:attr={}='1' CDATA, plain={}='2' CDATA]", "chars '\\n    '",
      "start {} inner [xmlns={}='' CDATA]", "chars '\\n      '",
      "start {} p:deep [xmlns:p={}='urn:other' CDATA, p:x={}='3' CDATA]", "end {} p:deep", "chars '\\n    '",
      "end {} inner", "chars '\\n  '", "end {} p:child", "chars '\\n'", "end {} root", "endDocument"}},
    {"NamespacePrefixes",
     "namespaces.xml",
     {{"http://xml.org/sax/features/namespace-prefixes", true}},
     Resolving::None,
     {"locator",
      "startDocument",
      "prefix+ =urn:default",
      "prefix+ p=urn:p",
      "start {urn:default}root root [xmlns={http://www.w3.org/2000/xmlns/}xmlns='urn:default' CDATA, "
      "xmlns:p={http://www.w3.org/2000/xmlns/}p='urn:p' CDATA]",
      "chars '\\n  '",
      "start {urn:p}child p:child [p:attr={urn:p}attr='1' CDATA, plain={}plain='2' CDATA]",
      "chars '\\n    '",
      "prefix+ =",
      "start {}inner inner [xmlns={http://www.w3.org/2000/xmlns/}xmlns='' CDATA]",
      "chars '\\n      '",
      "prefix+ p=urn:other",
      "start {urn:other}deep p:deep [xmlns:p={http://www.w3.org/2000/xmlns/}p='urn:other' CDATA, "
      "p:x={urn:other}x='3' CDATA]",
      "end {urn:other}deep p:deep",
      "prefix- p",
      "chars '\\n    '",
      "end {}inner inner",
      "prefix- ",
      "chars '\\n  '",
      "end {urn:p}child p:child",
      "chars '\\n'",
      "end {urn:default}root root",
      "prefix- p",
      "prefix- ",
      "endDocument"}},
    {"InternalDTD",
     "dtd.xml",
     {},
     Resolving::None,
     {"locator",
      "startDocument",
      "startDTD catalog '' ''",
      "comment ' the catalogue's grammar '",
      "elementDecl catalog (item+,note?)",
      "elementDecl item (#PCDATA|em)*",
      "elementDecl em (#PCDATA)",
      "elementDecl note EMPTY",
      "elementDecl extra ANY",
      "elementDecl choice ((em|note),(item,em)*,extra?)",
      "attributeDecl item id ID '#REQUIRED' ''",
      "attributeDecl item kind (book|disc) '' 'book'",
      "attributeDecl item ref IDREF '#IMPLIED' ''",
      "attributeDecl item lang NMTOKEN '#FIXED' 'en'",
      "attributeDecl note src ENTITY '#IMPLIED' ''",
      "attributeDecl note fmt NOTATION (gif) '#IMPLIED' ''",
      "notation gif '' 'viewer.exe'",
      "unparsed cover '' 'cover.gif' gif",
      "internalEntity company 'ACME &amp; Sons'",
      "internalEntity %common '<!ENTITY shared 'shared text'>'",
      "internalEntity shared 'shared text'",
      "internalEntity nested '&company; &amp; <em>friends</em>'",
      "pi dtd-pi 'keep'",
      "endDTD",
      "start {}catalog catalog []",
      "ignorable '\\n  '",
      "start {}item item [id={}id='i1' ID, kind={}kind='book' NMTOKEN, lang={}lang='en' NMTOKEN]",
      "startEntity company",
      "chars 'ACME & Sons'",
      "endEntity company",
      "end {}item item",
      "ignorable '\\n  '",
      "start {}item item [id={}id='i2' ID, kind={}kind='disc' NMTOKEN, ref={}ref='i1' IDREF, lang={}lang='en' "
      "NMTOKEN]",
      "startEntity nested",
      "startEntity company",
      "chars 'ACME & Sons'",
      "endEntity company",
      "chars ' & '",
      "start {}em em []",
      "chars 'friends'",
      "end {}em em",
      "endEntity nested",
      "startEntity shared",
      "chars 'shared text'",
      "endEntity shared",
      "end {}item item",
      "ignorable '\\n  '",
      "start {}item item [id={}id='i3' ID, kind={}kind='book' NMTOKEN, lang={}lang='en' NMTOKEN]",
      "startCDATA",
      "chars '<raw> & text'",
      "endCDATA",
      "end {}item item",
      "ignorable '\\n  '",
      "start {}note note [src={}src='cover' ENTITY, fmt={}fmt='gif' NOTATION]",
      "end {}note note",
      "ignorable '\\n'",
      "end {}catalog catalog",
      "endDocument"}},
    {"ExternalFromResolver",
     "external.xml",
     {},
     Resolving::Files,
     {"locator",
      "startDocument",
      "startDTD book '-//ZEL//DTD Book//EN' 'book.dtd'",
      "externalEntity chapter '' 'chapter.ent'",
      "resolve '-//ZEL//DTD Book//EN' 'book.dtd'",
      "startEntity [dtd]",
      "elementDecl book (#PCDATA|section)*",
      "elementDecl section (#PCDATA)",
      "internalEntity title 'The Title'",
      "attributeDecl book edition CDATA '' 'first'",
      "endEntity [dtd]",
      "endDTD",
      "start {}book book [edition={}edition='first' CDATA]",
      "resolve '' 'chapter.ent'",
      "startEntity chapter",
      "chars '\\n'",
      "start {}section section []",
      "chars 'Chapter one'",
      "end {}section section",
      "chars '\\n'",
      "endEntity chapter",
      "chars '|'",
      "startEntity title",
      "chars 'The Title'",
      "endEntity title",
      "end {}book book",
      "endDocument"}},
    {"ExternalFromResolverText",
     "external.xml",
     {},
     Resolving::Text,
     {"locator", "startDocument", "startDTD book '-//ZEL//DTD Book//EN' 'book.dtd'",
      "externalEntity chapter '' 'chapter.ent'", "resolve '-//ZEL//DTD Book//EN' 'book.dtd'", "endDTD",
      "start {}book book []", "resolve '' 'chapter.ent'", "startEntity chapter", "start {}section section []",
      "chars 'from memory'", "end {}section section", "endEntity chapter", "chars '|'",
      "warning 'external.xml:5:24: Entity 'title' not defined'", "skipped title", "end {}book book", "endDocument"}},
    // Without a resolver and without the options, nothing external is read: the DTD's
    // declarations and the entity's content never show up.
    {"ExternalNotRead",
     "external.xml",
     {},
     Resolving::None,
     {"locator", "startDocument", "startDTD book '-//ZEL//DTD Book//EN' 'book.dtd'",
      "externalEntity chapter '' 'chapter.ent'", "endDTD", "start {}book book []", "skipped chapter", "chars '|'",
      "warning 'external.xml:5:24: Entity 'title' not defined'", "skipped title", "end {}book book", "endDocument"}},
    {"ExternalFromOptions",
     "external.xml",
     {{ZELSAXFeatureNames::ExternalGeneralEntities, true}, {ZELSAXFeatureNames::ExternalParameterEntities, true}},
     Resolving::None,
     {"locator",
      "startDocument",
      "startDTD book '-//ZEL//DTD Book//EN' 'book.dtd'",
      "externalEntity chapter '' 'chapter.ent'",
      "startEntity [dtd]",
      "elementDecl book (#PCDATA|section)*",
      "elementDecl section (#PCDATA)",
      "internalEntity title 'The Title'",
      "attributeDecl book edition CDATA '' 'first'",
      "endEntity [dtd]",
      "endDTD",
      "start {}book book [edition={}edition='first' CDATA]",
      "startEntity chapter",
      "chars '\\n'",
      "start {}section section []",
      "chars 'Chapter one'",
      "end {}section section",
      "chars '\\n'",
      "endEntity chapter",
      "chars '|'",
      "startEntity title",
      "chars 'The Title'",
      "endEntity title",
      "end {}book book",
      "endDocument"}},
};

// Needs no state of its own, since Events builds all it uses. The two tests below run once per
// case, which makes 18 tests for the nine cases.
class ZELSAXReaderEvents : public testing::TestWithParam<EventCase> {};

// The plain run: the source is made from the fixture's path, which is then also the base for its
// relative references.
TEST_P(ZELSAXReaderEvents, FromFileGiveTheWholeList)
{
    const EventCase& c = GetParam();
    ZELISAXInputSource_var source;
    // Fatal, because without a source there would be nothing to parse and the list comparison
    // would only hide the cause.
    ASSERT_EQ(Factory()->CreateInputSourceFromFile(ZELSAXFixturePath(c.fixture).c_str(), "", source), S_OK);
    EXPECT_EQ(Events(c, source), c.expected);
}

// Takes the bytes of the fixture and feeds them in two other ways; the expected list is the one
// used for the file, so how the input is delivered must not show in the events.
TEST_P(ZELSAXReaderEvents, AreTheSameFromMemoryAndFromAByteStream)
{
    const EventCase& c = GetParam();
    // Given to both sources below as their system id. In ExternalFromOptions, for example,
    // book.dtd and chapter.ent are found next to this path, which bytes alone could not tell the
    // reader.
    const std::string path = ZELSAXFixturePath(c.fixture);
    const std::string bytes = ZELSAXReadFixture(c.fixture);
    ZELIXMLSAX2Factory_var factory = Factory();
    ZELISAXInputSource_var text, stream;
    ASSERT_EQ(factory->CreateInputSourceFromMemoryBuffer(ZELUnicodeString(bytes.data(), bytes.size()), "", text), S_OK);
    // With one byte per read, tags, references and runs of text are all cut apart. The list must
    // still match, so a text such as 'Hello, "world" été' has to arrive as one chars event and not
    // in pieces.
    ASSERT_EQ(
        factory->CreateInputSourceFromStream(ZELIXMLInputStream_var(ZELSAXTestStream::Create(bytes, 1)), "", stream),
        S_OK);
    // The same base, so relative references and messages read alike.
    text->SetSystemId(path.c_str());
    stream->SetSystemId(path.c_str());
    EXPECT_EQ(Events(c, text), c.expected);
    EXPECT_EQ(Events(c, stream), c.expected);
}

// Parses on several threads at once, half of them with a resolver that reads files and
// half refusing everything external, see only their own loads and problems.
TEST(ZELSAXReaderThreads, ParseIndependently)
{
    // Gives back a copy of the case. The result of the search is dereferenced at once, so the name
    // must be one that kCases holds. The std::string makes the comparison go by text and not by
    // pointer.
    auto find = [](const char* name) {
        return *std::find_if(kCases.begin(), kCases.end(),
                             [&](const EventCase& c) { return c.name == std::string(name); });
    };
    // Both cases use external.xml but expect opposite things: one reads the DTD and the chapter
    // through its resolver, the other skips them. If one thread's resolver were used for another's
    // parse, the lists would no longer match.
    const EventCase cases[] = {find("ExternalFromResolver"), find("ExternalNotRead")};
    // Counts the wrong lists from all threads, hence atomic; it is read once, after the threads
    // have ended.
    std::atomic<int> differing{0};
    std::vector<std::thread> threads;
    // Threads 0 and 2 take the resolving case, 1 and 3 the refusing one. With 25 rounds each that
    // makes 100 parses, with both kinds running side by side.
    for (int t = 0; t < 4; ++t) {
        // The loop variable t is copied, since it changes while the thread starts; the rest is
        // taken by reference and stays alive until the joins below.
        threads.emplace_back([&, t] {
            const EventCase& c = cases[t % 2];
            for (int i = 0; i < 25; ++i) {
                ZELISAXInputSource_var source;
                // Each round has its own factory and source, and Events adds its own reader and
                // recorder. Anything two threads could still mix up lies inside the library.
                Factory()->CreateInputSourceFromFile(ZELSAXFixturePath(c.fixture).c_str(), "", source);
                if (Events(c, source) != c.expected) ++differing;
            }
        });
    }
    // Needed before the counter is read and before the vector is destroyed: the destructor of a
    // thread that is still joinable ends the program.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(differing.load(), 0);
}

// A callback may start another parse on the same reader: its events come in between,
// complete, and the outer parse carries on with its own context and resolution.
TEST(ZELSAXReaderThreads, ParseAgainFromInsideACallback)
{
    // The same lookup as in the test above: the name must exist in kCases, and the case is
    // returned as a copy.
    auto find = [](const char* name) {
        return *std::find_if(kCases.begin(), kCases.end(),
                             [&](const EventCase& c) { return c.name == std::string(name); });
    };
    // The outer document is in the middle of an external entity request when the inner one starts,
    // so it has state of its own to lose: open elements, declared entities and its resolver's
    // pending answer.
    const EventCase outer = find("ExternalFromResolver");
    const EventCase inner = find("Basic");
    ZELIXMLSAX2Factory_var factory = Factory();
    ZELISAXXMLReader_var reader;
    factory->CreateXMLReader(reader);
    ZELVar<ZELSAXRecorder> recorder = ZELSAXRecorder::Create();
    // Captures by reference, which holds because the reader, the factory and both cases are locals
    // that outlive the parse below.
    recorder->resolver = [&](const std::string&, const std::string& systemId, ZELISAXInputSource_var& source) {
        // Only the chapter starts the inner parse. basic.xml asks for nothing external, so the
        // resolver is not entered again and the nesting stays one level deep.
        if (systemId == "chapter.ent") {
            // Runs on the same reader with the same recorder installed, so the inner events go
            // into the same list as the outer ones.
            HRESULT hr = reader->Parse(ZELUnicodeString(ZELSAXFixturePath(inner.fixture).c_str()));
            // A failed inner parse becomes the resolver's own answer, which stops the outer parse
            // too and shows up in the assertion on it.
            if (FAILED(hr)) return hr;
        }
        // Once the inner parse is done, the outer request is answered as in the case without
        // nesting, so the rest of its list must be the same.
        return factory->CreateInputSourceFromFile(ZELSAXFixturePath(systemId).c_str(), "", source);
    };
    recorder->InstallOn(reader);
    ASSERT_EQ(reader->Parse(ZELUnicodeString(ZELSAXFixturePath(outer.fixture).c_str())), S_OK);

    std::vector<std::string> expected = outer.expected;
    // One past the 'resolve' event, as the recorder notes the call before it runs the function. In
    // the outer list that event has index 13, so the inner list goes in at 14; its 26 events move
    // 'startEntity chapter' from 14 to 40.
    auto at = std::find(expected.begin(), expected.end(), "resolve '' 'chapter.ent'") + 1;
    expected.insert(at, inner.expected.begin(), inner.expected.end());
    // Compares the whole list, so it also covers what comes after the inner parse: the chapter's
    // content, the entity title from the DTD and the remaining end events.
    EXPECT_EQ(recorder->events, expected);
}

// Names each test after its case, as in '/Basic', so the names in kCases must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, ZELSAXReaderEvents, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EventCase>& info) { return info.param.name; });

}  // namespace
