// UTF-8 strings counted in code points.
#include "ZELUnicodeString.h"

#include <cstdio>
#include <cstring>

namespace {

// Writes the shortest form for the code point and checks nothing, so callers must replace
// surrogates and values above 0x10FFFF first. U+20AC takes the three-byte branch: 0xE0|0x2,
// 0x80|0x02, 0x80|0x2C, giving E2 82 AC.
void AppendUTF8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Byte offset of character `index`, scanning from the start; clipped to the end.
size_t ByteOffsetOfChar(const std::string& bytes, size_t index)
{
    size_t offset = 0;
    const size_t size = bytes.size();
    // Each step moves at least one byte, because CharByteLength returns 0 only when nothing
    // remains; the loop therefore ends even on malformed bytes.
    for (size_t i = 0; i < index && offset < size; ++i)
        offset += ZELUnicodeString::CharByteLength(bytes.data() + offset, size - offset);
    return offset;
}

}  // namespace

// Null becomes the empty string, since std::string must not be built from a null pointer.
ZELUnicodeString::ZELUnicodeString(const char* text) : bytes_(text ? text : "") {}

ZELUnicodeString::ZELUnicodeString(const char* bytes, size_t length)
    : bytes_(bytes ? std::string(bytes, length) : std::string())
{
}

ZELUnicodeString::ZELUnicodeString(ZELUnicodeChar c, size_t count) { Append(c, count); }

ZELUnicodeString::ZELUnicodeString(std::string_view bytes) : bytes_(bytes) {}

ZELUnicodeString& ZELUnicodeString::Append(const ZELUnicodeString& other)
{
    bytes_.append(other.bytes_);
    return *this;
}

ZELUnicodeString& ZELUnicodeString::Append(const char* text)
{
    if (text) bytes_.append(text);
    return *this;
}

ZELUnicodeString& ZELUnicodeString::Append(ZELUnicodeChar c, size_t count)
{
    uint32_t cp = c.GetCodePoint();
    // Surrogates and values past the Unicode range become U+FFFD. Encoded as they are,
    // CharByteLength would reject them and count each of their bytes as a character.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        bytes_.append(count, static_cast<char>(cp));
        return *this;
    }
    // Encodes the character once and repeats those bytes; a count of 0 appends nothing.
    std::string one;
    AppendUTF8(one, cp);
    bytes_.reserve(bytes_.size() + one.size() * count);
    for (size_t i = 0; i < count; ++i) bytes_.append(one);
    return *this;
}

ZELUnicodeString ZELUnicodeString::SubString(size_t start, size_t length) const
{
    // Both ends fall on character boundaries. For "aéb" (61 C3 A9 62), start 1 and length 1 give
    // begin 1 and end 3, so C3 A9 is returned. A start past the end gives an empty string.
    const size_t begin = ByteOffsetOfChar(bytes_, start);
    size_t end = begin;
    const size_t size = bytes_.size();
    for (size_t i = 0; i < length && end < size; ++i)
        end += CharByteLength(bytes_.data() + end, size - end);
    return ZELUnicodeString(std::string_view(bytes_).substr(begin, end - begin));
}

size_t ZELUnicodeString::GetLengthInChar() const
{
    size_t count = 0;
    const size_t size = bytes_.size();
    for (size_t offset = 0; offset < size; ++count)
        offset += CharByteLength(bytes_.data() + offset, size - offset);
    return count;
}

HRESULT ZELUnicodeString::BuildFromNum(int value, const char* format)
{
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, format ? format : "%d", value);
    if (n < 0) return E_INVALIDARG;
    // snprintf returns the length the full text would have, which can exceed the buffer; the clamp
    // keeps at most the 63 characters really written, and the result is still S_OK.
    bytes_.assign(buffer, static_cast<size_t>(n) < sizeof buffer ? n : sizeof buffer - 1);
    return S_OK;
}

HRESULT ZELUnicodeString::BuildFromNum(unsigned value, const char* format)
{
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, format ? format : "%u", value);
    if (n < 0) return E_INVALIDARG;
    bytes_.assign(buffer, static_cast<size_t>(n) < sizeof buffer ? n : sizeof buffer - 1);
    return S_OK;
}

HRESULT ZELUnicodeString::BuildFromUTF8(const char* bytes, size_t length)
{
    // Null is accepted only with length 0, which empties the string. The bytes are stored without
    // validation; malformed ones are dealt with when characters are counted.
    if (!bytes && length) return E_POINTER;
    bytes_.assign(bytes ? bytes : "", bytes ? length : 0);
    return S_OK;
}

HRESULT ZELUnicodeString::BuildFromUCChar(const uint16_t* units, size_t count)
{
    if (!units && count) return E_POINTER;
    // Built aside and swapped in at the end, so the old content stays until the conversion is
    // complete.
    std::string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t u = units[i];
        // The bound is tested before the next unit is read, so a high surrogate in last place
        // falls through to the U+FFFD branch.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            uint32_t low = units[++i];
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUTF8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUTF8(out, 0xFFFD);
        } else {
            AppendUTF8(out, u);
        }
    }
    bytes_.swap(out);
    return S_OK;
}

size_t ZELUnicodeString::CharByteLength(const char* p, size_t remaining)
{
    if (remaining == 0) return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    const unsigned char b0 = s[0];
    if (b0 < 0x80) return 1;
    size_t need;
    uint32_t min;
    uint32_t cp;
    if ((b0 & 0xE0) == 0xC0) { need = 2; min = 0x80; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { need = 3; min = 0x800; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { need = 4; min = 0x10000; cp = b0 & 0x07; }
    else return 1;
    // Must come before the loop, which reads need - 1 further bytes; a sequence cut off by the end
    // counts byte by byte.
    if (remaining < need) return 1;
    for (size_t i = 1; i < need; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 1;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    // Rejects overlong forms, surrogates and values out of range: C0 80 decodes to 0, below the
    // two-byte minimum 0x80, so C0 counts alone.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
    return need;
}
