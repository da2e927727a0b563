// The UTF-8 check.
#include "ZELCodePage.h"

#include "ZELUnicodeString.h"

bool ZELCodePage::IsUTF8(const void* bytes, size_t length)
{
    if (!bytes) return length == 0;
    const char* p = static_cast<const char*>(bytes);
    size_t offset = 0;
    while (offset < length) {
        const auto b = static_cast<unsigned char>(p[offset]);
        const size_t n = ZELUnicodeString::CharByteLength(p + offset, length - offset);
        // A lone byte above 0x7F is an invalid sequence, not a character.
        if (n == 1 && b >= 0x80) return false;
        offset += n;
    }
    return true;
}
