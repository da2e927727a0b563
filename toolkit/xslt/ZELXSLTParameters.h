// The parameters a client sets on a transformer, each named by a namespace URI (empty
// for none) and a local name, with its value as given.
//
// Set refuses, with E_INVALIDARG and a message, a local name that is not an XML name
// without a colon, a namespace URI containing "}" (libxslt names a parameter
// "{uri}name"), a NUL character anywhere, and a namespace URI or value that is not
// UTF-8 text of XML characters (a byte that begins no UTF-8 character, U+0001, ...):
// nothing else can stand in an XPath expression or in the result. A parameter the stylesheet does not declare is passed on all the same
// and has no effect. Get answers S_FALSE and an empty value for a parameter not set.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ZELUnicodeString.h"

class ZELXSLTParameters {
public:
    HRESULT Set(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                const ZELUnicodeString& value);
    HRESULT Get(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                ZELUnicodeString& value) const;
    void Clear() { values_.clear(); }

    // libxslt's parameter list, names and XPath expressions by turns: a value is
    // passed as the expression it is when `valuesAreXPath`, else as a string literal.
    std::vector<std::string> ForLibxslt(bool valuesAreXPath) const;

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

// An XPath expression whose value is `text`: a literal, or, for a text with both
// kinds of quotes, a concat() of literals.
std::string ZELXPathStringExpression(const std::string& text);
