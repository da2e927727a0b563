// The debug document builder over the real toolkit's: every operation forwarded and
// traced, the documents and implementation handed back as debug objects, the client's
// resolver and error handler traced from inside a real parse, and the failure paths
// (a foreign input source or node, a failing real builder, a document that cannot be
// wrapped, a builder without schema loading) with a spy in front of the real builder.
#include "ZELXMLDbgDOMDocumentBuilderImpl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../sax/ZELSAXTestSupport.h"
#include "ZELComponent.h"
#include "ZELDOM.h"
#include "ZELFactoryDebug.h"
#include "ZELSAXDbgInputSourceImpl.h"

// The module's entry point for class objects, declared here by hand; DebugBuilderOver starts from
// it to make a debug builder as a COM client would.
extern "C" HRESULT ZELDllGetClassObject(const CLSID& clsid, const IID& iid, void** out);

// Stubs of these two interfaces fill out arguments before a call, so that a test can tell a
// replaced or cleared result from one left untouched.
ZEL_STUB_INTERFACE(ZELIDOMDocument)
ZEL_STUB_INTERFACE(ZELIDOMImplementation)

namespace {

const char* const kParse = "ZELIXMLDOMDocumentBuilder::Parse";
// Both spies refuse with this code and the message below. The debug builder's own failures in
// these tests are E_NOINTERFACE and E_FAIL, so this code in a result shows that it came through
// from the spied side.
constexpr HRESULT kRefused = ZEL_HR(0x80070005u);
const char* const kRefusal = "the real builder refused";
// Compared word for word with the dump, so it has to change together with the text that the debug
// side reports.
const char* const kForeignSource = "the input source was not made by a debug factory";

// The schema loading of the spy below: forwards to the real builder's, or refuses.
class ZELSpyLoader final : public ZELIXMLSchemaLoader, ZELCountedClient {
public:
    // The constructor is private, so a loader is made only here, with real_ already set and its
    // pointer held by a counting ZELVar.
    static ZELVar<ZELSpyLoader> New(const ZELIXMLSchemaLoader_var& real)
    {
        ZELSpyLoader* loader = new ZELSpyLoader;
        loader->real_ = real;
        return ZELVar<ZELSpyLoader>::Adopt(loader);
    }

    HRESULT PreloadSchema(const ZELUnicodeString& schemaName, const ZELISAXInputSource_var& source) override
    {
        // Kept before the refusal check, so that an empty source afterwards proves the call never
        // got here. The parameter hides the member of the same name, hence this->; the forwarding
        // below passes on the parameter.
        this->source = source;
        if (refuse) return ZELFail(kRefused, kRefusal);
        return real_->PreloadSchema(schemaName, source);
    }
    HRESULT ClearSchemaCache() override
    {
        if (refuse) return ZELFail(kRefused, kRefusal);
        return real_->ClearSchemaCache();
    }

    bool refuse = false;
    ZELISAXInputSource_var source;  // as received

private:
    ZELSpyLoader() = default;
    ~ZELSpyLoader() override = default;
    ZELIXMLSchemaLoader_var real_;
};

// A spy in front of the real builder: it remembers what reached it and what it handed
// back, and can refuse an operation (with a last error) or hand back an object of the
// test's choosing instead of calling the real builder.
class ZELSpyBuilder final : public ZELIXMLDOMDocumentBuilder, ZELCountedClient {
public:
    // The loader is a second object with its own count, built over the schema loading of the same
    // real builder. Both spies therefore end at one real object, but each refuses on its own
    // switch.
    static ZELVar<ZELSpyBuilder> New(const ZELIXMLDOMDocumentBuilder_var& real)
    {
        ZELSpyBuilder* spy = new ZELSpyBuilder;
        spy->real_ = real;
        spy->loader = ZELSpyLoader::New(ZELIXMLSchemaLoader_var(real));
        return ZELVar<ZELSpyBuilder>::Adopt(spy);
    }

