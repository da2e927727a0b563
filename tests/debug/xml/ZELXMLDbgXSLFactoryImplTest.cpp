// The debug XSL factory over the toolkit's own: CreateTransformer before it has a real
// factory, a stylesheet compiled into a debug transformer around the real one, a
// stylesheet that does not compile (the dump carries the toolkit's messages), and
// input sources the factory cannot hand on.
#include "ZELXMLDbgXSLFactoryImpl.h"

#include <gtest/gtest.h>

#include <string>

#include "ZELXSLDebugTestSupport.h"

ZEL_STUB_INTERFACE(ZELIXMLXSLTransformer)

namespace {

using namespace ZELXSLDebugTest;

const char* const kCreate = "ZELIXMLXSLFactory::CreateTransformer";

class XSLFactoryTest : public ZELSAXTest {
protected:
    const ZELScopedTraceSettings settings_{0, 5};
    ZELIXMLXSLFactory_var real_ = RealXSLFactory();
    ZELIXMLXSLFactory_var debug_ = DebugFactoryOver(ZELBaseUnknown_var(real_));
    // What the header describes: the face of the real factory the debug one holds.
    ZELIXMLXSLFactory_var held_ = RealFactoryBehind(debug_);
};

TEST_F(XSLFactoryTest, BeforeItHasARealFactoryCreateTransformerFailsAfterItsHeader)
{
    const ZELIXMLXSLFactory_var empty = DebugFactoryOver(nullptr);
    const DebugSource stylesheet("xslt/list.xsl");
    ZELIXMLXSLTransformer_var transformer = ZELStub<ZELIXMLXSLTransformer>::New();
    HRESULT hr = S_OK;
    const std::string printed = PrintedBy([&] { hr = empty->CreateTransformer(stylesheet.debug, transformer); });
    EXPECT_EQ(printed, ExpectedHeader(kCreate, "NULL_var") + ExpectedDumpWithoutError(E_FAIL));
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_FALSE(transformer) << "the client's handle is emptied";
}

TEST_F(XSLFactoryTest, ACompiledStylesheetComesBackAsADebugTransformerAroundTheRealOne)
{
    const DebugSource stylesheet("xslt/list.xsl");
    ZELIXMLXSLTransformer_var transformer = ZELStub<ZELIXMLXSLTransformer>::New();
    HRESULT hr = E_UNEXPECTED;
    const std::string printed = PrintedBy([&] { hr = debug_->CreateTransformer(stylesheet.debug, transformer); });
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(ClassOf(transformer), "ZELXMLDbgXSLTransformerImpl");
    const ZELIXMLXSLTransformer_var real = RealBehind(transformer);
    ASSERT_TRUE(real);
    EXPECT_EQ(ClassOf(real), "ZELXMLXSLTransformerImpl");
    EXPECT_EQ(printed, ExpectedHeader(kCreate, P(held_)) + ExpectedInput(0, P(stylesheet.real)) +
                           ExpectedOutput(1, P(real)));
    // The real factory compiled the real source behind the debug one.
    ZELISAXInputSource_var compiled;
    ASSERT_EQ(real->GetXslSource(compiled), S_OK);
    EXPECT_EQ(compiled, stylesheet.real);
}

TEST_F(XSLFactoryTest, AStylesheetThatDoesNotCompileIsDumpedWithTheToolkitsMessages)
{
    // What the toolkit says of it, untraced.
    const DebugSource stylesheet("xslt/duplicate-template.xsl");
    ZELIXMLXSLTransformer_var untraced;
    const HRESULT expected = real_->CreateTransformer(stylesheet.real, untraced);
    ASSERT_TRUE(FAILED(expected));
    const std::string message = ZELSAXLastErrorText(expected);
    ASSERT_NE(message.find("duplicate name 'twice'"), std::string::npos) << message;

    ZELIXMLXSLTransformer_var transformer = ZELStub<ZELIXMLXSLTransformer>::New();
    HRESULT hr = S_OK;
    const std::string printed = PrintedBy([&] { hr = debug_->CreateTransformer(stylesheet.debug, transformer); });
    EXPECT_EQ(hr, expected);
    EXPECT_FALSE(transformer);
    // The dump folds the long lines (the fixture's path) as every dump does.
    EXPECT_EQ(printed, ExpectedHeader(kCreate, P(held_)) + ExpectedInput(0, P(stylesheet.real)) + ExpectedDumpOf(message));
}

TEST_F(XSLFactoryTest, ASourceOfNoDebugFactoryEndsTheCallAndANullOneReachesTheRealFactory)
{
    // The toolkit's own source handed to the debug factory: refused before the real
    // factory sees it, with the reason.
    ZELError::ZELClearLastError();
    const ZELISAXInputSource_var foreign = RealFileSource("xslt/list.xsl");
    ZELIXMLXSLTransformer_var transformer = ZELStub<ZELIXMLXSLTransformer>::New();
    HRESULT hr = S_OK;
    std::string printed = PrintedBy([&] { hr = debug_->CreateTransformer(foreign, transformer); });
    EXPECT_EQ(printed, ExpectedHeader(kCreate, P(held_)) +
                           ExpectedDumpWithMessage("the input source was not made by a debug factory"));
    EXPECT_EQ(hr, E_NOINTERFACE);
    EXPECT_FALSE(transformer);

    // No source at all is the real factory's to refuse.
    ZELIXMLXSLTransformer_var none;
    const HRESULT refused = real_->CreateTransformer(nullptr, none);
    ASSERT_TRUE(FAILED(refused));
    const std::string reason = ZELSAXLastErrorText(refused);
    transformer = ZELStub<ZELIXMLXSLTransformer>::New();
    printed = PrintedBy([&] { hr = debug_->CreateTransformer(nullptr, transformer); });
    EXPECT_EQ(printed, ExpectedHeader(kCreate, P(held_)) + ExpectedInput(0, "NULL_var") + ExpectedDumpOf(reason));
    EXPECT_EQ(hr, refused);
    EXPECT_FALSE(transformer);
}

}  // namespace
