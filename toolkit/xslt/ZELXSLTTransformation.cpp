// One transformation: document in, libxslt's serialised result out.
#include "ZELXSLTTransformation.h"

#include <libxml/xmlIO.h>
#include <libxslt/imports.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <vector>

#include "ZELError.h"
#include "ZELXSLTOperation.h"
#include "ZELXSLTOutputOverride.h"
#include "ZELXSLTResults.h"
#include "ZELXSLTSecurity.h"
#include "ZELXSLTWritableResult.h"
#include "common/ZELCallbackGuard.h"

namespace {

// Runs one stylesheet over one document and serialises the result tree into a string. The input is
// parsed first; then the output overrides, security preferences and context are set up, the
// stylesheet is applied, and Serialize writes the tree through an output buffer that hands its
// bytes to AppendBytes. The operation gathers what is reported along the way, and the end of
// ZELXSLTTransform turns the tree, the context's state and those reports into one HRESULT. Once
// the stylesheet has been applied, both trees pass to the caller's ZELXSLTDocuments.
int AppendBytes(void* result, const char* bytes, int length)
{
    // A failed write is an error of the buffer for libxml2, and out of memory for the
    // transformation (ZELXSLTOperation::FailureReportedSince).
    return ZELGuardCallback(
        -1,
        [&] {
            static_cast<std::string*>(result)->append(bytes, static_cast<size_t>(length));
            return length;
        },
        &ZELNoteCallbackFailure);
}

// The result's bytes as xsltSaveResultToFile writes them, into `bytes`.
HRESULT Serialize(xmlDocPtr result, xsltStylesheetPtr style, std::string& bytes)
{
    if (!result->children) return S_OK;
    const HRESULT writable = ZELMakeResultWritable(result, style);
    if (FAILED(writable)) return writable;
    const xmlChar* encoding = nullptr;
    XSLT_GET_IMPORT_PTR(encoding, style, encoding)
    xmlCharEncodingHandlerPtr encoder = nullptr;
    if (encoding) {
        // An unknown encoding gets this far only with method text, as ZELMakeResultWritable
        // refuses it otherwise; the null encoder then leaves the text in UTF-8.
        encoder = xmlFindCharEncodingHandler(reinterpret_cast<const char*>(encoding));
        // libxml2 keeps its trees in UTF-8, so no conversion is needed and a null encoder passes
        // the bytes through.
        if (encoder && xmlStrEqual(reinterpret_cast<const xmlChar*>(encoder->name), BAD_CAST "UTF-8")) {
            xmlCharEncCloseFunc(encoder);
            encoder = nullptr;
        }
    }
    // Once created, the buffer owns the encoder, and xmlOutputBufferClose releases both. There is
    // no close callback, as `bytes` belongs to the caller.
    xmlOutputBufferPtr buffer = xmlOutputBufferCreateIO(&AppendBytes, nullptr, &bytes, encoder);
    if (!buffer) {
        if (encoder) xmlCharEncCloseFunc(encoder);
        return ZELFail(E_OUTOFMEMORY, "out of memory for the result");
    }
    const int written = xsltSaveResultTo(buffer, result, style);
    // Closing flushes what is still buffered, so a write can fail here for the first time; it also
    // has to run after a failed save, to free the buffer.
    const int closed = xmlOutputBufferClose(buffer);
    if (written < 0 || closed < 0) {
        bytes.clear();
        return ZELFail(ZEL_E_XSLT_RUNTIME, "the result cannot be serialised");
    }
    return S_OK;
}

}  // namespace

