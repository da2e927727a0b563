// The runner's value texts, result and last-error texts, DOM exception names and UTF-16 lengths.
#include "ZELConformanceModel.h"

#include <cstdio>

#include "ZELDOMConstants.h"
#include "ZELError.h"
#include "ZELUnicodeString.h"

namespace {

// Turns values, results and exception codes into message text and counts string length in UTF-16
// units. The functions keep no state of their own. Both exception lookups use the table below by
// position, so the empty entry 0 must stay and the order must match the DOM codes.
const char* const kExceptionNames[] = {
    "",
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
    "INVALID_ACCESS_ERR",
};

}  // namespace

std::string Value::Describe() const
{
    switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return boolean ? "true" : "false";
    case Kind::Int: return std::to_string(integer);
    case Kind::String: return "\"" + text + "\"";
    case Kind::Object: {
        ZELBaseUnknown* p = object.GetPointer();
        return std::string("<") + (p ? p->IsA() : "?") + ">";
    }
    case Kind::List: {
        std::string out = unordered ? "{" : "[";
        // Nested lists recurse: an ordered list of 1 and the string a reads [1, "a"], an unordered
        // one {1, "a"}.
        for (size_t i = 0; i < items.size(); ++i) {
            if (i) out += ", ";
            out += items[i].Describe();
        }
        return out + (unordered ? "}" : "]");
    }
    }
    return "?";
}

std::string FormatResult(HRESULT hr)
{
    char buffer[16];
    // The cast to unsigned makes a failure, negative as an HRESULT, print as eight hex digits.
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(static_cast<uint32_t>(hr)));
    return buffer;
}

std::string LastErrorText(HRESULT hr)
{
    ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
    if (!error) return "";
    // The text is copied out before the error object is released.
    std::string text = error->GetMessageText().CastToCharPtr();
    error->Release();
    return text;
}

int32_t DOMExceptionCodeByName(const std::string& name)
{
    // The search starts past entry 0, so an empty name gives 0 like an unknown one.
    for (int32_t code = ZELDOM_INDEX_SIZE_ERR; code <= ZELDOM_INVALID_ACCESS_ERR; ++code)
        if (name == kExceptionNames[code]) return code;
    return 0;
}

const char* DOMExceptionNameByCode(int32_t code)
{
    return code >= ZELDOM_INDEX_SIZE_ERR && code <= ZELDOM_INVALID_ACCESS_ERR ? kExceptionNames[code] : "?";
}

int64_t Utf16Length(const std::string& utf8)
{
    int64_t units = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t n = ZELUnicodeString::CharByteLength(utf8.data() + i, utf8.size() - i);
        // A length of 0 ends the count, since i could not advance; the units so far are returned.
        if (n == 0) break;
        units += (n == 4) ? 2 : 1;  // a code point above U+FFFF takes a surrogate pair
        i += n;
    }
    return units;
}
