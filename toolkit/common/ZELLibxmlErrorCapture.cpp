// Capturing libxml2's errors: this thread's handler slots taken for the capture, then given back.
#include "ZELLibxmlErrorCapture.h"

#include <libxml/globals.h>

#include <cstdarg>
#include <cstdio>

#include "ZELCallbackGuard.h"
#include "ZELLibxmlError.h"
#include "ZELLibxmlProblem.h"

namespace {

using HandlerSlots = ZELLibxmlHandlerSlots;

const HandlerSlots& Slots() { return ZELLibxmlHandlerSlotsOfThread(); }

}  // namespace

// Setting the slots is what xmlSetStructuredErrorFunc and xmlSetGenericErrorFunc do.
ZELLibxmlErrorCapture::ZELLibxmlErrorCapture(Listener listener) : listener_(std::move(listener))
{
    // The old handlers are read before the slots are overwritten, because the destructor writes
    // these four values back. Nested captures must therefore end in reverse order, on the thread
    // that made them.
    const HandlerSlots& slots = Slots();
    previousStructured_ = *slots.structured;
    previousStructuredContext_ = *slots.structuredContext;
    previousGeneric_ = *slots.generic;
    previousGenericContext_ = *slots.genericContext;
    *slots.structuredContext = this;
    *slots.structured = &ZELLibxmlErrorCapture::OnStructured;
    *slots.genericContext = this;
    *slots.generic = &ZELLibxmlErrorCapture::OnGeneric;
}

ZELLibxmlErrorCapture::~ZELLibxmlErrorCapture()
{
    if (!generic_.empty()) {
        try {
            Add(XML_ERR_ERROR, ZELUnicodeString(generic_));
        } catch (...) {  // a destructor lets nothing out; the message is lost with the memory
        }
    }
    const HandlerSlots& slots = Slots();
    *slots.structuredContext = previousStructuredContext_;
    *slots.structured = previousStructured_;
    *slots.genericContext = previousGenericContext_;
    *slots.generic = previousGeneric_;
}

namespace {

// What a failed callback stands for among the records (short texts: making them takes
// no memory).
ZELLibxmlErrorRecord MadeRecord(int code, const char* text)
{
    ZELLibxmlErrorRecord record;
    record.level = XML_ERR_FATAL;
    record.code = code;
    record.text = text;
    return record;
}
// Built ahead of time so that reporting exhausted memory needs no new record. Pointers to these
// two stay valid after the capture is gone, unlike pointers into records_.
const ZELLibxmlErrorRecord kOutOfMemory = MadeRecord(XML_ERR_NO_MEMORY, "out of memory");
const ZELLibxmlErrorRecord kUnexpected = MadeRecord(XML_ERR_INTERNAL_ERROR, "internal error");

}  // namespace

__attribute__((tls_model("initial-exec"))) thread_local ZELLibxmlHandlerSlots zelLibxmlHandlerSlots;

void ZELLookUpLibxmlHandlerSlots()
{
    // The libxml2 macros name the calling thread's own variables, so these addresses must be taken
    // on the thread that will use them.
    zelLibxmlHandlerSlots = ZELLibxmlHandlerSlots{&xmlStructuredError, &xmlStructuredErrorContext, &xmlGenericError,
                                                  &xmlGenericErrorContext};
}

void ZELLibxmlMemoryWatch::OnStructured(void* self, xmlErrorPtr error)
{
    if (self && error && error->code == XML_ERR_NO_MEMORY) static_cast<ZELLibxmlMemoryWatch*>(self)->ranOut_ = true;
}

ZELLibxmlErrorCapture* ZELLibxmlErrorCapture::Current()
{
    const HandlerSlots& slots = Slots();
    // The context is a capture only while this handler is in place. A ZELLibxmlMemoryWatch opened
    // inside a capture replaces the handler, and the answer is then null.
    if (*slots.structured != &ZELLibxmlErrorCapture::OnStructured) return nullptr;
    return static_cast<ZELLibxmlErrorCapture*>(*slots.structuredContext);
}

void ZELNoteCallbackFailure(HRESULT hr) noexcept
{
    if (ZELLibxmlErrorCapture* capture = ZELLibxmlErrorCapture::Current()) capture->NoteCallbackFailure(hr);
}

