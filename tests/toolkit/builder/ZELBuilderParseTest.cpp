// Parsing through the builder: failures are results with readable messages (libxml2's,
// with file, line and column), attacks fail cleanly, external resources are read only
// when an option or the client's resolver asks, and the options do what they say.
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "../ZELToolkitTestSupport.h"
#include "ZELClassRegistry.h"
#include "ZELComponent.h"

using namespace ZELToolkitTest;

namespace {

// Parses generated text, fixtures and scratch copies, then checks the result code, the last error,
// the files opened or the tree written back. Three tables drive parameterized tests: a row's label
// names its test, and the row supplies input, options and expectation, so a new case is usually
// just a new row. Small client classes play the input source, the entity resolver and the error
// handler. Tests set their public fields between parses to steer the answers, then read back what
// the parser asked or reported.
std::string Deep(int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i) text += "<a>";
    for (int i = 0; i < levels; ++i) text += "</a>";
    return text;
}

// An entity of 10,000 characters referred to 10,000 times: 100 MB from 100 KB.
std::string QuadraticBlowup()
{
    std::string text = "<!DOCTYPE q [<!ENTITY big \"" + std::string(10000, 'x') + "\">]><q>";
    for (int i = 0; i < 10000; ++i) text += "&big;";
    return text + "</q>";
}

// One document that must not parse. The test compares the result code exactly but looks for the
// message as a substring, because scratch paths differ from run to run.
struct FailureCase {
    const char* label;
    // A function rather than a string, because some rows must write their file into a directory
    // that exists only once the test runs. The lambdas capture nothing, which is what lets them
    // convert to this pointer.
    std::string (*location)(const ScratchDirectory& dir);
    Options options;
    HRESULT expected;
    const char* message;  // a part of the last error
};

// Options in a row take three levels of braces: the structure, its vector, then one name and value
// pair. TooDeep expects column 772 because 257 start tags of three characters fill columns 1 to
// 771. The entity attacks appear both with and without expansion, since keeping references must
// not let them through.
const FailureCase kFailures[] = {
    {"Malformed", [](const ScratchDirectory&) { return FixturePath("malformed.xml"); }, {}, kParseFailed,
     "malformed.xml:3:18: Opening and ending tag mismatch: item line 3 and itm"},
    {"MissingFile", [](const ScratchDirectory& d) { return d.File("missing.xml"); }, {}, kIOFailed,
     "missing.xml\": No such file or directory"},
    {"Directory", [](const ScratchDirectory& d) { return d.Path(); }, {}, kIOFailed, "\" is a directory"},
    {"NetworkLocation", [](const ScratchDirectory&) { return std::string("http://example.com/doc.xml"); }, {}, kIOFailed,
     "only local files are read, not \"http://example.com/doc.xml\""},
    {"EmptyLocation", [](const ScratchDirectory&) { return std::string(); }, {}, E_INVALIDARG,
     "the location to parse is empty"},
    {"BillionLaughs", [](const ScratchDirectory&) { return FixturePath("billion-laughs.xml"); }, {}, kParseFailed,
     "Detected an entity reference loop"},
    {"BillionLaughsExpanded", [](const ScratchDirectory&) { return FixturePath("billion-laughs.xml"); },
     {{{"ZELExpandEntities", "true"}}}, kParseFailed, "Detected an entity reference loop"},
    {"QuadraticBlowupKeptAsReferences", [](const ScratchDirectory& d) { return d.Put("q.xml", QuadraticBlowup()); }, {},
     kParseFailed, "q.xml: entity references expand beyond the expansion limit"},
    {"QuadraticBlowupExpanded", [](const ScratchDirectory& d) { return d.Put("q.xml", QuadraticBlowup()); },
     {{{"ZELExpandEntities", "true"}}}, kParseFailed, "entity"},
    {"TooDeep", [](const ScratchDirectory& d) { return d.Put("deep.xml", Deep(300)); }, {}, kParseFailed,
     "deep.xml:1:772: Excessive depth in document: 256 use XML_PARSE_HUGE option"},
    {"InvalidWhenValidating",
     [](const ScratchDirectory& d) {
         return d.Put("invalid.xml", "<!DOCTYPE r [<!ELEMENT r (a)><!ELEMENT a EMPTY>]>\n<r><b/></r>");
     },
     {{{"ZELValidate", "true"}}}, kParseFailed, "invalid.xml:2:"},
    // The content of an entity is parsed in a context of its own, whose namespace errors
    // count as much as the document's.
    {"UndeclaredPrefixInAnEntity",
     [](const ScratchDirectory& d) { return d.Put("e.xml", "<!DOCTYPE r [<!ENTITY e \"<a u:b='1'/>\">]><r>&e;</r>"); },
     {}, kParseFailed, "Namespace prefix u for b on a is not defined"},
    {"UndeclaredPrefixInAnExpandedEntity",
     [](const ScratchDirectory& d) { return d.Put("e.xml", "<!DOCTYPE r [<!ENTITY e \"<a u:b='1'/>\">]><r>&e;</r>"); },
     {{{"ZELExpandEntities", "true"}}}, kParseFailed, "Namespace prefix u for b on a is not defined"},
    {"UnknownParseOption", [](const ScratchDirectory&) { return FixturePath("catalog.xml"); }, {{{"ZELStrict", "true"}}},
     kBadOption, "unknown option \"ZELStrict\""},
    {"AWriteOptionToParse", [](const ScratchDirectory&) { return FixturePath("catalog.xml"); },
     {{{"ZELIndentation", "2"}}}, kBadOption, "option \"ZELIndentation\" is a Write option"},
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of its type.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

class ZELBuilderParseFailures : public testing::TestWithParam<FailureCase> {};

}  // namespace

