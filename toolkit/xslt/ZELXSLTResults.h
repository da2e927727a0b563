// Result codes of the toolkit's XSLT side.
//
// The toolkit's common codes (ZEL_E_XML_PARSE for a stylesheet or document that is not
// well-formed, ZEL_E_XML_IO for one that cannot be read, ZEL_E_XML_BAD_OPTION) come from
// common/ZELXMLResults.h. The last error of each failure holds libxslt's messages.
#pragma once

#include "ZELTypes.h"
#include "common/ZELXMLResults.h"

// The stylesheet is well-formed XML but does not compile (or one it imports or
// includes does not).
#define ZEL_E_XSLT_COMPILE ZEL_HR(0x80A50020u)
// The transformation hit an error (an undeclared variable, a template recursion
// deeper than the limit, a document that cannot be loaded, ...).
#define ZEL_E_XSLT_RUNTIME ZEL_HR(0x80A50021u)
// The stylesheet stopped the transformation with xsl:message terminate="yes".
#define ZEL_E_XSLT_TERMINATED ZEL_HR(0x80A50022u)
// The transformation tried something its options do not allow: writing a file or
// creating a directory (exsl:document), or reaching the network.
#define ZEL_E_XSLT_FORBIDDEN ZEL_HR(0x80A50023u)
