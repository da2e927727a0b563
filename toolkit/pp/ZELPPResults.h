// Result codes of the pull-parser side of the toolkit.
//
// The toolkit's common codes come from common/ZELXMLResults.h.
#pragma once

#include "ZELTypes.h"
#include "common/ZELXMLResults.h"

// A write the document's structure does not allow where the writer stands (an end
// without a start, an attribute after content, a second root element, ...).
#define ZEL_E_XML_WRITE_ORDER ZEL_HR(0x80A52001u)
// A reader operation that needs another current event (Subtree away from a start tag).
#define ZEL_E_XML_READ_STATE ZEL_HR(0x80A52002u)
