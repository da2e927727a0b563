// Folding text into trace lines of at most 70 columns.
//
// The text is cut at its line breaks (LF and CR; runs of them count as one, so blank
// lines vanish) and each line is cut into pieces of 70 - indent characters. The first
// piece stands alone; every later piece goes on a new line after `prefix` and `indent`
// blanks. Characters are code points, so a fold never splits one. The result has no
// final line break. Folding is one pass over the text.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ZELUnicodeString.h"

constexpr int kFoldWidth = 70;

// `indent` is below 70 (a larger one is taken as a width of one character).
ZELUnicodeString WrapLines(const ZELUnicodeString& text, int indent, const char* prefix);

// Whether text holds an LF or a CR, tested sixteen bytes at a time where SSE2 is
// there, else eight; the last block of a text is read whole, overlapping what was read
// before.
inline bool HasLineBreak(std::string_view text)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    auto hasByte = [](uint64_t x) { return ((x - kOnes) & ~x & kHighs) != 0; };
    auto wordHasBreak = [&](uint64_t word) { return hasByte(word ^ (kOnes * '\n')) || hasByte(word ^ (kOnes * '\r')); };
    const char* p = text.data();
    size_t left = text.size();
#if defined(__SSE2__)
    if (left >= 16) {
        const __m128i lf = _mm_set1_epi8('\n');
        const __m128i cr = _mm_set1_epi8('\r');
        auto blockHasBreak = [&](const char* block) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
            return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))) != 0;
        };
        for (; left > 16; p += 16, left -= 16)
            if (blockHasBreak(p)) return true;
        return blockHasBreak(p + left - 16);
    }
#endif
    uint64_t word;
    if (left < 8) {
        for (; left > 0; --left, ++p)
            if (*p == '\n' || *p == '\r') return true;
        return false;
    }
    for (; left > 8; p += 8, left -= 8) {
        std::memcpy(&word, p, sizeof word);
        if (wordHasBreak(word)) return true;
    }
    std::memcpy(&word, p + left - 8, sizeof word);
    return wordHasBreak(word);
}

// Whether leader + text + trailer stays one line of at most 70 - indent characters, as
// it is: the common case of a trace unit.
inline bool StaysOneLine(std::string_view leader, std::string_view text, std::string_view trailer, int indent)
{
    const size_t width = indent < kFoldWidth ? static_cast<size_t>(kFoldWidth - indent) : 1;
    return leader.size() + text.size() + trailer.size() <= width && !HasLineBreak(leader) && !HasLineBreak(text);
}

// AppendWrappedLines of everything but a text that stays one short line.
void AppendFolded(std::string_view leader, std::string_view text, int indent, std::string_view prefix,
                  std::string& out, std::string_view trailer);

// Appends to `out` what WrapLines returns for leader + text, without joining them
// first: for callers that fold a printed unit into a buffer of their own. The leader
// ("| ", "0+ ", "! ") is ASCII without line breaks.
// A trailer (ASCII, no line breaks, e.g. a closing quote) is folded as if it ended the
// text, so a quoted text can be printed without building the quoted copy.
// Inline for the common case, one short line, which stays as it is.
inline void AppendWrappedLines(std::string_view leader, std::string_view text, int indent, std::string_view prefix,
                               std::string& out, std::string_view trailer = {})
{
    if (StaysOneLine(leader, text, trailer, indent)) {
        out.append(leader);
        out.append(text);
        out.append(trailer);
        return;
    }
    AppendFolded(leader, text, indent, prefix, out, trailer);
}