TEST_P(ZELBuilderParseFailures, FailWithAReadableMessage)
{
    const FailureCase& c = GetParam();
    // Lives until the end of the test, so a file that location() writes is still there while it is
    // parsed.
    ScratchDirectory dir;
    ZELIDOMDocument_var doc = ZELIDOMDocument_var::Adopt(nullptr);
    const HRESULT hr = TryParse(c.location(dir), c.options, doc);
    EXPECT_EQ(hr, c.expected);
    EXPECT_FALSE(doc);
    // Looked up by the code actually returned, so the message belongs to this result even when the
    // expectation above has failed.
    const std::string message = LastError(hr);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
}

// The labels become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Documents, ZELBuilderParseFailures, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.label); });

namespace {

// One set of options applied to the same document, with the files it may cause to be opened and
// the tree it must leave.
struct ExternalCase {
    const char* label;
    Options options;
    // Compared as a whole, so an extra file fails the case as surely as a missing one.
    std::vector<std::string> opened;  // of external.dtd and external-entity.xml
    // Null marks a row whose parse must fail; the test then checks the error and stops before
    // looking at the tree.
    const char* written;              // the document element afterwards
    const char* origin;               // its attribute defaulted by the external DTD
};

// Expanding alone gives <doc/>: the reference is no longer kept, but the external entity is not
// loaded, so nothing takes its place. Loading the DTD and loading entities are separate
// permissions, and each of the last two rows shows that one does not bring the other.
const ExternalCase kExternal[] = {
    {"Default", {}, {}, "<doc>&chapter;</doc>", ""},
    {"Expanding", {{{"ZELExpandEntities", "true"}}}, {}, "<doc/>", ""},
    {"Validating", {{{"ZELValidate", "true"}, {"ZELNamespaces", "true"}}}, {}, nullptr, ""},
    // The default is in the tree but not written: the DTD supplies it.
    {"LoadingTheDTDOnly", {{{"ZELLoadExternalDTD", "true"}}}, {"external.dtd"}, "<doc>&chapter;</doc>", "external-dtd"},
    {"LoadingEntitiesOnly", {{{"ZELLoadExternalEntities", "true"}, {"ZELExpandEntities", "true"}}},
     {"external-entity.xml"}, "<doc><chapter>from the external entity</chapter>\n</doc>", ""},
};

void PrintTo(const ExternalCase& c, std::ostream* os) { *os << c.label; }

class ZELBuilderExternalResources : public testing::TestWithParam<ExternalCase> {};

// A copy of external.xml with its DTD and entity, where nothing else reads them.
struct ExternalFixture {
    ExternalFixture()
    {
        // The copies keep their names and sit together, so that the references in external.xml
        // lead to its neighbours in this directory.
        for (const char* name : {"external.xml", "external.dtd", "external-entity.xml"})
            dir.Put(name, ReadFile(FixturePath(name)));
    }
    ScratchDirectory dir;
};

}  // namespace

