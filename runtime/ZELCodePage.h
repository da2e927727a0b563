// Code page checks.
#pragma once

#include <cstddef>

class ZELCodePage {
public:
    // True when the bytes are well-formed UTF-8 as a whole (no overlong forms,
    // no surrogates, nothing above U+10FFFF, no sequence cut at the end).
    static bool IsUTF8(const void* bytes, size_t length);
};
