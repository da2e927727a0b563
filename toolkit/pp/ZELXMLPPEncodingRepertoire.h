// Whether the encoding a streaming writer writes holds the characters of a name or of
// a text that has no character references.
//
// libxml2 writes a character the output encoding lacks as a character reference,
// which is right in text and attribute values only: in a name it makes the document
// malformed (<&#20013;>), and in a comment, a processing instruction, a CDATA section
// or the document type it silently changes what was written. So the writer asks this
// class first and refuses those. Unicode encodings hold everything, and so does an
// encoding this class cannot convert to (the writer's own conversion then decides).
//
// One writer's, used by one thread at a time.
#pragma once

#include <iconv.h>

#include <string>

#include "ZELUnicodeString.h"

class ZELXMLPPEncodingRepertoire {
public:
    explicit ZELXMLPPEncodingRepertoire(const std::string& encoding);
    ~ZELXMLPPEncodingRepertoire();
    ZELXMLPPEncodingRepertoire(const ZELXMLPPEncodingRepertoire&) = delete;
    ZELXMLPPEncodingRepertoire& operator=(const ZELXMLPPEncodingRepertoire&) = delete;

    // S_OK, or E_INVALIDARG with the last error "<operation>: <what> holds U+4E2D,
    // which ISO-8859-1 cannot hold". `text` is valid UTF-8 (checked before).
    HRESULT Check(const char* operation, const char* what, const ZELUnicodeString& text);

private:
    std::string encoding_;
    iconv_t converter_;  // (iconv_t)-1: every character is held
};
