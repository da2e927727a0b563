// The line a SAX event is written down as, one formatter for every client that writes
// events down: zelxmltrace sax's event log (-o) and the SAX fuzz target's client.
//
// A line is the event's callback name, then each of its strings in double quotes,
// each after one blank. In a quoted string a backslash, a double quote, a line feed, a
// carriage return and a tab are written \\ \" \n \r \t, any other byte below 0x20 and
// 0x7F as \xHH, every other byte as it is. A position is " @LINE:COLUMN"; an attribute
// " [URI LOCAL QNAME TYPE VALUE]", each quoted:
//
//     StartElement "urn:a" "doc" "p:doc" @2:24 ["" "id" "id" "CDATA" "d1"]
//     Characters "a\n"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ZELUnicodeString.h"

// `before`, then `text` quoted.
void ZELAppendSAXQuoted(std::string& line, std::string_view text, const char* before = " ");
// " @LINE:COLUMN".
void ZELAppendSAXPosition(std::string& line, int32_t lineNumber, int32_t column);
// " [URI LOCAL QNAME TYPE VALUE]".
void ZELAppendSAXAttribute(std::string& line, const ZELUnicodeString& uri, const ZELUnicodeString& localName,
                           const ZELUnicodeString& qualifiedName, const ZELUnicodeString& type,
                           const ZELUnicodeString& value);

// The event's name and its strings quoted, without the line's end.
template <class... Texts>
void ZELAppendSAXEvent(std::string& line, const char* event, const Texts&... texts)
{
    line.append(event);
    (ZELAppendSAXQuoted(line, texts.View()), ...);
}
template <class... Texts>
std::string ZELSAXEventLine(const char* event, const Texts&... texts)
{
    std::string line;
    ZELAppendSAXEvent(line, event, texts...);
    return line;
}
