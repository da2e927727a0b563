// Folding text into trace lines of at most 70 columns.
//
// The text is cut at its line breaks (LF and CR; runs of them count as one, so blank
// lines vanish) and each line is cut into pieces of 70 - indent characters. The first
// piece stands alone; every later piece goes on a new line after `prefix` and `indent`
// blanks. Characters are code points, so a fold never splits one. The result has no
// final line break. Folding is one pass over the text.
#pragma once

#include <string>
#include <string_view>

#include "ZELUnicodeString.h"

constexpr int kFoldWidth = 70;

// `indent` is below 70 (a larger one is taken as a width of one character).
ZELUnicodeString WrapLines(const ZELUnicodeString& text, int indent, const char* prefix);

// Appends to `out` what WrapLines returns for leader + text, without joining them
// first: for callers that fold a printed unit into a buffer of their own. The leader
// ("| ", "0+ ", "! ") is ASCII without line breaks.
// A trailer (ASCII, no line breaks, e.g. a closing quote) is folded as if it ended the
// text, so a quoted text can be printed without building the quoted copy.
void AppendWrappedLines(std::string_view leader, std::string_view text, int indent, std::string_view prefix,
                        std::string& out, std::string_view trailer = {});
