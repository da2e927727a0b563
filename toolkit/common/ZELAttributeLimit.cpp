// Attributes per element counted in a document's bytes and in what its DTD adds.
#include "ZELAttributeLimit.h"

#include <libxml/hash.h>
#include <libxml/tree.h>
#include <libxml/valid.h>

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <map>
#include <string_view>

#include "ZELCallbackGuard.h"

namespace {

// The markup characters as EBCDIC (code page 037 and its kin agree on them) writes them.
unsigned FromEbcdic(unsigned char c)
{
    switch (c) {
    case 0x4C: return '<';
    case 0x6E: return '>';
    case 0x7E: return '=';
    case 0x7F: return '"';
    case 0x7D: return '\'';
    case 0x5A: return '!';
    case 0x6F: return '?';
    case 0x61: return '/';
    case 0x60: return '-';
    case 0xAD: case 0xBA: return '[';
    case 0xBD: case 0xBB: return ']';
    case 0x25: case 0x15: return '\n';
    default: return 0x100;  // nothing the counter looks for
    }
}

constexpr std::string_view kCdata = "CDATA[";

}  // namespace

inline bool ZELAttributeCounter::Step(unsigned c)
{
    if (c == '\n' && !chunk_) ++line_;  // a chunk passed over has its lines counted beforehand
    const bool quote = c == '"' || c == '\'';
    switch (state_) {
    case State::Content:
        if (c == '<') state_ = State::Open;
        break;
    case State::Open:
        if (c == '!') state_ = State::Bang;
        else if (c == '?') after_ = State::Content, state_ = State::Pi;
        else if (c == '/') state_ = State::EndTag;
        else state_ = State::StartTag, StartTagAt();
        break;
    case State::Bang:
        if (c == '-') state_ = State::BangDash;
        else if (c == '[') state_ = State::CdataOpen, matched_ = 0;
        else state_ = quote ? (quote_ = static_cast<uint8_t>(c), State::DeclValue) : State::Decl;
        break;
    case State::BangDash:
        if (c == '-') after_ = State::Content, state_ = State::Comment;
        else state_ = State::Decl;
        break;
    case State::CdataOpen:
        if (c == static_cast<unsigned char>(kCdata[matched_])) {
            if (++matched_ == kCdata.size()) state_ = State::Cdata;
        } else {
            state_ = State::Decl;  // a conditional section of a DTD, or a mistake
        }
        break;
    case State::Cdata:
        if (c == ']') state_ = State::CdataBracket;
        break;
    case State::CdataBracket:
        state_ = c == ']' ? State::CdataBrackets : State::Cdata;
        break;
    case State::CdataBrackets:
        if (c == '>') state_ = State::Content;
        else if (c != ']') state_ = State::Cdata;
        break;
    case State::Comment:
        if (c == '-') state_ = State::CommentDash;
        break;
    case State::CommentDash:
        state_ = c == '-' ? State::CommentDashes : State::Comment;
        break;
    case State::CommentDashes:
        if (c == '>') state_ = after_;
        else if (c != '-') state_ = State::Comment;
        break;
    case State::Pi:
        if (c == '?') state_ = State::PiQuestion;
        break;
    case State::PiQuestion:
        if (c == '>') state_ = after_;
        else if (c != '?') state_ = State::Pi;
        break;
    case State::EndTag:
        if (c == '>') state_ = State::Content;
        break;
    case State::StartTag:
        if (c == '<') {  // no start tag holds one: what went before was none
            state_ = State::Open;
        } else if (quote) {
            quote_ = static_cast<uint8_t>(c);
            state_ = State::StartValue;
        } else if (c == '=') {
            if (++count_ > limit_) {
                over_ = true;
                ResolveTagLine();
                return false;
            }
        } else if (c == '>') {
            state_ = State::Content;
        }
        break;
    case State::StartValue:
        if (c == quote_) state_ = State::StartTag;
        else if (c == '<') state_ = State::Open;
        break;
    case State::Decl:
        if (quote) quote_ = static_cast<uint8_t>(c), state_ = State::DeclValue;
        else if (c == '[') state_ = State::Subset;
        else if (c == '>') state_ = State::Content;
        break;
    case State::DeclValue:
        if (c == quote_) state_ = State::Decl;
        break;
    case State::Subset:
        if (c == '<') state_ = State::SubsetOpen;
        else if (c == ']') state_ = State::Decl;
        break;
    case State::SubsetOpen:
        if (c == '!') state_ = State::SubsetBang;
        else if (c == '?') after_ = State::Subset, state_ = State::Pi;
        else state_ = State::SubsetDecl;
        break;
    case State::SubsetBang:
        if (c == '-') state_ = State::SubsetBangDash;
        else state_ = quote ? (quote_ = static_cast<uint8_t>(c), State::SubsetDeclValue) : State::SubsetDecl;
        break;
    case State::SubsetBangDash:
        if (c == '-') after_ = State::Subset, state_ = State::Comment;
        else state_ = State::SubsetDecl;
        break;
    case State::SubsetDecl:
        if (quote) quote_ = static_cast<uint8_t>(c), state_ = State::SubsetDeclValue;
        else if (c == '>') state_ = State::Subset;
        break;
    case State::SubsetDeclValue:
        if (c == quote_) state_ = State::SubsetDecl;
        break;
    }
    return true;
}