    using ZELBaseUnknown::QueryInterface;
    // Written out by hand because the answer depends on a switch: schema loading comes from the
    // separate loader object, or not at all when offersSchemaLoader is false. The other accepted
    // interfaces are all answered with the builder pointer of this object.
    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        // The out pointer is cleared before any test of the iid, so a caller that gets
        // E_NOINTERFACE holds null and not an old pointer.
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_ZELIXMLSchemaLoader) {
            if (!offersSchemaLoader) return E_NOINTERFACE;
            // The reference handed out must be counted on the object it points to, which is the
            // loader and not this spy.
            loader->AddRef();
            *out = static_cast<ZELIXMLSchemaLoader*>(loader.GetPointer());
            return S_OK;
        }
        if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_ZELBaseUnknown &&
            iid != IID_ZELIXMLDOMDocumentBuilder)
            return E_NOINTERFACE;
        // The caller owns this reference and releases it. The cast to the interface matters
        // because a void pointer keeps no type, and the bases of this class can lie at different
        // addresses.
        AddRef();
        *out = static_cast<ZELIXMLDOMDocumentBuilder*>(this);
        return S_OK;
    }

    HRESULT GetSupportedOptions(ZELListValZELUnicodeString& names) override
    {
        // Refused also logs the call and, when it refuses, sets the last error, so each operation
        // asks it exactly once.
        return Refused("GetSupportedOptions") ? kRefused : real_->GetSupportedOptions(names);
    }
    HRESULT Parse(const ZELUnicodeString& location, ZELIDOMDocument_var& document,
                  const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString& values,
                  const ZELISAXEntityResolver_var& resolver, const ZELISAXErrorHandler_var& handler) override
    {
        // The callbacks are kept before the refusal check, so a test can look at them even when
        // the parse is refused. Each parse overwrites those of the one before, also with null.
        Received(resolver, handler);
        if (Refused("Parse")) return kRefused;
        // The comma expression assigns the prepared document and then returns S_OK; the real
        // builder is not called and the location is not read.
        if (giveDocument) return document = giveDocument, S_OK;
        return real_->Parse(location, document, names, values, resolver, handler);
    }
    HRESULT Parse(const ZELISAXInputSource_var& source, ZELIDOMDocument_var& document,
                  const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString& values,
                  const ZELISAXEntityResolver_var& resolver, const ZELISAXErrorHandler_var& handler) override
    {
        // This overload keeps the source as well. It shares the name Parse with the one above in
        // the log and in refuse, so refusing "Parse" stops both.
        Received(resolver, handler);
        this->source = source;
        if (Refused("Parse")) return kRefused;
        if (giveDocument) return document = giveDocument, S_OK;
        return real_->Parse(source, document, names, values, resolver, handler);
    }
    HRESULT CreateDocument(ZELIDOMDocument_var& document) override
    {
        if (Refused("CreateDocument")) return kRefused;
        if (giveDocument) return document = giveDocument, S_OK;
        return real_->CreateDocument(document);
    }
    HRESULT GetDOMImplementation(ZELIDOMImplementation_var& out) override
    {
        if (Refused("GetDOMImplementation")) return kRefused;
        // Success without touching the out argument. The debug builder cannot count on the spy to
        // clear it, so if it passed on the client's own stale variable, that would show up as an
        // implementation.
        if (noImplementation) return S_OK;
        const HRESULT hr = real_->GetDOMImplementation(out);
        // Kept so that a test can print the address of the real implementation and look for it in
        // the trace, since the client only gets the debug object around it.
        implementation = out;
        return hr;
    }
    HRESULT Write(const ZELIDOMNode_var& node, ZELUnicodeString& text, const ZELListValZELUnicodeString& names,
                  const ZELListValZELUnicodeString& values) override
    {
        // Kept before the refusal check; the test compares it with the real node behind the
        // client's debug node.
        this->node = node;
        return Refused("Write") ? kRefused : real_->Write(node, text, names, values);
    }
    HRESULT WriteToFile(const ZELIDOMNode_var& node, const ZELUnicodeString& path,
                        const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString& values) override
    {
        this->node = node;
        return Refused("WriteToFile") ? kRefused : real_->WriteToFile(node, path, names, values);
    }

    // Compared with the method's name as text. It does not reach schema loading, which is refused
    // through loader->refuse.
    std::string refuse;  // the operation refused
    // When false, QueryInterface denies the schema loader, as a builder without schema loading
    // would.
    bool offersSchemaLoader = true;
    bool noImplementation = false;
    // If set, both Parse overloads and CreateDocument hand this back with S_OK in place of a real
    // document.
    ZELIDOMDocument_var giveDocument;
    // The operations in the order they arrived, refused ones included. Schema loading is not
    // logged here; the loader's source shows whether PreloadSchema was reached.
    std::vector<std::string> calls;
    // What reached it, and what it handed back.
    ZELISAXEntityResolver_var resolver;
    ZELISAXErrorHandler_var handler;
    ZELISAXInputSource_var source;
    ZELIDOMNode_var node;
    ZELIDOMImplementation_var implementation;
    ZELVar<ZELSpyLoader> loader;

private:
    ZELSpyBuilder() = default;
    ~ZELSpyBuilder() override = default;
    // Logs first and decides afterwards, so an empty calls list means that no operation reached
    // the spy, not even a refused one.
    bool Refused(const char* operation)
    {
        calls.push_back(operation);
        if (refuse != operation) return false;
        // The HRESULT carries only the code; the reason travels beside it in the last error, where
        // the debug builder has to find it for its dump.
        ZELError::ZELSetLastError(kRefused, kRefusal);
        return true;
    }
    void Received(const ZELISAXEntityResolver_var& r, const ZELISAXErrorHandler_var& h)
    {
        resolver = r;
        handler = h;
    }
    ZELIXMLDOMDocumentBuilder_var real_;
};

ZELListValZELUnicodeString ListOf(std::vector<const char*> items)
{
    ZELListValZELUnicodeString list;
    for (const char* item : items) list.Append(item);
    return list;
}

// A list as DescribeStringList shows it.
std::string ListText(const ZELListValZELUnicodeString& list)
{
    std::string text = "[";
    // The list counts from 1, so the loop runs up to and including Size(). Items a and b give
    // ["a", "b"], and an empty list gives []. Quotes inside an item are not escaped.
    for (int i = 1; i <= list.Size(); ++i) text += std::string(i > 1 ? ", " : "") + "\"" + Text(list[i]) + "\"";
    return text + "]";
}

// Stands for no options; the trace shows it as [] for both the names and the values.
const ZELListValZELUnicodeString kNone;