const ZELLibxmlErrorRecord* ZELLibxmlErrorCapture::FirstFailure() const
{
    if (FAILED(callbackFailure_)) return callbackFailure_ == E_OUTOFMEMORY ? &kOutOfMemory : &kUnexpected;
    const ZELLibxmlErrorRecord* firstError = nullptr;
    for (const ZELLibxmlErrorRecord& r : records_) {
        // A fatal record wins even over earlier errors: for error, warning, fatal the third is
        // returned. The pointer leads into records_, so adding or dropping a record may invalidate
        // it.
        if (r.level == XML_ERR_FATAL) return &r;
        if (r.level == XML_ERR_ERROR && !firstError) firstError = &r;
    }
    return firstError;
}

const ZELLibxmlErrorRecord* ZELLibxmlErrorCapture::OutOfMemory() const
{
    if (callbackFailure_ == E_OUTOFMEMORY) return &kOutOfMemory;
    if (!ranOut_) return nullptr;
    for (const ZELLibxmlErrorRecord& r : records_)
        if (r.code == XML_ERR_NO_MEMORY) return &r;
    return &kOutOfMemory;  // its record could not be kept
}

const ZELLibxmlErrorRecord* ZELLibxmlErrorCapture::FirstDeciding(bool namespaces, bool validating) const
{
    // A callback's failure decides whatever the settings are, so neither flag is consulted.
    if (FAILED(callbackFailure_)) return FirstFailure();
    const ZELLibxmlErrorRecord* first = nullptr;
    for (const ZELLibxmlErrorRecord& r : records_) {
        const ZELLibxmlProblem kind = ZELKindOfLibxmlProblem(r.level, r.domain, r.code);
        if (kind == ZELLibxmlProblem::Fatal) return &r;
        // With namespaces on and validation off, a validity error followed by a namespace error
        // yields the second; a fatal one after both would still replace it.
        if (!first && ZELLibxmlProblemDecides(kind, namespaces, validating)) first = &r;
    }
    return first;
}

// The record's code stays 0 and the listener is not told. With the default domain an XML_ERR_ERROR
// counts for FirstFailure, but is a Note to FirstDeciding.
void ZELLibxmlErrorCapture::Add(int level, const ZELUnicodeString& text, int domain)
{
    ZELLibxmlErrorRecord record;
    record.level = level;
    record.domain = domain;
    record.text = text;
    records_.push_back(std::move(record));
}

// A listener's `record` argument refers to the element removed here, so it must not be used
// afterwards. ranOut_ keeps its value.
void ZELLibxmlErrorCapture::DropLatest()
{
    if (!records_.empty()) records_.pop_back();
}

void ZELLibxmlErrorCapture::OnStructured(void* self, xmlErrorPtr error)
{
    auto* capture = static_cast<ZELLibxmlErrorCapture*>(self);
    if (!capture || !error) return;
    // Set before anything that can allocate, so OutOfMemory still answers when storing the record
    // fails.
    if (error->code == XML_ERR_NO_MEMORY) capture->ranOut_ = true;
    ZELGuardCallback(
        [&] {
            ZELLibxmlErrorRecord record;
            record.level = error->level;
            record.domain = error->domain;
            record.code = error->code;
            record.text = ZELDescribeLibxmlError(error);
            capture->records_.push_back(record);
            // The record is stored first, so it remains even if the listener throws; the guard
            // then notes that as a callback failure.
            if (capture->listener_) capture->listener_(*error, capture->records_.back());
        },
        [capture](HRESULT hr) { capture->NoteCallbackFailure(hr); });
}

void ZELLibxmlErrorCapture::OnGeneric(void* self, const char* format, ...)
{
    auto* capture = static_cast<ZELLibxmlErrorCapture*>(self);
    if (!capture || !format) return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n <= 0) return;
    ZELGuardCallback(
        [&] {
            // vsnprintf returns the untruncated length: for a message of 1500 bytes only the 1023
            // that fit are appended.
            capture->generic_.append(
                buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
            // Unstructured messages arrive in pieces; one line is one message.
            size_t end;
            // Pieces "ab" and "c\nd" give one record "abc", while "d" waits for its line feed.
            while ((end = capture->generic_.find('\n')) != std::string::npos) {
                std::string line = capture->generic_.substr(0, end);
                // Removed before Add, so a line whose recording throws is not taken up again by
                // the next message.
                capture->generic_.erase(0, end + 1);
                if (!line.empty()) capture->Add(XML_ERR_ERROR, ZELUnicodeString(line));
            }
        },
        [capture](HRESULT hr) { capture->NoteCallbackFailure(hr); });
}
