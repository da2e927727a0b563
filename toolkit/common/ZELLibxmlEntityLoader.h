// Who decides which external resources libxml2 may read during a parse.
//
// libxml2 reads every external DTD, parameter entity and parsed entity through one
// process-wide loader. The toolkit installs its dispatcher there once, when the library
// loads; afterwards each parse that wants a say opens a scope on its own thread for
// the parser contexts it owns (those whose _private is the scope's owner, which
// libxml2 copies into the contexts it creates for external entities). Loads asked by
// any other context go to the loader that was installed before, so parsers that do not
// use a scope keep libxml2's own behaviour.
#pragma once

#include <libxml/parser.h>

#include "ZELTypes.h"

class ZELLibxmlEntityLoaderPolicy {
public:
    // Returns the input to read, or null to refuse. `url` is the resource as libxml2
    // resolved it, `publicId` may be null.
    virtual xmlParserInputPtr Load(const char* url, const char* publicId, xmlParserCtxtPtr ctxt) = 0;
    // Load let an exception out (ZELCallbackGuard.h): told its result before the parse
    // is stopped. By default the error capture current on the thread is told.
    virtual void LoadFailed(HRESULT hr);

protected:
    ~ZELLibxmlEntityLoaderPolicy() = default;
};

class ZELLibxmlEntityLoaderScope {
public:
    // Sends the loads of contexts whose _private is `owner` to `policy`, on this
    // thread, until the scope is destroyed. Scopes nest.
    ZELLibxmlEntityLoaderScope(const void* owner, ZELLibxmlEntityLoaderPolicy& policy);
    ~ZELLibxmlEntityLoaderScope();
    ZELLibxmlEntityLoaderScope(const ZELLibxmlEntityLoaderScope&) = delete;
    ZELLibxmlEntityLoaderScope& operator=(const ZELLibxmlEntityLoaderScope&) = delete;

    // Reads a local resource the way libxml2 does, refusing anything on the network.
    static xmlParserInputPtr LoadLocal(const char* url, const char* publicId, xmlParserCtxtPtr ctxt);
    // Reads a resource as the loader installed before the toolkit's would, network
    // included: only for clients that allowed the network.
    static xmlParserInputPtr LoadUnrestricted(const char* url, const char* publicId, xmlParserCtxtPtr ctxt);

    // Installs the dispatcher (idempotent); the library does it when it loads.
    static void Install();

private:
    static xmlParserInputPtr Dispatch(const char* url, const char* publicId, xmlParserCtxtPtr ctxt);

    const void* owner_;
    ZELLibxmlEntityLoaderPolicy& policy_;
    ZELLibxmlEntityLoaderScope* outer_;
};