std::string ReadFile(const std::string& path)
{
    // Binary mode, so that the bytes are compared as written, without translated line ends. A file
    // that cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Holds two builders: real_, which works untraced, and debug_, which wraps it. Tests that need to
// see or disturb what passes between the two put a ZELSpyBuilder over real_ and make a debug
// builder of their own around that.
class BuilderTest : public ZELSAXTest {
protected:
    void SetUp() override
    {
        ZELSAXTest::SetUp();
        // Loaded with tracing off, so that the traces the tests capture come from the debug
        // builder over it and not from this one. An ASSERT that fails here also keeps the test
        // body from running.
        ASSERT_EQ(ZELLoadDocumentBuilder(real_, ZELTraceChoice::Off), S_OK);
        ASSERT_TRUE(real_);
        debug_ = DebugBuilderOver(real_);
    }

    // A new debug builder from the module's class object, handed `real`.
    static ZELIXMLDOMDocumentBuilder_var DebugBuilderOver(const ZELIXMLDOMDocumentBuilder_var& real)
    {
        // A plain COM pointer without an owner, so it is released by hand below, once the instance
        // exists.
        IClassFactory* classObject = nullptr;
        EXPECT_EQ(ZELDllGetClassObject(CLSID_DEBUG_DOM, IID_IClassFactory, reinterpret_cast<void**>(&classObject)),
                  S_OK);
        ZELIXMLDOMDocumentBuilderDbg_var configure;
        // The first argument is the outer object, null because nothing is aggregated. The instance
        // is asked for by its configuring interface, since it has no real builder to forward to
        // yet.
        EXPECT_EQ(classObject->CreateInstance(nullptr, IID_ZELIXMLDOMDocumentBuilderDbg, configure.OutPointer()), S_OK);
        classObject->Release();
        // Must come before the builder is handed to a test: its operations go to this object, and
        // their trace headers show its address.
        EXPECT_EQ(configure->SetRealBuilder(real), S_OK);
        // The same debug object, now seen through the interface that clients use.
        return ZELIXMLDOMDocumentBuilder_var(configure);
    }

    // A document of a fixture, parsed by the real builder itself.
    ZELIDOMDocument_var RealDocument(const std::string& fixture)
    {
        ZELIDOMDocument_var document;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a document.
        EXPECT_EQ(real_->Parse(ZELUnicodeString(FixturePath(fixture).c_str()), document, kNone, kNone, nullptr,
                               nullptr),
                  S_OK);
        return document;
    }

    // A debug input source around a real one reading a fixture.
    static ZELISAXInputSource_var DebugFileSource(const std::string& fixture, ZELISAXInputSource_var& real)
    {
        // Handed back through the reference as well, because the trace shows the address of the
        // real source and not of the debug one the client passes.
        real = RealFileSource(fixture);
        ZELISAXInputSource_var debug;
        EXPECT_EQ(WrapInputSource(real, debug), S_OK);
        return debug;
    }

    std::string Header(const char* title, const ZELIXMLDOMDocumentBuilder_var& real) const
    {
        // The headers name the real builder's address, so the trace of a call on debug_ is
        // expected to show real_.
        return ExpectedHeader(title, P(real));
    }

    // As a member it is in force before SetUp runs. Being declared first, it is also destroyed
    // after both builders, so it still holds while they are released.
    const ZELScopedTraceSettings settings_{0, 5};
    ZELIXMLDOMDocumentBuilder_var real_;
    ZELIXMLDOMDocumentBuilder_var debug_;
};

TEST_F(BuilderTest, GetSupportedOptionsShowsTheRealList)
{
    ZELListValZELUnicodeString expected;
    ASSERT_EQ(real_->GetSupportedOptions(expected), S_OK);
    // With an empty list the comparison below would hardly prove that the names came from the real
    // builder.
    ASSERT_GT(expected.Size(), 0);
    // The old entry must be gone afterwards: the list is replaced, not appended to.
    ZELListValZELUnicodeString names = ListOf({"stale"});
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug_->GetSupportedOptions(names), S_OK); }),
              Header("ZELIXMLDOMDocumentBuilder::GetSupportedOptions", real_) +
                  ExpectedLongOutput(0, ListText(expected)));
    EXPECT_EQ(names, expected);
}

TEST_F(BuilderTest, DocumentsComeBackAsDebugDocuments)
{
    const std::string path = FixturePath("trace/describe-book.xml");
    ZELISAXInputSource_var realSource;
    const ZELISAXInputSource_var source = DebugFileSource("trace/describe-book.xml", realSource);
    // The numbers are argument positions: 0 the location or source, 1 the document, 2 and 3 the
    // option names and values, 4 the resolver, 5 the error handler. The document is an output, so
    // 1 is missing among the inputs and is printed last; for CreateDocument it is argument 0.
    const std::string options = ExpectedInput(2, "[\"ZELKeepWhitespace\"]") + ExpectedInput(3, "[\"false\"]") +
                                ExpectedInput(4, "NULL_var") + ExpectedInput(5, "NULL_var");
    const ZELListValZELUnicodeString names = ListOf({"ZELKeepWhitespace"});
    const ZELListValZELUnicodeString values = ListOf({"false"});
    struct Case {
        const char* title;
        std::function<HRESULT(ZELIDOMDocument_var&)> call;
        std::string inputs;
        unsigned outputIndex;
    } cases[] = {
        {kParse,
         [&](ZELIDOMDocument_var& d) {
             return debug_->Parse(ZELUnicodeString(path.c_str()), d, names, values, nullptr, nullptr);
         },
         ExpectedLongInput(0, path) + options, 1},
        {kParse, [&](ZELIDOMDocument_var& d) { return debug_->Parse(source, d, names, values, nullptr, nullptr); },
         ExpectedInput(0, P(realSource)) + options, 1},
        {"ZELIXMLDOMDocumentBuilder::CreateDocument", [&](ZELIDOMDocument_var& d) { return debug_->CreateDocument(d); },
         "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputs);
        // Starts as a stub, so the class check below fails if the call succeeds without replacing
        // the document.
        ZELIDOMDocument_var document = ZELStub<ZELIDOMDocument>::New();
        HRESULT hr = E_UNEXPECTED;
        // The result is carried out of the lambda and asserted afterwards, because an ASSERT
        // inside would leave only the lambda and not the test.
        const std::string printed = PrintedBy([&] { hr = c.call(document); });
        ASSERT_EQ(hr, S_OK);
        EXPECT_EQ(ClassOf(document), "ZELDOMDbgDocumentImpl");
        EXPECT_EQ(printed, Header(c.title, real_) + c.inputs + ExpectedOutput(c.outputIndex, RealBehind(document)));
        // And what is reached from it is traced.
        ZELIDOMNode_var real;
        // Going through the real document gives the expected root without printing anything.
        ASSERT_EQ(UnwrapNode(document, real), S_OK);
        ZELIDOMElement_var realRoot;
        ASSERT_EQ(ZELIDOMDocument_var(real)->GetDocumentElement(realRoot), S_OK);
        ZELIDOMElement_var root;
        // A root obtained from the debug document must be traced under the real document's
        // address. The case for no root is there because a document from CreateDocument need not
        // have one.
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(document->GetDocumentElement(root), S_OK); }),
                  ExpectedHeader("ZELIDOMDocument::GetDocumentElement", P(real)) +
                      ExpectedOutput(0, realRoot ? P(realRoot) : "NULL_var"));
    }
}

