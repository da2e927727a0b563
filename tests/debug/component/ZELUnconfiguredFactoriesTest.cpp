// The four debug factories before the loader hands them their real objects: each
// operation prints its header with "NULL_var" and fails with E_FAIL, with the error
// dump wherever the factory dumps its failures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZELBuilder.h"
#include "ZELClass.h"
#include "ZELComponent.h"
#include "ZELDOM.h"
#include "ZELError.h"
#include "ZELExpectedTrace.h"
#include "ZELFactoryDebug.h"
#include "ZELPP.h"
#include "ZELSAX.h"
#include "ZELStdoutCapture.h"
#include "ZELStubFace.h"
#include "ZELXSLT.h"

// Calls debug factories through their interfaces and compares the text they print, their results
// and their out arguments with what is expected. NewDebugFactory makes the factories; Cases lists
// the operations, each wrapped by On so that a single loop can run them all on a fresh factory.
// The other tests cover an error message recorded beforehand, a real object of the wrong type, and
// a builder that has been given a stub as its real object. The tests share the toolkit's last
// error and standard output, so the error is set or cleared before the output is captured.
extern "C" HRESULT ZELDllGetClassObject(const CLSID& clsid, const IID& iid, void** out);

// These nine interfaces are the ones that Stale and ZELStub are instantiated with below. A case
// whose out handle has a new interface type goes with a new line here.
ZEL_STUB_INTERFACE(ZELISAXInputSource)
ZEL_STUB_INTERFACE(ZELISAXXMLReader)
ZEL_STUB_INTERFACE(ZELIDOMDocument)
ZEL_STUB_INTERFACE(ZELIDOMImplementation)
ZEL_STUB_INTERFACE(ZELIXMLXSLTransformer)
ZEL_STUB_INTERFACE(ZELIXMLPPOutputSource)
ZEL_STUB_INTERFACE(ZELIXMLPPWriter)
ZEL_STUB_INTERFACE(ZELIXMLPPReader)
ZEL_STUB_INTERFACE(ZELIXMLDOMDocumentBuilder)

namespace {

// Goes through the class object as a COM client would: class object first, then an instance asked
// for by iid. The result is an empty handle when there is no class object, so a caller has to
// check it.
ZELBaseUnknown_var NewDebugFactory(const CLSID& clsid, const IID& iid)
{
    IClassFactory* classObject = nullptr;
    if (FAILED(ZELDllGetClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&classObject)))) return {};
    void* face = nullptr;
    // The null first argument asks for an object that is not aggregated into an outer one.
    classObject->CreateInstance(nullptr, iid, &face);
    // The class object is needed only to make the instance, which carries its own reference.
    classObject->Release();
    // Adopt takes over the reference that CreateInstance handed out and adds none. The cast from
    // void* holds only for an interface whose ZELBaseUnknown base lies at the same address, so an
    // iid passed in must name such an interface.
    return ZELBaseUnknown_var::Adopt(static_cast<ZELBaseUnknown*>(face));
}

// An object to find in out handles afterwards: they must have been emptied.
class ZELStaleObject : public ZELBaseUnknown {
    // It offers no factory interface, which makes it the wrong object in the SetRealFactory test.
    ZEL_DECLARE_CLASS(ZELStaleObject)
};
ZEL_DEFINE_CLASS(ZELStaleObject, ZELBaseUnknown::MetaObject(), "ZELnull")

template <class Itf>
ZELVar<Itf> Stale()
{
    // The handle has to start out filled: with an empty one, the check for nullptr after the call
    // would pass even if the factory never touched its out argument.
    return ZELStub<Itf>::New();
}

// One row of the table: which factory to create, what to call on it and what it should print.
struct Case {
    // The operation name expected in the printed header. It can differ from the interface used for
    // the call: the CreateXMLReader row is titled ZELIXMLSAXFactory but calls through
    // ZELIXMLSAX2Factory.
    const char* title;
    const CLSID* clsid;
    const IID* iid;
    // True when an error dump must follow the header, false when the header must be the whole
    // output.
    bool dumps;
    // Calls the operation on the factory and says whether its outs were emptied.
    std::function<HRESULT(const ZELBaseUnknown_var&, bool& outsEmptied)> call;
};

// One empty list serves as both the option names and the option values, so the two always agree in
// length.
const ZELListValZELUnicodeString kNoOptions;