bool ZELAttributeCounter::Detect(const unsigned char* bytes, size_t length, size_t& used)
{
    // libxml2's own detection (xmlDetectCharEncoding) from the first four bytes.
    used = 0;
    while (headLength_ < 4 && used < length) head_[headLength_++] = bytes[used++];
    if (headLength_ < 4) return false;
    const unsigned char* h = head_;
    if ((h[0] == 0 && h[1] == 0 && h[2] == 0 && h[3] == 0x3C) || (h[0] == 0 && h[1] == 0 && h[2] == 0xFE && h[3] == 0xFF))
        units_ = Units::Ucs4BE;
    else if ((h[0] == 0x3C && h[1] == 0 && h[2] == 0 && h[3] == 0) || (h[0] == 0xFF && h[1] == 0xFE && h[2] == 0 && h[3] == 0))
        units_ = Units::Ucs4LE;
    else if ((h[0] == 0xFE && h[1] == 0xFF) || (h[0] == 0 && h[1] == 0x3C && h[2] == 0 && h[3] == 0x3F))
        units_ = Units::Utf16BE;
    else if ((h[0] == 0xFF && h[1] == 0xFE) || (h[0] == 0x3C && h[1] == 0 && h[2] == 0x3F && h[3] == 0))
        units_ = Units::Utf16LE;
    else if (h[0] == 0x4C && h[1] == 0x6F && h[2] == 0xA7 && h[3] == 0x94)
        units_ = Units::Ebcdic;
    else
        units_ = Units::Bytes;
    return true;
}

bool ZELAttributeCounter::Scan(const char* bytes, size_t length)
{
    if (limit_ == 0) return true;
    if (over_) return false;
    size_t used = 0;
    if (units_ == Units::Unknown) {
        if (!Detect(reinterpret_cast<const unsigned char*>(bytes), length, used)) return true;
        // The bytes kept to tell the encoding are followed first.
        const unsigned char head[4] = {head_[0], head_[1], head_[2], head_[3]};
        if (!ScanBytes(reinterpret_cast<const char*>(head), 4)) return false;
    }
    return ScanBytes(bytes + used, length - used);
}

