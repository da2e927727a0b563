// The debug SAX reader over the real toolkit reader: a parse with every callback
// nested in its Parse block, handlers wrapped on the way in and given back as the
// client's own, features and properties, schema loading, and the failure paths (a
// handler installed on the real reader directly, a property value that is no handler,
// a foreign input source, a reader without schema loading, a reader created empty).
#include "ZELSAXDbgXMLReaderImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZELSAXDbgInputSourceImpl.h"
#include "ZELSAXTestSupport.h"
#include "sax/ZELSAXResults.h"


namespace {

// Expected both from Parse and from PreloadSchema, which refuse such a source with the same
// message.
const char* const kForeignSource = "the input source was not made by a debug factory";
const ZELUnicodeString kNamespaces = "http://xml.org/sax/features/namespaces";

// Each test gets a new real reader and a debug reader around it. Keeping both handles lets a test
// act through the debug reader and then ask the real one what it actually holds, or go round the
// wrapper on purpose.
class ReaderTest : public ZELSAXTest {
protected:
    void SetUp() override
    {
        ZELSAXTest::SetUp();
        ASSERT_EQ(RealSAXFactory()->CreateXMLReader(real_), S_OK);
        ASSERT_EQ(WrapXMLReader(real_, debug_), S_OK);
    }
    void TearDown() override
    {
        // Both readers are let go before the base TearDown runs, in the reverse order of their
        // creation. Left to the members' destructors, they would still be alive at that point.
        debug_ = nullptr;  // and with the real reader, the clients' handlers it holds
        real_ = nullptr;
        ZELSAXTest::TearDown();
    }

    std::string Header(const char* operation) const
    {
        // The trace names the real reader as the receiver, although the call is made on the debug
        // one.
        return ExpectedHeader(std::string("ZELISAXXMLReader::") + operation, P(real_));
    }

    // A debug input source around a real one reading `text`.
    static ZELISAXInputSource_var DebugTextSource(const char* text, ZELISAXInputSource_var& real)
    {
        // The real source is handed back as well, because a traced Parse shows its pointer and not
        // that of the debug source passed in.
        real = RealTextSource(text);
        ZELISAXInputSource_var debug;
        EXPECT_EQ(WrapInputSource(real, debug), S_OK);
        return debug;
    }

