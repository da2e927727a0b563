// JSON text: strings and the numbers of a trace record.
//
// A string is written between double quotes with every character JSON does not allow
// raw escaped: the quote and the backslash, the control characters below U+0020 (\n,
// \r, \t, \b and \f by their short forms, the others as \u00XX). Valid UTF-8 is
// copied as it is. A byte that does not start a valid UTF-8 sequence is one character
// of the text (as ZELUnicodeString counts it) and becomes one U+FFFD each, so a text
// keeps its length in characters and the record stays valid UTF-8 whatever the text.
//
// Each text has two forms: appended to a std::string, or written at a pointer into a
// buffer that has room for the most it can take (the trace record puts its events
// together so, a few pieces a traced call).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Appends `text` to `out` as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view text);
// The same for the characters of `text` between two escaped double quotes: the JSON
// string of '"' + text + '"', without that copy.
void AppendJsonQuotedString(std::string& out, std::string_view text);
// Appends the characters of `text` escaped, without quotes around them.
void AppendJsonEscaped(std::string& out, std::string_view text);
// AppendJsonString for JSON that stands inside an HTML <script> element: "<", ">" and
// "&" are written \u003C, \u003E and \u0026 as well (so no text can close the element),
// and U+2028 and U+2029 \u2028 and \u2029.
void AppendJsonStringForScript(std::string& out, std::string_view text);

// Appends a count of nanoseconds as microseconds with three decimals ("12.345").
void AppendMicroseconds(std::string& out, uint64_t nanoseconds);
// Appends a number in decimal.
void AppendDecimal(std::string& out, uint64_t value);
// Appends an HRESULT as "0x" and eight upper-case hexadecimal digits, quoted.
void AppendJsonResult(std::string& out, int32_t hr);

// The pointer forms: each writes at `out` and returns the end of what it wrote. They
// are the record's, written for every traced call, so the small ones are inline.
//
// The room the escaped characters of `size` bytes of text need: six bytes a byte at
// most (\u00XX), and sixteen more, which the writer may fill with bytes past the
// text's end that the next piece overwrites.
inline constexpr size_t JsonEscapedMax(size_t size) { return 6 * size + 16; }
// Any text; WriteJsonEscaped sends it the texts it does not copy itself.
char* WriteJsonEscapedText(char* out, std::string_view text);

// Whether any of eight bytes is not copied as it is: below 0x20, from 0x80, '"' or '\\'.
inline bool HasJsonSpecialByte(uint64_t word)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    const auto hasZero = [](uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    uint64_t special = (word & kHighs) | ((word - kOnes * 0x20) & ~word & kHighs);
    special |= hasZero(word ^ (kOnes * '"')) | hasZero(word ^ (kOnes * '\\'));
    return special != 0;
}

inline char* WriteJsonEscaped(char* out, std::string_view text)
{
    // A short text with nothing to escape, as most of a record's are (an address, a
    // node type, a name), is checked and copied as two or three words that overlap.
    const size_t size = text.size();
    const char* const p = text.data();
    if (size >= 8 && size <= 24) {
        const size_t middle = size > 16 ? 8 : size - 8;
        uint64_t first, second, last;
        std::memcpy(&first, p, 8);
        std::memcpy(&second, p + middle, 8);
        std::memcpy(&last, p + size - 8, 8);
        if (!HasJsonSpecialByte(first) && !HasJsonSpecialByte(second) && !HasJsonSpecialByte(last)) {
            std::memcpy(out, &first, 8);
            std::memcpy(out + middle, &second, 8);
            std::memcpy(out + size - 8, &last, 8);
            return out + size;
        }
    } else if (size >= 4 && size < 8) {
        uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + size - 4, 4);
        if (!HasJsonSpecialByte(first | static_cast<uint64_t>(last) << 32)) {
            std::memcpy(out, &first, 4);
            std::memcpy(out + size - 4, &last, 4);
            return out + size;
        }
    }
    return WriteJsonEscapedText(out, text);
}

// "00" to "99", for writing numbers two digits at a time.
struct ZELDigitPairs {
    char text[200];
};
inline constexpr ZELDigitPairs kZELDigitPairs = [] {
    ZELDigitPairs pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs.text[2 * i] = static_cast<char>('0' + i / 10);
        pairs.text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Room for 20, a 64-bit number's digits (writing 16 at least).
constexpr size_t kDecimalMax = 20;
inline char* WriteLongDecimal(char* out, uint64_t value);
inline char* WriteDecimal(char* out, uint64_t value)
{
    // Below 10^8 (a record's times and numbers, nearly always): the eight digits are
    // worked out at once in the bytes of one word, two 4-digit halves split into
    // pairs, then into digits, most significant first in memory; the word is copied
    // less its leading zeros.
    if (value < 10) {  // an argument's index, a short call's duration
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    if (value < 100'000'000) [[likely]] {
        const uint64_t halves = value / 10'000 | (value % 10'000) << 32;
        const uint64_t hundreds = (halves * 10'486) >> 20 & 0x0000'007F'0000'007Full;
        const uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
        const uint64_t tens = (pairs * 103) >> 10 & 0x000F'000F'000F'000Full;
        const uint64_t digits = tens | (pairs - tens * 10) << 8;
        const unsigned zeros = value ? static_cast<unsigned>(__builtin_ctzll(digits)) / 8 : 7;
        const uint64_t text = (digits + 0x3030'3030'3030'3030ull) >> (8 * zeros);
        std::memcpy(out, &text, sizeof text);
        return out + 8 - zeros;
    }
    return WriteLongDecimal(out, value);
}
inline char* WriteLongDecimal(char* out, uint64_t value)
{
    // Put together right-aligned, then copied as one block of sixteen bytes (what
    // follows the digits is overwritten by the next piece), or of their number.
    char digits[kDecimalMax + 16];
    std::memset(digits + kDecimalMax, 0, 16);
    char* p = digits + kDecimalMax;
    for (; value >= 100; value /= 100) {
        p -= 2;
        std::memcpy(p, kZELDigitPairs.text + value % 100 * 2, 2);
    }
    if (value >= 10) {
        p -= 2;
        std::memcpy(p, kZELDigitPairs.text + value * 2, 2);
    } else {
        *--p = static_cast<char>('0' + value);
    }
    const size_t count = static_cast<size_t>(digits + kDecimalMax - p);
    if (count <= 16) {
        std::memcpy(out, p, 16);
    } else {
        std::memcpy(out, p, count);
    }
    return out + count;
}

// Room for 24: the digits, the point and three decimals.
constexpr size_t kMicrosecondsMax = 24;
inline char* WriteMicroseconds(char* out, uint64_t nanoseconds)
{
    out = WriteDecimal(out, nanoseconds / 1000);
    const auto fraction = static_cast<unsigned>(nanoseconds % 1000);
    out[0] = '.';
    out[1] = static_cast<char>('0' + fraction / 100);
    std::memcpy(out + 2, kZELDigitPairs.text + fraction % 100 * 2, 2);
    return out + 4;
}

// Room for 12: the result quoted.
constexpr size_t kJsonResultMax = 12;
inline char* WriteJsonResult(char* out, int32_t hr)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    const auto code = static_cast<uint32_t>(hr);
    std::memcpy(out, "\"0x", 3);
    for (int i = 0; i < 8; ++i) out[3 + i] = kDigits[(code >> (28 - 4 * i)) & 0x0F];
    out[11] = '"';
    return out + 12;
}
