// libxml2's errors as "file:line:column: message" texts, recorded as the last error.
#include "ZELLibxmlError.h"

#include <string>

// Assembles libxml2's error text from the parts the error carries, so a missing file, line or
// column leaves no stray colon, and stores it as the last error for an HRESULT.
ZELUnicodeString ZELDescribeLibxmlError(const xmlError* error)
{
    if (!error) return ZELUnicodeString();
    std::string text;
    if (error->file && *error->file) {
        text += error->file;
        text += ':';
    }
    if (error->line > 0) {
        text += std::to_string(error->line);
        text += ':';
        if (error->int2 > 0) {  // libxml2 keeps the column here for parser errors
            text += std::to_string(error->int2);
            text += ':';
        }
    }
    if (!text.empty()) text += ' ';
    std::string message = error->message ? error->message : "unknown error";
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    text += message;
    return ZELUnicodeString(text.c_str(), text.size());
}

HRESULT ZELFailWithLibxmlError(HRESULT hr, const xmlError* error, const ZELUnicodeString& fallback)
{
    // The fallback is used only for a null error; an error without a message gives "unknown error"
    // instead.
    ZELError::ZELSetLastError(hr, error ? ZELDescribeLibxmlError(error) : fallback);
    return hr;
}