    const ZELScopedTraceSettings settings_{0, 5};
    ZELISAXXMLReader_var real_;
    ZELISAXXMLReader_var debug_;
};

TEST_F(ReaderTest, AParseShowsTheHandlersCallsInsideItsBlock)
{
    const auto client = ZELClientContentHandler::New();
    std::string locator;
    std::string list;
    // The client is given debug objects while the trace shows the real ones behind them, so the
    // real pointers are noted here, during the callbacks, for the expected text.
    client->onLocator = [&](const ZELISAXLocator_var& l) { locator = RealLocatorOf(l); };
    client->onStartElement = [&](const ZELUnicodeString&, const ZELISAXAttributes_var& a) { list = RealAttributesOf(a); };
    // Installing a handler is traced too. PrintedBy takes that output and the result is dropped,
    // so it does not mix with the parse's.
    PrintedBy([&] { ASSERT_EQ(debug_->SetContentHandler(As<ZELISAXContentHandler>(client)), S_OK); });
    ZELISAXInputSource_var realSource;
    const ZELISAXInputSource_var source = DebugTextSource("<a>hi</a>", realSource);

    HRESULT hr = E_UNEXPECTED;
    // Kept in a variable instead of being written inside EXPECT_EQ: the callbacks fill `locator`
    // and `list` during this call, and C++ does not fix the order in which the arguments of a
    // comparison are evaluated.
    const std::string printed = PrintedBy([&] { hr = debug_->Parse(source); });
    EXPECT_EQ(hr, S_OK);
    const std::string h = P(client);
    // The three names of the element: an empty namespace, the local name and the qualified name.
    // StartElement and EndElement share them, and StartElement adds the attribute list as input 3.
    const std::string a = ExpectedInput(0, "\"\"") + ExpectedInput(1, "\"a\"") + ExpectedInput(2, "\"a\"");
    // The source line precedes the callbacks because Parse prints its inputs before it calls the
    // real reader. A successful Parse adds nothing after the last callback.
    EXPECT_EQ(printed, Header("Parse") + ExpectedInput(0, P(realSource)) +
                           ExpectedHeader("ZELISAXContentHandler::SetDocumentLocator", h) + ExpectedInput(0, locator) +
                           ExpectedHeader("ZELISAXContentHandler::StartDocument", h) +
                           ExpectedHeader("ZELISAXContentHandler::StartElement", h) + a + ExpectedInput(3, list) +
                           ExpectedHeader("ZELISAXContentHandler::Characters", h) + ExpectedInput(0, "\"hi\"") +
                           ExpectedHeader("ZELISAXContentHandler::EndElement", h) + a +
                           ExpectedHeader("ZELISAXContentHandler::EndDocument", h));
}

TEST_F(ReaderTest, ParseBySystemIdQuotesIt)
{
    const std::string path = FixturePath("sax/namespaces.xml");
    // The explicit string type picks the overload taking a system identifier. The identifier is
    // quoted in the trace, unlike a source object, which is shown by its pointer. With no handlers
    // installed, the block has no callbacks inside.
    HRESULT hr = E_UNEXPECTED;
    EXPECT_EQ(PrintedBy([&] { hr = debug_->Parse(ZELUnicodeString(path.c_str())); }),
              Header("Parse") + ExpectedLongInput(0, "\"" + path + "\""));
    EXPECT_EQ(hr, S_OK);
}

// One kind of handler: how the client installs it on the debug reader and asks for it
// back, and what the real reader then holds.
struct HandlerKind {
    const char* name;
    const char* setter;
    const char* getter;
    // Held through the base interface so that one table fits the six kinds. The row also keeps the
    // client alive, and its pointer is what the trace must show.
    ZELBaseUnknown_var client;
    const char* wrapperClass;
    // The reader is a parameter, so the same function can install a handler through the debug
    // reader or directly on the real one.
    std::function<HRESULT(ZELISAXXMLReader&, const ZELBaseUnknown_var&)> set;
    std::function<HRESULT(ZELISAXXMLReader&, ZELBaseUnknown_var&)> get;
    std::string setInputs;  // before the client's line
    std::string getInputs;  // before the output line
    // 0 for a getter of its own, where the handler is the sole argument, and 1 for GetProperty,
    // where the property name comes first.
    unsigned getIndex;      // of the output line
    bool getterPrintsNull;  // GetProperty prints its line when nothing is installed
};

template <class Itf>
ZELBaseUnknown_var Base(const ZELVar<Itf>& handle)
{
    return ZELBaseUnknown_var(handle.GetPointer());
}

// Builds a row from a typed setter and getter of the reader, hiding the interface type behind
// functions that take base handles. The trace of these calls has no name line, so the input texts
// are empty and the index is 0.
template <class Itf>
HandlerKind Handled(const char* name, const char* setter, const char* getter, ZELBaseUnknown_var client,
                    const char* wrapperClass, HRESULT (ZELISAXXMLReader::*set)(const ZELVar<Itf>&),
                    HRESULT (ZELISAXXMLReader::*get)(ZELVar<Itf>&))
{
    return {name,
            setter,
            getter,
            client,
            wrapperClass,
            [set](ZELISAXXMLReader& r, const ZELBaseUnknown_var& h) {
                // The static cast is valid only if the handle was made from this same interface,
                // as Base(As<...>) does in the table. A client of another kind stored in the row
                // would give a bad pointer, with no check at run time.
                return (r.*set)(ZELVar<Itf>(static_cast<Itf*>(h.GetPointer())));
            },
            [get](ZELISAXXMLReader& r, ZELBaseUnknown_var& out) {
                ZELVar<Itf> handler;
                const HRESULT hr = (r.*get)(handler);
                // Done whether or not the getter succeeded, so whatever `out` held before is
                // replaced. After a failure that leaves `handler` null, `out` is null as well. The
                // added reference is needed because `handler` gives up its own on return.
                out.AssignAddingReference(handler.GetPointer());
                return hr;
            },
            "",
            "",
            0,
            false};
}

// Properties take base handles already, so no interface type or cast is needed. The functions
// capture the property name by value because they outlive this call. The name is traced without
// quotes, unlike a feature name.
HandlerKind Property(const char* name, const ZELUnicodeString& property, ZELBaseUnknown_var client,
                     const char* wrapperClass)
{
    const std::string line = ExpectedLongInput(0, Text(property));
    return {name,
            "SetProperty",
            "GetProperty",
            client,
            wrapperClass,
            [property](ZELISAXXMLReader& r, const ZELBaseUnknown_var& h) { return r.SetProperty(property, h); },
            [property](ZELISAXXMLReader& r, ZELBaseUnknown_var& out) { return r.GetProperty(property, out); },
            line,
            line,
            1,
            true};
}

// Makes new clients on each call, so a test that walks the table does not share handlers or their
// records with another test.
std::vector<HandlerKind> HandlerKinds()
{
    using R = ZELISAXXMLReader;
    return {
        Handled<ZELISAXContentHandler>("content handler", "SetContentHandler", "GetContentHandler",
                                       Base(As<ZELISAXContentHandler>(ZELClientContentHandler::New())),
                                       "ZELSAXDbgContentHandlerWrapper", &R::SetContentHandler, &R::GetContentHandler),
        Handled<ZELISAXDTDHandler>("DTD handler", "SetDTDHandler", "GetDTDHandler",
                                   Base(As<ZELISAXDTDHandler>(ZELClientHandler<ZELISAXDTDHandler>::New())),
                                   "ZELSAXDbgDTDHandlerWrapper", &R::SetDTDHandler, &R::GetDTDHandler),
        Handled<ZELISAXEntityResolver>("entity resolver", "SetEntityResolver", "GetEntityResolver",
                                       Base(As<ZELISAXEntityResolver>(ZELClientResolver::New())),
                                       "ZELSAXDbgEntityResolverWrapper", &R::SetEntityResolver, &R::GetEntityResolver),
        Handled<ZELISAXErrorHandler>("error handler", "SetErrorHandler", "GetErrorHandler",
                                     Base(As<ZELISAXErrorHandler>(ZELClientErrorHandler::New())),
                                     "ZELSAXDbgErrorHandlerWrapper", &R::SetErrorHandler, &R::GetErrorHandler),
        Property("declaration handler", ZELSAXXMLReaderOptions::DeclHandlerProperty,
                 Base(As<ZELISAXDeclHandler>(ZELClientHandler<ZELISAXDeclHandler>::New())),
                 "ZELSAXDbgDeclHandlerWrapper"),
        Property("lexical handler", ZELSAXXMLReaderOptions::LexicalHandlerProperty,
                 Base(As<ZELISAXLexicalHandler>(ZELClientHandler<ZELISAXLexicalHandler>::New())),
                 "ZELSAXDbgLexicalHandlerWrapper"),
    };
}

TEST_F(ReaderTest, GettersGiveBackTheInstalledObjectItselfWhileTheRealReaderHoldsAWrapper)
{
    for (const HandlerKind& kind : HandlerKinds()) {
        SCOPED_TRACE(kind.name);
        HRESULT hr = E_UNEXPECTED;
        // The client's line has index 0 for a setter of its own and 1 for SetProperty, whose name
        // line takes 0. The pointer shown is the client's, not that of the wrapper made for it.
        EXPECT_EQ(PrintedBy([&] { hr = kind.set(*debug_, kind.client); }),
                  Header(kind.setter) + kind.setInputs + ExpectedInput(kind.setInputs.empty() ? 0 : 1, P(kind.client)));
        EXPECT_EQ(hr, S_OK);
        ZELBaseUnknown_var installed;
        // Asking the real reader goes round the unwrapping and reveals what was really installed:
        // an object of the wrapper class.
        ASSERT_EQ(kind.get(*real_, installed), S_OK);
        EXPECT_EQ(ClassOf(installed), kind.wrapperClass);

        // Starts with an unrelated object, so a getter that left its out alone would fail the
        // comparison with the client.
        ZELBaseUnknown_var back(ZELStub<ZELISAXInputSource>::New().GetPointer());
        EXPECT_EQ(PrintedBy([&] { hr = kind.get(*debug_, back); }),
                  Header(kind.getter) + kind.getInputs + ExpectedOutput(kind.getIndex, P(kind.client)));
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(back, kind.client) << "the very object installed, not its wrapper";
    }
}

TEST_F(ReaderTest, ANullHandlerIsInstalledAsNullAndGetsNoOutputLine)
{
    for (const HandlerKind& kind : HandlerKinds()) {
        SCOPED_TRACE(kind.name);
        ASSERT_EQ(kind.set(*real_, ZELBaseUnknown_var()), S_OK);
        // A client is installed first, so that setting null has something to replace. Otherwise
        // the check that the real reader holds nothing could pass without the call having done
        // anything.
        PrintedBy([&] { ASSERT_EQ(kind.set(*debug_, kind.client), S_OK); });
        HRESULT hr = E_UNEXPECTED;
        EXPECT_EQ(PrintedBy([&] { hr = kind.set(*debug_, ZELBaseUnknown_var()); }),
                  Header(kind.setter) + kind.setInputs +
                      ExpectedInput(kind.setInputs.empty() ? 0 : 1, "NULL_var"));
        EXPECT_EQ(hr, S_OK);
        ZELBaseUnknown_var installed;
        ASSERT_EQ(kind.get(*real_, installed), S_OK);
        // Null must reach the real reader as null. A wrapper around no client would look like an
        // installed handler to it.
        EXPECT_FALSE(installed);

        ZELBaseUnknown_var back(ZELStub<ZELISAXInputSource>::New().GetPointer());
        // The two ways of asking differ here: GetProperty prints NULL_var as output 1, while a
        // getter such as GetDTDHandler prints its header alone.
        EXPECT_EQ(PrintedBy([&] { hr = kind.get(*debug_, back); }),
                  Header(kind.getter) + kind.getInputs +
                      (kind.getterPrintsNull ? ExpectedOutput(kind.getIndex, "NULL_var") : ""));
        EXPECT_EQ(hr, S_OK);
        EXPECT_FALSE(back);
    }
}

TEST_F(ReaderTest, AHandlerInstalledOnTheRealReaderDirectlyMakesTheGetterFail)
{
    for (const HandlerKind& kind : HandlerKinds()) {
        SCOPED_TRACE(kind.name);
        // The client goes in without passing the debug reader, so the real reader holds an object
        // that is no wrapper.
        ASSERT_EQ(kind.set(*real_, kind.client), S_OK);
        ZELBaseUnknown_var back(ZELStub<ZELISAXInputSource>::New().GetPointer());
        HRESULT hr = S_OK;
        // The getter finds nothing to unwrap and fails instead of handing out the object. The dump
        // takes the place of the output line, and the out ends null.
        EXPECT_EQ(PrintedBy([&] { hr = kind.get(*debug_, back); }),
                  Header(kind.getter) + kind.getInputs + ExpectedDumpWithoutError(E_NOINTERFACE));
        EXPECT_EQ(hr, E_NOINTERFACE);
        EXPECT_FALSE(back);
    }
}

TEST_F(ReaderTest, FeaturesAreForwardedAndAFailedGetLeavesFalse)
{
    const std::string name = ExpectedLongInput(0, "\"" + Text(kNamespaces) + "\"");
    HRESULT hr = E_UNEXPECTED;
    EXPECT_EQ(PrintedBy([&] { hr = debug_->SetFeature(kNamespaces, false); }),
              Header("SetFeature") + name + ExpectedInput(1, "false"));
    EXPECT_EQ(hr, S_OK);
    // Starts as the opposite of the expected answer, here and before the failing call, so false
    // can come only from GetFeature having written it.
    bool value = true;
    EXPECT_EQ(PrintedBy([&] { hr = debug_->GetFeature(kNamespaces, value); }),
              Header("GetFeature") + name + ExpectedOutput(1, "false"));
    EXPECT_EQ(hr, S_OK);
    EXPECT_FALSE(value);

    value = true;
    // The text in the dump is the real reader's own message, and its error code is returned
    // unchanged. There is no output line, yet the out is set to false.
    EXPECT_EQ(PrintedBy([&] { hr = debug_->GetFeature("urn:no-such-feature", value); }),
              Header("GetFeature") + ExpectedInput(0, "\"urn:no-such-feature\"") +
                  ExpectedDumpWithMessage("unknown feature 'urn:no-such-feature'"));
    EXPECT_EQ(hr, ZEL_E_XML_BAD_OPTION);
    EXPECT_FALSE(value);
}

// A reader with properties of any name and no schema loading: GetProperty answers
// `value`, SetProperty keeps what it was given; every other operation is refused.
class ZELPropertyReader final : public ZELISAXXMLReader, ZELCountedClient {
public:
    // The constructor is private, so a reader of this class is obtained through here and is held
    // by a counted handle from the start.
    static ZELVar<ZELPropertyReader> New() { return ZELVar<ZELPropertyReader>::Adopt(new ZELPropertyReader); }

