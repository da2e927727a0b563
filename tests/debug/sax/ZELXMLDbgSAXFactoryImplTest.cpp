// The debug SAX factory handed the real toolkit factory: debug input sources and
// readers handed out, the client's stream wrapped so every read of a parse is traced,
// and, with a scripted real factory, what it answers beyond the usual (another success
// code, no object, a failure) and a factory object without the factory interface.
#include "ZELXMLDbgSAXFactoryImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ZELComponent.h"
#include "ZELFactoryDebug.h"
#include "ZELSAXDbgInputSourceImpl.h"
#include "ZELSAXDbgXMLReaderImpl.h"
#include "ZELSAXTestSupport.h"

// Checks the debug SAX factory by calling it over a real or scripted factory and comparing its
// printed trace, result code and handed-out object with expected ones. DebugFactoryOver obtains
// the debug factory through the module's class object and gives it the factory to forward to,
// which has to happen before any creation call. The objects it returns are debug wrappers, while
// the trace shows the addresses of the real objects, so RealSourceOf and RealReaderOf look inside
// the wrappers to build the expected text.
extern "C" HRESULT ZELDllGetClassObject(const CLSID& clsid, const IID& iid, void** out);

ZEL_FAKE_INTERFACE(ZELIXMLSAX2Factory)

namespace {

// Differs from E_FAIL, which the debug factory answers by itself when it gets no reader, so a test
// can tell a failure passed through from one made by the wrapper.
constexpr HRESULT kRefused = ZEL_HR(0x80070005u);

// A new debug SAX factory from the module's class object, handed `real`.
ZELIXMLSAX2Factory_var DebugFactoryOver(const ZELBaseUnknown_var& real)
{
    // A raw pointer rather than a handle, so the reference obtained here has to be given back by
    // the explicit Release below.
    IClassFactory* classObject = nullptr;
    EXPECT_EQ(ZELDllGetClassObject(CLSID_DEBUG_SAX, IID_IClassFactory, reinterpret_cast<void**>(&classObject)), S_OK);
    // The object is first asked for its configuration interface, as SetRealFactory is reached
    // through it; the return converts this handle to the factory interface the tests call.
    ZELIXMLSAXFactoryDbg_var configure;
    EXPECT_EQ(classObject->CreateInstance(nullptr, IID_ZELIXMLSAXFactoryDbg, configure.OutPointer()), S_OK);
    classObject->Release();
    // S_OK is expected even for an object that is no SAX factory; the last test relies on this and
    // sees the failure only at the creation call.
    EXPECT_EQ(configure->SetRealFactory(real), S_OK);
    return ZELIXMLSAX2Factory_var(configure);
}

std::string RealSourceOf(const ZELISAXInputSource_var& debug)
{
    ZELISAXInputSource_var real;
    EXPECT_EQ(UnwrapInputSource(debug, real), S_OK);
    return real ? P(real) : "null";
}

std::string RealReaderOf(const ZELISAXXMLReader_var& debug)
{
    // The cast is unchecked, so callers must pass a non-null debug reader; the test of
    // CreateXMLReader asserts the class first for this reason.
    return P(static_cast<ZELSAXDbgXMLReaderImpl*>(debug->GetImpl())->Held());
}

class SAXFactoryTest : public ZELSAXTest {
protected:
    // The trace prints the interface as ZELIXMLSAXFactory, without the 2 that the C++ type
    // carries.
    std::string Header(const char* operation, const ZELIXMLSAX2Factory_var& real) const
    {
        return ExpectedHeader(std::string("ZELIXMLSAXFactory::") + operation, P(real));
    }