// The lines in [p, end): sixty-four bytes at a time where SSE2 is there.
uint64_t ZELAttributeCounter::Lines(const unsigned char* p, const unsigned char* end)
{
    uint64_t lines = 0;
#if defined(__SSE2__)
    // Each match is a byte of -1: a round subtracts at most 4 from a byte's count, and
    // the counts are summed before any can pass 255 (63 rounds).
    const __m128i newline = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    auto matches = [&](const unsigned char* at) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), newline);
    };
    while (end - p >= 64) {
        __m128i counts = zero;
        for (int i = 0; i < 63 && end - p >= 64; ++i, p += 64) {
            const __m128i pairs = _mm_add_epi8(_mm_add_epi8(matches(p), matches(p + 16)),
                                               _mm_add_epi8(matches(p + 32), matches(p + 48)));
            counts = _mm_sub_epi8(counts, pairs);
        }
        const __m128i sums = _mm_sad_epu8(counts, zero);
        lines += static_cast<uint64_t>(_mm_cvtsi128_si64(sums)) +
                 static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
    for (; end - p >= 16; p += 16)
        lines += static_cast<uint64_t>(__builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(matches(p)))));
#endif
    for (; p < end; ++p) lines += *p == '\n';
    return lines;
}

// Follows every byte of [p, end) through the states; false past the limit.
bool ZELAttributeCounter::Exact(const unsigned char* p, const unsigned char* end)
{
    for (; p < end; ++p) {
        at_ = p;
        if (!Step(*p)) return false;
    }
    return true;
}

bool ZELAttributeCounter::ScanBytes(const char* bytes, size_t length)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + length;
    if (units_ == Units::Ebcdic) {
        for (; p < end; ++p)
            if (!Step(FromEbcdic(*p))) return false;
        return true;
    }
    if (units_ != Units::Bytes) return ScanUnits(p, end);
    // In UTF-8 and the other encodings followed byte by byte, no start tag holds a '<'
    // (not even in a value, and no multibyte character has that byte), so a start tag
    // that begins in these bytes before their last '<' also ends before it, and one of
    // at most `length` bytes has fewer than length / 4 attributes. Under a limit at
    // least that large, only what the previous bytes left open and what follows the
    // last '<' can pass it: the bytes in between are passed over (their lines counted).
    if (length / 4 > limit_) {
        chunk_ = nullptr;  // a small limit: every byte is followed, Step counts the lines
        return Exact(p, end);
    }
    chunk_ = p;
    chunkEnd_ = end;
    linesBefore_ = line_;
    line_ += Lines(p, end);
    if (!Follow(p, end)) return false;
    const auto* last = p < end ? static_cast<const unsigned char*>(memrchr(p, '<', static_cast<size_t>(end - p))) : nullptr;
    // Comments, CDATA sections, PIs and the DOCTYPE may hold a '<' (the last one too):
    // each is followed from its start to its end. They are found by their second byte
    // ('!' or '?' after a '<'), rare in most documents and found sixteen bytes at a
    // time by memchr.
    const unsigned char* const begin = p;
    const unsigned char* bang = p;
    const unsigned char* question = p;
    auto next = [&](const unsigned char*& from, unsigned char c) {
        if (from && from < p) from = p;
        while (from && from < last) {
            from = static_cast<const unsigned char*>(std::memchr(from, c, static_cast<size_t>(last - from)));
            if (!from || (from > begin && from[-1] == '<')) break;
            ++from;
        }
        if (from && from >= last) from = nullptr;
    };
    while (last && p < last) {
        next(bang, '!');
        next(question, '?');
        const unsigned char* open = bang && (!question || bang < question) ? bang : question;
        if (!open) break;
        p = open - 1;  // from its '<', which leaves content
        if (PassOver(p, end)) continue;
        at_ = p;
        if (!Step(*p++) || !Follow(p, end)) return false;
    }
    if (last && p <= last && !Exact(last, end)) return false;
    // A start tag still open: its line is known while its bytes are.
    if (state_ == State::StartTag || state_ == State::StartValue) ResolveTagLine();
    return true;
}

