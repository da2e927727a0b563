// JSON text: escaped strings, microseconds, decimal numbers, result codes.
#include "ZELJsonText.h"

#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ZELUnicodeString.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Bytes copied as they are: printable ASCII but for the quote and the backslash (and,
// inside a script element, the three characters HTML gives a meaning).
constexpr bool IsPlainJsonByte(unsigned char c, bool script)
{
    if (script && (c == '<' || c == '>' || c == '&')) return false;
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

struct PlainBytes {
    bool plain[256];
};
constexpr PlainBytes PlainBytesFor(bool script)
{
    PlainBytes table{};
    for (unsigned c = 0; c < 256; ++c) table.plain[c] = IsPlainJsonByte(static_cast<unsigned char>(c), script);
    return table;
}
constexpr PlainBytes kPlain[2] = {PlainBytesFor(false), PlainBytesFor(true)};

template <size_t N>
char* Put(char* out, const char (&text)[N])
{
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

char* Escape(char* out, unsigned char c)
{
    switch (c) {
    case '"': return Put(out, "\\\"");
    case '\\': return Put(out, "\\\\");
    case '\n': return Put(out, "\\n");
    case '\r': return Put(out, "\\r");
    case '\t': return Put(out, "\\t");
    case '\b': return Put(out, "\\b");
    case '\f': return Put(out, "\\f");
    default: {
        const char escape[] = {'\\', 'u', '0', '0', kHexDigits[c >> 4], kHexDigits[c & 0x0F]};
        std::memcpy(out, escape, sizeof escape);
        return out + sizeof escape;
    }
    }
}

#if defined(__SSE2__)
// The bytes of a block of sixteen that are not plain, one bit each.
template <bool Script>
int SpecialBytes(__m128i bytes)
{
    // Signed, a byte of 0x80 or above is below 0x20 too.
    __m128i special = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
    special = _mm_or_si128(special, _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)));
    if constexpr (Script) {
        special = _mm_or_si128(special, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('<')));
        special = _mm_or_si128(special, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('>')));
        special = _mm_or_si128(special, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')));
    }
    return _mm_movemask_epi8(special);
}
#endif

// Whether eight bytes are all plain, in general registers.
template <bool Script>
bool AllPlain(uint64_t word)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    const auto hasZero = [](uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    // Below 0x20 (for bytes without their high bit, which is caught on its own).
    uint64_t special = (word & kHighs) | ((word - kOnes * 0x20) & ~word & kHighs);
    special |= hasZero(word ^ (kOnes * '"')) | hasZero(word ^ (kOnes * '\\'));
    if constexpr (Script)
        special |= hasZero(word ^ (kOnes * '<')) | hasZero(word ^ (kOnes * '>')) | hasZero(word ^ (kOnes * '&'));
    return special == 0;
}

// Copies the run of plain bytes that starts at p to `out`, and returns its end. Most
// texts are plain throughout: they are crossed sixteen bytes at a time where SSE2 is
// there, the last sixteen read whole (overlapping what was read before), else eight.
template <bool Script>
const char* PlainRunEnd(const char* p, const char* end, char*& out)
{
#if defined(__SSE2__)
    if (end - p >= 16) {
        for (; end - p > 16; p += 16, out += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            if (const int mask = SpecialBytes<Script>(bytes)) {
                // The whole block: the room has sixteen bytes to spare past the text.
                const int plain = __builtin_ctz(static_cast<unsigned>(mask));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
                out += plain;
                return p + plain;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        }
        const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
        if (SpecialBytes<Script>(last) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (end - 16 - p)), last);
            out += end - p;
            return end;
        }
    }
#endif
    for (; end - p >= 8; p += 8, out += 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (!AllPlain<Script>(word)) break;
        std::memcpy(out, &word, sizeof word);
    }
    const bool* const plain = kPlain[Script].plain;
    while (p < end && plain[static_cast<unsigned char>(*p)]) *out++ = *p++;
    return p;
}

template <bool Script>
char* WriteEscaped(char* out, std::string_view text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (true) {
        p = PlainRunEnd<Script>(p, end, out);
        if (p == end) return out;
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            out = Escape(out, c);
            ++p;
            continue;
        }
        const size_t length = ZELUnicodeString::CharByteLength(p, static_cast<size_t>(end - p));
        if (length == 1) {
            out = Put(out, "\xEF\xBF\xBD");  // U+FFFD for the one invalid byte
        } else if (Script && length == 3 && p[0] == '\xE2' && p[1] == '\x80' && (p[2] == '\xA8' || p[2] == '\xA9')) {
            out = p[2] == '\xA8' ? Put(out, "\\u2028") : Put(out, "\\u2029");
        } else {
            std::memcpy(out, p, length);
            out += length;
        }
        p += length;
    }
}

// Appends what `write` puts at a pointer with room for `most` bytes.
template <class Write>
void AppendWritten(std::string& out, size_t most, Write write)
{
    const size_t old = out.size();
    out.resize(old + most);
    char* const end = write(out.data() + old);
    out.resize(static_cast<size_t>(end - out.data()));
}

}  // namespace

char* WriteJsonEscapedText(char* out, std::string_view text) { return WriteEscaped<false>(out, text); }

void AppendJsonEscaped(std::string& out, std::string_view text)
{
    AppendWritten(out, JsonEscapedMax(text.size()), [&](char* p) { return WriteEscaped<false>(p, text); });
}

void AppendJsonString(std::string& out, std::string_view text)
{
    AppendWritten(out, JsonEscapedMax(text.size()) + 2, [&](char* p) {
        *p++ = '"';
        p = WriteEscaped<false>(p, text);
        *p++ = '"';
        return p;
    });
}

void AppendJsonQuotedString(std::string& out, std::string_view text)
{
    AppendWritten(out, JsonEscapedMax(text.size()) + 6, [&](char* p) {
        p = Put(p, "\"\\\"");
        p = WriteEscaped<false>(p, text);
        return Put(p, "\\\"\"");
    });
}

void AppendJsonStringForScript(std::string& out, std::string_view text)
{
    AppendWritten(out, JsonEscapedMax(text.size()) + 2, [&](char* p) {
        *p++ = '"';
        p = WriteEscaped<true>(p, text);
        *p++ = '"';
        return p;
    });
}

void AppendDecimal(std::string& out, uint64_t value)
{
    AppendWritten(out, kDecimalMax, [&](char* p) { return WriteDecimal(p, value); });
}

void AppendMicroseconds(std::string& out, uint64_t nanoseconds)
{
    AppendWritten(out, kMicrosecondsMax, [&](char* p) { return WriteMicroseconds(p, nanoseconds); });
}

void AppendJsonResult(std::string& out, int32_t hr)
{
    AppendWritten(out, kJsonResultMax, [&](char* p) { return WriteJsonResult(p, hr); });
}
