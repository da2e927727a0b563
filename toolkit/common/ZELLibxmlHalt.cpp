// Stopping a libxml2 parse from inside libxml2: the parse at its end, every input empty, nothing freed under it.
#include "ZELLibxmlHalt.h"

namespace {

// What a stopped input reads: nothing, followed by enough zero bytes that a caller which
// steps over the few characters it had looked at before the stop still reads a zero,
// never past the end.
alignas(16) const xmlChar kNothing[64] = {};

}  // namespace

void ZELLibxmlHalt(xmlParserCtxtPtr context)
{
    if (!context) return;
    context->disableSAX = 1;
    context->instate = XML_PARSER_EOF;
    for (int i = 0; i < context->inputNr; ++i) {
        xmlParserInputPtr input = context->inputTab[i];
        if (!input) continue;
        if (input->buf) {
            // The buffer stays with the input, read no more: with no read callback, libxml2
            // neither reads on nor makes the buffer's text the input's again when it asks
            // the input to grow; the error makes any other read of it end at once.
            input->buf->readcallback = nullptr;
            input->buf->error = XML_ERR_USER_STOP;
        }
        input->base = kNothing;
        input->cur = kNothing;
        input->end = kNothing;
        input->length = 0;
    }
}
