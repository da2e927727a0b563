// Prints a few traced calls through the trace kernel alone: a successful call with its
// header box, input and output lines; a long input that folds; and two failing calls,
// one with a recorded last error message and one without.
#include <string>

#include "ZELError.h"
#include "ZELTracedCall.h"
#include "ZELValueDescribers.h"

namespace {

// Something with an address to describe, standing in for a real element.
struct Element {
    const char* name;
};

ZELUnicodeString ElementText(const Element& element)
{
    ZELUnicodeString text = DescribePointer(&element);
    text.Append(" -- ELEMENT -- ");
    text.Append(element.name);
    return text;
}

HRESULT GetAttribute(const Element& element, const ZELUnicodeString& name, ZELUnicodeString& value)
{
    ResetOuts(value);
    TracedCall call("ZELIDOMElement::GetAttribute", ElementText(element));
    call.Input(0, QuoteString(name));
    HRESULT hr = E_FAIL;
    if (name == "lang") {
        value = "en";
        hr = S_OK;
    } else if (name == "id") {
        hr = ZELFail(E_INVALIDARG,
                     "attribute id is not declared on element book (line 3, column 7); the "
                     "document type declares only lang and title for it");
    }
    if (SUCCEEDED(hr)) call.Output(1, QuoteString(value));
    return call.Finish(hr);
}

HRESULT SetTextContent(const Element& element, const ZELUnicodeString& text)
{
    TracedCall call("ZELIDOMNode::SetTextContent", ElementText(element));
    call.Input(0, QuoteString(text));
    return call.Finish(S_OK);
}

}  // namespace

int main()
{
    const Element book{"book"};
    ZELUnicodeString value;
    (void)GetAttribute(book, "lang", value);

    std::string letters;
    for (int i = 0; i < 150; ++i) letters.push_back(static_cast<char>('a' + i % 10));
    (void)SetTextContent(book, ZELUnicodeString(std::string_view(letters)));

    (void)GetAttribute(book, "id", value);
    ZELError::ZELClearLastError();
    (void)GetAttribute(book, "title", value);
    return 0;
}
