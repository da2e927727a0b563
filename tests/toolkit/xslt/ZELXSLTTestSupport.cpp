// What the transformer's tests share.
#include "ZELXSLTTestSupport.h"

#include "ZELXmlReadsBack.h"

#include "ZELClassRegistry.h"
#include "../ZELToolkitTestSupport.h"
#include "pp/ZELXMLPPFactoryImpl.h"
#include "sax/ZELSAXFactoryImpl.h"
#include "xslt/ZELXMLXSLFactoryImpl.h"

namespace ZELXSLTTest {

// Builds the chain a transformer test runs through: a factory from the class registry, an input
// source over a file or a text, a transformer compiled from one source, and a run of it over
// another. Each step checks its HRESULT with EXPECT, which marks the test failed but lets the
// helper go on, so a failed step can hand back a null object. Compile is for stylesheets that must
// compile; TryCompile hands the failure back instead, for the test to judge.
std::string FixturePath(const std::string& name) { return std::string(ZEL_FIXTURES_DIR) + "/xslt/" + name; }

ZELIXMLXSLFactory_var XslFactory()
{
    ZELIXMLXSLFactory_var factory;
    const HRESULT hr = ZELCreateInstance(CLSID_ZELXSLFactory, nullptr, 0, ZELIXMLXSLFactory::GetIID(), factory.OutPointer());
    EXPECT_EQ(hr, S_OK);
    return factory;
}

ZELIXMLSAX2Factory_var SaxFactory()
{
    ZELIXMLSAX2Factory_var factory;
    const HRESULT hr = ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, ZELIXMLSAX2Factory::GetIID(), factory.OutPointer());
    EXPECT_EQ(hr, S_OK);
    return factory;
}

ZELIXMLPPFactory_var PPFactory()
{
    ZELIXMLPPFactory_var factory;
    const HRESULT hr = ZELCreateInstance(CLSID_ZELXMLPPFactory, nullptr, 0, ZELIXMLPPFactory::GetIID(), factory.OutPointer());
    EXPECT_EQ(hr, S_OK);
    return factory;
}

ZELISAXInputSource_var FileSource(const std::string& path)
{
    ZELISAXInputSource_var source;
    EXPECT_EQ(SaxFactory()->CreateInputSourceFromFile(ZELUnicodeString(path.c_str()), "", source), S_OK);
    return source;
}

ZELISAXInputSource_var FixtureSource(const std::string& name) { return FileSource(FixturePath(name)); }

ZELISAXInputSource_var TextSource(const std::string& text, const std::string& systemId)
{
    ZELISAXInputSource_var source;
    EXPECT_EQ(SaxFactory()->CreateInputSourceFromMemoryBuffer(ZELUnicodeString(text), "", source), S_OK);
    // The null check keeps a failed creation, already reported above, from becoming a crash here.
    if (source && !systemId.empty()) source->SetSystemId(ZELUnicodeString(systemId));
    return source;
}

// After a failure the returned transformer may be null, so a test asserts on it before use.
ZELIXMLXSLTransformer_var Compile(const ZELISAXInputSource_var& stylesheet)
{
    ZELIXMLXSLTransformer_var transformer;
    const HRESULT hr = XslFactory()->CreateTransformer(stylesheet, transformer);
    EXPECT_EQ(hr, S_OK) << ZELToolkitTest::LastError(hr);
    return transformer;
}

ZELIXMLXSLTransformer_var CompileFixture(const std::string& name) { return Compile(FixtureSource(name)); }

Outcome Transform(const ZELIXMLXSLTransformer_var& transformer, const ZELISAXInputSource_var& document,
                  const ZELIXMLPPOutputSource_var& output)
{
    Outcome outcome;
    ZELXMLPPMemoryBuffer buffer;
    ZELIXMLPPOutputSource_var memory;
    // With the caller's own output no memory source is made, `buffer` gets nothing from the run,
    // and the test reads the bytes from its own object.
    if (!output) {
        EXPECT_EQ(PPFactory()->CreateOutputSourceFromMemoryBuffer(buffer, memory), S_OK);
    }
    EXPECT_EQ(transformer->SetInputSource(document), S_OK);
    EXPECT_EQ(transformer->SetOutputSource(output ? output : memory), S_OK);
    outcome.hr = transformer->Transform();
    // Read right after the failing call, before later calls can replace the last error.
    if (FAILED(outcome.hr)) outcome.message = ZELToolkitTest::LastError(outcome.hr);
    // The transformer belongs to the caller and outlives this function, while `buffer` is a local,
    // so the source over it must be detached before returning. A caller's output is detached too;
    // the next Transform sets its own.
    EXPECT_EQ(transformer->SetOutputSource(nullptr), S_OK) << "the buffer goes with this call";
    const void* bytes = nullptr;
    size_t size = 0;
    // Read after a failure as well, so a test can check that a refused result left no bytes.
    buffer.GetBuffer(bytes, size);
    outcome.output.assign(static_cast<const char*>(bytes), size);
    // Every result written as XML reads back as XML (ZELXmlReadsBack.h).
    if (SUCCEEDED(outcome.hr) && !output) {
        EXPECT_TRUE(ZELReadsBackAsXml(outcome.output));
    }
    return outcome;
}

Outcome TryCompile(const ZELISAXInputSource_var& stylesheet)
{
    Outcome outcome;
    ZELIXMLXSLTransformer_var transformer;
    outcome.hr = XslFactory()->CreateTransformer(stylesheet, transformer);
    if (FAILED(outcome.hr)) outcome.message = ZELToolkitTest::LastError(outcome.hr);
    // Fails both for a success without a transformer and for a failure that still hands one out.
    EXPECT_EQ(!transformer, FAILED(outcome.hr)) << "a transformer exactly when it compiles";
    return outcome;
}

std::string Option(const ZELIXMLXSLTransformer_var& transformer, const std::string& name)
{
    ZELUnicodeString value;
    const HRESULT hr = transformer->GetOption(ZELUnicodeString(name), value);
    EXPECT_EQ(hr, S_OK) << ZELToolkitTest::LastError(hr);
    return std::string(value.View());
}

void SetOption(const ZELIXMLXSLTransformer_var& transformer, const std::string& name, const std::string& value)
{
    const HRESULT hr = transformer->SetOption(ZELUnicodeString(name), ZELUnicodeString(value));
    EXPECT_EQ(hr, S_OK) << name << "=" << value << ": " << ZELToolkitTest::LastError(hr);
}

}  // namespace ZELXSLTTest
