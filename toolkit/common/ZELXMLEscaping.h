// Text made safe to write inside an attribute value between double quotes.
#pragma once

#include <string>

// Appends `text` with '&', '<', '>' and '"' escaped, and tab, line feed and carriage
// return as character references (a parser would otherwise normalise them to spaces).
// With `referencesAsWritten` a '&' is kept: the text holds references as written (a
// DTD's default value parsed without entity substitution), never a plain '&'.
void ZELAppendAttributeValue(std::string& out, const char* text, bool referencesAsWritten = false);
