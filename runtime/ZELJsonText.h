// JSON text: strings and the numbers of a trace record.
//
// A string is written between double quotes with every character JSON does not allow
// raw escaped: the quote and the backslash, the control characters below U+0020 (\n,
// \r, \t, \b and \f by their short forms, the others as \u00XX). Valid UTF-8 is
// copied as it is. A byte that does not start a valid UTF-8 sequence is one character
// of the text (as ZELUnicodeString counts it) and becomes one U+FFFD each, so a text
// keeps its length in characters and the record stays valid UTF-8 whatever the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends `text` to `out` as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view text);
// The same for the characters of `text` between two escaped double quotes: the JSON
// string of '"' + text + '"', without that copy.
void AppendJsonQuotedString(std::string& out, std::string_view text);
// Appends the characters of `text` escaped, without quotes around them.
void AppendJsonEscaped(std::string& out, std::string_view text);
// AppendJsonString for JSON that stands inside an HTML <script> element: "<", ">" and
// "&" are written \u003C, \u003E and \u0026 as well (so no text can close the element),
// and U+2028 and U+2029 \u2028 and \u2029.
void AppendJsonStringForScript(std::string& out, std::string_view text);

// Appends a count of nanoseconds as microseconds with three decimals ("12.345").
void AppendMicroseconds(std::string& out, uint64_t nanoseconds);
// Appends a number in decimal.
void AppendDecimal(std::string& out, uint64_t value);
// Appends an HRESULT as "0x" and eight upper-case hexadecimal digits, quoted.
void AppendJsonResult(std::string& out, int32_t hr);