// A comment, PI or CDATA section that starts at p (its '<', in content) and ends before
// `end`: p past its end, true. Step would take the same path through it, from '<' to
// the first terminator after its opening, byte by byte; here memchr finds the
// terminator's first character. False, p unchanged, for anything else (then followed).
bool ZELAttributeCounter::PassOver(const unsigned char*& p, const unsigned char* end)
{
    const size_t left = static_cast<size_t>(end - p);
    std::string_view terminator;
    size_t opening = 0;
    if (left >= 4 && p[1] == '!' && p[2] == '-' && p[3] == '-') {
        terminator = "-->", opening = 4;
    } else if (left >= 2 && p[1] == '?') {
        terminator = "?>", opening = 2;
    } else if (left >= 9 && std::memcmp(p + 1, "![CDATA[", 8) == 0) {
        terminator = "]]>", opening = 9;
    } else {
        return false;
    }
    const size_t last = terminator.size() - 1;  // the terminator's bytes after its first
    for (const unsigned char* q = p + opening; static_cast<size_t>(end - q) > last; ++q) {
        q = static_cast<const unsigned char*>(std::memchr(q, terminator[0], static_cast<size_t>(end - q) - last));
        if (!q) return false;
        if (q[1] == static_cast<unsigned char>(terminator[1]) &&
            (last == 1 || q[2] == static_cast<unsigned char>(terminator[2]))) {
            p = q + terminator.size();
            return true;
        }
    }
    return false;
}

// Follows the bytes from p until the state is back in content (p then past the byte
// that brought it there) or they end; the inside of comments, CDATA sections, PIs and
// quoted values is passed over to the next byte that can end it. For chunks whose lines
// are counted beforehand (chunk_).
bool ZELAttributeCounter::Follow(const unsigned char*& p, const unsigned char* end)
{
    while (p < end && state_ != State::Content) {
        unsigned char stop = 0;
        switch (state_) {
        case State::Comment: stop = '-'; break;
        case State::Cdata: stop = ']'; break;
        case State::Pi: stop = '?'; break;
        case State::StartValue:
        case State::DeclValue:
        case State::SubsetDeclValue: stop = quote_; break;
        default: break;
        }
        if (stop) {
            const auto* next = static_cast<const unsigned char*>(std::memchr(p, stop, static_cast<size_t>(end - p)));
            if (!next) {
                p = end;
                return true;
            }
            p = next;
            // The whole terminator here ("-->", "?>", "]]>"): past it at once.
            const std::string_view rest(reinterpret_cast<const char*>(p), static_cast<size_t>(end - p));
            const std::string_view terminator = state_ == State::Comment ? "-->" : state_ == State::Pi ? "?>"
                                              : state_ == State::Cdata   ? "]]>" : "";
            if (!terminator.empty() && rest.substr(0, terminator.size()) == terminator) {
                p += terminator.size();
                state_ = state_ == State::Cdata ? State::Content : after_;
                continue;
            }
        }
        at_ = p;
        if (!Step(*p)) return false;
        ++p;
    }
    return true;
}

bool ZELAttributeCounter::ScanUnits(const unsigned char* p, const unsigned char* end)
{
    const size_t width = units_ == Units::Utf16LE || units_ == Units::Utf16BE ? 2 : 4;
    const bool little = units_ == Units::Utf16LE || units_ == Units::Ucs4LE;
    while (p < end) {
        unit_[unitLength_++] = *p++;
        if (unitLength_ < width) continue;
        unitLength_ = 0;
        unsigned c = 0;
        for (size_t i = 0; i < width; ++i) c = (c << 8) | unit_[little ? width - 1 - i : i];
        if (!Step(c < 0x80 ? c : 0x100)) return false;
    }
    return true;
}

void ZELAttributeCounter::StartTagAt()
{
    count_ = 0;
    if (chunk_) {
        tagStart_ = at_;
        lineKnown_ = false;
    } else {
        tagLine_ = line_;
        lineKnown_ = true;
    }
}

