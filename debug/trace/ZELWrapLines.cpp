// The 70-column fold of trace texts, in one pass.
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

// How the fold measures an ASCII text: one character a byte. It gives up at the first
// byte that is not ASCII.
class AsciiMeasure {
public:
    explicit AsciiMeasure(const char* end) : end_(end) {}
    // The end of the line that starts at p; null at a byte that is not ASCII.
    const char* LineEnd(const char* p) const
    {
        const char* const lineEnd = FindBreakOrWide(p, end_);
        return lineEnd == end_ || IsLineBreak(*lineEnd) ? lineEnd : nullptr;
    }
    static const char* PieceEnd(const char* p, const char* lineEnd, size_t width)
    {
        return p + std::min(width, static_cast<size_t>(lineEnd - p));
    }
    static size_t Chars(std::string_view piece, size_t) { return piece.size(); }

private:
    const char* end_;
};

// How the fold measures any text: by code points, as ZELUnicodeString counts them.
class CharMeasure {
public:
    explicit CharMeasure(const char* end) : lineBreaks_(end) {}
    const char* LineEnd(const char* p) { return lineBreaks_.From(p); }
    static const char* PieceEnd(const char* p, const char* lineEnd, size_t width)
    {
        if (static_cast<size_t>(lineEnd - p) <= width) return lineEnd;  // never more characters than bytes
        return SkipChars(p, lineEnd, width);
    }
    static size_t Chars(std::string_view piece, size_t limit) { return CountCharsUpTo(piece, limit); }

private:
    LineBreakFinder lineBreaks_;
};

// The fold behind a leader that is ASCII, without line breaks and no wider than a line,
// measured by `measure`; false, with `out` as it was, when the measure gives up.
template <class Measure>
bool FoldBehindLeader(std::string_view leader, std::string_view text, size_t width, size_t blanks,
                      std::string_view prefix, std::string& out, std::string_view trailer, Measure measure)
{
    const size_t start = out.size();
    // Room for the text and the leaders of its folds; a text of many short lines may
    // still grow the buffer, which stays amortised linear.
    out.reserve(start + leader.size() + text.size() + trailer.size() +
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
    // The last piece written and what its line held before it, for placing the trailer.
    std::string_view lastPiece;
    size_t usedBeforeLastPiece = 0;
    bool endsWithBreak = false;
    while (true) {
        const char* const breaks = p;
        while (p < end && IsLineBreak(*p)) ++p;
        if (p != breaks) used = width;  // a line break ends the current line
        endsWithBreak = p != breaks;
        if (p == end) break;
        const char* const lineEnd = measure.LineEnd(p);
        if (!lineEnd) {
            out.resize(start);
            return false;
        }
        while (p < lineEnd) {
            if (used == width) {  // the current line is full or ended: start a new one
                if (!first) newLine();
                used = 0;
            }
            const char* const pieceEnd = measure.PieceEnd(p, lineEnd, width - used);
            out.append(p, static_cast<size_t>(pieceEnd - p));
            lastPiece = std::string_view(p, static_cast<size_t>(pieceEnd - p));
            usedBeforeLastPiece = used;
            first = false;
            used = width;  // a piece always ends its line: the next one starts anew
            p = pieceEnd;
        }
    }
    if (trailer.empty()) return true;
    // The trailer continues the last line when it fits there, as if it ended the text.
    const size_t lastLine =
        lastPiece.data() ? usedBeforeLastPiece + measure.Chars(lastPiece, width) : leader.size();
    if (!first && (endsWithBreak || lastLine + trailer.size() > width)) newLine();
    out.append(trailer);
    return true;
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
    if (leader.size() > width || AsciiRunEnd(leader.data(), leaderEnd) != leaderEnd || HasLineBreak(leader)) {
        std::string joined(leader);
        joined.append(text);
        AppendWrappedLines({}, joined, indent, prefix, out, trailer);
        return;
    }
    // An ASCII text, the usual one, is cut by length; any other by its characters.
    const char* const end = text.data() + text.size();
    if (FoldBehindLeader(leader, text, width, blanks, prefix, out, trailer, AsciiMeasure(end))) return;
    FoldBehindLeader(leader, text, width, blanks, prefix, out, trailer, CharMeasure(end));
}

ZELUnicodeString WrapLines(const ZELUnicodeString& text, int indent, const char* prefix)
{
    std::string folded;
    AppendWrappedLines({}, text.View(), indent, prefix ? std::string_view(prefix) : std::string_view(), folded);
    return ZELUnicodeString(std::move(folded));
}
