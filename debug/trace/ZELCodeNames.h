// Names of the code values that appear in traces; "???" for a code with no name.
#pragma once

#include <string_view>

#include "ZELUnicodeString.h"

// DOM Level 2 node types 1 (ELEMENT) to 12 (NOTATION).
ZELUnicodeString DescribeNodeType(int nodeType);
// The same name, without a string of its own.
std::string_view NodeTypeName(int nodeType);
// Node filter results 0 ACCEPT, 1 REJECT, 2 SKIP.
ZELUnicodeString DescribeFilterResult(unsigned result);
// Pull-parser events 0 (None) to 7 (EndDocument).
ZELUnicodeString DescribePPEvent(const int& event);
