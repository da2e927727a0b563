// The string of every interface and of all trace text.
//
// Stores UTF-8. A "character" is a code point: GetLengthInChar and SubString count
// code points, so text is never cut inside a character. Bytes that do not form valid
// UTF-8 are kept as they are and count as one character each, so no input is lost and
// nothing is read past the end of a buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "ZELTypes.h"
#include "ZELUnicodeChar.h"

class ZELUnicodeString {
public:
    ZELUnicodeString() = default;
    ZELUnicodeString(const char* text);  // NOLINT: implicit, like a string literal
    ZELUnicodeString(const char* bytes, size_t length);
    ZELUnicodeString(ZELUnicodeChar c, size_t count);
    explicit ZELUnicodeString(std::string_view bytes);
    // Takes over the bytes without copying them.
    explicit ZELUnicodeString(std::string&& bytes) noexcept : bytes_(std::move(bytes)) {}

    ZELUnicodeString& operator=(const char* text)
    {
        if (text) bytes_.assign(text);
        else bytes_.clear();
        return *this;
    }

    bool operator==(const ZELUnicodeString& other) const { return bytes_ == other.bytes_; }
    bool operator!=(const ZELUnicodeString& other) const { return bytes_ != other.bytes_; }
    bool operator<(const ZELUnicodeString& other) const { return bytes_ < other.bytes_; }
    // Against a C string, without making a string of it (null reads as empty).
    bool operator==(const char* other) const { return other ? bytes_ == other : bytes_.empty(); }
    bool operator!=(const char* other) const { return !(*this == other); }

    ZELUnicodeString& Append(const ZELUnicodeString& other);
    ZELUnicodeString& Append(const char* text);
    // Inline: text is put together from many short runs on the parsers' hot paths.
    ZELUnicodeString& Append(const char* bytes, size_t length)
    {
        if (bytes) bytes_.append(bytes, length);
        return *this;
    }
    ZELUnicodeString& Append(ZELUnicodeChar c, size_t count = 1);

    // Characters start .. start+length-1; clipped to the string.
    ZELUnicodeString SubString(size_t start, size_t length) const;
    size_t GetLengthInChar() const;
    bool IsEmpty() const { return bytes_.empty(); }
    // Empties the string; its storage stays for what is appended next.
    void Clear() { bytes_.clear(); }

    // The UTF-8 bytes, NUL-terminated, valid until the string changes.
    const char* CastToCharPtr() const { return bytes_.c_str(); }
    size_t GetLengthInByte() const { return bytes_.size(); }
    std::string_view View() const { return bytes_; }

    // Formats one number as sprintf does with the given format.
    HRESULT BuildFromNum(int value, const char* format);
    HRESULT BuildFromNum(unsigned value, const char* format);
    HRESULT BuildFromUTF8(const char* bytes, size_t length);
    // From UTF-16 units; an unpaired surrogate becomes U+FFFD.
    HRESULT BuildFromUCChar(const uint16_t* units, size_t count);

    // Byte length of the character that starts at p (1 for an invalid byte); 0 at the end.
    static size_t CharByteLength(const char* p, size_t remaining);

private:
    std::string bytes_;
};