// Turns a callable that wants a typed handle into the common signature of Case::call. Itf is
// spelled out by the caller and Fn is deduced; the interface is queried when the case runs, not
// when the table is built.
template <class Itf, class Fn>
std::function<HRESULT(const ZELBaseUnknown_var&, bool&)> On(Fn fn)
{
    // The callable is captured by copy because the returned function outlives the parameter fn.
    return [fn](const ZELBaseUnknown_var& object, bool& emptied) {
        ZELVar<Itf> face(object);
        if (!face) {
            // ADD_FAILURE does not leave the function, so the return below is what prevents a call
            // through an empty handle. Returning S_OK with emptied still false makes the row's own
            // checks fail too.
            ADD_FAILURE() << "factory lacks " << Itf::InterfaceName();
            return S_OK;
        }
        return fn(face, emptied);
    };
}

// Builds the table afresh on each call. Nothing is called on a factory here: the lambdas create
// their handles and arguments when they run, so no row sees what another left behind.
std::vector<Case> Cases()
{
    using Builder = ZELIXMLDOMDocumentBuilder_var;
    return {
        {"ZELIXMLSAXFactory::CreateInputSourceFromFile", &CLSID_DEBUG_SAX, &IID_ZELIXMLSAX2Factory, true,
         On<ZELIXMLSAX2Factory>([](const ZELIXMLSAX2Factory_var& f, bool& emptied) {
             auto source = Stale<ZELISAXInputSource>();
             HRESULT hr = f->CreateInputSourceFromFile("a.xml", "", source);
             emptied = source == nullptr;
             return hr;
         })},
        {"ZELIXMLSAXFactory::CreateInputSourceFromMemoryBuffer", &CLSID_DEBUG_SAX, &IID_ZELIXMLSAX2Factory, true,
         On<ZELIXMLSAX2Factory>([](const ZELIXMLSAX2Factory_var& f, bool& emptied) {
             auto source = Stale<ZELISAXInputSource>();
             HRESULT hr = f->CreateInputSourceFromMemoryBuffer("<a/>", "", source);
             emptied = source == nullptr;
             return hr;
         })},
        {"ZELIXMLSAXFactory::CreateXMLReader", &CLSID_DEBUG_SAX, &IID_ZELIXMLSAX2Factory, true,
         On<ZELIXMLSAX2Factory>([](const ZELIXMLSAX2Factory_var& f, bool& emptied) {
             auto reader = Stale<ZELISAXXMLReader>();
             HRESULT hr = f->CreateXMLReader(reader);
             emptied = reader == nullptr;
             return hr;
         })},
        {"ZELIXMLSAXFactory::CreateInputSourceFromStream", &CLSID_DEBUG_SAX, &IID_ZELIXMLSAX2Factory, true,
         On<ZELIXMLSAX2Factory>([](const ZELIXMLSAX2Factory_var& f, bool& emptied) {
             auto source = Stale<ZELISAXInputSource>();
             // The empty stream is harmless to the expectation: without a real factory the call
             // has to fail with E_FAIL whatever its inputs are.
             HRESULT hr = f->CreateInputSourceFromStream(ZELIXMLInputStream_var(), "", source);
             emptied = source == nullptr;
             return hr;
         })},
        {"ZELIXMLDOMDocumentBuilder::GetSupportedOptions", &CLSID_DEBUG_DOM, &IID_ZELIXMLDOMDocumentBuilder, true,
         On<ZELIXMLDOMDocumentBuilder>([](const Builder& b, bool& emptied) {
             ZELListValZELUnicodeString names;
             // The list goes in with one entry, so a size of 0 afterwards shows that the call
             // cleared it.
             names.Append("stale");
             HRESULT hr = b->GetSupportedOptions(names);
             emptied = names.Size() == 0;
             return hr;
         })},
        {"ZELIXMLDOMDocumentBuilder::Parse", &CLSID_DEBUG_DOM, &IID_ZELIXMLDOMDocumentBuilder, true,
         On<ZELIXMLDOMDocumentBuilder>([](const Builder& b, bool& emptied) {
             auto document = Stale<ZELIDOMDocument>();
             // The explicit ZELUnicodeString selects the overload that takes a name, while the
             // next row passes an input source handle to select the other. Both overloads print
             // the same title, so a failure message alone does not tell the two rows apart.
             HRESULT hr = b->Parse(ZELUnicodeString("a.xml"), document, kNoOptions, kNoOptions, {}, {});
             emptied = document == nullptr;
             return hr;
         })},
        {"ZELIXMLDOMDocumentBuilder::Parse", &CLSID_DEBUG_DOM, &IID_ZELIXMLDOMDocumentBuilder, true,
         On<ZELIXMLDOMDocumentBuilder>([](const Builder& b, bool& emptied) {
             auto document = Stale<ZELIDOMDocument>();
             HRESULT hr = b->Parse(ZELISAXInputSource_var(), document, kNoOptions, kNoOptions, {}, {});
             emptied = document == nullptr;
             return hr;
         })},
        {"ZELIXMLDOMDocumentBuilder::CreateDocument", &CLSID_DEBUG_DOM, &IID_ZELIXMLDOMDocumentBuilder, true,
         On<ZELIXMLDOMDocumentBuilder>([](const Builder& b, bool& emptied) {
             auto document = Stale<ZELIDOMDocument>();
             HRESULT hr = b->CreateDocument(document);
             emptied = document == nullptr;
             return hr;
         })},
        {"ZELIXMLDOMDocumentBuilder::GetDOMImplementation", &CLSID_DEBUG_DOM, &IID_ZELIXMLDOMDocumentBuilder, true,
         On<ZELIXMLDOMDocumentBuilder>([](const Builder& b, bool& emptied) {
             auto implementation = Stale<ZELIDOMImplementation>();
             HRESULT hr = b->GetDOMImplementation(implementation);
             emptied = implementation == nullptr;
             return hr;
         })},
        {"ZELIXMLDOMDocumentBuilder::Write", &CLSID_DEBUG_DOM, &IID_ZELIXMLDOMDocumentBuilder, true,
         On<ZELIXMLDOMDocumentBuilder>([](const Builder& b, bool& emptied) {
             // As with the handles, the string starts non-empty so that IsEmpty afterwards proves
             // something.
             ZELUnicodeString text("stale");
             HRESULT hr = b->Write(ZELIDOMNode_var(), text, kNoOptions, kNoOptions);
             emptied = text.IsEmpty();
             return hr;
         })},
        {"ZELIXMLDOMDocumentBuilder::WriteToFile", &CLSID_DEBUG_DOM, &IID_ZELIXMLDOMDocumentBuilder, true,
         On<ZELIXMLDOMDocumentBuilder>([](const Builder& b, bool& emptied) {
             // There is no out argument to look at, so the flag is set by hand to satisfy the
             // check that the loop makes for each row. PreloadSchema and ClearSchemaCache below do
             // the same.
             emptied = true;
             return b->WriteToFile(ZELIDOMNode_var(), "out.xml", kNoOptions, kNoOptions);
         })},
        {"ZELIXMLSchemaLoader::PreloadSchema", &CLSID_DEBUG_DOM, &IID_ZELIXMLSchemaLoader, true,
         On<ZELIXMLSchemaLoader>([](const ZELIXMLSchemaLoader_var& l, bool& emptied) {
             // The schema loader is another interface of the class behind CLSID_DEBUG_DOM, so
             // these rows create the same kind of object as the builder rows.
             emptied = true;
             return l->PreloadSchema("s.xsd", ZELISAXInputSource_var());
         })},
        {"ZELIXMLSchemaLoader::ClearSchemaCache", &CLSID_DEBUG_DOM, &IID_ZELIXMLSchemaLoader, true,
         On<ZELIXMLSchemaLoader>([](const ZELIXMLSchemaLoader_var& l, bool& emptied) {
             emptied = true;
             return l->ClearSchemaCache();
         })},
        {"ZELIXMLXSLFactory::CreateTransformer", &CLSID_XSLT_DEBUG, &IID_ZELIXMLXSLFactory, true,
         On<ZELIXMLXSLFactory>([](const ZELIXMLXSLFactory_var& f, bool& emptied) {
             auto transformer = Stale<ZELIXMLXSLTransformer>();
             HRESULT hr = f->CreateTransformer(ZELISAXInputSource_var(), transformer);
             emptied = transformer == nullptr;
             return hr;
         })},
        {"ZELIXMLPPFactory::CreateOutputSourceFromFile", &CLSID_DEBUG_PP, &IID_ZELIXMLPPFactory2, false,
         On<ZELIXMLPPFactory2>([](const ZELIXMLPPFactory2_var& f, bool& emptied) {
             // This row and the next two expect a header without a dump, although they too must
             // return E_FAIL and empty the handle.
             auto source = Stale<ZELIXMLPPOutputSource>();
             HRESULT hr = f->CreateOutputSourceFromFile("out.xml", source);
             emptied = source == nullptr;
             return hr;
         })},
        {"ZELIXMLPPFactory::CreateOutputSourceFromMemoryBuffer", &CLSID_DEBUG_PP, &IID_ZELIXMLPPFactory2, false,
         On<ZELIXMLPPFactory2>([](const ZELIXMLPPFactory2_var& f, bool& emptied) {
             // Declared ahead of source, the buffer is destroyed after it, so it outlives whatever
             // the handle might refer to.
             ZELXMLPPMemoryBuffer buffer;
             auto source = Stale<ZELIXMLPPOutputSource>();
             HRESULT hr = f->CreateOutputSourceFromMemoryBuffer(buffer, source);
             emptied = source == nullptr;
             return hr;
         })},
        {"ZELIXMLPPFactory::CreateXMLWriter", &CLSID_DEBUG_PP, &IID_ZELIXMLPPFactory2, false,
         On<ZELIXMLPPFactory2>([](const ZELIXMLPPFactory2_var& f, bool& emptied) {
             auto writer = Stale<ZELIXMLPPWriter>();
             HRESULT hr = f->CreateXMLWriter(ZELIXMLPPOutputSource_var(), writer, kNoOptions, kNoOptions);
             emptied = writer == nullptr;
             return hr;
         })},
        {"ZELIXMLPPFactory::CreateReader", &CLSID_DEBUG_PP, &IID_ZELIXMLPPFactory2, true,
         On<ZELIXMLPPFactory2>([](const ZELIXMLPPFactory2_var& f, bool& emptied) {
             // Of the four rows for CLSID_DEBUG_PP, this is the one that expects an error dump.
             auto reader = Stale<ZELIXMLPPReader>();
             HRESULT hr = f->CreateReader(ZELISAXInputSource_var(), reader, kNoOptions, kNoOptions, {});
             emptied = reader == nullptr;
             return hr;
         })},
    };
}

