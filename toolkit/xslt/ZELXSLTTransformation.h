// One transformation: a document read from an input source, transformed by a compiled
// stylesheet, and its result serialised to bytes.
//
// The bytes are the ones libxslt's own serialiser gives (xsltSaveResultTo, with the
// encoding the stylesheet's xsl:output names, as xsltSaveResultToFile picks it), after
// the transformer's output overrides; a result tree without content gives no bytes.
// The whole result is made before anything is handed back, so a failure leaves
// `result` empty.
//
// Results: S_OK; the document's own failures (see ZELXSLTOperation::ReadDocument);
// ZEL_E_XSLT_RUNTIME when libxslt reports an error, ZEL_E_XSLT_TERMINATED when
// xsl:message terminate="yes" stops it, ZEL_E_XSLT_FORBIDDEN when it tried what the
// options do not allow; each with every message of the transformation (file, line,
// element, xsl:message texts) in the last error. Messages of a transformation that
// succeeds are not kept.
#pragma once

#include <string>

#include "ZELSAX.h"
#include "ZELXSLTOptions.h"
#include "ZELXSLTParameters.h"
#include "ZELXSLTStylesheet.h"

HRESULT ZELXSLTTransform(const ZELXSLTStylesheet& stylesheet, const ZELXSLTSettings& settings,
                         const ZELXSLTParameters& parameters, const ZELISAXInputSource_var& document,
                         std::string& result);
