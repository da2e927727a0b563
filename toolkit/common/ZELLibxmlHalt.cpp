// Stopping a libxml2 parse from inside libxml2 without freeing what it is reading.
#include "ZELLibxmlHalt.h"

void ZELLibxmlHalt(xmlParserCtxtPtr context)
{
    if (!context) return;
    context->disableSAX = 1;
    context->instate = XML_PARSER_EOF;
}