    const ZELScopedTraceSettings settings_{0, 5};
    // Members are initialized in declaration order, so real_ has to stay above debug_, which is
    // built from it.
    const ZELIXMLSAX2Factory_var real_ = RealSAXFactory();
    const ZELIXMLSAX2Factory_var debug_ = DebugFactoryOver(ZELBaseUnknown_var(real_.GetPointer()));
};

TEST_F(SAXFactoryTest, InputSourceCreationsHandOutDebugSourcesAndShowTheRealOnes)
{
    // The length of this path depends on the fixture directory, so its argument line is expected
    // through ExpectedLongInput, which folds it into pieces of 66 characters (70 less an indent of
    // 4).
    const std::string path = FixturePath("sax/basic.xml");
    const auto stream = ZELClientStream::New("<a/>", 4);
    struct Case {
        const char* operation;
        std::function<HRESULT(ZELISAXInputSource_var&)> call;
        std::string inputs;
    } cases[] = {
        {"CreateInputSourceFromFile",
         [&](ZELISAXInputSource_var& s) { return debug_->CreateInputSourceFromFile(path.c_str(), "", s); },
         ExpectedLongInput(0, "\"" + path + "\"") + ExpectedInput(1, "\"\"")},
        {"CreateInputSourceFromMemoryBuffer",
         [&](ZELISAXInputSource_var& s) { return debug_->CreateInputSourceFromMemoryBuffer("<a/>", "UTF-8", s); },
         ExpectedInput(0, "\"<a/>\"") + ExpectedInput(1, "\"UTF-8\"")},
        {"CreateInputSourceFromStream",
         [&](ZELISAXInputSource_var& s) {
             return debug_->CreateInputSourceFromStream(As<ZELIXMLInputStream>(stream), "", s);
         },
         ExpectedInput(0, P(stream)) + ExpectedInput(1, "\"\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Preset to a stub so that the class check below shows the call replaced what the handle
        // held.
        ZELISAXInputSource_var source = ZELStub<ZELISAXInputSource>::New();
        HRESULT hr = E_UNEXPECTED;
        const std::string printed = PrintedBy([&] { hr = c.call(source); });
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(ClassOf(source), "ZELSAXDbgInputSourceImpl");
        // The real source's address is known only after the call, so the expected output line is
        // put together from the wrapper that came back.
        EXPECT_EQ(printed, Header(c.operation, real_) + c.inputs + ExpectedOutput(2, RealSourceOf(source)));
    }
}

TEST_F(SAXFactoryTest, CreateXMLReaderHandsOutADebugReaderAndShowsTheRealOne)
{
    ZELISAXXMLReader_var reader = ZELStub<ZELISAXXMLReader>::New();
    HRESULT hr = E_UNEXPECTED;
    const std::string printed = PrintedBy([&] { hr = debug_->CreateXMLReader(reader); });
    EXPECT_EQ(hr, S_OK);
    ASSERT_EQ(ClassOf(reader), "ZELSAXDbgXMLReaderImpl");
    EXPECT_EQ(printed, Header("CreateXMLReader", real_) + ExpectedOutput(0, RealReaderOf(reader)));
}

TEST_F(SAXFactoryTest, AStreamSourceShowsEveryReadOfTheParseInsideIt)
{
    // The 13 characters in chunks of 5 give reads of 5, 5 and 3 bytes, then an empty one at the
    // end.
    const auto stream = ZELClientStream::New("<doc>hi</doc>", 5);
    ZELISAXInputSource_var source;
    ZELISAXXMLReader_var reader;
    // A failed ASSERT in the lambda leaves only the lambda, so this starting value makes the check
    // of hr after it fail too.
    HRESULT hr = E_UNEXPECTED;
    const std::string printed = PrintedBy([&] {
        ASSERT_EQ(debug_->CreateInputSourceFromStream(As<ZELIXMLInputStream>(stream), "", source), S_OK);
        ASSERT_EQ(debug_->CreateXMLReader(reader), S_OK);
        hr = reader->Parse(source);
    });
    EXPECT_EQ(hr, S_OK);
    ASSERT_EQ(stream->reads.size(), 4u) << "three chunks and the end";
    const std::string realSource = RealSourceOf(source);
    // The order matters: both creations are complete before the parse starts, and the reads follow
    // the header and input of Parse because they happen while it runs. The reads carry the client
    // stream's address, not the wrapper's.
    std::string expected = Header("CreateInputSourceFromStream", real_) + ExpectedInput(0, P(stream)) +
                           ExpectedInput(1, "\"\"") + ExpectedOutput(2, realSource) +
                           Header("CreateXMLReader", real_) + ExpectedOutput(0, RealReaderOf(reader)) +
                           ExpectedHeader("ZELISAXXMLReader::Parse", RealReaderOf(reader)) +
                           ExpectedInput(0, realSource);
    const char* const chunks[] = {"<doc>", "hi</d", "oc>", ""};
    for (size_t i = 0; i < 4; ++i)
        expected += ExpectedHeader("ZELIXMLInputStream::Read", P(stream)) +
                    ExpectedInput(0, ExpectedPointer(stream->reads[i].buffer)) +
                    ExpectedInput(1, std::to_string(stream->reads[i].size)) +
                    ExpectedOutput(2, std::string("\"") + chunks[i] + "\"");
    EXPECT_EQ(printed, expected);
}

TEST_F(SAXFactoryTest, ANullStreamIsPassedOnForTheRealFactoryToRefuse)
{
    // Preset to a stub, so the empty handle at the end shows that a failed creation clears the
    // caller's output.
    ZELISAXInputSource_var source = ZELStub<ZELISAXInputSource>::New();
    HRESULT hr = S_OK;
    EXPECT_EQ(PrintedBy([&] { hr = debug_->CreateInputSourceFromStream(ZELIXMLInputStream_var(), "", source); }),
              Header("CreateInputSourceFromStream", real_) + ExpectedInput(0, "NULL_var") + ExpectedInput(1, "\"\"") +
                  ExpectedDumpWithMessage("no input stream given"));
    EXPECT_EQ(hr, E_POINTER);
    EXPECT_FALSE(source);
}

TEST_F(SAXFactoryTest, WhatTheRealFactoryAnswersBeyondTheUsual)
{
    // Source and reader come from the real factory directly, so the scripted answers hold
    // unwrapped objects and the debug factory has to do the wrapping.
    const ZELISAXInputSource_var realSource = RealTextSource("<a/>");
    ZELISAXXMLReader_var realReader;
    ASSERT_EQ(real_->CreateXMLReader(realReader), S_OK);
    const std::string file = ExpectedInput(0, "\"a.xml\"") + ExpectedInput(1, "\"\"");
    // A success code such as S_FALSE is expected back as S_OK, while a failure code comes back
    // unchanged. A missing object is treated differently by kind: no source is still S_OK with a
    // null handle, but no reader becomes E_FAIL, with a dump after the output line.
    struct Case {
        const char* name;
        const char* operation;
        ZELFakeAnswer answer;
        HRESULT result;
        std::string tail;  // after the header
        const char* handedOut;  // the class of what the caller gets, or "null"
    } cases[] = {
        {"another success code", "CreateInputSourceFromFile", ZELFakeAnswer().Result(S_FALSE).Object(realSource), S_OK,
         file + ExpectedOutput(2, P(realSource)), "ZELSAXDbgInputSourceImpl"},
        {"no source", "CreateInputSourceFromFile", ZELFakeAnswer(), S_OK, file + ExpectedOutput(2, "NULL_var"), "null"},
        {"a failure", "CreateInputSourceFromFile", ZELFakeAnswer().Fail(kRefused), kRefused,
         file + ExpectedDumpWithoutError(kRefused), "null"},
        {"a reader with another success code", "CreateXMLReader", ZELFakeAnswer().Result(S_FALSE).Object(realReader),
         S_OK, ExpectedOutput(0, P(realReader)), "ZELSAXDbgXMLReaderImpl"},
        {"no reader", "CreateXMLReader", ZELFakeAnswer(), E_FAIL,
         ExpectedOutput(0, "NULL_var") + ExpectedDumpWithoutError(E_FAIL), "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fake = ZELFake<ZELIXMLSAX2Factory>::New();
        fake->On(c.operation) = c.answer;
        const ZELIXMLSAX2Factory_var debug = DebugFactoryOver(ZELBaseUnknown_var(fake.GetPointer()));
        // A handle of the base interface lets sources and readers share one class check. It takes
        // its own reference, which keeps the object alive after the local handle in the lambda is
        // gone.
        ZELBaseUnknown_var handedOut;
        HRESULT hr = E_UNEXPECTED;
        const std::string printed = PrintedBy([&] {
            if (std::string(c.operation) == "CreateXMLReader") {
                ZELISAXXMLReader_var reader;
                hr = debug->CreateXMLReader(reader);
                handedOut.AssignAddingReference(reader.GetPointer());
            } else {
                ZELISAXInputSource_var source;
                hr = debug->CreateInputSourceFromFile("a.xml", "", source);
                handedOut.AssignAddingReference(source.GetPointer());
            }
        });
        EXPECT_EQ(printed, ExpectedHeader(std::string("ZELIXMLSAXFactory::") + c.operation, P(fake)) + c.tail);
        EXPECT_EQ(hr, c.result);
        EXPECT_EQ(ClassOf(handedOut), c.handedOut);
    }
}

TEST_F(SAXFactoryTest, AFactoryObjectWithoutTheFactoryInterfaceLeavesItEmpty)
{
    // An input source stands in for the factory. The debug factory accepts it but ends up holding
    // no real factory, which is why the header shows NULL_var and the creation answers E_FAIL.
    const ZELIXMLSAX2Factory_var debug = DebugFactoryOver(ZELBaseUnknown_var(RealTextSource("<a/>").GetPointer()));
    ZELISAXXMLReader_var reader;
    HRESULT hr = S_OK;
    EXPECT_EQ(PrintedBy([&] { hr = debug->CreateXMLReader(reader); }),
              ExpectedHeader("ZELIXMLSAXFactory::CreateXMLReader", "NULL_var") + ExpectedDumpWithoutError(E_FAIL));
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_FALSE(reader);
}

}  // namespace
