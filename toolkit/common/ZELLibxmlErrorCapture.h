// Collecting libxml2's errors for the operation that runs on this thread.
//
// While a capture lives, every error libxml2 reports on the calling thread (parser,
// DTD, namespace, I/O, XPath) comes here instead of standard error. libxml2 keeps its
// error handlers per thread, so two threads capturing at once never see each other's
// errors. Captures nest: the innermost one receives, and the previous handlers come
// back when it is destroyed.
#pragma once

#include <libxml/xmlerror.h>

#include <functional>
#include <string>
#include <vector>

#include "ZELTypes.h"
#include "ZELUnicodeString.h"

struct ZELLibxmlErrorRecord {
    int level = XML_ERR_NONE;  // XML_ERR_WARNING, XML_ERR_ERROR or XML_ERR_FATAL
    int domain = 0;
    int code = 0;
    ZELUnicodeString text;  // "file:line:column: message", as ZELDescribeLibxmlError gives it

    // The result of an operation that fails with this record: E_OUTOFMEMORY for
    // libxml2's allocation failure, else `otherwise`.
    HRESULT ResultOr(HRESULT otherwise) const { return code == XML_ERR_NO_MEMORY ? E_OUTOFMEMORY : otherwise; }
};

// Watching this thread for libxml2's reports that an allocation failed, where a whole
// capture would cost too much (the pull reader's every event). While a watch lives,
// libxml2's reports that come without a handler of their own reach it and are not
// printed; it keeps only whether one said memory ran out. Watches and captures nest.
// Where libxml2 keeps this thread's handlers (each access through its macros is a
// function call; the places do not move for the life of the thread): looked up once per
// thread, kept in the static TLS block (initial-exec: a load at a fixed offset of the
// thread pointer, where the general model would call __tls_get_addr on every capture).
struct ZELLibxmlHandlerSlots {
    xmlStructuredErrorFunc* structured = nullptr;
    void** structuredContext = nullptr;
    xmlGenericErrorFunc* generic = nullptr;
    void** genericContext = nullptr;
};
extern __attribute__((tls_model("initial-exec"))) thread_local ZELLibxmlHandlerSlots zelLibxmlHandlerSlots;
void ZELLookUpLibxmlHandlerSlots();
inline const ZELLibxmlHandlerSlots& ZELLibxmlHandlerSlotsOfThread()
{
    if (!zelLibxmlHandlerSlots.structured) [[unlikely]]
        ZELLookUpLibxmlHandlerSlots();
    return zelLibxmlHandlerSlots;
}

class ZELLibxmlMemoryWatch {
public:
    // Inline: the pull reader makes one per event.
    ZELLibxmlMemoryWatch()
    {
        const ZELLibxmlHandlerSlots& slots = ZELLibxmlHandlerSlotsOfThread();
        previous_ = *slots.structured;
        previousContext_ = *slots.structuredContext;
        *slots.structuredContext = this;
        *slots.structured = &ZELLibxmlMemoryWatch::OnStructured;
    }
    ~ZELLibxmlMemoryWatch()
    {
        const ZELLibxmlHandlerSlots& slots = zelLibxmlHandlerSlots;
        *slots.structuredContext = previousContext_;
        *slots.structured = previous_;
    }
    ZELLibxmlMemoryWatch(const ZELLibxmlMemoryWatch&) = delete;
    ZELLibxmlMemoryWatch& operator=(const ZELLibxmlMemoryWatch&) = delete;

    bool RanOut() const { return ranOut_; }

private:
    static void OnStructured(void* self, xmlErrorPtr error);

    xmlStructuredErrorFunc previous_;
    void* previousContext_;
    bool ranOut_ = false;
};

class ZELLibxmlErrorCapture {
public:
    // Told of every error as it arrives (after it is recorded); may be empty.
    using Listener = std::function<void(const xmlError& error, const ZELLibxmlErrorRecord& record)>;

    explicit ZELLibxmlErrorCapture(Listener listener = {});
    ~ZELLibxmlErrorCapture();
    ZELLibxmlErrorCapture(const ZELLibxmlErrorCapture&) = delete;
    ZELLibxmlErrorCapture& operator=(const ZELLibxmlErrorCapture&) = delete;

    const std::vector<ZELLibxmlErrorRecord>& Records() const { return records_; }
    // The first fatal error, else the first error, else null. Warnings never count.
    // A callback that failed during the capture comes first (out of memory, code
    // XML_ERR_NO_MEMORY, or an unexpected exception): what it would have done is missing.
    const ZELLibxmlErrorRecord* FirstFailure() const;
    // The error that decides a failed parse with these settings: the first fatal one,
    // else the first that fails it (ZELLibxmlProblemDecides), else null. A failed
    // callback comes first, as for FirstFailure.
    const ZELLibxmlErrorRecord* FirstDeciding(bool namespaces, bool validating) const;
    // What said memory ran out during the capture: libxml2's first report of it, or a
    // callback that ran out (ZELCallbackGuard.h); null when nothing did. libxml2 2.9
    // may end a parse that ran out of memory as if the document had ended there, its
    // verdict still "well-formed": a parse with this is a failed one.
    const ZELLibxmlErrorRecord* OutOfMemory() const;
    // The first failure of a callback during the capture (ZELCallbackGuard.h), or S_OK.
    HRESULT CallbackFailure() const { return callbackFailure_; }
    // Told by ZELNoteCallbackFailure: the capture current on this thread, if any.
    static ZELLibxmlErrorCapture* Current();
    void NoteCallbackFailure(HRESULT hr) { if (!FAILED(callbackFailure_)) callbackFailure_ = hr; }
    // Adds a message of the toolkit's own, as if libxml2 had reported it (from `domain`).
    void Add(int level, const ZELUnicodeString& text, int domain = 0);
    // Forgets the latest record: for a listener that finds a message does not apply.
    void DropLatest();

private:
    static void OnStructured(void* self, xmlErrorPtr error);
    static void OnGeneric(void* self, const char* format, ...);

    Listener listener_;
    std::vector<ZELLibxmlErrorRecord> records_;
    HRESULT callbackFailure_ = S_OK;
    bool ranOut_ = false;  // libxml2 reported XML_ERR_NO_MEMORY
    std::string generic_;  // text of unstructured messages, collected up to a line feed
    xmlStructuredErrorFunc previousStructured_;
    void* previousStructuredContext_;
    xmlGenericErrorFunc previousGeneric_;
    void* previousGenericContext_;
};