    HRESULT Parse(const ZELUnicodeString&) override { return E_NOTIMPL; }
    HRESULT Parse(const ZELISAXInputSource_var&) override { return E_NOTIMPL; }
    HRESULT GetContentHandler(ZELISAXContentHandler_var&) override { return E_NOTIMPL; }
    HRESULT SetContentHandler(const ZELISAXContentHandler_var&) override { return E_NOTIMPL; }
    HRESULT GetDTDHandler(ZELISAXDTDHandler_var&) override { return E_NOTIMPL; }
    HRESULT SetDTDHandler(const ZELISAXDTDHandler_var&) override { return E_NOTIMPL; }
    HRESULT GetEntityResolver(ZELISAXEntityResolver_var&) override { return E_NOTIMPL; }
    HRESULT SetEntityResolver(const ZELISAXEntityResolver_var&) override { return E_NOTIMPL; }
    HRESULT GetErrorHandler(ZELISAXErrorHandler_var&) override { return E_NOTIMPL; }
    HRESULT SetErrorHandler(const ZELISAXErrorHandler_var&) override { return E_NOTIMPL; }
    HRESULT GetFeature(const ZELUnicodeString&, bool&) override { return E_NOTIMPL; }
    HRESULT SetFeature(const ZELUnicodeString&, bool) override { return E_NOTIMPL; }
    HRESULT GetProperty(const ZELUnicodeString&, ZELBaseUnknown_var& out) override
    {
        // Hands out the stored handle itself, so a difference seen by the test can only come from
        // the debug reader in between.
        out = value;
        return S_OK;
    }
    HRESULT SetProperty(const ZELUnicodeString&, const ZELBaseUnknown_var& given) override
    {
        value = given;
        return S_OK;
    }

