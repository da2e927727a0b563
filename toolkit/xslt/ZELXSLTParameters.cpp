// The parameters a client sets on a transformer.
#include "ZELXSLTParameters.h"

#include <libxml/tree.h>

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
    // The NUL test comes first because xmlValidateNCName stops at a NUL and would judge only the
    // part before it.
    if (HasNul(localName) || xmlValidateNCName(reinterpret_cast<const xmlChar*>(localName.CastToCharPtr()), 0) != 0)
        return Refuse("names need a local name without a colon, not", localName);
    // The first "}" ends the URI in libxslt's form: "a}b" with the name "c" would give "{a}b}c",
    // read as the URI "a".
    if (HasNul(namespaceUri) || namespaceUri.View().find('}') != std::string_view::npos)
        return Refuse("namespace URIs cannot contain \"}\":", namespaceUri);
    if (HasNul(value)) return ZELFail(E_INVALIDARG, "parameter values cannot contain a NUL character");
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
