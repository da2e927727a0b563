// Turning libxml2's errors into the toolkit's failures.
//
// Every failing toolkit operation records a readable message as the last error for its
// HRESULT (ZELError), so a caller (and the debug module's error dump) can show it.
// libxml2's own text is kept, with the file, line and column where it has them.
#pragma once

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include "ZELError.h"
#include "ZELUnicodeString.h"
#include "ZELXMLResults.h"

// "file:line:column: message" for one libxml2 error (parts it lacks are left out).
ZELUnicodeString ZELDescribeLibxmlError(const xmlError* error);

// Records `error` (or, when null, `fallback`) as the last error for hr; returns hr.
HRESULT ZELFailWithLibxmlError(HRESULT hr, const xmlError* error, const ZELUnicodeString& fallback);

// "file:line:column: " of the end of what `context`'s current input holds decoded:
// where a decoder that failed (a message libxml2 gives without a parser context) found
// the bytes it could not decode. Empty where that is not known (no input, an encoding
// being switched).
ZELUnicodeString ZELDecodedEndPosition(const xmlParserCtxt* context, const char* file);
