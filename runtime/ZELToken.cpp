// The tokenizer.
#include "ZELToken.h"

#include <cstring>

// Cuts tokens out of its own copy of the text, moving one byte position forward with each call.
// Views point into that copy, so they last no longer than the tokenizer; separators may change
// between calls.
ZELToken::ZELToken(const ZELUnicodeString& text, int) : text_(text) {}

std::string_view ZELToken::NextTokenView(const char* separators)
{
    const std::string_view all = text_.View();
    const char* seps = separators ? separators : "";
    // strchr also matches the terminating NUL, so a zero byte in the text is excluded first.
    auto isSeparator = [seps](char c) { return c != '\0' && std::strchr(seps, c) != nullptr; };
    while (position_ < all.size() && isSeparator(all[position_])) ++position_;
    const size_t start = position_;
    while (position_ < all.size() && !isSeparator(all[position_])) ++position_;
    return all.substr(start, position_ - start);
}

ZELUnicodeString ZELToken::GetNextToken(const char* separators, void*)
{
    return ZELUnicodeString(NextTokenView(separators));
}
