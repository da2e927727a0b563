// The toolkit's own result codes, nameable without libxml2's headers.
#pragma once

#include "ZELTypes.h"

// The document is not well-formed (or an entity expansion bomb was stopped), or could
// not be written.
#define ZEL_E_XML_PARSE ZEL_HR(0x80A50001u)
// A file could not be opened, read or written, or a location names the network.
#define ZEL_E_XML_IO ZEL_HR(0x80A50002u)
// An option, feature or property name or value the object does not take.
#define ZEL_E_XML_BAD_OPTION ZEL_HR(0x80A50003u)
