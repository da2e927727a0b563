// Stopping a libxml2 parse from inside libxml2 without freeing what it is reading.
//
// libxml2 2.9's xmlStopParser frees the input it is reading (xmlHaltParser). That is
// safe only where the parser expects it; from an error callback or an entity loader,
// libxml2 goes on reading what was freed (an attribute list half read, an encoding
// being switched). Marking the parse as ended is not enough on its own either: several
// of libxml2's loops (skipping blanks in a parameter entity, for one) look at the
// current byte and move on with xmlNextChar, which no longer moves once the parse has
// ended, so they would spin on that byte for ever.
//
// ZELLibxmlHalt does what xmlHaltParser does, freeing nothing: no further SAX callback,
// the parser's state at its end, and every input of the context (the document's and
// those of the entities being read) at the end of its text, reading nothing more from
// its source, so that every loop of the parser winds down at its next look, in bounded
// time. The inputs keep their buffers and their starts, which libxml2's frames below
// the callback may still point into or measure from, until the context is freed. Safe
// at any point where libxml2 calls back.
#pragma once

#include <libxml/parser.h>

void ZELLibxmlHalt(xmlParserCtxtPtr context);
