// Capturing libxml2's errors: this thread's handler slots taken for the capture, then given back.
#include "ZELLibxmlErrorCapture.h"

#include <libxml/globals.h>

#include <cstdarg>
#include <cstdio>

#include "ZELLibxmlError.h"
#include "ZELLibxmlProblem.h"

namespace {

// Where libxml2 keeps this thread's handlers. Each access through its macros is a
// function call; the places do not move for the life of the thread, so a capture (the
// pull reader makes one per event) looks them up once per thread.
struct HandlerSlots {
    xmlStructuredErrorFunc* structured;
    void** structuredContext;
    xmlGenericErrorFunc* generic;
    void** genericContext;
};

const HandlerSlots& Slots()
{
    thread_local const HandlerSlots slots{&xmlStructuredError, &xmlStructuredErrorContext, &xmlGenericError,
                                          &xmlGenericErrorContext};
    return slots;
}

}  // namespace

// Setting the slots is what xmlSetStructuredErrorFunc and xmlSetGenericErrorFunc do.
ZELLibxmlErrorCapture::ZELLibxmlErrorCapture(Listener listener) : listener_(std::move(listener))
{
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
    if (!generic_.empty()) Add(XML_ERR_ERROR, ZELUnicodeString(generic_));
    const HandlerSlots& slots = Slots();
    *slots.structuredContext = previousStructuredContext_;
    *slots.structured = previousStructured_;
    *slots.genericContext = previousGenericContext_;
    *slots.generic = previousGeneric_;
}

const ZELLibxmlErrorRecord* ZELLibxmlErrorCapture::FirstFailure() const
{
    const ZELLibxmlErrorRecord* firstError = nullptr;
    for (const ZELLibxmlErrorRecord& r : records_) {
        if (r.level == XML_ERR_FATAL) return &r;
        if (r.level == XML_ERR_ERROR && !firstError) firstError = &r;
    }
    return firstError;
}

const ZELLibxmlErrorRecord* ZELLibxmlErrorCapture::FirstDeciding(bool namespaces, bool validating) const
{
    const ZELLibxmlErrorRecord* first = nullptr;
    for (const ZELLibxmlErrorRecord& r : records_) {
        const ZELLibxmlProblem kind = ZELKindOfLibxmlProblem(r.level, r.domain, r.code);
        if (kind == ZELLibxmlProblem::Fatal) return &r;
        if (!first && ZELLibxmlProblemDecides(kind, namespaces, validating)) first = &r;
    }
    return first;
}

void ZELLibxmlErrorCapture::Add(int level, const ZELUnicodeString& text, int domain)
{
    ZELLibxmlErrorRecord record;
    record.level = level;
    record.domain = domain;
    record.text = text;
    records_.push_back(std::move(record));
}

void ZELLibxmlErrorCapture::DropLatest()
{
    if (!records_.empty()) records_.pop_back();
}

void ZELLibxmlErrorCapture::OnStructured(void* self, xmlErrorPtr error)
{
    auto* capture = static_cast<ZELLibxmlErrorCapture*>(self);
    if (!capture || !error) return;
    ZELLibxmlErrorRecord record;
    record.level = error->level;
    record.domain = error->domain;
    record.code = error->code;
    record.text = ZELDescribeLibxmlError(error);
    capture->records_.push_back(record);
    if (capture->listener_) capture->listener_(*error, capture->records_.back());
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
    capture->generic_.append(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
    // Unstructured messages arrive in pieces; one line is one message.
    size_t end;
    while ((end = capture->generic_.find('\n')) != std::string::npos) {
        std::string line = capture->generic_.substr(0, end);
        capture->generic_.erase(0, end + 1);
        if (!line.empty()) capture->Add(XML_ERR_ERROR, ZELUnicodeString(line));
    }
}
