// Result codes of the SAX side of the toolkit.
//
// The first three are the toolkit's common codes of common/ZELLibxmlError.h, restated
// token for token so that clients (and tests) can name them without libxml2's headers;
// a translation unit that sees both definitions fails to compile if they ever differ.
#pragma once

#include "ZELTypes.h"

// The document is not well-formed (or an entity expansion bomb was stopped).
#define ZEL_E_XML_PARSE ZEL_HR(0x80A50001u)
// A file could not be opened or read, or a location names the network.
#define ZEL_E_XML_IO ZEL_HR(0x80A50002u)
// A feature or property name, or an encoding, the reader does not take.
#define ZEL_E_XML_BAD_OPTION ZEL_HR(0x80A50003u)

// The document is well-formed but errors were reported (schema validity, an external
// entity that cannot be read), or validation was asked for and no schema fits it.
#define ZEL_E_XML_INVALID ZEL_HR(0x80A51001u)
