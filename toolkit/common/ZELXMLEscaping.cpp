// Escaping text for an attribute value.
#include "ZELXMLEscaping.h"

// Appends byte by byte; the escaped characters are ASCII, so multi-byte UTF-8 passes through
// unchanged. `a<b&c` becomes `a&lt;b&amp;c`, or `a&lt;b&c` with references as written. The text
// must not be null.
void ZELAppendAttributeValue(std::string& out, const char* text, bool referencesAsWritten)
{
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '&': out += referencesAsWritten ? "&" : "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += *p; break;
        }
    }
}