TEST_F(BuilderTest, AParseShowsTheErrorHandlersReportsInside)
{
    const std::string path = FixturePath("dom/malformed.xml");
    const std::string problem = path + ":3:18: Opening and ending tag mismatch: item line 3 and itm";
    const auto client = ZELClientErrorHandler::New();
    ZELIDOMDocument_var document;
    HRESULT hr = S_OK;
    const std::string printed = PrintedBy([&] {
        hr = debug_->Parse(ZELUnicodeString(path.c_str()), document, kNone, kNone, nullptr,
                           As<ZELISAXErrorHandler>(client));
    });
    EXPECT_TRUE(FAILED(hr));
    EXPECT_FALSE(document);
    EXPECT_EQ(client->told, std::vector<std::string>{"fatal: " + problem});
    // The handler's call stands between the inputs of Parse and its dump, because it is made while
    // the real parse is still running. No line for argument 1 follows, as a failed parse has no
    // document to show.
    EXPECT_EQ(printed, Header(kParse, real_) + ExpectedLongInput(0, path) + ExpectedInput(2, "[]") +
                           ExpectedInput(3, "[]") + ExpectedInput(4, "NULL_var") + ExpectedInput(5, P(client)) +
                           ExpectedHeader("ZELISAXErrorHandler::FatalError", P(client)) +
                           ExpectedLongInput(0, "(SAXException)" + problem) + ExpectedLongDump(problem));
}

// The attribute that external.dtd defaults, as the real document has it.
std::string OriginOf(const ZELIDOMDocument_var& document)
{
    // Asks the unwrapped document, so that reading the attribute adds nothing to the trace.
    ZELIDOMNode_var real;
    EXPECT_EQ(UnwrapNode(document, real), S_OK);
    ZELIDOMElement_var root;
    ZELUnicodeString origin;
    EXPECT_EQ(ZELIDOMDocument_var(real)->GetDocumentElement(root), S_OK);
    EXPECT_EQ(root->GetAttribute("origin", origin), S_OK);
    return Text(origin);
}

