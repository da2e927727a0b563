// Reading JSON values from a stream: strings kept up to a size, other values checked and dropped.
#include "ZELJsonStream.h"

namespace {

// Walks a JSON text through one fixed buffer that is refilled from the source when used up.
// SkipValue looks at a value's first byte and hands over to String, Number, Word or Elements, and
// Elements comes back to SkipValue for what lies inside. They share one read position and pass on
// the first status that is not Ok. A byte must be seen with Peek before Skip takes it, since only
// Peek refills the buffer.
constexpr size_t kBufferSize = 256 * 1024;

// A code point as UTF-8 into `bytes`; a surrogate on its own becomes U+FFFD. The count.
size_t EncodeCodePoint(uint32_t cp, char* bytes)
{
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        bytes[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
        bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    // For example U+20AC gives E2 82 AC: the top four bits are 2, the middle six 0x02, the low six
    // 0x2C.
    if (cp < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
        bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    bytes[0] = static_cast<char>(0xF0 | (cp >> 18));
    bytes[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    bytes[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The bytes of a string as they come, kept up to a size: once a piece does not fit,
// it is cut where a character starts and nothing more is kept.
class KeptText {
public:
    KeptText(std::string* out, size_t keep, uint64_t& length) : out_(out), keep_(keep), length_(length)
    {
        if (out_) out_->clear();
        length_ = 0;
    }
    void Append(const char* bytes, size_t size)
    {
        // Counts dropped bytes too, so that a caller can tell a cut string by comparing this
        // length with the size kept.
        length_ += size;
        if (!out_ || full_) return;
        if (size <= keep_ - out_->size()) {
            out_->append(bytes, size);
            return;
        }
        // The piece is longer than the room left, so bytes[take] is readable: it is the first byte
        // left out. With room for 2 and E2 82 AC coming, take falls from 2 to 0.
        size_t take = keep_ - out_->size();
        while (take > 0 && (static_cast<unsigned char>(bytes[take]) & 0xC0) == 0x80) --take;
        out_->append(bytes, take);
        // Without this a later, shorter piece could still fit and would be joined on after a gap.
        full_ = true;
    }
    void AppendCodePoint(uint32_t cp)
    {
        char bytes[4];
        Append(bytes, EncodeCodePoint(cp, bytes));
    }

private:
    std::string* out_;
    size_t keep_;
    uint64_t& length_;
    bool full_ = false;
};

}  // namespace

ZELJsonStream::ZELJsonStream(ZELRecordSource& source)
    : source_(source), buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize))
{
}

int ZELJsonStream::Refill()
{
    if (pos_ < end_) return static_cast<unsigned char>(buffer_[pos_]);
    // Once the source has ended or failed it is not read again, and error_ keeps its value for
    // AtEnd.
    if (ended_) return kEnd;
    // Must come before end_ is reset: it moves base_ past the used buffer, which keeps Offset
    // continuous over a refill.
    base_ += end_;
    pos_ = end_ = 0;
    const ptrdiff_t n = source_.Read(buffer_.get(), kBufferSize, error_);
    if (n <= 0) {
        ended_ = true;
        return kEnd;
    }
    end_ = static_cast<size_t>(n);
    return static_cast<unsigned char>(buffer_[0]);
}

int ZELJsonStream::SkipSpace()
{
    for (;;) {
        while (pos_ < end_) {
            const char c = buffer_[pos_];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return static_cast<unsigned char>(c);
            ++pos_;
        }
        if (Refill() == kEnd) return kEnd;
    }
}

// Records the offset of the next byte, so callers must fail before they take the offending one.
ZELJsonStatus ZELJsonStream::Invalid(const char* why)
{
    why_ = why;
    where_ = Offset();
    return ZELJsonStatus::Invalid;
}

// The first letter was only peeked at, so the whole word is compared. What follows is left to the
// caller: in "truex" inside an array, Elements refuses the x.
ZELJsonStatus ZELJsonStream::Word(std::string_view word)
{
    for (const char c : word) {
        const int next = Peek();
        if (next == kEnd) return AtEnd();
        if (next != static_cast<unsigned char>(c)) return Invalid("not a JSON value");
        Skip();
    }
    return ZELJsonStatus::Ok;
}

ZELJsonStatus ZELJsonStream::Hex4(uint32_t& unit)
{
    unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int c = Peek();
        if (c == kEnd) return AtEnd();
        unit <<= 4;
        if (c >= '0' && c <= '9') unit |= static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') unit |= static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') unit |= static_cast<uint32_t>(c - 'A' + 10);
        else return Invalid("a \\u escape needs four hexadecimal digits");
        Skip();
    }
    return ZELJsonStatus::Ok;
}

ZELJsonStatus ZELJsonStream::String(std::string* out, size_t keep, uint64_t& length)
{
    Skip();  // the opening quote
    KeptText text(out, keep, length);
    uint32_t high = 0;  // a high surrogate escape waiting for its low half
    // Settles a waiting high half as U+FFFD; it has to run before anything else is appended, or
    // the replacement would land in the wrong place.
    auto lone = [&] {
        if (high) text.AppendCodePoint(0xFFFD);
        high = 0;
    };
    for (;;) {
        size_t run = pos_;
        while (run < end_) {
            const unsigned char c = static_cast<unsigned char>(buffer_[run]);
            if (c == '"' || c == '\\' || c < 0x20) break;
            ++run;
        }
        if (run > pos_) {
            lone();
            text.Append(buffer_.get() + pos_, run - pos_);
            pos_ = run;
        }
        const int c = Peek();
        if (c == kEnd) return AtEnd();
        // The run stopped at the buffer's end, not at a special byte, so the next round copies on
        // from the new buffer.
        if (c != '"' && c != '\\' && c >= 0x20) continue;  // the buffer was refilled
        if (c < 0x20) return Invalid("a control character inside a string");
        Skip();
        if (c == '"') {
            lone();
            return ZELJsonStatus::Ok;
        }
        const int escape = Peek();
        if (escape == kEnd) return AtEnd();
        if (escape != 'u') lone();
        const char* plain = nullptr;
        switch (escape) {
        case '"': plain = "\""; break;
        case '\\': plain = "\\"; break;
        case '/': plain = "/"; break;
        case 'b': plain = "\b"; break;
        case 'f': plain = "\f"; break;
        case 'n': plain = "\n"; break;
        case 'r': plain = "\r"; break;
        case 't': plain = "\t"; break;
        case 'u': break;
        default: return Invalid("an unknown escape in a string");
        }
        Skip();
        if (plain) {
            text.Append(plain, 1);
            continue;
        }
        uint32_t unit = 0;
        if (const ZELJsonStatus status = Hex4(unit); status != ZELJsonStatus::Ok) return status;
        if (high && unit >= 0xDC00 && unit <= 0xDFFF) {
            text.AppendCodePoint(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            high = 0;
            continue;
        }
        // The new unit completes no pair, so a waiting half is lone. A low half on its own becomes
        // U+FFFD in EncodeCodePoint.
        lone();
        if (unit >= 0xD800 && unit <= 0xDBFF) high = unit;
        else text.AppendCodePoint(unit);
    }
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
ZELJsonStatus ZELJsonStream::Number(std::string* out, size_t keep, bool& cut)
{
    if (out) out->clear();
    cut = false;
    auto take = [&](int c) {
        Skip();
        if (!out || cut) return;
        if (out->size() < keep) {
            out->push_back(static_cast<char>(c));
        } else {
            // The beginning of a number would be a wrong value, so nothing of it is kept; the
            // remaining digits are still checked.
            cut = true;
            out->clear();
        }
    };
    auto digits = [&] {
        size_t n = 0;
        for (int c = Peek(); IsDigit(c); c = Peek(), ++n) take(c);
        return n;
    };
    int c = Peek();
    if (c == '-') {
        take(c);
        c = Peek();
    }
    if (c == kEnd) return AtEnd();
    // No digit may follow a leading 0: "012" ends after the 0, and the 1 is left for the caller to
    // refuse.
    if (c == '0') {
        take(c);
    } else if (digits() == 0) {
        return Invalid("not a JSON value");
    }
    if (Peek() == '.') {
        take('.');
        if (digits() == 0) return Peek() == kEnd ? AtEnd() : Invalid("a number's fraction has no digit");
    }
    c = Peek();
    if (c == 'e' || c == 'E') {
        take(c);
        c = Peek();
        if (c == '+' || c == '-') take(c);
        if (digits() == 0) return Peek() == kEnd ? AtEnd() : Invalid("a number's exponent has no digit");
    }
    // A number that runs to the end of the text may have been cut.
    if (Peek() == kEnd) return AtEnd();
    return ZELJsonStatus::Ok;
}

ZELJsonStatus ZELJsonStream::SkipValue(int depth)
{
    const int c = SkipSpace();
    if (c == kEnd) return AtEnd();
    // Bounds the recursion through Elements, which adds one to the depth for each bracket.
    if (depth > kMaxDepth) return Invalid("values nest too deep");
    uint64_t length = 0;
    bool cut = false;
    switch (c) {
    case '"': return String(nullptr, 0, length);
    case 't': return Word("true");
    case 'f': return Word("false");
    case 'n': return Word("null");
    case '[':
    case '{': return Elements(c == '{', 0, [&](const std::string&) { return SkipValue(depth + 1); });
    // Number also refuses a byte that can begin no value.
    default: return Number(nullptr, 0, cut);
    }
}
