// One Unicode code point.
#pragma once

#include <cstdint>

class ZELUnicodeChar {
public:
    ZELUnicodeChar() = default;
    // A narrow character is taken as its byte value (Latin-1 for bytes above 0x7F).
    explicit ZELUnicodeChar(char c) : codePoint_(static_cast<unsigned char>(c)) {}
    explicit ZELUnicodeChar(uint32_t codePoint) : codePoint_(codePoint) {}

    uint32_t GetCodePoint() const { return codePoint_; }
    bool operator==(const ZELUnicodeChar& other) const { return codePoint_ == other.codePoint_; }

private:
    uint32_t codePoint_ = 0;
};