TEST_F(BuilderTest, AParseShowsTheResolverInsideAndReadsTheRealSourceBehindItsAnswer)
{
    const std::string path = FixturePath("dom/external.xml");
    ZELISAXInputSource_var realDTD;
    // Only the debug source goes to the client's resolver. The real parser can use it only if the
    // debug side unwraps the answer on its way back.
    const ZELISAXInputSource_var debugDTD = DebugFileSource("dom/external.dtd", realDTD);
    const ZELFakeVar<ZELISAXInputSource> foreign = ZELFake<ZELISAXInputSource>::New();
    struct Case {
        const char* name;
        ZELISAXInputSource_var answer;
        bool parsed;
        std::string tail;  // after the resolver's output line
    } cases[] = {
        {"a debug input source", debugDTD, true, ""},
        {"a foreign input source", FaceOf(foreign), false, ExpectedDumpWithMessage(kForeignSource)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto client = ZELClientResolver::New();
        client->source = c.answer;
        ZELIDOMDocument_var document;
        HRESULT hr = E_UNEXPECTED;
        const std::string printed = PrintedBy([&] {
            hr = debug_->Parse(ZELUnicodeString(path.c_str()), document, kNone, kNone,
                               As<ZELISAXEntityResolver>(client), nullptr);
        });
        // Asserted before the first entry is read; with no entry there would be nothing to take
        // apart.
        ASSERT_EQ(client->asked.size(), 1u);
        const std::string asked = client->asked[0];
        // The client notes both identifiers in one text with a bar between them. What stands
        // before the first bar is the resolver's argument 0, and what follows it is argument 1.
        const std::string systemId = asked.substr(asked.find('|') + 1);
        // Only the end is checked, as the folder in front depends on where the fixtures lie. The
        // name has 12 characters, so in "dom/external.dtd" with its 16 it must be found at 4.
        EXPECT_EQ(systemId.rfind("external.dtd"), systemId.size() - 12);
        // The parse ends with the reason the resolver's answer was refused.
        const std::string end =
            c.parsed ? ExpectedOutput(1, RealBehind(document)) : ExpectedDumpWithMessage(kForeignSource);
        // The output line of the resolver is expected with the client's answer itself, not the
        // real source behind it. For the foreign source the same message comes twice: once as the
        // dump of the resolver's call, then as the dump of the parse that fails because of it.
        EXPECT_EQ(printed, Header(kParse, real_) + ExpectedLongInput(0, path) + ExpectedInput(2, "[]") +
                               ExpectedInput(3, "[]") + ExpectedInput(4, P(client)) + ExpectedInput(5, "NULL_var") +
                               ExpectedHeader("ZELISAXEntityResolver::ResolveEntity", P(client)) +
                               ExpectedInput(0, "\"" + asked.substr(0, asked.find('|')) + "\"") +
                               ExpectedLongInput(1, "\"" + systemId + "\"") + ExpectedOutput(2, P(c.answer)) +
                               c.tail + end);
        if (c.parsed) {
            ASSERT_EQ(hr, S_OK);
            // The default value of this attribute comes from the DTD, so it also shows that the
            // DTD was really read.
            EXPECT_EQ(OriginOf(document), "external-dtd") << "the real parser read the real source behind the answer";
        } else {
            EXPECT_EQ(hr, E_NOINTERFACE);
            EXPECT_FALSE(document);
        }
    }
}

TEST_F(BuilderTest, WriteShowsTheRealNodeAndTheText)
{
    const ZELIDOMDocument_var real = RealDocument("trace/describe-book.xml");
    ZELIDOMElement_var realBook;
    ASSERT_EQ(real->GetDocumentElement(realBook), S_OK);
    ZELIDOMNode_var book;
    // Write accepts only debug nodes, so the real root is wrapped first; the trace must still show
    // the address of realBook.
    ASSERT_EQ(WrapNode(realBook, book), S_OK);
    ZELUnicodeString text("stale");
    const std::string printed = PrintedBy([&] { EXPECT_EQ(debug_->Write(book, text, kNone, kNone), S_OK); });
    EXPECT_EQ(Text(text), "<book id=\"b1\"><title>XML</title></book>");
    // The text is argument 1 but an output, so it follows inputs 0, 2 and 3. It is put in quotes
    // as it is, and the quotes around b1 are not escaped.
    EXPECT_EQ(printed, Header("ZELIXMLDOMDocumentBuilder::Write", real_) + ExpectedInput(0, P(realBook)) +
                           ExpectedInput(2, "[]") + ExpectedInput(3, "[]") +
                           ExpectedOutput(1, "\"<book id=\"b1\"><title>XML</title></book>\""));
}

TEST_F(BuilderTest, WriteToFileQuotesThePath)
{
    const ZELIDOMNode_var real(RealDocument("trace/describe-book.xml"));
    ZELIDOMNode_var document;
    ASSERT_EQ(WrapNode(real, document), S_OK);
    const std::string path = ::testing::TempDir() + "zel-debug-builder-written.xml";
    const ZELListValZELUnicodeString names = ListOf({"ZELIndentation"});
    const ZELListValZELUnicodeString values = ListOf({"0"});
    const std::string printed = PrintedBy(
        [&] { EXPECT_EQ(debug_->WriteToFile(document, ZELUnicodeString(path.c_str()), names, values), S_OK); });
    // The path is shown in quotes here, while the location given to Parse is shown without them.
    // There is no output line, since the result goes to the file.
    EXPECT_EQ(printed, Header("ZELIXMLDOMDocumentBuilder::WriteToFile", real_) + ExpectedInput(0, P(real)) +
                           ExpectedLongInput(1, "\"" + path + "\"") + ExpectedInput(2, "[\"ZELIndentation\"]") +
                           ExpectedInput(3, "[\"0\"]"));
    ZELUnicodeString written;
    // The file is compared with what the real builder writes for the same node and options, so the
    // test does not depend on the exact layout.
    ASSERT_EQ(real_->Write(real, written, names, values), S_OK);
    EXPECT_EQ(ReadFile(path), Text(written));
    std::remove(path.c_str());
}

TEST_F(BuilderTest, GetDOMImplementationGivesADebugImplementationOrNone)
{
    const auto spy = ZELSpyBuilder::New(real_);
    const ZELIXMLDOMDocumentBuilder_var debug = DebugBuilderOver(As<ZELIXMLDOMDocumentBuilder>(spy));
    // The real implementation comes first, so in the second round the spy still remembers it. That
    // is why the expected text below is the fixed NULL_var and not taken from the spy.
    for (const bool none : {false, true}) {
        SCOPED_TRACE(none ? "a null implementation" : "the real implementation");
        spy->noImplementation = none;
        // A stub beforehand, so that a null afterwards shows that the variable was cleared.
        ZELIDOMImplementation_var implementation = ZELStub<ZELIDOMImplementation>::New();
        const std::string printed =
            PrintedBy([&] { EXPECT_EQ(debug->GetDOMImplementation(implementation), S_OK); });
        const std::string real = none ? "NULL_var" : P(spy->implementation);
        EXPECT_EQ(printed, ExpectedHeader("ZELIXMLDOMDocumentBuilder::GetDOMImplementation", P(spy)) +
                               ExpectedOutput(0, real));
        if (none) {
            EXPECT_FALSE(implementation) << "no implementation stays none, as without tracing";
            continue;
        }
        EXPECT_EQ(ClassOf(implementation), "ZELDOMDbgImplementationImpl");
        // Its calls are traced over the real implementation.
        ZELBoolean supported = false;
        const std::string next = PrintedBy([&] { implementation->HasFeature("XML", "1.0", supported); });
        // rfind from position 0 finds the header only at the very start. The lines after it are
        // left out of the check.
        EXPECT_EQ(next.rfind(ExpectedHeader("ZELIDOMImplementation::HasFeature", real), 0), 0u) << next;
    }
}

TEST_F(BuilderTest, SchemaLoadingGoesToTheRealBuildersLoader)
{
    // The debug builder is asked for the schema loader interface, so the calls below go through it
    // and not straight to the real loader.
    const ZELIXMLSchemaLoader_var loader(debug_);
    ASSERT_TRUE(loader);
    ZELISAXInputSource_var realSchema;
    const ZELISAXInputSource_var schema = DebugFileSource("sax/order.xsd", realSchema);
    // The header carries the address of real_ although the call came through another interface,
    // and the source is shown as the real one.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(loader->PreloadSchema("urn:zel:order", schema), S_OK); }),
              Header("ZELIXMLSchemaLoader::PreloadSchema", real_) + ExpectedInput(0, "\"urn:zel:order\"") +
                  ExpectedInput(1, P(realSchema)));
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(loader->ClearSchemaCache(), S_OK); }),
              Header("ZELIXMLSchemaLoader::ClearSchemaCache", real_));
}

