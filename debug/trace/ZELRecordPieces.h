// The events of a trace record as a traced thread puts them together: each call's
// pieces in the order the call traces them, in the machine's own binary form, for the
// record's writer to turn into JSON text (ZELRecordJson) away from the traced thread.
//
// An event is a head piece (the title literal's address and length, the start, the
// sequence number, the receiver's text), its argument pieces (index and text), at most
// one result piece (and an error piece with the message its dump shows, and a stack
// piece with the client's frames shown after it: their count, then each text), and
// an end piece with the call's duration. Numbers are 64 bits (the index and the result 32),
// texts their length then their bytes, all unaligned. A batch holds whole events only.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace ZELRecordPieces {

enum Tag : uint8_t {
    kHead = 1,
    kInput,
    kOutput,
    kQuotedInput,  // the text is shown between escaped quotes
    kQuotedOutput,
    kResult,
    kError,
    kEnd,
    kStack,
};

// The most a piece takes beside its text (a head's five numbers), and the room a text's
// copy needs past its end (CopyText may write up to 16 bytes more, which the next
// piece overwrites).
constexpr size_t kFixedMost = 1 + 5 * 8;
constexpr size_t kCopySlack = 16;

inline char* PutNumber(char* p, uint64_t value)
{
    std::memcpy(p, &value, sizeof value);
    return p + sizeof value;
}
inline char* PutNumber32(char* p, uint32_t value)
{
    std::memcpy(p, &value, sizeof value);
    return p + sizeof value;
}

// A text's length and bytes; a short text (a receiver's address, a node type, a number)
// copied as words that overlap, without a call.
inline char* PutText(char* p, std::string_view text)
{
    const size_t size = text.size();
    p = PutNumber(p, size);
    const char* from = text.data();
    if (size <= 16 && size >= 8) {
        uint64_t first, last;
        std::memcpy(&first, from, 8);
        std::memcpy(&last, from + size - 8, 8);
        std::memcpy(p, &first, 8);
        std::memcpy(p + size - 8, &last, 8);
    } else if (size < 8 && size >= 4) {
        uint32_t first, last;
        std::memcpy(&first, from, 4);
        std::memcpy(&last, from + size - 4, 4);
        std::memcpy(p, &first, 4);
        std::memcpy(p + size - 4, &last, 4);
    } else if (size != 0) {
        std::memcpy(p, from, size);
    }
    return p + size;
}

// Reads pieces back, as PutNumber and PutText wrote them.
class Reader {
public:
    explicit Reader(std::string_view pieces) : p_(pieces.data()), end_(pieces.data() + pieces.size()) {}
    bool AtEnd() const { return p_ >= end_; }
    Tag NextTag() { return static_cast<Tag>(static_cast<uint8_t>(*p_++)); }
    uint64_t Number()
    {
        uint64_t value;
        std::memcpy(&value, p_, sizeof value);
        p_ += sizeof value;
        return value;
    }
    uint32_t Number32()
    {
        uint32_t value;
        std::memcpy(&value, p_, sizeof value);
        p_ += sizeof value;
        return value;
    }
    std::string_view Text()
    {
        const size_t size = Number();
        const std::string_view text(p_, size);
        p_ += size;
        return text;
    }

private:
    const char* p_;
    const char* end_;
};

}  // namespace ZELRecordPieces
