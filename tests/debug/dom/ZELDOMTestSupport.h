// What the DOM tests share: debug nodes made the way the module makes them, the real
// node behind a debug handle, and a fixture that checks every fake is released.
#pragma once

#include <gtest/gtest.h>

#include <string>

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
