// The debug document builder: the traced entry to the DOM.
//
// Created empty by its class object; the toolkit's loader hands it the real builder
// through ZELIXMLDOMDocumentBuilderDbg::SetRealBuilder, which keeps the handle as given
// (no query). Until then every operation prints its header and fails with E_FAIL.
// Offered as ZELIXMLDOMDocumentBuilder, ZELIXMLDOMDocumentBuilderDbg and
// ZELIXMLSchemaLoader (the real builder's, by query) through ties.
//
// Documents and the DOM implementation come back as debug objects; debug input sources
// and nodes handed in reach the real builder as the real objects behind them; the
// client's entity resolver and error handler reach it wrapped, so that its calls into
// them during a parse are traced inside the Parse. Each call keeps its own handle on
// the real builder, which a callback may replace meanwhile.
#pragma once

#include "ZELBuilder.h"
#include "ZELDOMHandles.h"
#include "ZELFactoryDebug.h"
#include "ZELSAXHandles.h"
#include "ZELXMLHandles.h"

class ZELXMLDbgDOMDocumentBuilderImpl
    : public ZELDbgObject<ZELXMLDbgDOMDocumentBuilderImpl, ZELForwarding<ZELIXMLDOMDocumentBuilder>,
                          ZELTies<ZELIXMLDOMDocumentBuilder, ZELIXMLDOMDocumentBuilderDbg, ZELIXMLSchemaLoader>> {
    ZEL_DBG_CLASS(ZELXMLDbgDOMDocumentBuilderImpl)
};

// Parse prints a location as it is, unquoted (an input source is described by type).
ZEL_DBG_ROW(ZELXMLDbgDOMDocumentBuilderImpl, Parse, ZELBare<0>)
