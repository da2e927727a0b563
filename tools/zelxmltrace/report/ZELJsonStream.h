// A JSON text read as a stream, one value at a time, in memory that does not grow with
// the text: a trace record is read event by event, each event's strings kept up to a
// size the caller gives and the rest of them, and every value the caller has no use
// for, read and checked but dropped.
//
// Each reading step tells a text that stops inside a value (a record cut short:
// Truncated) from one that is not JSON (Invalid, with the reason and the offset of the
// byte it was found at) and from a source that could not be read (Unreadable).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ZELRecordSource.h"

enum class ZELJsonStatus {
    Ok,          // a whole value was read
    Truncated,   // the text ends inside the value
    Invalid,     // the text is not JSON there
    Unreadable,  // the source failed
};

class ZELJsonStream {
public:
    static constexpr int kEnd = -1;  // Peek at the end of the text or after a failed read
    static constexpr int kMaxDepth = 100;

    explicit ZELJsonStream(ZELRecordSource& source);

    // The next byte (0 to 255), not taken; kEnd when there is none.
    int Peek() { return pos_ < end_ ? static_cast<unsigned char>(buffer_[pos_]) : Refill(); }
    // Takes the byte Peek gave.
    void Skip() { ++pos_; }
    // Skips JSON white space; then Peek().
    int SkipSpace();
    // The offset in the text of the next byte.
    uint64_t Offset() const { return base_ + pos_; }

    // At a '"': the string, unescaped, into `out` (null: dropped), of which at most
    // `keep` bytes are kept, cut where a character starts; `length` is its whole
    // length in bytes.
    ZELJsonStatus String(std::string* out, size_t keep, uint64_t& length);
    // At a number's first byte: the number as written into `out`, `cut` when it is
    // longer than `keep` bytes (then `out` holds none of it).
    ZELJsonStatus Number(std::string* out, size_t keep, bool& cut);
    // Any value, checked and dropped; `depth` is how deep it stands.
    ZELJsonStatus SkipValue(int depth);
    // At a '{' (`object`) or a '[': hands each element to `each`, which reads it, to the
    // closing bracket; `each` gets an object member's name (kept up to `nameKept`
    // bytes, empty when longer) or, in an array, an empty one.
    template <class Each>
    ZELJsonStatus Elements(bool object, size_t nameKept, Each&& each);
    // Fails as Invalid at the current byte, saying `why`.
    ZELJsonStatus Invalid(const char* why);
    // The status at the end of the text: Truncated, or Unreadable after a failed read.
    ZELJsonStatus AtEnd() const { return error_ ? ZELJsonStatus::Unreadable : ZELJsonStatus::Truncated; }

    // Why the last Invalid, and the offset of the byte it was found at.
    const std::string& Why() const { return why_; }
    uint64_t Where() const { return where_; }
    // The errno value of the read that failed, or 0.
    int ReadError() const { return error_; }

private:
    int Refill();
    ZELJsonStatus Hex4(uint32_t& unit);
    ZELJsonStatus Word(std::string_view word);

    ZELRecordSource& source_;
    std::unique_ptr<char[]> buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
    uint64_t base_ = 0;  // the offset of buffer_[0]
    bool ended_ = false;
    int error_ = 0;
    std::string why_;
    uint64_t where_ = 0;
};

template <class Each>
ZELJsonStatus ZELJsonStream::Elements(bool object, size_t nameKept, Each&& each)
{
    const char close = object ? '}' : ']';
    Skip();  // the opening bracket
    int c = SkipSpace();
    if (c == kEnd) return AtEnd();
    if (c == close) {
        Skip();
        return ZELJsonStatus::Ok;
    }
    std::string name;
    for (;;) {
        if (object) {
            c = SkipSpace();
            if (c == kEnd) return AtEnd();
            if (c != '"') return Invalid("expected a member name in an object");
            uint64_t length = 0;
            if (const ZELJsonStatus status = String(&name, nameKept, length); status != ZELJsonStatus::Ok) return status;
            if (length > nameKept) name.clear();
            c = SkipSpace();
            if (c == kEnd) return AtEnd();
            if (c != ':') return Invalid("expected ':' after a member name");
            Skip();
        }
        if (SkipSpace() == kEnd) return AtEnd();
        if (const ZELJsonStatus status = each(static_cast<const std::string&>(name)); status != ZELJsonStatus::Ok)
            return status;
        c = SkipSpace();
        if (c == kEnd) return AtEnd();
        if (c != close && c != ',') return Invalid(object ? "expected ',' or '}' in an object" : "expected ',' or ']' in an array");
        Skip();
        if (c == close) return ZELJsonStatus::Ok;
    }
}
