// What the DOM tests share: debug nodes made the way the module makes them, the real
// node behind a debug handle, and a fixture that checks every fake is released.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ZELBuilder.h"
#include "ZELClassRegistry.h"
#include "ZELComponent.h"
#include "ZELDOMNodeWrapping.h"
#include "ZELError.h"
#include "ZELExpectedTrace.h"
#include "ZELFakeDOM.h"
#include "ZELTraceSettingsTesting.h"
#include "../trace/ZELTraceTestText.h"

template <class Itf>
std::string P(const ZELVar<Itf>& handle)
{
    return ExpectedPointer(handle.GetPointer());
}

inline std::string Text(const ZELUnicodeString& text) { return std::string(text.View()); }

// The debug node of a fake real node, through a handle of Out.
template <class Out = ZELIDOMNode, class Itf>
ZELVar<Out> Wrapped(const ZELFakeVar<Itf>& real)
{
    ZELVar<Out> debug;
    EXPECT_EQ(WrapNode(FaceOf(real), debug), S_OK);
    EXPECT_TRUE(debug);
    return debug;
}

// The address of the real node inside a debug node ("null" when there is none or it
// is no debug node).
template <class Itf>
std::string RealBehind(const ZELVar<Itf>& debug)
{
    ZELIDOMNode_var real;
    UnwrapNode(debug, real);
    return real ? P(real) : "null";
}

// The implementation class behind any face.
template <class Itf>
std::string ClassOf(const ZELVar<Itf>& handle)
{
    return handle ? handle->GetImpl()->IsA() : "null";
}

// A debug node of class Debug holding no real node, through its Itf face.
template <class Debug, class Itf, class RealItf>
ZELVar<Itf> EmptyDebugNode()
{
    ZELBaseUnknown_var debug = ZELBaseUnknown_var::Adopt(new Debug(ZELVar<RealItf>()));
    return ZELVar<Itf>(debug);
}

inline std::string DumpOf(HRESULT hr) { return ExpectedDumpWithoutError(hr); }

class ZELDOMTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZELError::ZELClearLastError();
        fakesBefore_ = ZELFakeLiveCount();
    }
    void TearDown() override
    {
        ZELError::ZELClearLastError();
        EXPECT_EQ(ZELFakeLiveCount(), fakesBefore_) << "a fake was not released";
    }

private:
    int fakesBefore_ = 0;
};

// Debug nodes over the real toolkit: the real document builder (CLSID_MSXML4_DOM, the
// one the structure describers ask for), and documents of tests/fixtures/trace parsed
// by it. Skipped when no real builder is registered (the toolkit not linked in).
class ZELDOMRealBuilderTest : public ZELDOMTest {
protected:
    void SetUp() override
    {
        ZELDOMTest::SetUp();
        if (FAILED(ZELCreateInstance(CLSID_MSXML4_DOM, nullptr, 0, IID_ZELIXMLDOMDocumentBuilder, builder_.OutPointer())) ||
            !builder_)
            GTEST_SKIP() << "no real document builder in this test program";
    }

    ZELIDOMDocument_var Parse(const char* fixture)
    {
        ZELIDOMDocument_var document;
        const std::string path = std::string(ZEL_FIXTURES_DIR) + "/trace/" + fixture;
        EXPECT_EQ(builder_->Parse(ZELUnicodeString(path.c_str()), document, {}, {}, nullptr, nullptr), S_OK) << path;
        return document;
    }

    ZELIXMLDOMDocumentBuilder_var builder_;
};
