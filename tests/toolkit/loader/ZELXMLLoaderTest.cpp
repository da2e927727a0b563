// The factory loader: real objects with tracing off, debug ones holding them with it on, broken modules refused.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ZELEnv.h"
#include "ZELError.h"
#include "ZELExpectedTrace.h"
#include "ZELStdoutCapture.h"
#include "ZELClassRegistry.h"
#include "ZELXMLLoader.h"
#include "xslt/ZELXMLXSLFactoryImpl.h"

namespace {

// Returns a std::string, so that EXPECT_EQ compares the text of the class name and not two
// pointers.
std::string ClassOf(const ZELIXMLDOMDocumentBuilder_var& builder) { return builder->GetImpl()->IsA(); }

TEST(ZELXMLLoader, TracingOffGivesTheRealBuilderItself)
{
    ZELIXMLDOMDocumentBuilder_var builder;
    ASSERT_EQ(ZELLoadDocumentBuilder(builder, ZELTraceChoice::Off), S_OK);
    ASSERT_NE(builder, nullptr);
    EXPECT_NE(ClassOf(builder), "ZELXMLDbgDOMDocumentBuilderImpl");
    // Capturing starts after the load, so the empty text asserted below speaks for the call on the
    // builder alone.
    ZELStdoutCapture capture;
    ZELListValZELUnicodeString options;
    EXPECT_EQ(builder->GetSupportedOptions(options), S_OK);
    EXPECT_EQ(capture.Text(), "") << "nothing is traced";
    EXPECT_GT(options.Size(), 0);
}

TEST(ZELXMLLoader, TracingOnGivesTheDebugBuilderHoldingTheRealOne)
{
    // The untraced builder's options serve as the reference: equal lists from the debug builder
    // show that the call was passed on and its result handed back.
    ZELIXMLDOMDocumentBuilder_var real;
    ASSERT_EQ(ZELLoadDocumentBuilder(real, ZELTraceChoice::Off), S_OK);
    ZELListValZELUnicodeString realOptions;
    ASSERT_EQ(real->GetSupportedOptions(realOptions), S_OK);

    ZELIXMLDOMDocumentBuilder_var builder;
    ASSERT_EQ(ZELLoadDocumentBuilder(builder, ZELTraceChoice::On), S_OK);
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(ClassOf(builder), "ZELXMLDbgDOMDocumentBuilderImpl");

    ZELListValZELUnicodeString options;
    ZELStdoutCapture capture;
    EXPECT_EQ(builder->GetSupportedOptions(options), S_OK);
    const std::string trace = capture.Text();
    EXPECT_EQ(options, realOptions) << "the call reached a real builder";
    EXPECT_NE(trace.find("| ZELIXMLDOMDocumentBuilder::GetSupportedOptions\n"), std::string::npos) << trace;
    // The test reads NULL_var in the trace as the sign of a debug builder without a real one
    // behind it.
    EXPECT_EQ(trace.find("NULL_var"), std::string::npos) << "the debug builder was handed its real builder";
}

TEST(ZELXMLLoader, SAXFactoryRealOrTraced)
{
    ZELIXMLSAX2Factory_var real;
    ASSERT_EQ(ZELLoadSAXFactory(real, ZELTraceChoice::Off), S_OK);
    ASSERT_NE(real, nullptr);
    EXPECT_STRNE(real->GetImpl()->IsA(), "ZELXMLDbgSAXFactoryImpl");

    ZELIXMLSAX2Factory_var traced;
    ASSERT_EQ(ZELLoadSAXFactory(traced, ZELTraceChoice::On), S_OK);
    ASSERT_NE(traced, nullptr);
    EXPECT_STREQ(traced->GetImpl()->IsA(), "ZELXMLDbgSAXFactoryImpl");
    // Tracing has to carry over to what the factory makes: the reader created through the debug
    // factory must be a debug reader itself.
    ZELISAXXMLReader_var reader;
    ZELStdoutCapture capture;
    EXPECT_EQ(traced->CreateXMLReader(reader), S_OK);
    EXPECT_EQ(capture.Text().find("NULL_var"), std::string::npos) << "the debug factory holds the real one";
    ASSERT_TRUE(reader);
    EXPECT_STREQ(reader->GetImpl()->IsA(), "ZELSAXDbgXMLReaderImpl");
}

TEST(ZELXMLLoader, PPFactoryRealOrTraced)
{
    ZELIXMLPPFactory2_var real;
    ASSERT_EQ(ZELLoadPPFactory(real, ZELTraceChoice::Off), S_OK);
    ASSERT_NE(real, nullptr);
    EXPECT_STREQ(real->GetImpl()->IsA(), "ZELXMLPPFactoryImpl");

    ZELIXMLPPFactory2_var traced;
    ASSERT_EQ(ZELLoadPPFactory(traced, ZELTraceChoice::On), S_OK);
    ASSERT_NE(traced, nullptr);
    EXPECT_STREQ(traced->GetImpl()->IsA(), "ZELXMLPPDbgFactory2Impl");
    // Converts the handle to the older factory interface, which gives null if the debug object
    // does not answer for it.
    EXPECT_NE(ZELIXMLPPFactory_var(traced), nullptr) << "both factory faces";
    // The output sources are forwarded and handed back as they are: the real factory's.
    ZELXMLPPMemoryBuffer buffer;
    ZELIXMLPPOutputSource_var source;
    ZELStdoutCapture capture;
    EXPECT_EQ(traced->CreateOutputSourceFromMemoryBuffer(buffer, source), S_OK);
    EXPECT_EQ(capture.Text().find("NULL_var"), std::string::npos) << "the debug factory holds the real one";
    ASSERT_NE(source, nullptr);
    EXPECT_STREQ(source->GetImpl()->IsA(), "ZELXMLPPMemoryOutputSource");
}

// Checks the untraced side; the traced one needs the registry hook below and is covered by
// TracedXSLFactoryHoldsTheRealOne.
TEST(ZELXMLLoader, XSLFactoryRealOrTraced)
{
    ZELIXMLXSLFactory_var real;
    ASSERT_EQ(ZELLoadXSLFactory(real, ZELTraceChoice::Off), S_OK);
    ASSERT_NE(real, nullptr);
    EXPECT_STREQ(real->GetImpl()->IsA(), "ZELXMLXSLFactoryImpl");
}

// The factory the registry hands the loader, kept on its way.
ZELClassCreator realXSLCreator = nullptr;
ZELBaseUnknown_var keptRealXSLFactory;
// Stands in for the registered creator and passes the call on unchanged. As a plain function it
// can capture nothing, so the real creator and the kept factory live in namespace variables.
HRESULT KeepingXSLCreator(const IID& iid, void** out)
{
    const HRESULT hr = realXSLCreator(iid, out);
    // The reference in *out belongs to the loader, so this handle must add its own. Taking over
    // the loader's would release the factory once too often.
    if (SUCCEEDED(hr)) keptRealXSLFactory.AssignAddingReference(static_cast<ZELBaseUnknown*>(*out));
    return hr;
}

TEST(ZELXMLLoader, TracedXSLFactoryHoldsTheRealOne)
{
    // Registering hands back the creator that was there before, which KeepingXSLCreator calls and
    // which is put back below.
    realXSLCreator = ZELRegisterClass(CLSID_ZELXSLFactory, &KeepingXSLCreator);
    ASSERT_NE(realXSLCreator, nullptr);
    ZELIXMLXSLFactory_var traced;
    const HRESULT hr = ZELLoadXSLFactory(traced, ZELTraceChoice::On);
    // Restored before the result is asserted: a failing ASSERT leaves the test at once, and later
    // loads would still run through the keeping creator.
    ZELRegisterClass(CLSID_ZELXSLFactory, realXSLCreator);
    ASSERT_EQ(hr, S_OK);
    ASSERT_NE(traced, nullptr);
    ASSERT_NE(keptRealXSLFactory, nullptr);
    EXPECT_STREQ(traced->GetImpl()->IsA(), "ZELXMLDbgXSLFactoryImpl");

    // The real factory is held by this test's handle and by the debug factory, which
    // lets it go with itself.
    const ZELBaseUnknown* real = keptRealXSLFactory->GetImpl();
    // The raw pointer adds no count, so the 2 are keptRealXSLFactory and the debug factory.
    // Dropping `traced` destroys the debug factory and leaves 1; a leaked reference would leave 2.
    EXPECT_EQ(real->GetRefCountForTesting(), 2u);
    traced = nullptr;
    EXPECT_EQ(real->GetRefCountForTesting(), 1u);
    // Lets the factory go now, as the namespace variable would otherwise hold it until the process
    // ends.
    keptRealXSLFactory = nullptr;
}

TEST(ZELXMLLoader, EnvironmentSwitchesTracing)
{
    unsetenv("ZELXML_TRACE");
    EXPECT_FALSE(ZELTracingRequestedByEnvironment());
    for (const char* on : {"1", "on", "YES", "true"}) {
        // The last argument makes setenv overwrite the value left by the previous round.
        setenv("ZELXML_TRACE", on, 1);
        EXPECT_TRUE(ZELTracingRequestedByEnvironment()) << on;
    }
    // A value that is set but not one of the accepted words counts as off, even a number such as
    // "2".
    for (const char* off : {"0", "off", "", "2"}) {
        setenv("ZELXML_TRACE", off, 1);
        EXPECT_FALSE(ZELTracingRequestedByEnvironment()) << off;
    }
    setenv("ZELXML_TRACE", "1", 1);
    ZELIXMLDOMDocumentBuilder_var builder;
    // Without a choice argument the loader follows the environment, here switched on just above.
    ASSERT_EQ(ZELLoadDocumentBuilder(builder), S_OK);
    EXPECT_EQ(ClassOf(builder), "ZELXMLDbgDOMDocumentBuilderImpl");
    unsetenv("ZELXML_TRACE");
}

// The module path is read once per process: each case runs in a fresh one.
class ZELXMLLoaderDeathTest : public ::testing::Test {
protected:
    // In this style googletest starts the test program again for each death test, so the child has
    // not yet read a module path when LoadWithModule sets one.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Folds three conditions into an exit code: 3 when the load fails with ZEL_E_DEBUG_MODULE, leaves
// the builder null and explains itself, 4 when one of them does not hold. A fallback to the real
// builder would thus give 4.
int LoadWithModule(const char* path)
{
    setenv("ZELXML_DEBUG_MODULE", path, 1);
    ZELIXMLDOMDocumentBuilder_var builder;
    const HRESULT hr = ZELLoadDocumentBuilder(builder, ZELTraceChoice::On);
    // The error comes with a reference that has to be released, so its text is examined first.
    ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
    const bool explained = error && !error->GetMessageText().IsEmpty();
    if (error) error->Release();
    return hr == ZEL_E_DEBUG_MODULE && builder == nullptr && explained ? 3 : 4;
}

TEST_F(ZELXMLLoaderDeathTest, MissingModuleIsAClearFailureNeverAFallback)
{
    // The exit code and the text are checked separately: the text is a regular expression matched
    // against what the child writes to stderr.
    EXPECT_EXIT(std::exit(LoadWithModule("/nonexistent/libZELXMLDebug.so")), ::testing::ExitedWithCode(3),
                "zelxml: cannot load the debug module /nonexistent/libZELXMLDebug.so");
}

TEST_F(ZELXMLLoaderDeathTest, LibraryWithoutTheEntryPointIsRefused)
{
    // The runtime library loads fine but is no debug module.
    Dl_info info{};
    // dladdr answers nonzero on success and names the file that holds ZELGetEnv, which gives the
    // path of a loadable library without fixing a build directory.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&ZELGetEnv), &info), 0);
    const std::string notAModule = info.dli_fname;
    EXPECT_EXIT(std::exit(LoadWithModule(notAModule.c_str())), ::testing::ExitedWithCode(3),
                "is not a debug module: it has no ZELDllGetClassObject");
}

}  // namespace
