// Result codes of the SAX side of the toolkit.
//
// The toolkit's common codes come from common/ZELXMLResults.h.
#pragma once

#include "ZELTypes.h"
#include "common/ZELXMLResults.h"

// The document is well-formed but errors were reported (schema validity, an external
// entity that cannot be read), or validation was asked for and no schema fits it.
#define ZEL_E_XML_INVALID ZEL_HR(0x80A51001u)
