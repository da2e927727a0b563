// What the streaming writer checks before it writes a name or a text, so that what it
// writes is well-formed XML 1.0 (libxml2's text writer writes whatever it is given).
//
// Each check answers S_OK, or E_INVALIDARG with a last error that starts with
// `operation` and says what is wrong, for instance
//   WriteComment: the text may not contain "--"
//   WriteCharacters: the text holds U+0001, which XML does not allow
#pragma once

#include <string>

#include "ZELUnicodeString.h"

namespace ZELXMLPPTextChecks {

// The text is UTF-8 made only of characters XML allows (no NUL, no C0 controls but
// tab, line feed and carriage return, no U+FFFE or U+FFFF, no lone surrogates).
HRESULT Characters(const char* operation, const char* what, const ZELUnicodeString& text);

// A namespace name: characters XML allows that make a URI reference, as the toolkit's
// readers take it (an empty name is one too); they refuse a document declaring any
// other, so the writer declares none.
HRESULT NamespaceName(const char* operation, const ZELUnicodeString& uri);

// A name without a colon (NCName) of XML 1.0, fifth edition, which is what the readers
// take; `what` names it in the message ("local name").
HRESULT NCName(const char* operation, const char* what, const ZELUnicodeString& name);
// An XML Name (colons allowed), likewise.
HRESULT Name(const char* operation, const char* what, const ZELUnicodeString& name);

// `text` does not contain `forbidden`.
HRESULT Without(const char* operation, const char* what, const ZELUnicodeString& text, const char* forbidden);

// Only space, tab, carriage return and line feed.
bool IsWhiteSpace(const ZELUnicodeString& text);

// The characters of a public identifier (PubidChar).
HRESULT PublicId(const char* operation, const ZELUnicodeString& publicId);

// A code point XML allows as a character reference.
bool IsXmlChar(uint32_t codePoint);

// The text between double quotes, for messages.
std::string Quoted(const ZELUnicodeString& text);

// Records "<operation>: <text>" as the last error for hr and returns hr.
HRESULT Refuse(HRESULT hr, const char* operation, const std::string& text);

}  // namespace ZELXMLPPTextChecks