HRESULT ZELXSLTTransform(const ZELXSLTStylesheet& stylesheet, const ZELXSLTSettings& settings,
                         const ZELXSLTParameters& parameters, const ZELISAXInputSource_var& document,
                         std::string& result, ZELXSLTDocuments& documents)
{
    result.clear();
    ZELXSLTOperation operation(
        ZELXSLTReading{settings.loadExternalDTD, settings.loadExternalEntities, settings.allowNetwork,
                       static_cast<uint32_t>(settings.maxAttributes)});
    xmlDocPtr doc = nullptr;
    HRESULT hr = operation.ReadDocument(document, doc);
    if (FAILED(hr)) return hr;

    xsltStylesheetPtr style = stylesheet.Get();
    // Lives until the function returns, so it still stands when Serialize reads the stylesheet's
    // output declarations.
    ZELXSLTOutputOverride output(style, settings);
    ZELXSLTSecurity security(settings.allowFileWrite, settings.allowNetwork);
    xsltTransformContextPtr ctxt = security.Get() ? xsltNewTransformContext(style, doc) : nullptr;
    if (!ctxt) {
        // `documents` has not taken the input yet, so this exit has to free it.
        xmlFreeDoc(doc);
        return ZELFail(E_OUTOFMEMORY, "out of memory for the transformation");
    }
    ctxt->maxTemplateDepth = settings.maxTemplateDepth;
    ctxt->maxTemplateVars = settings.maxVariables;
    // Documents that the stylesheet loads with document() are parsed with these options, not with
    // libxslt's defaults.
    xsltSetCtxtParseOptions(ctxt, operation.ParseOptions());
    xsltSetCtxtSecurityPrefs(security.Get(), ctxt);
    operation.Watch(ctxt);

    const std::vector<std::string> texts = parameters.ForLibxslt(settings.parametersAreXPath);
    std::vector<const char*> params;
    // libxslt reads names and values in turn up to a null: one parameter gives two texts and three
    // pointers. The pointers lead into `texts`, which must stay unchanged until the stylesheet has
    // been applied.
    params.reserve(texts.size() + 1);
    for (const std::string& text : texts) params.push_back(text.c_str());
    params.push_back(nullptr);

    // Marks where the transformation's own reports begin, for FailureReportedSince below.
    const size_t reported = operation.Reported();
    xmlDocPtr tree = xsltApplyStylesheetUser(style, doc, params.data(), nullptr, nullptr, ctxt);
    // The state has to be read, and the operation told to let go of the context, before the
    // context is freed.
    const xsltTransformState state = ctxt->state;
    operation.Watch(nullptr);
    xsltFreeTransformContext(ctxt);

    // libxslt can return a tree even after an error or a stop, so the tree alone does not mean
    // success.
    if (tree && state == XSLT_STATE_OK) hr = Serialize(tree, style, result);
    // Comes after Serialize, which still needs the tree, and before the returns below, so that
    // none of them has to free anything.
    documents.Keep(doc, tree);
    // Checked before `hr`, so that a reported cause, such as AppendBytes running out of memory,
    // wins over Serialize's general message.
    if (tree && state == XSLT_STATE_OK) {
        // What libxml2 reported on its own fails the transformation all the same.
        const HRESULT reportedFailure = operation.FailureReportedSince(reported, "the transformation failed:");
        if (FAILED(reportedFailure)) {
            result.clear();
            return reportedFailure;
        }
    }
    if (FAILED(hr)) return hr;
    // libxslt can also stop because of an error, so this counts as xsl:message only when no error
    // was seen; the rest falls through to the next branch.
    if (state == XSLT_STATE_STOPPED && !operation.SawError())
        return operation.Fail(ZEL_E_XSLT_TERMINATED, "the stylesheet stopped the transformation (xsl:message):");
    if (!tree || state != XSLT_STATE_OK) {
        // A refused access ends as an ordinary libxslt error too, so the refusal is asked about
        // first to give the more precise code.
        if (operation.Refused())
            return operation.Fail(ZEL_E_XSLT_FORBIDDEN, "the transformation did what its options do not allow:");
        return operation.Fail(operation.OutOfMemoryOr(ZEL_E_XSLT_RUNTIME), "the transformation failed:");
    }
    return S_OK;
}