TEST_F(BuilderTest, TheRealBuilderReceivesRealObjectsAndTracedCallbacks)
{
    const auto spy = ZELSpyBuilder::New(real_);
    const ZELIXMLDOMDocumentBuilder_var debug = DebugBuilderOver(As<ZELIXMLDOMDocumentBuilder>(spy));
    const auto resolver = ZELClientResolver::New();
    const auto handler = ZELClientErrorHandler::New();
    ZELISAXInputSource_var realSource;
    const ZELISAXInputSource_var source = DebugFileSource("trace/describe-book.xml", realSource);
    ZELIDOMDocument_var document;
    // The trace itself is not looked at here; PrintedBy only catches it.
    PrintedBy([&] {
        EXPECT_EQ(debug->Parse(source, document, kNone, kNone, As<ZELISAXEntityResolver>(resolver),
                               As<ZELISAXErrorHandler>(handler)),
                  S_OK);
    });
    // The real source must arrive, not the debug one, while the callbacks arrive wrapped. That is
    // the way round that lets the client's callbacks be traced from inside the parse.
    EXPECT_EQ(spy->source, realSource);
    EXPECT_EQ(ClassOf(spy->resolver), "ZELSAXDbgEntityResolverWrapper");
    EXPECT_EQ(ClassOf(spy->handler), "ZELSAXDbgErrorHandlerWrapper");
    const ZELISAXEntityResolverDbg_var tracedResolver(spy->resolver);
    const ZELISAXErrorHandlerDbg_var tracedHandler(spy->handler);
    ASSERT_TRUE(tracedResolver && tracedHandler);
    ZELISAXEntityResolver_var clientResolver;
    ZELISAXErrorHandler_var clientHandler;
    // Each wrapper must lead back to the client's own object, which shows that the two were passed
    // on to the right client and not only wrapped.
    EXPECT_EQ(tracedResolver->GetWrapped(clientResolver), S_OK);
    EXPECT_EQ(tracedHandler->GetWrapped(clientHandler), S_OK);
    EXPECT_EQ(clientResolver, As<ZELISAXEntityResolver>(resolver));
    EXPECT_EQ(clientHandler, As<ZELISAXErrorHandler>(handler));

    // Null callbacks reach it as null; a debug node as its real node.
    const ZELUnicodeString path(FixturePath("trace/describe-book.xml").c_str());
    PrintedBy([&] { EXPECT_EQ(debug->Parse(path, document, kNone, kNone, nullptr, nullptr), S_OK); });
    // A wrapper around nothing would make the real builder call a missing client. These checks
    // mean something because the spy overwrites both callbacks at each parse, so those of the
    // first parse are gone.
    EXPECT_FALSE(spy->resolver);
    EXPECT_FALSE(spy->handler);
    ZELUnicodeString text;
    PrintedBy([&] { EXPECT_EQ(debug->Write(ZELIDOMNode_var(document), text, kNone, kNone), S_OK); });
    EXPECT_EQ(P(spy->node), RealBehind(document));
}

// One operation of the debug builder, called with arguments the real builder accepts.
struct Operation {
    const char* title;
    const char* spied;    // its name at the spy
    const char* unwraps;  // the debug argument it unwraps first: "source", "node" or none
    std::function<HRESULT(const ZELIXMLDOMDocumentBuilder_var&, const ZELISAXInputSource_var& source,
                          const ZELIDOMNode_var& node)>
        call;
    // Its input lines, given the real source and node it was handed.
    std::function<std::string(const std::string& source, const std::string& node)> inputs;
};

