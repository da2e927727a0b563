// The line a SAX event is written down as: quoted strings, positions and attributes.
#include "ZELSAXEventText.h"

#include <charconv>

namespace {

// Appends the parts of a SAX event to a line the caller owns, escaping strings so that line ends
// and quotes inside them cannot break the format. The functions only add to the end of `line`, so
// the order of calls decides the layout. ZELAppendSAXAttribute builds its five strings on
// ZELAppendSAXQuoted.
void AppendNumber(std::string& line, int32_t value)
{
    // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    line.append(digits, end);
}

}  // namespace

void ZELAppendSAXQuoted(std::string& line, std::string_view text, const char* before)
{
    static const char kHex[] = "0123456789ABCDEF";
    line.append(before);
    line.push_back('"');
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would compare as below 0x20 and UTF-8 text
        // would be escaped.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': line.append("\\\\"); break;
        case '"': line.append("\\\""); break;
        case '\n': line.append("\\n"); break;
        case '\r': line.append("\\r"); break;
        case '\t': line.append("\\t"); break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                // Byte 0x1B gives the digits 1 and B. The array has no terminating null, hence the
                // explicit length.
                const char escaped[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
                line.append(escaped, sizeof escaped);
            } else {
                line.push_back(c);
            }
        }
    }
    line.push_back('"');
}

void ZELAppendSAXPosition(std::string& line, int32_t lineNumber, int32_t column)
{
    line.append(" @");
    AppendNumber(line, lineNumber);
    line.push_back(':');
    AppendNumber(line, column);
}

void ZELAppendSAXAttribute(std::string& line, const ZELUnicodeString& uri, const ZELUnicodeString& localName,
                           const ZELUnicodeString& qualifiedName, const ZELUnicodeString& type,
                           const ZELUnicodeString& value)
{
    // The bracket comes in as the first string's prefix; the other four use the default blank.
    ZELAppendSAXQuoted(line, uri.View(), " [");
    for (const ZELUnicodeString* text : {&localName, &qualifiedName, &type, &value}) ZELAppendSAXQuoted(line, text->View());
    line.push_back(']');
}
