// The entry objects the loader hands out, traced and real (document builder, SAX,
// pull-parser and XSL factories), for the targets that run one input through both
// sides and compare: a traced object takes input sources of the traced SAX factory
// only, so each side makes its own.
#pragma once

#include <string_view>

#include "ZELBuilder.h"
#include "ZELPP.h"
#include "ZELSAX.h"
#include "ZELXSLT.h"

struct ZELFuzzFactories {
    const char* side;  // "traced" or "real", for the checks' messages
    ZELIXMLDOMDocumentBuilder_var builder;
    ZELIXMLSAX2Factory_var sax;
    ZELIXMLPPFactory2_var pp;
    ZELIXMLXSLFactory_var xsl;

    // A memory input source of this side's SAX factory over `bytes`.
    ZELISAXInputSource_var MemorySource(std::string_view bytes, const char* encoding = "") const;
};

// Loaded once each, on first use (ZELFuzzInitializeWholeStack asks for both).
const ZELFuzzFactories& ZELFuzzTracedFactories();
const ZELFuzzFactories& ZELFuzzRealFactories();
const ZELFuzzFactories& ZELFuzzFactoriesOf(bool traced);
