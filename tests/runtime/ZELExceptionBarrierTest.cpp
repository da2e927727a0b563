// No exception leaves an operation: through a tie, a routed face and a barred BOA face,
// what the implementation throws comes back as E_OUTOFMEMORY ("out of memory in
// Interface::Operation") for an allocation failure and E_UNEXPECTED with the
// exception's text for anything else, recorded as the last error.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "ZELError.h"
#include "ZELTestInterfaces.h"

namespace {

// What the implementations below throw on their next call.
std::function<void()> toThrow;

void ThrowAsTold()
{
    if (toThrow) toThrow();
}

class ThrowingGreeter : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ThrowingGreeter)

public:
    HRESULT Greet(const ZELUnicodeString&, ZELUnicodeString& greeting)
    {
        ThrowAsTold();
        greeting = "hi";
        return S_OK;
    }
};
ZEL_DEFINE_CLASS(ThrowingGreeter, ZELBaseUnknown::MetaObject(), "ZELnull")

class ThrowingCounter : public ZELITestCounter {
    ZEL_DECLARE_CLASS(ThrowingCounter)

public:
    HRESULT Next(int& value) override
    {
        ThrowAsTold();
        value = 1;
        return S_OK;
    }
};
ZEL_DEFINE_CLASS(ThrowingCounter, ZELITestCounter::MetaObject(), "ZELnull")

class ThrowingRoutedCounter final : public ZELITestCounter::ZELRouted<ThrowingRoutedCounter, ZELITestCounter> {
public:
    template <class Class, class Operation, class... Args>
    HRESULT Route(Args&...)
    {
        ThrowAsTold();
        return S_OK;
    }
};

std::string LastErrorText(HRESULT hr)
{
    ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
    if (!error) return "<none>";
    std::string text(error->GetMessageText().View());
    error->Release();
    return text;
}

TEST(ZELExceptionBarrier, WhatAnOperationThrowsIsItsFailure)
{
    const struct {
        const char* name;
        std::function<void()> thrown;
        HRESULT hr;
        std::string what;  // the message, before " in Interface::Operation"
        std::string after;
    } cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY, "out of memory", ""},
        {"length_error", [] { throw std::length_error("too long"); }, E_OUTOFMEMORY, "out of memory", ""},
        {"runtime_error", [] { throw std::runtime_error("it broke"); }, E_UNEXPECTED, "unexpected exception",
         ": it broke"},
        {"an int", [] { throw 42; }, E_UNEXPECTED, "unexpected exception", ""},
    };
    const ZELVar<ThrowingGreeter> greeter = ZELMake<ThrowingGreeter>();
    const ZELITestGreeter_var greeterFace =
        ZELITestGreeter_var::Adopt(new TIE_ZELITestGreeter<ThrowingGreeter>(greeter.GetPointer()));
    const ZELITestCounter_var barred =
        ZELITestCounter_var::Adopt(new ZELBarred<ThrowingCounter, ZELITestCounter>);
    const ZELVar<ThrowingRoutedCounter> routed = ZELMake<ThrowingRoutedCounter>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toThrow = c.thrown;
        ZELUnicodeString greeting = "stale";
        int value = 0;
        EXPECT_EQ(greeterFace->Greet("you", greeting), c.hr);
        EXPECT_EQ(LastErrorText(c.hr), c.what + " in ZELITestGreeter::Greet" + c.after);
        EXPECT_EQ(barred->Next(value), c.hr);
        EXPECT_EQ(LastErrorText(c.hr), c.what + " in ZELITestCounter::Next" + c.after);
        ZELITestCounter& face = *routed.GetPointer();
        EXPECT_EQ(face.Next(value), c.hr);
        EXPECT_EQ(LastErrorText(c.hr), c.what + " in ZELITestCounter::Next" + c.after);
    }
    // Without an exception, each answers as its implementation does.
    toThrow = nullptr;
    ZELUnicodeString greeting;
    int value = 0;
    EXPECT_EQ(greeterFace->Greet("you", greeting), S_OK);
    EXPECT_EQ(greeting, ZELUnicodeString("hi"));
    EXPECT_EQ(barred->Next(value), S_OK);
    EXPECT_EQ(value, 1);
}

}  // namespace
