// The options of CreateXMLWriter, as two parallel lists of names and values.
//
//   ZELIndent          false   put child elements, comments and processing instructions
//                              on lines of their own, indented by nesting level, as
//                              long as their element has had no text (so text is never
//                              changed once an element has some), and top-level items
//                              on lines of their own
//   ZELIndentText      " "     what one level of indentation is: spaces and tabs, at
//                              least one
//   ZELEncoding        UTF-8   the encoding of the bytes written, any libxml2 knows
//                              (for instance ISO-8859-1, UTF-16); named in the XML
//                              declaration
//   ZELXMLDeclaration  true    write <?xml version="1.0" encoding="..."?> first
//
// Booleans are "true" or "false". An unknown name, a value of the wrong form, or lists
// of different lengths fail with ZEL_E_XML_BAD_OPTION and a message naming the option.
#pragma once

#include <string>

#include "ZELListValZELUnicodeString.h"

struct ZELXMLPPWriteSettings {
    bool indent = false;
    std::string indentText = " ";
    std::string encoding = "UTF-8";
    bool xmlDeclaration = true;
};

class ZELXMLPPWriterOptions {
public:
    static HRESULT Read(const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString& values,
                        ZELXMLPPWriteSettings& settings);

    ZELXMLPPWriterOptions() = delete;
};
