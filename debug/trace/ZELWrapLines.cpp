#include "ZELWrapLines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "ZELCharWalk.h"

namespace {

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Finds the next LF and CR of a text, each searched again only once passed, so that
// finding every line break of a text costs one pass over it.
class LineBreakFinder {
public:
    explicit LineBreakFinder(const char* end) : end_(end), lf_(nullptr), cr_(nullptr) {}

    // The first line break at or after p, or end.
    const char* From(const char* p)
    {
        if (lf_ < p) lf_ = Find(p, '\n');
        if (cr_ < p) cr_ = Find(p, '\r');
        return lf_ < cr_ ? lf_ : cr_;
    }

private:
    const char* Find(const char* p, char c) const
    {
        const void* hit = std::memchr(p, c, static_cast<size_t>(end_ - p));
        return hit ? static_cast<const char*>(hit) : end_;
    }

    const char* end_;
    const char* lf_;
    const char* cr_;
};

// The end of the piece of at most `width` characters that starts at p, in a line that
// ends at lineEnd.
const char* PieceEnd(const char* p, const char* lineEnd, size_t width)
{
    if (static_cast<size_t>(lineEnd - p) <= width) return lineEnd;  // never more characters than bytes
    return SkipChars(p, lineEnd, width);
}

// The first LF or CR at or after p, or end; eight bytes at a time.
const char* FindLineBreak(const char* p, const char* end)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    for (; end - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const uint64_t lf = word ^ (kOnes * '\n');
        const uint64_t cr = word ^ (kOnes * '\r');
        if ((((lf - kOnes) & ~lf) | ((cr - kOnes) & ~cr)) & kHighs) break;
    }
    while (p < end && !IsLineBreak(*p)) ++p;
    return p;
}

// AppendFolded of an ASCII text after a leader that is ASCII, without line breaks and
// no wider than a line: every character is a byte, so the pieces are cut by length.
void AppendFoldedAscii(std::string_view leader, std::string_view text, size_t width, size_t blanks,
                       std::string_view prefix, std::string& out, std::string_view trailer)
{
    out.reserve(out.size() + leader.size() + text.size() + trailer.size() +
                (text.size() / width + 2) * (1 + prefix.size() + blanks));
    auto newLine = [&] {
        out.push_back('\n');
        out.append(prefix);
        out.append(blanks, ' ');
    };
    out.append(leader);
    const char* p = text.data();
    const char* const end = p + text.size();
    size_t used = leader.size();
    bool first = leader.empty();  // nothing written yet: the next piece needs no line feed
    size_t lastLine = leader.size();  // characters on the line the trailer would continue
    bool endsWithBreak = false;
    while (true) {
        const char* const breaks = p;
        while (p < end && IsLineBreak(*p)) ++p;
        if (p != breaks) used = width;  // a line break ends the current line
        endsWithBreak = p != breaks;
        if (p == end) break;
        const char* const lineEnd = FindLineBreak(p, end);
        while (p < lineEnd) {
            if (used == width) {  // the current line is full or ended: start a new one
                if (!first) newLine();
                used = 0;
            }
            const size_t take = std::min(width - used, static_cast<size_t>(lineEnd - p));
            out.append(p, take);
            lastLine = used + take;
            first = false;
            used = width;  // a piece always ends its line: the next one starts anew
            p += take;
        }
    }
    if (trailer.empty()) return;
    // The trailer continues the last line when it fits there, as if it ended the text.
    if (!first && (endsWithBreak || lastLine + trailer.size() > width)) newLine();
    out.append(trailer);
}

}  // namespace

void AppendFolded(std::string_view leader, std::string_view text, int indent, std::string_view prefix,
                  std::string& out, std::string_view trailer)
{
    const size_t width = indent < kFoldWidth ? static_cast<size_t>(kFoldWidth - indent) : 1;
    const size_t blanks = indent > 0 ? static_cast<size_t>(indent) : 0;

    // The leader begins the first line and the text's first line continues it. A leader
    // that is not plain ASCII (its last byte could begin a character that the text
    // completes), or that would itself fold or break, is joined to the text instead.
    const char* const leaderEnd = leader.data() + leader.size();
    size_t used = leader.size();
    if (used > width || AsciiRunEnd(leader.data(), leaderEnd) != leaderEnd || HasLineBreak(leader)) {
        std::string joined(leader);
        joined.append(text);
        AppendWrappedLines({}, joined, indent, prefix, out, trailer);
        return;
    }
    if (IsAllAscii(text)) {
        AppendFoldedAscii(leader, text, width, blanks, prefix, out, trailer);
        return;
    }

    const char* p = text.data();
    const char* const end = p + text.size();
    // Room for the text and the leaders of its folds; a text of many short lines may
    // still grow the buffer, which stays amortised linear.
    out.reserve(out.size() + leader.size() + text.size() + (text.size() / width + 1) * (1 + prefix.size() + blanks));
    out.append(leader);
    bool first = leader.empty();  // nothing written yet: the next piece needs no line feed
    // The last piece written and what its line held before it, for placing the trailer.
    const char* lastPiece = nullptr;
    const char* lastPieceEnd = nullptr;
    size_t usedBeforeLastPiece = 0;
    bool endsWithBreak = false;

    LineBreakFinder lineBreaks(end);
    while (true) {
        const char* const breaks = p;
        while (p < end && IsLineBreak(*p)) ++p;
        if (p != breaks) used = width;  // a line break ends the current line
        endsWithBreak = p != breaks;
        if (p == end) break;
        const char* const lineEnd = lineBreaks.From(p);
        while (p < lineEnd) {
            if (used == width) {  // the current line is full or ended: start a new one
                if (!first) {
                    out.push_back('\n');
                    out.append(prefix);
                    out.append(blanks, ' ');
                }
                used = 0;
            }
            const char* const pieceEnd = PieceEnd(p, lineEnd, width - used);
            out.append(p, static_cast<size_t>(pieceEnd - p));
            lastPiece = p;
            lastPieceEnd = pieceEnd;
            usedBeforeLastPiece = used;
            first = false;
            used = width;  // a piece always ends its line: the next one starts anew
            p = pieceEnd;
        }
    }
    if (trailer.empty()) return;
    // The trailer continues the last line when it fits there, as if it ended the text.
    const size_t lastLine =
        lastPiece ? usedBeforeLastPiece + CountCharsUpTo(std::string_view(lastPiece, lastPieceEnd - lastPiece), width)
                  : leader.size();
    if (!first && (endsWithBreak || lastLine + trailer.size() > width)) {
        out.push_back('\n');
        out.append(prefix);
        out.append(blanks, ' ');
    }
    out.append(trailer);
}

ZELUnicodeString WrapLines(const ZELUnicodeString& text, int indent, const char* prefix)
{
    std::string folded;
    AppendWrappedLines({}, text.View(), indent, prefix ? std::string_view(prefix) : std::string_view(), folded);
    return ZELUnicodeString(std::move(folded));
}