    ZELBaseUnknown_var value;

private:
    ZELPropertyReader() = default;
    ~ZELPropertyReader() override = default;
};

TEST_F(ReaderTest, PropertiesOfOtherNamesPassTheirValuesThroughUnchanged)
{
    const auto fake = ZELPropertyReader::New();
    ZELISAXXMLReader_var debug;
    ASSERT_EQ(WrapXMLReader(As<ZELISAXXMLReader>(fake), debug), S_OK);
    const std::string header = ExpectedHeader("ZELISAXXMLReader::SetProperty", P(As<ZELISAXXMLReader>(fake)));
    // Debug object or not, it is given as it is and comes back as it is.
    ZELISAXInputSource_var someDebugObject;
    // A debug input source is the telling case: it has a real object behind it that could be
    // unwrapped. Under a property name that stands for no handler it must be passed on as it is,
    // like the plain stub beside it.
    ASSERT_EQ(WrapInputSource(RealTextSource("<a/>"), someDebugObject), S_OK);
    for (const ZELBaseUnknown_var& value :
         {ZELBaseUnknown_var(someDebugObject.GetPointer()), ZELBaseUnknown_var(ZELStub<ZELISAXInputSource>::New().GetPointer())}) {
        HRESULT hr = E_UNEXPECTED;
        EXPECT_EQ(PrintedBy([&] { hr = debug->SetProperty("urn:p", value); }),
                  header + ExpectedInput(0, "urn:p") + ExpectedInput(1, P(value)));
        EXPECT_EQ(hr, S_OK);
        // Compares what arrived behind the debug reader, since the trace shows just what was
        // printed. The read back below then covers the other direction.
        EXPECT_EQ(fake->value, value);
        ZELBaseUnknown_var back;
        EXPECT_EQ(PrintedBy([&] { hr = debug->GetProperty("urn:p", back); }),
                  ExpectedHeader("ZELISAXXMLReader::GetProperty", P(As<ZELISAXXMLReader>(fake))) +
                      ExpectedInput(0, "urn:p") + ExpectedOutput(1, P(value)));
        EXPECT_EQ(back, value);
    }
    // Lets go of the last value, which the fake would otherwise keep until its own release.
    fake->value = nullptr;
}

TEST_F(ReaderTest, AHandlerPropertyValueThatIsNoSuchHandlerIsRefusedByTheRealReader)
{
    const auto client = ZELClientHandler<ZELISAXDeclHandler>::New();
    PrintedBy([&] {
        ASSERT_EQ(
            debug_->SetProperty(ZELSAXXMLReaderOptions::DeclHandlerProperty, Base(As<ZELISAXDeclHandler>(client))),
            S_OK);
    });
    // The real reader's answer to the value itself, and what it then still holds.
    const ZELBaseUnknown_var notAHandler(ZELClientHandler<ZELISAXLexicalHandler>::New().GetPointer());
    ZELBaseUnknown_var before;
    // This is the wrapper that stands for the first client. The same pointer must be found again
    // after the refusal, which shows that the failed call neither cleared nor rewrapped it.
    ASSERT_EQ(real_->GetProperty(ZELSAXXMLReaderOptions::DeclHandlerProperty, before), S_OK);

    HRESULT hr = S_OK;
    // Captured before the expected text is built, because that text includes the last error left
    // by this very call. The later GetProperty comes after it has been read.
    const std::string printed =
        PrintedBy([&] { hr = debug_->SetProperty(ZELSAXXMLReaderOptions::DeclHandlerProperty, notAHandler); });
    EXPECT_EQ(hr, E_NOINTERFACE);
    EXPECT_EQ(printed, Header("SetProperty") + ExpectedLongInput(0, Text(ZELSAXXMLReaderOptions::DeclHandlerProperty)) +
                           ExpectedInput(1, P(notAHandler)) + ExpectedLongDump(ZELSAXLastErrorText(E_NOINTERFACE)));
    ZELBaseUnknown_var after;
    ASSERT_EQ(real_->GetProperty(ZELSAXXMLReaderOptions::DeclHandlerProperty, after), S_OK);
    EXPECT_EQ(after, before) << "the client's handler stays installed";
}

TEST_F(ReaderTest, SchemasGoToTheRealReadersLoader)
{
    const ZELISAXInputSource_var realSchema = RealFileSource("sax/order.xsd");
    ZELISAXInputSource_var schema;
    ASSERT_EQ(WrapInputSource(realSchema, schema), S_OK);
    // The loader is another interface of the same debug object, obtained by converting the
    // reader's handle.
    const ZELIXMLSchemaLoader_var loader(debug_);
    ASSERT_TRUE(loader);
    HRESULT hr = E_UNEXPECTED;
    // The namespace is traced without quotes, and the schema by the pointer of the real source,
    // which is what the real loader receives.
    EXPECT_EQ(PrintedBy([&] { hr = loader->PreloadSchema("urn:zel:order", schema); }),
              ExpectedHeader("ZELIXMLSchemaLoader::PreloadSchema", P(real_)) + ExpectedInput(0, "urn:zel:order") +
                  ExpectedInput(1, P(realSchema)));
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(PrintedBy([&] { hr = loader->ClearSchemaCache(); }),
              ExpectedHeader("ZELIXMLSchemaLoader::ClearSchemaCache", P(real_)));
    EXPECT_EQ(hr, S_OK);
}

TEST_F(ReaderTest, AReaderWithoutSchemaLoadingRefusesIt)
{
    const ZELISAXXMLReader_var stub = ZELStub<ZELISAXXMLReader>::New();
    ZELISAXXMLReader_var debug;
    ASSERT_EQ(WrapXMLReader(stub, debug), S_OK);
    const ZELIXMLSchemaLoader_var loader(debug);
    // The debug reader offers the loader interface even though the stub behind it has none. The
    // lack shows up only when an operation is called, so a client cannot detect it by asking for
    // the interface.
    ASSERT_TRUE(loader);
    HRESULT hr = S_OK;
    // The namespace line is printed before the failure and the source gets no line. The dump
    // carries no message, just E_FAIL.
    EXPECT_EQ(PrintedBy([&] { hr = loader->PreloadSchema("urn:zel:order", ZELISAXInputSource_var()); }),
              ExpectedHeader("ZELIXMLSchemaLoader::PreloadSchema", P(stub)) + ExpectedInput(0, "urn:zel:order") +
                  ExpectedDumpWithoutError(E_FAIL));
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(PrintedBy([&] { hr = loader->ClearSchemaCache(); }),
              ExpectedHeader("ZELIXMLSchemaLoader::ClearSchemaCache", P(stub)) + ExpectedDumpWithoutError(E_FAIL));
    EXPECT_EQ(hr, E_FAIL);
}

TEST_F(ReaderTest, AForeignInputSourceIsRefusedBeforeTheRealReaderIsCalled)
{
    const auto client = ZELClientHandler<ZELISAXContentHandler>::New();
    ASSERT_EQ(real_->SetContentHandler(ZELISAXContentHandler_var()), S_OK);
    PrintedBy([&] { ASSERT_EQ(debug_->SetContentHandler(As<ZELISAXContentHandler>(client)), S_OK); });
    const ZELIXMLSchemaLoader_var loader(debug_);
    // The toolkit's own input source, not made by a debug factory.
    const ZELISAXInputSource_var foreign = RealTextSource("<a/>");
    HRESULT hr = S_OK;
    // No input line appears, because the real source to be shown could not be found. The header
    // alone precedes the dump.
    EXPECT_EQ(PrintedBy([&] { hr = debug_->Parse(foreign); }), Header("Parse") + ExpectedDumpWithMessage(kForeignSource));
    EXPECT_EQ(hr, E_NOINTERFACE);
    // The document would have parsed, and the installed client would then have been told of its
    // events. An empty record therefore shows that the refusal came first.
    EXPECT_TRUE(client->told.empty()) << "the real reader never parsed it";
    // Here the namespace is already printed when the source is refused, so input 0 precedes the
    // dump.
    EXPECT_EQ(PrintedBy([&] { hr = loader->PreloadSchema("urn:x", foreign); }),
              ExpectedHeader("ZELIXMLSchemaLoader::PreloadSchema", P(real_)) + ExpectedInput(0, "urn:x") +
                  ExpectedDumpWithMessage(kForeignSource));
    EXPECT_EQ(hr, E_NOINTERFACE);

    // A null source is no foreign one: the real reader gets it, and refuses it.
    EXPECT_EQ(PrintedBy([&] { hr = debug_->Parse(ZELISAXInputSource_var()); }),
              Header("Parse") + ExpectedInput(0, "NULL_var") + ExpectedDumpWithMessage("no input source given"));
    EXPECT_EQ(hr, E_POINTER);
}

TEST_F(ReaderTest, AReaderCreatedEmptyFailsEveryOperation)
{
    // Built directly because WrapXMLReader refuses a null reader. Both interfaces are then taken
    // from this one object.
    const ZELBaseUnknown_var object = ZELBaseUnknown_var::Adopt(new ZELSAXDbgXMLReaderImpl(ZELISAXXMLReader_var()));
    const ZELISAXXMLReader_var empty(object);
    const ZELIXMLSchemaLoader_var loader(object);
    ASSERT_TRUE(empty && loader);
    // The content handler, `value` and `property` start filled, so the checks after the loop can
    // show that failing getters empty their outs.
    ZELISAXContentHandler_var content = As<ZELISAXContentHandler>(ZELClientContentHandler::New());
    ZELISAXDTDHandler_var dtd;
    ZELISAXEntityResolver_var resolver;
    ZELISAXErrorHandler_var errors;
    bool value = true;
    ZELBaseUnknown_var property(ZELStub<ZELISAXInputSource>::New().GetPointer());
    // The rows share variables by reference and run in order: GetContentHandler empties `content`,
    // so the SetContentHandler row after it passes null. The two Parse rows name their argument
    // types to reach both overloads.
    struct Case {
        const char* title;
        std::function<HRESULT()> call;
    } cases[] = {
        {"ZELISAXXMLReader::Parse", [&] { return empty->Parse(ZELUnicodeString("a.xml")); }},
        {"ZELISAXXMLReader::Parse", [&] { return empty->Parse(ZELISAXInputSource_var()); }},
        {"ZELISAXXMLReader::GetContentHandler", [&] { return empty->GetContentHandler(content); }},
        {"ZELISAXXMLReader::SetContentHandler", [&] { return empty->SetContentHandler(content); }},
        {"ZELISAXXMLReader::GetDTDHandler", [&] { return empty->GetDTDHandler(dtd); }},
        {"ZELISAXXMLReader::SetDTDHandler", [&] { return empty->SetDTDHandler(dtd); }},
        {"ZELISAXXMLReader::GetEntityResolver", [&] { return empty->GetEntityResolver(resolver); }},
        {"ZELISAXXMLReader::SetEntityResolver", [&] { return empty->SetEntityResolver(resolver); }},
        {"ZELISAXXMLReader::GetErrorHandler", [&] { return empty->GetErrorHandler(errors); }},
        {"ZELISAXXMLReader::SetErrorHandler", [&] { return empty->SetErrorHandler(errors); }},
        {"ZELISAXXMLReader::GetFeature", [&] { return empty->GetFeature(kNamespaces, value); }},
        {"ZELISAXXMLReader::SetFeature", [&] { return empty->SetFeature(kNamespaces, true); }},
        {"ZELISAXXMLReader::GetProperty", [&] { return empty->GetProperty("urn:p", property); }},
        {"ZELISAXXMLReader::SetProperty", [&] { return empty->SetProperty("urn:p", property); }},
        {"ZELIXMLSchemaLoader::PreloadSchema", [&] { return loader->PreloadSchema("", ZELISAXInputSource_var()); }},
        {"ZELIXMLSchemaLoader::ClearSchemaCache", [&] { return loader->ClearSchemaCache(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        HRESULT hr = S_OK;
        // The arguments are not traced, even for operations that take them. Without a real reader
        // the block is the header with NULL_var and the dump.
        EXPECT_EQ(PrintedBy([&] { hr = c.call(); }), ExpectedHeader(c.title, "NULL_var") + ExpectedDumpWithoutError(E_FAIL));
        EXPECT_EQ(hr, E_FAIL);
    }
    EXPECT_FALSE(content) << "the getters' outs are emptied";
    EXPECT_FALSE(value);
    EXPECT_FALSE(property);
}

TEST_F(ReaderTest, WrapXMLReaderRefusesNull)
{
    EXPECT_EQ(ClassOf(debug_), "ZELSAXDbgXMLReaderImpl");
    // Checked before `out` copies the handle below, which would raise the count. One reference
    // means that the wrapping left no extra one that would keep the debug reader alive.
    EXPECT_EQ(debug_->GetImpl()->GetRefCountForTesting(), 1u);
    // Starts as a second handle to a live reader, so a refused call must clear it. Nothing is
    // printed for the refusal.
    ZELISAXXMLReader_var out = debug_;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapXMLReader(ZELISAXXMLReader_var(), out), E_FAIL); }), "");
    EXPECT_FALSE(out);
}

}  // namespace