// The table that both failure tests run through. An added operation is thereby tested for a
// refusal by the real builder and, if it unwraps an argument, for a foreign one.
std::vector<Operation> Operations(const std::string& path)
{
    using B = ZELIXMLDOMDocumentBuilder_var;
    using S = ZELISAXInputSource_var;
    using N = ZELIDOMNode_var;
    // These start at 2 because argument 1 is the document, an output that no failed call shows.
    const std::string options = ExpectedInput(2, "[]") + ExpectedInput(3, "[]") + ExpectedInput(4, "NULL_var") +
                                ExpectedInput(5, "NULL_var");
    // The lambdas outlive this function inside the returned table, so they capture path and
    // options by value; references would dangle.
    return {
        {"ZELIXMLDOMDocumentBuilder::GetSupportedOptions", "GetSupportedOptions", nullptr,
         [](const B& b, const S&, const N&) {
             ZELListValZELUnicodeString names;
             return b->GetSupportedOptions(names);
         },
         [](const std::string&, const std::string&) { return std::string(); }},
        {kParse, "Parse", nullptr,
         [path](const B& b, const S&, const N&) {
             // The document is local and dropped, because the tests using the table look only at
             // the result code, the trace and the spy.
             ZELIDOMDocument_var d;
             return b->Parse(ZELUnicodeString(path.c_str()), d, kNone, kNone, nullptr, nullptr);
         },
         [path, options](const std::string&, const std::string&) { return ExpectedLongInput(0, path) + options; }},
        {kParse, "Parse", "source",
         [](const B& b, const S& s, const N&) {
             ZELIDOMDocument_var d;
             return b->Parse(s, d, kNone, kNone, nullptr, nullptr);
         },
         [options](const std::string& s, const std::string&) { return ExpectedInput(0, s) + options; }},
        {"ZELIXMLDOMDocumentBuilder::CreateDocument", "CreateDocument", nullptr,
         [](const B& b, const S&, const N&) {
             ZELIDOMDocument_var d;
             return b->CreateDocument(d);
         },
         [](const std::string&, const std::string&) { return std::string(); }},
        {"ZELIXMLDOMDocumentBuilder::GetDOMImplementation", "GetDOMImplementation", nullptr,
         [](const B& b, const S&, const N&) {
             ZELIDOMImplementation_var i;
             return b->GetDOMImplementation(i);
         },
         [](const std::string&, const std::string&) { return std::string(); }},
        {"ZELIXMLDOMDocumentBuilder::Write", "Write", "node",
         [](const B& b, const S&, const N& n) {
             ZELUnicodeString text;
             return b->Write(n, text, kNone, kNone);
         },
         [](const std::string&, const std::string& n) {
             return ExpectedInput(0, n) + ExpectedInput(2, "[]") + ExpectedInput(3, "[]");
         }},
        {"ZELIXMLDOMDocumentBuilder::WriteToFile", "WriteToFile", "node",
         [](const B& b, const S&, const N& n) { return b->WriteToFile(n, "out.xml", kNone, kNone); },
         [](const std::string&, const std::string& n) {
             // No file of this name is written by the tests that use the table: the spy refuses
             // the call, or a foreign node ends it earlier.
             return ExpectedInput(0, n) + ExpectedInput(1, "\"out.xml\"") + ExpectedInput(2, "[]") +
                    ExpectedInput(3, "[]");
         }},
        {"ZELIXMLSchemaLoader::PreloadSchema", "PreloadSchema", "source",
         [](const B& b, const S& s, const N&) { return ZELIXMLSchemaLoader_var(b)->PreloadSchema("urn:zel:order", s); },
         [](const std::string& s, const std::string&) {
             // The loader is taken from the debug builder by conversion, so schema loading fits
             // the same call signature as the builder's own operations.
             return ExpectedInput(0, "\"urn:zel:order\"") + ExpectedInput(1, s);
         }},
        {"ZELIXMLSchemaLoader::ClearSchemaCache", "ClearSchemaCache", nullptr,
         [](const B& b, const S&, const N&) { return ZELIXMLSchemaLoader_var(b)->ClearSchemaCache(); },
         [](const std::string&, const std::string&) { return std::string(); }},
    };
}

TEST_F(BuilderTest, ARealFailureIsDumpedWithItsReasonAndNothingIsHandedBack)
{
    const std::string path = FixturePath("trace/describe-book.xml");
    ZELISAXInputSource_var realSource;
    const ZELISAXInputSource_var source = DebugFileSource("sax/order.xsd", realSource);
    const ZELIDOMDocument_var realDocument = RealDocument("trace/describe-book.xml");
    ZELIDOMNode_var node;
    ASSERT_EQ(WrapNode(realDocument, node), S_OK);
    for (const Operation& o : Operations(path)) {
        SCOPED_TRACE(o.title);
        // A new spy and debug builder for each operation, so nothing refused or recorded carries
        // over to the next.
        const auto spy = ZELSpyBuilder::New(real_);
        // The builder refuses just the operation under test; the loader refuses throughout, which
        // the builder's operations do not notice. For the two schema operations the loader's
        // refusal is the one that counts.
        spy->refuse = o.spied;
        spy->loader->refuse = true;
        const ZELIXMLDOMDocumentBuilder_var debug = DebugBuilderOver(As<ZELIXMLDOMDocumentBuilder>(spy));
        // Starts as success, so the refusal must really have come back from the call.
        HRESULT hr = S_OK;
        const std::string printed = PrintedBy([&] { hr = o.call(debug, source, node); });
        EXPECT_EQ(hr, kRefused);
        // The inputs show the real source and node, then the dump gives the spy's reason. No
        // output line may stand between them.
        EXPECT_EQ(printed, ExpectedHeader(o.title, P(spy)) + o.inputs(P(realSource), P(realDocument)) +
                               ExpectedDumpWithMessage(kRefusal));
    }
}

TEST_F(BuilderTest, AForeignSourceOrNodeEndsTheCallBeforeTheRealBuilder)
{
    const ZELFakeVar<ZELISAXInputSource> foreignSource = ZELFake<ZELISAXInputSource>::New();
    const ZELFakeVar<ZELIDOMElement> foreignNode = NewFakeNode<ZELIDOMElement>(1);
    for (const Operation& o : Operations("unused.xml")) {
        // Operations without a debug argument to unwrap have nothing foreign to refuse.
        if (!o.unwraps) continue;
        SCOPED_TRACE(std::string(o.title) + " of a foreign " + o.unwraps);
        // The last error outlives a round, so it is cleared here to keep a message from one
        // operation out of the dump of the next.
        ZELError::ZELClearLastError();
        const auto spy = ZELSpyBuilder::New(real_);
        const ZELIXMLDOMDocumentBuilder_var debug = DebugBuilderOver(As<ZELIXMLDOMDocumentBuilder>(spy));
        HRESULT hr = S_OK;
        const std::string printed =
            PrintedBy([&] { hr = o.call(debug, FaceOf(foreignSource), AsNode(foreignNode)); });
        const bool source = std::string(o.unwraps) == "source";
        // The dump follows the header at once, with no input lines, so the argument is unwrapped
        // before the inputs are shown. A foreign source is refused with a message, a foreign node
        // with the bare code.
        EXPECT_EQ(printed, ExpectedHeader(o.title, P(spy)) + (source ? ExpectedDumpWithMessage(kForeignSource)
                                                                      : ExpectedDumpWithoutError(E_NOINTERFACE)));
        EXPECT_EQ(hr, E_NOINTERFACE);
        EXPECT_EQ(spy->calls, std::vector<std::string>{}) << "the real builder is not called";
        // The loader keeps its source before doing anything else, so an empty one means
        // PreloadSchema was never called.
        EXPECT_FALSE(spy->loader->source) << "nor its schema loader";
    }
}

