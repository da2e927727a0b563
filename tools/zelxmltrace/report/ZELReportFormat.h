// How the report writes its figures, in the text and on the page alike:
// - a time in the unit that fits it, with three decimals: "812.000 µs" below a
//   millisecond, "2.073 ms" below a second, "2,072.927 s" from there (the seconds'
//   whole part with thousands separators);
// - a count with thousands separators: "1,997,393";
// - a count of things: "1 thread", "2 threads";
// - a share: "61.18" (percent, two decimals).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ZELRecordTime.h"

std::string ZELTimeText(ZELTimeSum nanoseconds);
std::string ZELCountText(uint64_t count);
std::string ZELCountOf(uint64_t count, const char* one, const char* many);
std::string ZELShareText(ZELTimeSum part, ZELTimeSum whole);
// "0x80004005".
std::string ZELResultText(uint32_t result);
// A text on one line: line breaks, tabs and other control characters as C escapes.
std::string ZELOneLine(const std::string& text);
// `text` padded with blanks on the left (right: on the right) to `width` columns, a
// UTF-8 character counting as one column.
std::string ZELPadded(const std::string& text, size_t width, bool right = false);
