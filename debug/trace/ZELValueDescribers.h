// Value describers: the text of one argument, result or receiver of a traced call.
//
// Each takes a value and returns a new string; none prints, fails or changes its
// argument. Strings are quoted without escaping anything inside. An address reads
// "0x" followed by upper-case hexadecimal digits, zero-padded to the width of a
// pointer (16 digits on a 64-bit target, 8 on a 32-bit one); with object numbers on
// (ZELObjectNumbers.h), "#" and the number of what is there, in the same width.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "ZELError.h"
#include "ZELListValZELUnicodeString.h"
#include "ZELObjectNumbers.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"
#include "ZELVar.h"

// "text"
ZELUnicodeString QuoteString(const ZELUnicodeString& text);
// Like QuoteString, but a text of 48 characters or more shows its first 45 and "...".
ZELUnicodeString QuoteTruncated(const ZELUnicodeString& text);

// The address text; a null address gives 0x followed by zeros. `kind` says what is
// there, for its number.
ZELUnicodeString DescribePointer(const void* address, ZELAddressKind kind = ZELAddressKind::Object);

// The texts of DescribePointer and QuoteTruncated appended to one being put together,
// for the describers that build a longer text out of them without a string each.
void AppendPointerText(const void* address, std::string& out, ZELAddressKind kind = ZELAddressKind::Object);
void AppendQuotedTruncated(std::string_view text, std::string& out);

// "NULL_var" for an empty handle, else the address of the interface it holds.
template <class Itf>
ZELUnicodeString DescribeHandle(const ZELVar<Itf>& handle)
{
    if (!handle) return ZELUnicodeString("NULL_var");
    return DescribePointer(static_cast<const void*>(handle.GetPointer()));
}

// "true" for any non-zero value (the one-byte booleans of the interfaces hold any).
template <std::integral T>
ZELUnicodeString DescribeBool(T value)
{
    return ZELUnicodeString(value != 0 ? "true" : "false");
}

ZELUnicodeString DescribeInt(int32_t value);        // "%d"
ZELUnicodeString DescribeUnsigned(uint32_t value);  // "%u"

// The first `length` bytes of data, quoted.
ZELUnicodeString DescribeBytes(const char* data, size_t length);

// ["a", "b"]; an empty list gives [].
ZELUnicodeString DescribeStringList(const ZELListValZELUnicodeString& list);

// "(SAXException)" followed by the message, or by "NULL" for a null pointer.
ZELUnicodeString DescribeSAXException(const ZELError* exception);

// Buffer content as text, unquoted: UTF-8 when the bytes are valid UTF-8, else read as
// 16-bit units (an odd last byte is ignored). No data gives the empty string.
ZELUnicodeString DescribeMemoryBytes(const void* data, size_t size);

namespace ZELDescribeDetail {
// Calls an operation on a handle or pointer (through ->) or on an object (through .),
// so the describers below take any of them; `empty` is set for an empty handle.
template <class Target, class Call>
HRESULT Invoke(Target& target, bool& empty, Call call)
{
    empty = false;
    if constexpr (std::is_pointer_v<Target>) {
        if (!target) {
            empty = true;
            return E_POINTER;
        }
        return call(*target);
    } else if constexpr (requires { target.operator->(); }) {
        if (!target) {
            empty = true;
            return E_POINTER;
        }
        return call(*target.operator->());
    } else {
        return call(target);
    }
}
}  // namespace ZELDescribeDetail

// "xpath: " followed by the expression's text (or by nothing when GetExpression
// fails); "NULL_var" for an empty handle. Takes a handle or an object offering
// HRESULT GetExpression(ZELUnicodeString&).
template <class Expression>
ZELUnicodeString DescribeXPathExpression(Expression&& expression)
{
    ZELUnicodeString text;
    bool empty = false;
    const HRESULT hr = ZELDescribeDetail::Invoke(expression, empty, [&text](auto& e) { return e.GetExpression(text); });
    if (empty) return ZELUnicodeString("NULL_var");
    ZELUnicodeString result("xpath: ");
    if (SUCCEEDED(hr)) result.Append(text);
    return result;
}

// The content of a memory buffer (see DescribeMemoryBytes); the empty string for an
// empty handle or a failing GetBuffer. Takes a handle or an object offering
// HRESULT GetBuffer(const void*& data, size_t& size).
template <class Buffer>
ZELUnicodeString DescribeMemoryBuffer(Buffer&& buffer)
{
    const void* data = nullptr;
    size_t size = 0;
    bool empty = false;
    const HRESULT hr = ZELDescribeDetail::Invoke(buffer, empty, [&](auto& b) { return b.GetBuffer(data, size); });
    if (empty || FAILED(hr)) return ZELUnicodeString();
    return DescribeMemoryBytes(data, size);
}