TEST_F(BuilderTest, ADocumentThatCannotBeWrappedIsShownAndNotHandedBack)
{
    const auto spy = ZELSpyBuilder::New(real_);
    // The fake claims node type 13, one past the last type the DOM defines, so no debug class
    // matches it.
    const ZELFakeVar<ZELIDOMDocument> odd = NewFakeNode<ZELIDOMDocument>(13);
    spy->giveDocument = FaceOf(odd);
    // Held separately so that the document can be filled again before the second call.
    const ZELIDOMDocument_var stale = ZELStub<ZELIDOMDocument>::New();
    const ZELIXMLDOMDocumentBuilder_var debug = DebugBuilderOver(As<ZELIXMLDOMDocumentBuilder>(spy));
    const std::string reason = "no debug node for a node of type 13: the DOM knows types 1 to 12";
    ZELIDOMDocument_var document = stale;
    // The real call succeeded, so its document is shown as output first; the failure to wrap it
    // comes afterwards and turns the result into E_FAIL.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->CreateDocument(document), E_FAIL); }),
              ExpectedHeader("ZELIXMLDOMDocumentBuilder::CreateDocument", P(spy)) + ExpectedOutput(0, P(odd)) +
                  ExpectedDumpWithMessage(reason));
    // Null and not the stub: the client gets neither the old document nor the real one without its
    // wrapper.
    EXPECT_FALSE(document);
    document = stale;
    // The location is never opened, because the spy answers with the prepared document.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->Parse("a.xml", document, kNone, kNone, nullptr, nullptr), E_FAIL); }),
              ExpectedHeader(kParse, P(spy)) + ExpectedInput(0, "a.xml") + ExpectedInput(2, "[]") +
                  ExpectedInput(3, "[]") + ExpectedInput(4, "NULL_var") + ExpectedInput(5, "NULL_var") +
                  ExpectedOutput(1, P(odd)) + ExpectedDumpWithMessage(reason));
    EXPECT_FALSE(document);
    // Lets go of the fake while it is still held here as well. Locals are destroyed in reverse
    // order, so odd goes before spy, which would otherwise still refer to it.
    spy->giveDocument = nullptr;
}

TEST_F(BuilderTest, ABuilderWithoutSchemaLoadingRefusesIt)
{
    const auto spy = ZELSpyBuilder::New(real_);
    spy->offersSchemaLoader = false;
    const ZELIXMLDOMDocumentBuilder_var debug = DebugBuilderOver(As<ZELIXMLDOMDocumentBuilder>(spy));
    const ZELIXMLSchemaLoader_var loader(debug);
    // The debug builder offers the interface even when the real one does not. The lack shows only
    // when a method is called.
    ASSERT_TRUE(loader);
    ZELISAXInputSource_var realSource;
    const ZELISAXInputSource_var source = DebugFileSource("sax/order.xsd", realSource);
    // Even with a proper debug source the call ends before any input is shown, and the dump has
    // only the code, since no message explains the failure.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(loader->PreloadSchema("urn:zel:order", source), E_FAIL); }),
              ExpectedHeader("ZELIXMLSchemaLoader::PreloadSchema", P(spy)) + ExpectedDumpWithoutError(E_FAIL));
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(loader->ClearSchemaCache(), E_FAIL); }),
              ExpectedHeader("ZELIXMLSchemaLoader::ClearSchemaCache", P(spy)) + ExpectedDumpWithoutError(E_FAIL));
}

}  // namespace

namespace {

// A dump shows its own failure's message, never an earlier one's: after a parse given a
// foreign input source (whose refusal says why), an AppendChild given a foreign node on
// the same thread (whose refusal has no message) shows the bare code.
TEST_F(BuilderTest, AFailureWithoutAMessageNeverShowsAnEarlierOne)
{
    const ZELFakeVar<ZELISAXInputSource> foreignSource = ZELFake<ZELISAXInputSource>::New();
    const ZELFakeVar<ZELIDOMElement> foreignNode = NewFakeNode<ZELIDOMElement>(1);
    ZELIDOMDocument_var document;
    // This first failure leaves its message in the last error, ready to be picked up by mistake by
    // a later dump.
    EXPECT_EQ(PrintedBy([&] {
                  EXPECT_EQ(debug_->Parse(FaceOf(foreignSource), document, kNone, kNone, nullptr, nullptr),
                            E_NOINTERFACE);
              }),
              Header(kParse, real_) + ExpectedDumpWithMessage(kForeignSource));
    // A successful call lies between the two failures, and the next check shows that the message
    // does not come back after it either.
    PrintedBy([&] { ASSERT_EQ(debug_->CreateDocument(document), S_OK); });
    ZELIDOMNode_var real;
    ASSERT_EQ(UnwrapNode(document, real), S_OK);
    EXPECT_EQ(PrintedBy([&] {
                  // A foreign node is refused with the same code as the foreign source above, so
                  // only the missing message tells the two dumps apart.
                  EXPECT_EQ(ZELIDOMNode_var(document)->AppendChild(AsNode(foreignNode)), E_NOINTERFACE);
              }),
              ExpectedHeader("ZELIDOMDocument::AppendChild", P(real)) + ExpectedDumpWithoutError(E_NOINTERFACE));
}

}  // namespace
