// Stopping a libxml2 parse from inside libxml2.
//
// libxml2 2.9's xmlStopParser frees the input it is reading (xmlHaltParser). That is
// safe only where the parser expects it; from an error callback or an entity loader,
// libxml2 goes on reading what was freed (an attribute list half read, an encoding
// being switched). ZELLibxmlHalt stops a parse the way libxml2 itself does when an
// allocation fails anywhere (and the way later libxml2 versions made xmlStopParser do):
// no further SAX callback, and the parser's state at its end, so that every loop of the
// parser winds down at its next check. The input stays as it is until the context is
// freed. Safe at any point where libxml2 calls back.
#pragma once

#include <libxml/parser.h>

void ZELLibxmlHalt(xmlParserCtxtPtr context);