TEST_P(ZELBuilderExternalResources, AreReadOnlyWhenAnOptionAsks)
{
    const ExternalCase& c = GetParam();
    ExternalFixture fixture;
    // Made after the fixture, because writing the copies opens them and would otherwise be
    // reported as well.
    OpenWatch watch({fixture.dir.File("external.dtd"), fixture.dir.File("external-entity.xml")});
    ZELIDOMDocument_var doc;
    const HRESULT hr = TryParse(fixture.dir.File("external.xml"), c.options, doc);
    // Checked ahead of the result, so that a parse that fails is held to its list of files too.
    EXPECT_EQ(watch.Opened(), c.opened);
    if (!c.written) {
        // Validation needs the external DTD, which was not read.
        EXPECT_EQ(hr, kParseFailed);
        EXPECT_NE(LastError(hr).find("external"), std::string::npos) << LastError(hr);
        return;
    }
    ASSERT_EQ(hr, S_OK) << LastError(hr);
    ZELIDOMElement_var root;
    doc->GetDocumentElement(root);
    EXPECT_EQ(Write(ZELIDOMNode_var(root)), c.written);
    ZELUnicodeString origin;
    root->GetAttribute("origin", origin);
    EXPECT_EQ(origin, c.origin);
}

INSTANTIATE_TEST_SUITE_P(ExternalXml, ZELBuilderExternalResources, testing::ValuesIn(kExternal),
                         [](const testing::TestParamInfo<ExternalCase>& info) { return std::string(info.param.label); });

namespace {

// A client's input source: only a system identifier.
class PathSource : public ZELISAXInputSource {
public:
    explicit PathSource(std::string path) : path_(std::move(path)) {}
    // The comma expression assigns the out argument first and then returns S_OK.
    HRESULT GetEncoding(ZELUnicodeString& e) override { return e = ZELUnicodeString(), S_OK; }
    // Accepted and dropped: the system identifier is the one property this source stores.
    HRESULT SetEncoding(const ZELUnicodeString&) override { return S_OK; }
    HRESULT GetPublicId(ZELUnicodeString& p) override { return p = ZELUnicodeString(), S_OK; }
    HRESULT SetPublicId(const ZELUnicodeString&) override { return S_OK; }
    HRESULT GetSystemId(ZELUnicodeString& s) override { return s = ZELUnicodeString(path_.c_str()), S_OK; }
    HRESULT SetSystemId(const ZELUnicodeString& s) override { return path_ = std::string(s.View()), S_OK; }

protected:
    // Protected, so a test can neither put one on the stack nor delete it; the object is handed to
    // a handle through Adopt.
    ~PathSource() override = default;

private:
    std::string path_;
};

// A client's entity resolver: answers the DTD with `replacement` (none: null), or fails.
class Resolver : public ZELISAXEntityResolver {
public:
    // Has three outcomes, tried in order: a failure when one is set, a replacement source for the
    // DTD, or S_OK with the source left alone, which means no answer.
    HRESULT ResolveEntity(const ZELUnicodeString& publicId, const ZELUnicodeString& systemId,
                          ZELISAXInputSource_var& source) override
    {
        // Noted before any outcome is chosen, so a refused request is listed as well.
        asked.emplace_back(std::string(systemId.View()));
        (void)publicId;
        if (FAILED(failure)) {
            // Recorded under the same code that is returned, because the last error is looked up
            // by its code.
            ZELError::ZELSetLastError(failure, "the resolver refused");
            return failure;
        }
        // A substring match, since the identifier arrives as a full path.
        if (!replacement.empty() && systemId.View().find("external.dtd") != std::string_view::npos)
            source = ZELISAXInputSource_var::Adopt(new PathSource(replacement));
        return S_OK;
    }
    std::vector<std::string> asked;
    std::string replacement;
    HRESULT failure = S_OK;

protected:
    ~Resolver() override = default;
};

// Returns a handle to the class, not the interface, so that tests can reach its fields. They build
// the interface handle from GetPointer() for the call.
ZELVar<Resolver> NewResolver() { return ZELVar<Resolver>::Adopt(new Resolver); }

// A client's error handler that remembers what it is told and may stop the parse.
class Handler : public ZELISAXErrorHandler {
public:
    // All three kinds go through Note, so a failing answer would stop the parse at a warning too.
    HRESULT Error(ZELError* e) override { return Note("error", e); }
    HRESULT FatalError(ZELError* e) override { return Note("fatal", e); }
    HRESULT Warning(ZELError* e) override { return Note("warning", e); }
    std::vector<std::string> told;
    HRESULT answer = S_OK;

protected:
    ~Handler() override = default;

private:
    HRESULT Note(const char* kind, ZELError* e)
    {
        // Keeps text rather than the error object, so it does not matter how long that object
        // lives. The prefix tells the kinds apart, as in "fatal: " followed by the message.
        told.push_back(std::string(kind) + ": " + std::string(e ? e->GetMessageText().View() : "(none)"));
        return answer;
    }
};

ZELVar<Handler> NewHandler() { return ZELVar<Handler>::Adopt(new Handler); }

}  // namespace

