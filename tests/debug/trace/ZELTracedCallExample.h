// The traced call the kernel's tests trace: GetAttribute of an element, its printing
// steps (TracedCall) written out by hand, as the traced course takes them for a row of
// that shape, over a stand-in for a real element.
#pragma once

#include "ZELBaseUnknown.h"
#include "ZELError.h"
#include "ZELTracedCall.h"
#include "ZELValueDescribers.h"

// A stand-in for a real element: answers GetAttribute from one name/value pair, or
// fails with a chosen result, recording a chosen message as its last error (none when
// null).
class FakeElement : public ZELBaseUnknown {
public:
    explicit FakeElement(HRESULT result, const char* message = nullptr) : result_(result), message_(message) {}
    HRESULT GetAttribute(const ZELUnicodeString& name, ZELUnicodeString& value)
    {
        if (FAILED(result_)) return message_ ? ZELFail(result_, message_) : result_;
        value = name == "lang" ? "en" : "";
        return result_;
    }

private:
    HRESULT result_;
    const char* message_;
};

// The printing steps of a GetAttribute row, by hand; the receiver reads as an element
// "book".
inline HRESULT TracedGetAttribute(const ZELVar<FakeElement>& real, const ZELUnicodeString& name,
                                  ZELUnicodeString& value)
{
    ResetOuts(value);
    ZELUnicodeString receiver = DescribeHandle(real);
    receiver.Append(" -- ELEMENT -- book");
    TracedCall call("ZELIDOMElement::GetAttribute", receiver);
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(name));
    const HRESULT hr = real->GetAttribute(name, value);
    if (SUCCEEDED(hr)) call.Output(1, QuoteString(value));
    return call.Finish(hr);
}
