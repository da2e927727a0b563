// Value describers: the text of one argument, result or receiver.
#include "ZELValueDescribers.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "ZELCharWalk.h"
#include "ZELCodePage.h"

namespace {

constexpr size_t kTruncateFrom = 48;
constexpr size_t kTruncatedKeep = 45;

}  // namespace

// Each text is put together in one std::string of the right size and handed over to
// the result without a copy: these run several times for every traced call.
ZELUnicodeString QuoteString(const ZELUnicodeString& text)
{
    const std::string_view bytes = text.View();
    std::string result;
    result.reserve(bytes.size() + 2);
    result.push_back('"');
    result.append(bytes);
    result.push_back('"');
    return ZELUnicodeString(std::move(result));
}

void AppendQuotedTruncated(std::string_view text, std::string& out)
{
    out.push_back('"');
    if (CountCharsUpTo(text, kTruncateFrom) < kTruncateFrom) {
        out.append(text);
        out.push_back('"');
        return;
    }
    const char* const begin = text.data();
    const char* const cut = SkipChars(begin, begin + text.size(), kTruncatedKeep);
    out.append(begin, static_cast<size_t>(cut - begin));
    out.append("...\"", 4);
}

ZELUnicodeString QuoteTruncated(const ZELUnicodeString& text)
{
    std::string result;
    AppendQuotedTruncated(text.View(), result);
    return ZELUnicodeString(std::move(result));
}

namespace {

#if defined(__SSE2__) && defined(__x86_64__)
// The sixteen hexadecimal digits of x, most significant first, in one register: each
// byte's two nibbles are spread into two bytes and turned into digits together.
__m128i HexDigits16(uint64_t x)
{
    const __m128i bytes = _mm_cvtsi64_si128(static_cast<long long>(__builtin_bswap64(x)));
    const __m128i low4 = _mm_set1_epi8(0x0F);
    const __m128i high = _mm_and_si128(_mm_srli_epi16(bytes, 4), low4);
    const __m128i nibbles = _mm_unpacklo_epi8(high, _mm_and_si128(bytes, low4));
    const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(nibbles, _mm_set1_epi8(9)), _mm_set1_epi8('A' - '0' - 10));
    return _mm_add_epi8(_mm_add_epi8(nibbles, _mm_set1_epi8('0')), letters);
}
#else
// The eight hexadecimal digits of x, most significant first, as the bytes of a word in
// memory order: each nibble is spread into a byte and turned into its digit in
// registers, so the text is written with one store.
uint64_t HexDigits(uint32_t x)
{
    uint64_t n = x;
    n = ((n & 0xFFFF0000ull) << 16) | (n & 0x0000FFFFull);
    n = ((n & 0x0000FF000000FF00ull) << 8) | (n & 0x000000FF000000FFull);
    n = ((n & 0x00F000F000F000F0ull) << 4) | (n & 0x000F000F000F000Full);
    const uint64_t letters = ((n + 0x0606060606060606ull) >> 4) & 0x0101010101010101ull;  // nibbles 10 to 15
    n += 0x3030303030303030ull + letters * ('A' - '0' - 10);
    // Byte 0 in memory must hold the most significant digit.
    return std::endian::native == std::endian::little ? __builtin_bswap64(n) : n;
}
#endif

// No format string to parse: every traced call describes one address or more. The
// digits are stored straight into `out` (a text put together on the stack first and
// copied would be read back before its stores have landed). Inline in both callers,
// so that a text begun empty is made in one step.
void AppendHexAddress(const void* address, std::string& out)
{
    const uint64_t value = reinterpret_cast<uintptr_t>(address);
    const size_t start = out.size();
    out.resize(start + 2 + 2 * sizeof(void*));
    char* const text = out.data() + start;
    text[0] = '0';
    text[1] = 'x';
#if defined(__SSE2__) && defined(__x86_64__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(text + 2), HexDigits16(value));
#else
    if constexpr (sizeof(void*) == 8) {
        const uint64_t high = HexDigits(static_cast<uint32_t>(value >> 32));
        const uint64_t low = HexDigits(static_cast<uint32_t>(value));
        std::memcpy(text + 2, &high, 8);
        std::memcpy(text + 10, &low, 8);
    } else {
        const uint64_t digits = HexDigits(static_cast<uint32_t>(value));
        std::memcpy(text + 2, &digits, 8);
    }
#endif
}

}  // namespace

void AppendPointerText(const void* address, std::string& out, ZELAddressKind kind)
{
    if (ZELObjectNumbers::On() && address) [[unlikely]]
        return ZELObjectNumbers::AppendNumber(address, kind, out);
    AppendHexAddress(address, out);
}

ZELUnicodeString DescribePointer(const void* address, ZELAddressKind kind)
{
    // The string made after the setting is asked, so that the address's text is made
    // in one step.
    if (ZELObjectNumbers::On() && address) [[unlikely]] {
        std::string number;
        ZELObjectNumbers::AppendNumber(address, kind, number);
        return ZELUnicodeString(std::move(number));
    }
    std::string result;
    AppendHexAddress(address, result);
    return ZELUnicodeString(std::move(result));
}

namespace {

// The decimal text that "%d" and "%u" give, without a format to parse: counts and
// indexes are described on every collection call.
template <class Number>
ZELUnicodeString DecimalText(Number value)
{
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    return ZELUnicodeString(digits, static_cast<size_t>(end.ptr - digits));
}

}  // namespace

ZELUnicodeString DescribeInt(int32_t value) { return DecimalText(value); }

ZELUnicodeString DescribeUnsigned(uint32_t value) { return DecimalText(value); }

ZELUnicodeString DescribeBytes(const char* data, size_t length)
{
    return QuoteString(ZELUnicodeString(data, data ? length : 0));
}

ZELUnicodeString DescribeStringList(const ZELListValZELUnicodeString& list)
{
    ZELUnicodeString result("[");
    for (int position = 1; position <= list.Size(); ++position) {
        if (position > 1) result.Append(", ", 2);
        result.Append("\"", 1);
        result.Append(list[position]);
        result.Append("\"", 1);
    }
    result.Append("]", 1);
    return result;
}

ZELUnicodeString DescribeSAXException(const ZELError* exception)
{
    ZELUnicodeString result("(SAXException)");
    result.Append(exception ? exception->GetMessageText() : ZELUnicodeString("NULL"));
    return result;
}

ZELUnicodeString DescribeMemoryBytes(const void* data, size_t size)
{
    ZELUnicodeString result;
    if (!data || size == 0) return result;
    if (ZELCodePage::IsUTF8(data, size)) {
        result.BuildFromUTF8(static_cast<const char*>(data), size);
    } else {
        // Copied into 16-bit storage: the bytes may sit at any alignment.
        std::vector<uint16_t> units(size / 2);
        if (!units.empty()) std::memcpy(units.data(), data, units.size() * sizeof(uint16_t));
        result.BuildFromUCChar(units.data(), units.size());
    }
    return result;
}