// Each row must meet three conditions: the exact text, E_FAIL, and emptied out arguments. They are
// checked with EXPECT, so a failing row does not hide the ones after it.
TEST(ZELUnconfiguredFactories, PrintTheirHeaderAndFailWithoutARealObject)
{
    for (const Case& c : Cases()) {
        // An error left by an earlier row or test must not be able to influence this row's dump.
        ZELError::ZELClearLastError();
        ZELBaseUnknown_var factory = NewDebugFactory(*c.clsid, *c.iid);
        // Unlike the checks below, this ends the whole test, since there is nothing to call
        // without a factory.
        ASSERT_NE(factory, nullptr) << c.title;
        // It starts false so that a row passes only if its callable reports the outs as emptied.
        bool emptied = false;
        HRESULT hr = S_OK;
        // Capturing starts after the factory has been created, so only the output of the call
        // itself is compared.
        ZELStdoutCapture capture;
        hr = c.call(factory, emptied);
        // For CreateXMLWriter, where dumps is false, this is just the header with NULL_var; for
        // CreateReader the dump for E_FAIL is appended.
        const std::string expected =
            ExpectedHeader(c.title, "NULL_var") + (c.dumps ? ExpectedDumpWithoutError(E_FAIL) : "");
        EXPECT_EQ(capture.Text(), expected) << c.title;
        EXPECT_EQ(hr, E_FAIL) << c.title;
        EXPECT_TRUE(emptied) << c.title << ": out arguments must be emptied";
    }
}

