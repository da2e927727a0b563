// libxml2's entity loader: each load goes to the scope that owns its parser context, else to the loader before.
#include "ZELLibxmlEntityLoader.h"

#include <libxml/xmlIO.h>

#include <mutex>

#include "ZELCallbackGuard.h"

namespace {

thread_local ZELLibxmlEntityLoaderScope* innermostScope = nullptr;
xmlExternalEntityLoader previousLoader = nullptr;

// libxml2's global state is set up before any thread parses, and the dispatcher is in
// place before the first parse of this library.
[[maybe_unused]] const bool installed = (ZELLibxmlEntityLoaderScope::Install(), true);

}  // namespace

void ZELLibxmlEntityLoaderPolicy::LoadFailed(HRESULT hr) { ZELNoteCallbackFailure(hr); }

ZELLibxmlEntityLoaderScope::ZELLibxmlEntityLoaderScope(const void* owner, ZELLibxmlEntityLoaderPolicy& policy)
    : owner_(owner), policy_(policy), outer_(innermostScope)
{
    Install();
    innermostScope = this;
}

ZELLibxmlEntityLoaderScope::~ZELLibxmlEntityLoaderScope() { innermostScope = outer_; }

void ZELLibxmlEntityLoaderScope::Install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        previousLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(&ZELLibxmlEntityLoaderScope::Dispatch);
    });
}

xmlParserInputPtr ZELLibxmlEntityLoaderScope::LoadLocal(const char* url, const char* publicId, xmlParserCtxtPtr ctxt)
{
    return xmlNoNetExternalEntityLoader(url, publicId, ctxt);
}

xmlParserInputPtr ZELLibxmlEntityLoaderScope::LoadUnrestricted(const char* url, const char* publicId,
                                                               xmlParserCtxtPtr ctxt)
{
    return previousLoader ? previousLoader(url, publicId, ctxt) : xmlNoNetExternalEntityLoader(url, publicId, ctxt);
}

xmlParserInputPtr ZELLibxmlEntityLoaderScope::Dispatch(const char* url, const char* publicId, xmlParserCtxtPtr ctxt)
{
    if (ctxt) {
        for (ZELLibxmlEntityLoaderScope* scope = innermostScope; scope; scope = scope->outer_) {
            if (ctxt->_private != scope->owner_) continue;
            return ZELGuardCallback<xmlParserInputPtr>(
                nullptr, [&] { return scope->policy_.Load(url, publicId, ctxt); },
                [&](HRESULT hr) {
                    scope->policy_.LoadFailed(hr);
                    ZELLibxmlHalt(ctxt);
                });
        }
    }
    return LoadUnrestricted(url, publicId, ctxt);
}
