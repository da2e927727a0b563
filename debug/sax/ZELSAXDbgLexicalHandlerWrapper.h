// The wrapper of the client's lexical handler: traces each comment, CDATA and DTD
// boundary and entity boundary the real reader reports and passes it on to the
// client's handler, whose answer goes back unchanged. Offered as ZELISAXLexicalHandler
// and ZELISAXLexicalHandlerDbg (which gives the client's handler back) through its
// ties. Its seven callbacks are plain members, which its ZELISAXLexicalHandler tie
// calls directly; it has no virtual operation but its local interface's.
//
// Ownership: holds one counted reference on the client's handler (null only when
// created empty: every callback then answers S_OK after its header). Made by
// WrapLexicalHandler when the client sets the lexical-handler property of the debug
// reader; the real reader holds it for as long as it keeps the property.
#pragma once

#include "ZELSAX.h"
#include "ZELSAXDebug.h"
#include "ZELSAXHandles.h"

class ZELSAXDbgLexicalHandlerWrapper
    : public ZELDbgObject<ZELSAXDbgLexicalHandlerWrapper, ZELCallback<ZELISAXLexicalHandler>,
                          ZELTies<ZELPlainlyTied<ZELISAXLexicalHandler>, ZELISAXLexicalHandlerDbg>> {
    ZEL_DBG_CLASS(ZELSAXDbgLexicalHandlerWrapper)
    ZEL_DBG_PLAIN_ROWS(ZELSAXDbgLexicalHandlerWrapper, ZELISAXLexicalHandler)
};
