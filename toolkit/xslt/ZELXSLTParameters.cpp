// The parameters a client sets on a transformer.
#include "ZELXSLTParameters.h"

#include <libxml/tree.h>

#include <cstdio>

#include "ZELCodePage.h"
#include "ZELError.h"

namespace {

// Stores parameters in a map under their namespace URI and local name, and writes them out as the
// list libxslt takes. Set checks names and values before they are stored, so ForLibxslt can join
// the parts without looking at them again. Values stay as given until then, when
// ZELXPathStringExpression quotes them unless they are to be XPath already.
std::pair<std::string, std::string> Key(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName)
{
    return {std::string(namespaceUri.View()), std::string(localName.View())};
}

bool HasNul(const ZELUnicodeString& text) { return text.View().find('\0') != std::string_view::npos; }

// Where `text` stops being UTF-8 text of XML characters (what an XPath expression, and
// the result a value ends up in, can hold): npos when it never does; `code` is the
// character there, or -1 for a byte that begins no UTF-8 character.
size_t FirstNonXmlChar(std::string_view text, long& code)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t at = 0; at < text.size();) {
        const unsigned char lead = bytes[at];
        size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                         : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        long c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        if (length == 0 || at + length > text.size()) {
            code = -1;
            return at;
        }
        for (size_t i = 1; i < length; ++i) {
            if ((bytes[at + i] & 0xC0) != 0x80) length = 0;
            c = (c << 6) | (bytes[at + i] & 0x3F);
        }
        // Overlong forms and values past U+10FFFF are no UTF-8 either.
        const long smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
        if (length == 0 || c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            code = -1;
            return at;
        }
        const bool xmlChar = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
        if (!xmlChar) {
            code = c;
            return at;
        }
        at += length;
    }
    return std::string_view::npos;
}

// E_INVALIDARG when `text` (the value or namespace URI of parameter `name`) is not UTF-8
// text of XML characters: the message says where, without the bytes themselves.
HRESULT CheckText(const char* what, const ZELUnicodeString& name, const ZELUnicodeString& text)
{
    long code = 0;
    const size_t at = FirstNonXmlChar(text.View(), code);
    if (at == std::string_view::npos) return S_OK;
    char where[96];
    if (code < 0)
        std::snprintf(where, sizeof where, "is not UTF-8 (the byte 0x%02X at byte %zu)",
                      static_cast<unsigned>(static_cast<unsigned char>(text.View()[at])), at);
    else
        std::snprintf(where, sizeof where, "holds U+%04lX at byte %zu, which is no XML character", code, at);
    ZELUnicodeString message("parameter \"");
    message.Append(name).Append("\": its ").Append(what).Append(" ").Append(where);
    return ZELFail(E_INVALIDARG, message);
}

HRESULT Refuse(const char* why, const ZELUnicodeString& what)
{
    ZELUnicodeString text("parameter ");
    text.Append(why).Append(" \"").Append(what).Append("\"");
    return ZELFail(E_INVALIDARG, text);
}

}  // namespace

HRESULT ZELXSLTParameters::Set(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                               const ZELUnicodeString& value)
{
    // A name that is not UTF-8 is not quoted: the message would not be UTF-8 either.
    if (!ZELCodePage::IsUTF8(localName.CastToCharPtr(), localName.GetLengthInByte()))
        return ZELFail(E_INVALIDARG, "parameter names need a local name without a colon, in UTF-8");
    if (HasNul(localName) || xmlValidateNCName(reinterpret_cast<const xmlChar*>(localName.CastToCharPtr()), 0) != 0)
        return Refuse("names need a local name without a colon, not", localName);
    HRESULT hr = CheckText("namespace URI", localName, namespaceUri);
    if (FAILED(hr)) return hr;
    if (namespaceUri.View().find('}') != std::string_view::npos)
        return Refuse("namespace URIs cannot contain \"}\":", namespaceUri);
    if (HasNul(value)) return ZELFail(E_INVALIDARG, "parameter values cannot contain a NUL character");
    hr = CheckText("value", localName, value);
    if (FAILED(hr)) return hr;
    values_[Key(namespaceUri, localName)] = std::string(value.View());
    return S_OK;
}

HRESULT ZELXSLTParameters::Get(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                               ZELUnicodeString& value) const
{
    const auto found = values_.find(Key(namespaceUri, localName));
    if (found == values_.end()) {
        value = ZELUnicodeString();
        return S_FALSE;
    }
    value = ZELUnicodeString(found->second);
    return S_OK;
}

std::vector<std::string> ZELXSLTParameters::ForLibxslt(bool valuesAreXPath) const
{
    // The namespace "urn:a", name "n" and value 5 give "{urn:a}n" and "'5'", or a plain 5 for
    // XPath. The list has no null at its end, which libxslt's array needs.
    std::vector<std::string> list;
    list.reserve(2 * values_.size());
    for (const auto& [key, value] : values_) {
        list.push_back(key.first.empty() ? key.second : "{" + key.first + "}" + key.second);
        list.push_back(valuesAreXPath ? value : ZELXPathStringExpression(value));
    }
    return list;
}

std::string ZELXPathStringExpression(const std::string& text)
{
    // XPath 1.0 literals have no escapes, so a text can only be quoted with the mark it does not
    // contain.
    if (text.find('\'') == std::string::npos) return "'" + text + "'";
    if (text.find('"') == std::string::npos) return "\"" + text + "\"";
    // concat('it', "'", 's "so"'): every apostrophe a literal of its own.
    std::string expression = "concat(''";
    // The leading '' gives concat the second argument it requires even when the text yields one
    // piece. Empty pieces between apostrophes are skipped.
    size_t start = 0, quote;
    while ((quote = text.find('\'', start)) != std::string::npos) {
        if (quote > start) expression += ", '" + text.substr(start, quote - start) + "'";
        expression += ", \"'\"";
        start = quote + 1;
    }
    if (start < text.size()) expression += ", '" + text.substr(start) + "'";
    return expression + ")";
}
