// JSON text: escaped strings, microseconds, decimal numbers, result codes.
#include "ZELJsonText.h"

#include <charconv>
#include <cstring>

#include "ZELUnicodeString.h"

namespace {

// Bytes copied as they are: printable ASCII but for the quote and the backslash (and,
// inside a script element, the three characters HTML gives a meaning).
constexpr bool IsPlainJsonByte(unsigned char c, bool script)
{
    if (script && (c == '<' || c == '>' || c == '&')) return false;
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

struct PlainBytes {
    bool plain[256];
};
constexpr PlainBytes PlainBytesFor(bool script)
{
    PlainBytes table{};
    for (unsigned c = 0; c < 256; ++c) table.plain[c] = IsPlainJsonByte(static_cast<unsigned char>(c), script);
    return table;
}
constexpr PlainBytes kPlain = PlainBytesFor(false);
constexpr PlainBytes kPlainInScript = PlainBytesFor(true);

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendEscape(std::string& out, unsigned char c)
{
    switch (c) {
    case '"': out.append("\\\""); return;
    case '\\': out.append("\\\\"); return;
    case '\n': out.append("\\n"); return;
    case '\r': out.append("\\r"); return;
    case '\t': out.append("\\t"); return;
    case '\b': out.append("\\b"); return;
    case '\f': out.append("\\f"); return;
    default: {
        const char escape[] = {'\\', 'u', '0', '0', kHexDigits[c >> 4], kHexDigits[c & 0x0F]};
        out.append(escape, sizeof escape);
    }
    }
}

void AppendEscaped(std::string& out, std::string_view text, const PlainBytes& plain, bool script)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* run = p;
        while (run < end && plain.plain[static_cast<unsigned char>(*run)]) ++run;
        out.append(p, static_cast<size_t>(run - p));
        p = run;
        if (p == end) break;
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            AppendEscape(out, c);
            ++p;
            continue;
        }
        const size_t length = ZELUnicodeString::CharByteLength(p, static_cast<size_t>(end - p));
        if (length == 1) {
            out.append("\xEF\xBF\xBD");  // U+FFFD for the one invalid byte
        } else if (script && length == 3 && std::memcmp(p, "\xE2\x80", 2) == 0 && (p[2] == '\xA8' || p[2] == '\xA9')) {
            out.append(p[2] == '\xA8' ? "\\u2028" : "\\u2029");
        } else {
            out.append(p, length);
        }
        p += length;
    }
}

}  // namespace

void AppendJsonEscaped(std::string& out, std::string_view text) { AppendEscaped(out, text, kPlain, false); }

void AppendJsonStringForScript(std::string& out, std::string_view text)
{
    out.push_back('"');
    AppendEscaped(out, text, kPlainInScript, true);
    out.push_back('"');
}

void AppendJsonString(std::string& out, std::string_view text)
{
    out.push_back('"');
    AppendJsonEscaped(out, text);
    out.push_back('"');
}

void AppendJsonQuotedString(std::string& out, std::string_view text)
{
    out.append("\"\\\"");
    AppendJsonEscaped(out, text);
    out.append("\\\"\"");
}

void AppendDecimal(std::string& out, uint64_t value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void AppendMicroseconds(std::string& out, uint64_t nanoseconds)
{
    AppendDecimal(out, nanoseconds / 1000);
    const auto fraction = static_cast<unsigned>(nanoseconds % 1000);
    const char decimals[] = {'.', static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                             static_cast<char>('0' + fraction % 10)};
    out.append(decimals, sizeof decimals);
}

void AppendJsonResult(std::string& out, int32_t hr)
{
    const auto code = static_cast<uint32_t>(hr);
    char text[] = "\"0x00000000\"";
    for (int i = 0; i < 8; ++i) text[3 + i] = kHexDigits[(code >> (28 - 4 * i)) & 0x0F];
    out.append(text, sizeof text - 1);
}