// Runs one document three times with one resolver that answers nothing, then supplies a
// replacement, then fails.
TEST(ZELBuilderParse, TheResolverIsAskedBeforeAnyPolicy)
{
    ExternalFixture fixture;
    fixture.dir.Put("replacement.dtd", "<!ATTLIST doc origin CDATA \"resolved\">");
    // Starts after replacement.dtd is written, so that only the parser's opens are seen.
    OpenWatch watch({fixture.dir.File("external.dtd"), fixture.dir.File("replacement.dtd")});
    ZELVar<Resolver> resolver = NewResolver();
    ZELIDOMDocument_var doc;
    ASSERT_EQ(TryParse(fixture.dir.File("external.xml"), {}, doc, ZELISAXEntityResolver_var(resolver.GetPointer())),
              S_OK);
    ASSERT_EQ(resolver->asked.size(), 1u) << "only the DTD is asked for: entities are not expanded";
    EXPECT_EQ(resolver->asked[0], fixture.dir.File("external.dtd"));
    // Opened() also empties the queue, so the check after the next parse covers that parse alone.
    EXPECT_EQ(watch.Opened(), std::vector<std::string>{}) << "a resolver answering nothing leaves the policy in charge";

    resolver->replacement = fixture.dir.File("replacement.dtd");
    ASSERT_EQ(TryParse(fixture.dir.File("external.xml"), {}, doc, ZELISAXEntityResolver_var(resolver.GetPointer())),
              S_OK);
    // The original DTD is missing from the list: the replacement is read instead of it, not in
    // addition.
    EXPECT_EQ(watch.Opened(), std::vector<std::string>{"replacement.dtd"});
    ZELIDOMElement_var root;
    doc->GetDocumentElement(root);
    ZELUnicodeString origin;
    root->GetAttribute("origin", origin);
    EXPECT_EQ(origin, "resolved");

    // The replacement is still set, but the resolver tests failure first, so this parse gets no
    // source.
    resolver->failure = ZEL_HR(0x80004004u);  // E_ABORT
    EXPECT_EQ(TryParse(fixture.dir.File("external.xml"), {}, doc, ZELISAXEntityResolver_var(resolver.GetPointer())),
              ZEL_HR(0x80004004u));
    EXPECT_EQ(LastError(ZEL_HR(0x80004004u)), "the resolver refused");
}

// Covers a handler that lets the parser go on, then one whose failure code ends the parse.
TEST(ZELBuilderParse, TheErrorHandlerHearsEveryProblemAndMayStop)
{
    ZELVar<Handler> handler = NewHandler();
    ZELIDOMDocument_var doc;
    EXPECT_EQ(TryParse(FixturePath("malformed.xml"), {}, doc, nullptr, ZELISAXErrorHandler_var(handler.GetPointer())),
              kParseFailed);
    ASSERT_FALSE(handler->told.empty());
    // rfind from position 0 matches only at the start, so this tests for the prefix.
    EXPECT_EQ(handler->told[0].rfind("fatal: ", 0), 0u) << handler->told[0];
    EXPECT_NE(handler->told[0].find("Opening and ending tag mismatch"), std::string::npos);

    ScratchDirectory dir;
    // Both b and c are undeclared and not allowed in r, so a parse that went on would have more
    // than one error to report.
    const std::string invalid =
        dir.Put("invalid.xml", "<!DOCTYPE r [<!ELEMENT r (a)*><!ELEMENT a EMPTY>]><r><b/><c/></r>");
    // The list grows across parses; without this the count below would include the errors of the
    // malformed document.
    handler->told.clear();
    handler->answer = ZEL_HR(0x80004004u);
    // The handler's own code comes back as the result, in place of kParseFailed.
    EXPECT_EQ(TryParse(invalid, {{{"ZELValidate", "true"}}}, doc, nullptr, ZELISAXErrorHandler_var(handler.GetPointer())),
              ZEL_HR(0x80004004u));
    EXPECT_EQ(handler->told.size(), 1u) << "the parse stopped at the first error";
    EXPECT_EQ(LastError(ZEL_HR(0x80004004u)).rfind("the error handler stopped the parse at: ", 0), 0u);
}

