// Walking UTF-8 text character by character, as ZELUnicodeString counts characters:
// a character is a code point, and a byte that does not start a valid sequence is one
// character on its own. Runs of ASCII bytes, one byte a character, are crossed eight
// bytes at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ZELUnicodeString.h"

// The end of the run of ASCII bytes that starts at p, looking no further than limit.
inline const char* AsciiRunEnd(const char* p, const char* limit)
{
    for (; limit - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (word & 0x8080808080808080ull) break;
    }
    while (p < limit && static_cast<unsigned char>(*p) < 0x80) ++p;
    return p;
}

// The position after at most `count` characters from p.
inline const char* SkipChars(const char* p, const char* end, size_t count)
{
    while (count > 0 && p < end) {
        const char* const limit = static_cast<size_t>(end - p) < count ? end : p + count;
        const char* const ascii = AsciiRunEnd(p, limit);
        count -= static_cast<size_t>(ascii - p);
        p = ascii;
        if (count > 0 && p < end) {
            p += ZELUnicodeString::CharByteLength(p, static_cast<size_t>(end - p));
            --count;
        }
    }
    return p;
}

// Whether text is all ASCII, read sixteen bytes at a time where SSE2 is there, else
// eight; the last block of a text is read whole, overlapping what was read before.
inline bool IsAllAscii(std::string_view text)
{
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    const char* p = text.data();
    size_t left = text.size();
#if defined(__SSE2__)
    if (left >= 16) {
        __m128i bits = _mm_setzero_si128();
        for (; left > 16; p += 16, left -= 16) bits = _mm_or_si128(bits, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        bits = _mm_or_si128(bits, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + left - 16)));
        return _mm_movemask_epi8(bits) == 0;
    }
#endif
    uint64_t word;
    if (left < 8) {
        unsigned char bits = 0;
        for (; left > 0; --left, ++p) bits |= static_cast<unsigned char>(*p);
        return bits < 0x80;
    }
    uint64_t bits = 0;
    for (; left > 8; p += 8, left -= 8) {
        std::memcpy(&word, p, sizeof word);
        bits |= word;
    }
    std::memcpy(&word, p + left - 8, sizeof word);
    return ((bits | word) & kHighs) == 0;
}

// The first byte at or after p that is an LF, a CR or not ASCII, or end: sixteen bytes
// at a time where SSE2 is there, then eight, then one.
inline const char* FindBreakOrWide(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // A byte's high bit marks it as not ASCII, as the compares mark the breaks.
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)), bytes);
        if (const int mask = _mm_movemask_epi8(hits)) return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    for (; end - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const uint64_t lf = word ^ (kOnes * '\n');
        const uint64_t cr = word ^ (kOnes * '\r');
        if ((((lf - kOnes) & ~lf) | ((cr - kOnes) & ~cr) | word) & kHighs) break;
    }
    while (p < end && *p != '\n' && *p != '\r' && static_cast<unsigned char>(*p) < 0x80) ++p;
    return p;
}

// Whether text is plain: ASCII without line breaks, one character a byte, one line.
inline bool IsPlainText(std::string_view text)
{
    const char* const end = text.data() + text.size();
    return FindBreakOrWide(text.data(), end) == end;
}

// The number of characters of text, counting no further than `limit`.
inline size_t CountCharsUpTo(std::string_view text, size_t limit)
{
    // The usual case, a short ASCII text (a title, a receiver): its length.
    if (text.size() <= limit && IsAllAscii(text)) return text.size();
    const char* p = text.data();
    const char* const end = p + text.size();
    size_t count = 0;
    while (count < limit && p < end) {
        const size_t wanted = limit - count;
        const char* const ascii = AsciiRunEnd(p, static_cast<size_t>(end - p) < wanted ? end : p + wanted);
        count += static_cast<size_t>(ascii - p);
        p = ascii;
        if (count < limit && p < end) {
            p += ZELUnicodeString::CharByteLength(p, static_cast<size_t>(end - p));
            ++count;
        }
    }
    return count;
}
