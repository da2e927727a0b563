// A compiled stylesheet: libxslt's, with everything it imports and includes.
#include "ZELXSLTStylesheet.h"

#include <libxslt/imports.h>
#include <libxslt/xslt.h>

#include <set>
#include <string>
#include <utility>

#include "ZELXSLTLibrary.h"
#include "ZELXSLTOperation.h"
#include "ZELXSLTResults.h"

namespace {

const char* Chars(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

}  // namespace

HRESULT ZELXSLTStylesheet::Compile(const ZELISAXInputSource_var& source, std::unique_ptr<ZELXSLTStylesheet>& compiled)
{
    compiled.reset();
    ZELXSLTLibrary::Initialize();
    // A stylesheet is the client's own program: its modules, DTDs and entities are read
    // from local files, as libxslt reads them.
    ZELXSLTOperation operation(ZELXSLTReading{});
    xmlDocPtr doc = nullptr;
    HRESULT hr = operation.ReadDocument(source, doc);
    if (FAILED(hr)) return hr;
    const std::string name = doc->URL ? Chars(doc->URL) : "the stylesheet";
    xsltStylesheetPtr style = xsltParseStylesheetDoc(doc);
    if (!style || style->errors != 0) {
        // A stylesheet that failed gives its document back; one with errors still owns it.
        if (style) xsltFreeStylesheet(style);
        else xmlFreeDoc(doc);
        if (operation.Refused()) return operation.Fail(ZEL_E_XSLT_FORBIDDEN, name + ": the stylesheet does not compile:");
        return operation.Fail(operation.OutOfMemoryOr(ZEL_E_XSLT_COMPILE), name + ": the stylesheet does not compile:");
    }
    compiled.reset(new ZELXSLTStylesheet(style));
    return S_OK;
}

ZELXSLTStylesheet::~ZELXSLTStylesheet() { xsltFreeStylesheet(style_); }

void ZELXSLTStylesheet::DefinedParameters(ZELListValZELUnicodeString& namespaceUris,
                                          ZELListValZELUnicodeString& localNames) const
{
    namespaceUris.RemoveAll();
    localNames.RemoveAll();
    std::set<std::pair<std::string, std::string>> seen;
    // xsltNextImport visits the stylesheet, then its imports from the highest
    // precedence down, each before its own imports.
    for (xsltStylesheetPtr module = style_; module; module = xsltNextImport(module)) {
        for (xsltStackElemPtr global = module->variables; global; global = global->next) {
            if (!global->name || !global->comp) continue;
            if (!seen.emplace(Chars(global->nameURI), Chars(global->name)).second) continue;
            if (global->comp->type != XSLT_FUNC_PARAM) continue;
            namespaceUris.Append(Chars(global->nameURI));
            localNames.Append(Chars(global->name));
        }
    }
}