namespace {

struct OptionCase {
    const char* label;
    const char* xml;
    Options options;
    const char* written;  // the document element afterwards
};

// Shared by the rows that keep and expand the reference, so their results differ through the
// option alone.
const char* const kEntity = "<!DOCTYPE e [<!ENTITY x \"<b>y</b>\">]><e>&x;</e>";
// The DTD gives e element-only content, which is what makes its spaces and line break ignorable.
// Without that declaration they would be ordinary text.
const char* const kSpaces = "<!DOCTYPE e [<!ELEMENT e (f)*><!ELEMENT f EMPTY>]><e> <f/>\n</e>";

// Where one text appears in several rows, the row without options shows the default that the
// others depart from. ValidDocument also shows that validating does not by itself drop whitespace.
const OptionCase kOptions[] = {
    {"CDATAKept", "<e>a<![CDATA[b]]>c</e>", {}, "<e>a<![CDATA[b]]>c</e>"},
    {"Coalescing", "<e>a<![CDATA[b]]>c</e>", {{{"ZELCoalescing", "true"}}}, "<e>abc</e>"},
    {"EntityReferencesKept", kEntity, {}, "<e>&x;</e>"},
    {"EntitiesExpanded", kEntity, {{{"ZELExpandEntities", "true"}}}, "<e><b>y</b></e>"},
    {"WhitespaceKept", kSpaces, {}, "<e> <f/>\n</e>"},
    {"IgnorableWhitespaceDropped", kSpaces, {{{"ZELKeepWhitespace", "false"}}}, "<e><f/></e>"},
    {"ValidDocument", kSpaces, {{{"ZELValidate", "true"}}}, "<e> <f/>\n</e>"},
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.label; }

class ZELBuilderParseOptions : public testing::TestWithParam<OptionCase> {};

}  // namespace

TEST_P(ZELBuilderParseOptions, ShapeTheTree)
{
    const OptionCase& c = GetParam();
    ZELIDOMDocument_var doc = ParseText(c.xml, c.options);
    // ParseText has already recorded any error; this stops the test before it uses an empty
    // handle.
    ASSERT_TRUE(doc);
    ZELIDOMElement_var root;
    doc->GetDocumentElement(root);
    // Writes the element rather than the document, so the DOCTYPE stays out of the comparison.
    EXPECT_EQ(Write(ZELIDOMNode_var(root)), c.written);
}

INSTANTIATE_TEST_SUITE_P(Texts, ZELBuilderParseOptions, testing::ValuesIn(kOptions),
                         [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.label); });

TEST(ZELBuilderParse, FileURLsAreLocalFiles)
{
    ZELIDOMDocument_var doc;
    // The text printed on failure is the one recorded for kIOFailed, whatever code was returned.
    EXPECT_EQ(TryParse("file://" + FixturePath("catalog.xml"), {}, doc), S_OK) << LastError(kIOFailed);
    EXPECT_TRUE(doc);
}

TEST(ZELBuilderParse, BothVersionsAreBuilders)
{
    for (const CLSID* clsid : {&CLSID_MSXML4_DOM, &CLSID_MSXML6_DOM}) {
        NewBuilder();  // the library is loaded
        ZELIXMLMSVersion_var version;
        // Asks for the version interface first; the builder and the schema loader are then reached
        // from that same object.
        ASSERT_EQ(ZELCreateInstance(*clsid, nullptr, 0, ZELIXMLMSVersion::GetIID(), version.OutPointer()), S_OK);
        EXPECT_EQ(version->SetVersion(4), S_OK);
        // The limit does not depend on which class identifier made the object: 4 is accepted and 5
        // refused for both.
        EXPECT_EQ(version->SetVersion(5), E_INVALIDARG);
        // A conversion to an interface the object lacks would leave the handle empty, which the
        // two checks below would catch.
        ZELIXMLDOMDocumentBuilder_var builder(version);
        ZELIXMLSchemaLoader_var loader(version);
        EXPECT_TRUE(builder);
        EXPECT_TRUE(loader);
        ZELIDOMDocument_var doc;
        ASSERT_EQ(builder->CreateDocument(doc), S_OK);
        ZELIDOMElement_var none;
        // A document just created has no root element, so the handle must stay empty.
        doc->GetDocumentElement(none);
        EXPECT_FALSE(none);
    }
}
