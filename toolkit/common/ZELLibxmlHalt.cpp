// Stopping a libxml2 parse from inside libxml2: the parse at its end, every input empty, nothing freed under it.
#include "ZELLibxmlHalt.h"

void ZELLibxmlHalt(xmlParserCtxtPtr context)
{
    if (!context) return;
    context->disableSAX = 1;
    context->instate = XML_PARSER_EOF;
    for (int i = 0; i < context->inputNr; ++i) {
        xmlParserInputPtr input = context->inputTab[i];
        if (!input || !input->cur) continue;
        if (input->buf) {
            // The buffer stays with the input, read no more: with no read callback, libxml2
            // does not read on when it asks the input to grow; the error makes any other
            // read of it end at once.
            input->buf->readcallback = nullptr;
            input->buf->error = XML_ERR_USER_STOP;
            if (input->buf->buffer) input->end = xmlBufContent(input->buf->buffer) + xmlBufUse(input->buf->buffer);
        }
        // At the end of its text (a zero is kept there), its start where it was: what
        // libxml2 measured from the start before the stop still lies in the text.
        if (input->end && input->end >= input->cur) input->cur = input->end;
    }
}
