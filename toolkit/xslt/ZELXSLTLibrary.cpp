// libxslt and libexslt, set up once per process, and the hooks that reach each operation.
#include "ZELXSLTLibrary.h"

#include <libexslt/exslt.h>
#include <libxslt/documents.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "ZELXSLTOperation.h"
#include "common/ZELCallbackGuard.h"
#include "common/ZELLibxmlEntityLoader.h"

namespace {

// Sets libxslt up once and routes its process-wide error and loader callbacks to the operation
// current on the calling thread. These variables keep the hooks that were installed before, which
// serve calls made outside an operation. They are written only inside Initialize's call_once.
xmlGenericErrorFunc previousError = nullptr;
void* previousErrorContext = nullptr;
xsltDocLoaderFunc previousLoader = nullptr;

void OnMessage(void*, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ZELGuardCallback(
        [&] {
            if (ZELXSLTOperation* operation = ZELXSLTOperation::Current()) {
                operation->AddFormatted(format, args);
            } else if (previousError && format) {
                // Measuring the length consumes args, so the second pass that formats the text
                // needs its own copy.
                va_list again;
                va_copy(again, args);
                const int n = std::vsnprintf(nullptr, 0, format, args);
                if (n > 0) {
                    std::vector<char> text(static_cast<size_t>(n) + 1);
                    std::vsnprintf(text.data(), text.size(), format, again);
                    // Passed through "%s" so that percent signs in the finished text are not read
                    // as a format again.
                    previousError(previousErrorContext, "%s", text.data());
                }
                va_end(again);
            }
        },
        &ZELNoteCallbackFailure);
    va_end(args);
}

xmlDocPtr LoadDocument(const xmlChar* uri, xmlDictPtr dict, int options, void* ctxt, xsltLoadType type)
{
    if (ZELXSLTOperation* operation = ZELXSLTOperation::Current()) {
        // The guard keeps C++ exceptions from crossing libxslt's C frames; a null document tells
        // libxslt that the load failed.
        return ZELGuardCallback<xmlDocPtr>(
            nullptr, [&] { return operation->LoadDocument(uri, dict, options); }, &ZELNoteCallbackFailure);
    }
    return previousLoader ? previousLoader(uri, dict, options, ctxt, type) : nullptr;
}

}  // namespace

void ZELXSLTLibrary::Initialize()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ZELLibxmlEntityLoaderScope::Install();
        xsltInit();
        exsltRegisterAll();
        // The old function must be saved before it is replaced, or OnMessage would forward to
        // itself.
        previousError = xsltGenericError;
        previousErrorContext = xsltGenericErrorContext;
        xsltSetGenericErrorFunc(nullptr, &OnMessage);
        previousLoader = xsltDocDefaultLoader;
        xsltSetLoaderFunc(&LoadDocument);
    });
}