// The call records no message of its own: one recorded before it for the same code is
// not its failure's, and its dump shows the bare code.
TEST(ZELUnconfiguredFactories, DumpLeavesOutAMessageRecordedBeforeTheCall)
{
    ZELBaseUnknown_var factory = NewDebugFactory(CLSID_XSLT_DEBUG, IID_ZELIXMLXSLFactory);
    ZELIXMLXSLFactory_var xsl(factory);
    ASSERT_NE(xsl, nullptr);
    // The code must be the one the call will fail with. Under another code the message would not
    // match the failure anyway, and the test would show nothing.
    ZELError::ZELSetLastError(E_FAIL, "no stylesheet engine configured");
    ZELIXMLXSLTransformer_var transformer;
    ZELStdoutCapture capture;
    EXPECT_EQ(xsl->CreateTransformer(ZELISAXInputSource_var(), transformer), E_FAIL);
    EXPECT_EQ(capture.Text(), ExpectedHeader("ZELIXMLXSLFactory::CreateTransformer", "NULL_var") +
                                  ExpectedDumpWithoutError(E_FAIL));
    // The last error outlives this test, so the planted message is removed before another test can
    // pick it up.
    ZELError::ZELClearLastError();
}

// A real object without the needed interface is accepted with S_OK but not held. The reference
// count shows this from outside, without asking the factory.
TEST(ZELUnconfiguredFactories, SetRealFactoryWithAWrongObjectLeavesThemEmpty)
{
    struct SetCase {
        const CLSID* clsid;
        const IID* iid;
        std::function<HRESULT(const ZELBaseUnknown_var& factory, const ZELBaseUnknown_var& real)> set;
    };
    // Each lambda queries the factory for the interface that declares SetRealFactory. The class
    // behind CLSID_DEBUG_PP appears twice because it has two such interfaces, each with its own
    // setter.
    const std::vector<SetCase> cases = {
        {&CLSID_DEBUG_SAX, &IID_ZELIXMLSAXFactoryDbg,
         [](auto& f, auto& r) { return ZELIXMLSAXFactoryDbg_var(f)->SetRealFactory(r); }},
        {&CLSID_XSLT_DEBUG, &IID_ZELIXMLXSLFactoryDbg,
         [](auto& f, auto& r) { return ZELIXMLXSLFactoryDbg_var(f)->SetRealFactory(r); }},
        {&CLSID_DEBUG_PP, &IID_ZELIXMLPPFactoryDbg,
         [](auto& f, auto& r) { return ZELIXMLPPFactoryDbg_var(f)->SetRealFactory(r); }},
        {&CLSID_DEBUG_PP, &IID_ZELIXMLPPFactory2Dbg,
         [](auto& f, auto& r) { return ZELIXMLPPFactory2Dbg_var(f)->SetRealFactory(r); }},
    };
    for (const SetCase& c : cases) {
        ZELBaseUnknown_var factory = NewDebugFactory(*c.clsid, *c.iid);
        ASSERT_NE(factory, nullptr);
        // Adopt takes over the initial reference of the new object, so the count stands at 1
        // before the call.
        ZELBaseUnknown_var notAFactory = ZELBaseUnknown_var::Adopt(new ZELStaleObject);
        EXPECT_EQ(c.set(factory, notAFactory), S_OK);
        // The factory is still alive here, so a reference it had kept would make the count 2; the
        // 1 is the local handle's own.
        EXPECT_EQ(notAFactory->GetRefCountForTesting(), 1u) << "nothing is kept of it";
    }
}

