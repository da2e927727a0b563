// Turning libxml2's errors into the toolkit's failures.
//
// Every failing toolkit operation records a readable message as the last error for its
// HRESULT (ZELError), so a caller (and the debug module's error dump) can show it.
// libxml2's own text is kept, with the file, line and column where it has them.
#pragma once

#include <libxml/xmlerror.h>

#include "ZELError.h"
#include "ZELUnicodeString.h"

// The result code of a document that could not be parsed or written.
#define ZEL_E_XML_PARSE ZEL_HR(0x80A50001u)
// A file could not be opened or written.
#define ZEL_E_XML_IO ZEL_HR(0x80A50002u)
// An option name or value the object does not take.
#define ZEL_E_XML_BAD_OPTION ZEL_HR(0x80A50003u)

// "file:line:column: message" for one libxml2 error (parts it lacks are left out).
ZELUnicodeString ZELDescribeLibxmlError(const xmlError* error);

// Records `error` (or, when null, `fallback`) as the last error for hr; returns hr.
HRESULT ZELFailWithLibxmlError(HRESULT hr, const xmlError* error, const ZELUnicodeString& fallback);
