// Reading option lists: the checks and messages every option table shares.
#include "ZELOptionLists.h"

#include "ZELError.h"

namespace ZELOptionLists {

namespace {

// Turns unusable option input into one result code with a message, and parses the boolean and
// number forms of a value. Every refusal here ends in Refuse, except that ReadWholeNumber only
// returns false and leaves the message to its caller. A result is written only on success.
std::string Quoted(const ZELUnicodeString& text)
{
    std::string quoted = "\"";
    quoted += text.View();
    quoted += '"';
    return quoted;
}

HRESULT Refuse(const std::string& text) { return ZELFail(ZEL_E_XML_BAD_OPTION, ZELUnicodeString(text)); }

}  // namespace

HRESULT CheckLengths(const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString& values)
{
    if (names.Size() == values.Size()) return S_OK;
    return Refuse(std::to_string(names.Size()) + " option names but " + std::to_string(values.Size()) + " values");
}

HRESULT Unknown(const ZELUnicodeString& name, const char* context)
{
    return Refuse("unknown option " + Quoted(name) + (context ? context : ""));
}

HRESULT BadValue(const char* name, const char* expected, const ZELUnicodeString& value)
{
    return Refuse(std::string("option ") + name + " takes " + expected + ", not " + Quoted(value));
}

HRESULT ReadBoolean(const char* name, const ZELUnicodeString& value, bool& result)
{
    if (value == "true") result = true;
    else if (value == "false") result = false;
    else return BadValue(name, "true or false", value);
    return S_OK;
}

bool ReadWholeNumber(const ZELUnicodeString& value, uint32_t most, uint32_t& result)
{
    const std::string_view text = value.View();
    // Ten digits are enough for the largest uint32_t, 4294967295, and keep the 64-bit sum from
    // overflowing. Zeros in front count towards the ten.
    if (text.empty() || text.size() > 10) return false;
    uint64_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    // Compared before narrowing: with most 100, "250" gives 250 and fails here.
    if (n > most) return false;
    result = static_cast<uint32_t>(n);
    return true;
}

}  // namespace ZELOptionLists
