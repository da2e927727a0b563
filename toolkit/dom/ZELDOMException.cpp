// DOM exception names, and failing with a DOM exception's result and "NAME: what happened".
#include "ZELDOMException.h"

#include <string>

#include "ZELError.h"

// Turns DOM exception codes into names and builds failing results with a message. Both ZELDOMFail
// forms end in the string one, which puts the name before the message; a null argument is no DOM
// exception, so it goes to ZELFail directly with E_POINTER.
const char* ZELDOMExceptionName(int32_t code)
{
    // The code is the index, so the order is fixed and the empty entry fills the unused 0.
    static const char* const names[] = {"",
                                        "INDEX_SIZE_ERR",
                                        "DOMSTRING_SIZE_ERR",
                                        "HIERARCHY_REQUEST_ERR",
                                        "WRONG_DOCUMENT_ERR",
                                        "INVALID_CHARACTER_ERR",
                                        "NO_DATA_ALLOWED_ERR",
                                        "NO_MODIFICATION_ALLOWED_ERR",
                                        "NOT_FOUND_ERR",
                                        "NOT_SUPPORTED_ERR",
                                        "INUSE_ATTRIBUTE_ERR",
                                        "INVALID_STATE_ERR",
                                        "SYNTAX_ERR",
                                        "INVALID_MODIFICATION_ERR",
                                        "NAMESPACE_ERR",
                                        "INVALID_ACCESS_ERR"};
    // The bound must follow the table: 15 is its last index, while 0 and 16 give "".
    return (code >= 1 && code <= 15) ? names[code] : "";
}

HRESULT ZELDOMFail(int32_t code, const ZELUnicodeString& message)
{
    // Code 8 with "no such node" becomes "NOT_FOUND_ERR: no such node".
    std::string text = ZELDOMExceptionName(code);
    text += ": ";
    text += message.View();
    return ZELFail(ZELDOMExceptionResult(code), ZELUnicodeString(text));
}

HRESULT ZELDOMFail(int32_t code, const char* message) { return ZELDOMFail(code, ZELUnicodeString(message)); }

HRESULT ZELDOMNullArgument(const char* what)
{
    std::string text = what;
    text += " is null";
    return ZELFail(E_POINTER, ZELUnicodeString(text));
}
