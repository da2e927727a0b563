// Splits a text into tokens at a set of single-byte separator characters.
//
// Runs of separators count as one, and leading separators are skipped, so a CR LF pair
// or a blank line never yields an empty token: the first empty token means the text is
// exhausted.
#pragma once

#include "ZELUnicodeString.h"

class ZELToken {
public:
    ZELToken(const ZELUnicodeString& text, int flags);

    // The next token, or the empty string when none is left. `reserved` is unused.
    ZELUnicodeString GetNextToken(const char* separators, void* reserved);
    // The same token as a view into the text, for callers that must not copy.
    std::string_view NextTokenView(const char* separators);

private:
    ZELUnicodeString text_;
    size_t position_ = 0;
};
