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

#include <libxml/tree.h>

#include <string>

#include "ZELSAX.h"
#include "ZELXSLTOptions.h"
#include "ZELXSLTParameters.h"
#include "ZELXSLTStylesheet.h"

// The documents of a transformation (its input and its result tree), freed when this
// goes: the caller keeps it until the result is handed on, as freeing their many small
// blocks first would have malloc sort through them all again at the first large block
// asked for afterwards (the output's).
class ZELXSLTDocuments {
public:
    ZELXSLTDocuments() = default;
    ~ZELXSLTDocuments() { Free(); }
    ZELXSLTDocuments(const ZELXSLTDocuments&) = delete;
    ZELXSLTDocuments& operator=(const ZELXSLTDocuments&) = delete;

    void Keep(xmlDocPtr input, xmlDocPtr result)
    {
        Free();
        input_ = input;
        result_ = result;
    }
    void Free()
    {
        if (result_) xmlFreeDoc(result_);
        if (input_) xmlFreeDoc(input_);
        result_ = input_ = nullptr;
    }

private:
    xmlDocPtr input_ = nullptr;
    xmlDocPtr result_ = nullptr;
};

HRESULT ZELXSLTTransform(const ZELXSLTStylesheet& stylesheet, const ZELXSLTSettings& settings,
                         const ZELXSLTParameters& parameters, const ZELISAXInputSource_var& document,
                         std::string& result, ZELXSLTDocuments& documents);