// The counterpart to the unconfigured cases: once a real builder is set, its pointer replaces
// NULL_var in the header and its own result comes back.
TEST(ZELConfiguredBuilder, ForwardsToTheRealBuilderAndTracesItsFailure)
{
    ZELBaseUnknown_var factory = NewDebugFactory(CLSID_DEBUG_DOM, IID_ZELIXMLDOMDocumentBuilderDbg);
    ZELIXMLDOMDocumentBuilder_var real = ZELStub<ZELIXMLDOMDocumentBuilder>::New();
    ASSERT_EQ(ZELIXMLDOMDocumentBuilderDbg_var(factory)->SetRealBuilder(real), S_OK);
    // Both handles are queried from the one factory object, so the builder set above is behind the
    // schema loader calls as well.
    ZELIXMLDOMDocumentBuilder_var builder(factory);
    ZELIXMLSchemaLoader_var loader(factory);
    ZELError::ZELClearLastError();

    ZELListValZELUnicodeString names;
    ZELStdoutCapture capture;
    // E_NOTIMPL is the stub's answer passed on unchanged; a factory without a real builder would
    // have returned E_FAIL.
    EXPECT_EQ(builder->GetSupportedOptions(names), E_NOTIMPL);
    // The real builder offers no schema loader.
    EXPECT_EQ(loader->ClearSchemaCache(), E_FAIL);
    // Both headers are expected to show the real builder's address, even the one for the schema
    // loader call that the builder cannot serve.
    const std::string receiver = ExpectedPointer(real.GetPointer());
    // One capture spans both calls, so the comparison also fixes their order: header and dump of
    // the first, then header and dump of the second.
    EXPECT_EQ(capture.Text(), ExpectedHeader("ZELIXMLDOMDocumentBuilder::GetSupportedOptions", receiver) +
                                  ExpectedDumpWithoutError(E_NOTIMPL) +
                                  ExpectedHeader("ZELIXMLSchemaLoader::ClearSchemaCache", receiver) +
                                  ExpectedDumpWithoutError(E_FAIL));
}

}  // namespace