void ZELAttributeCounter::ResolveTagLine()
{
    if (lineKnown_ || !chunk_) return;
    // From the nearer end of the chunk: line_ already holds all of its lines.
    tagLine_ = tagStart_ - chunk_ <= chunkEnd_ - tagStart_ ? linesBefore_ + Lines(chunk_, tagStart_)
                                                           : line_ - Lines(tagStart_, chunkEnd_);
    lineKnown_ = true;
}

std::string ZELAttributeCounter::Problem() const
{
    return std::to_string(tagLine_) + ": an element has more than " + std::to_string(limit_) +
           " attributes (ZELMaxAttributes)";
}

namespace {

struct DtdScan {
    uint32_t limit = 0;
    bool over = false;
    std::string what;
    std::map<std::string, uint32_t> declared;  // attributes with a default, per element
    ZELCarriedException carried;                // what a callback of the scans threw
};

void ScanOneEntity(DtdScan* scan, void* payload, const xmlChar* name);

void ScanEntity(void* payload, void* data, const xmlChar* name)
{
    auto* scan = static_cast<DtdScan*>(data);
    scan->carried.Run([&] { ScanOneEntity(scan, payload, name); });
}

void ScanOneEntity(DtdScan* scan, void* payload, const xmlChar* name)
{
    const auto* entity = static_cast<const xmlEntity*>(payload);
    if (scan->over || !entity || entity->etype != XML_INTERNAL_GENERAL_ENTITY || !entity->content) return;
    ZELAttributeCounter counter(scan->limit);
    // The replacement text is UTF-8 and starts in content: the first four bytes must
    // not be taken for an encoding's mark, so the counter is told by a start of its own.
    const std::string_view text(reinterpret_cast<const char*>(entity->content));
    const std::string framed = "<?x?>" + std::string(text);
    if (!counter.Scan(framed.data(), framed.size())) {
        scan->over = true;
        scan->what = "the entity '" + std::string(reinterpret_cast<const char*>(name)) + "' holds an element with more than " +
                     std::to_string(scan->limit) + " attributes (ZELMaxAttributes)";
    }
}

void CountOneDeclared(DtdScan* scan, void* payload);

void CountDeclared(void* payload, void* data, const xmlChar*)
{
    auto* scan = static_cast<DtdScan*>(data);
    scan->carried.Run([&] { CountOneDeclared(scan, payload); });
}

void CountOneDeclared(DtdScan* scan, void* payload)
{
    const auto* attribute = static_cast<const xmlAttribute*>(payload);
    if (scan->over || !attribute || !attribute->elem || attribute->def == XML_ATTRIBUTE_IMPLIED ||
        attribute->def == XML_ATTRIBUTE_REQUIRED)
        return;
    const std::string element(reinterpret_cast<const char*>(attribute->elem));
    if (++scan->declared[element] > scan->limit) {
        scan->over = true;
        scan->what = "the DTD gives the element '" + element + "' more than " + std::to_string(scan->limit) +
                     " attributes with defaults (ZELMaxAttributes)";
    }
}

}  // namespace

std::string ZELDtdAttributeLimitProblem(const _xmlDoc* doc, uint32_t limit, const std::string& where)
{
    if (!doc || limit == 0) return std::string();
    DtdScan scan;
    scan.limit = limit;
    for (const xmlDtd* dtd : {doc->intSubset, doc->extSubset}) {
        if (!dtd) continue;
        if (dtd->entities) xmlHashScan(static_cast<xmlHashTablePtr>(dtd->entities), &ScanEntity, &scan);
        if (dtd->attributes) xmlHashScan(static_cast<xmlHashTablePtr>(dtd->attributes), &CountDeclared, &scan);
        scan.carried.Rethrow();
    }
    if (!scan.over) return std::string();
    return (where.empty() ? "" : where + ": ") + scan.what;
}
