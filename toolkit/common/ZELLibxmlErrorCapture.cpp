#include "ZELLibxmlErrorCapture.h"

#include <libxml/globals.h>

#include <cstdarg>
#include <cstdio>

#include "ZELLibxmlError.h"

ZELLibxmlErrorCapture::ZELLibxmlErrorCapture(Listener listener)
    : listener_(std::move(listener)),
      previousStructured_(xmlStructuredError),
      previousStructuredContext_(xmlStructuredErrorContext),
      previousGeneric_(xmlGenericError),
      previousGenericContext_(xmlGenericErrorContext)
{
    xmlSetStructuredErrorFunc(this, &ZELLibxmlErrorCapture::OnStructured);
    xmlSetGenericErrorFunc(this, &ZELLibxmlErrorCapture::OnGeneric);
}

ZELLibxmlErrorCapture::~ZELLibxmlErrorCapture()
{
    if (!generic_.empty()) Add(XML_ERR_ERROR, ZELUnicodeString(generic_));
    xmlSetStructuredErrorFunc(previousStructuredContext_, previousStructured_);
    xmlSetGenericErrorFunc(previousGenericContext_, previousGeneric_);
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

void ZELLibxmlErrorCapture::Add(int level, const ZELUnicodeString& text)
{
    ZELLibxmlErrorRecord record;
    record.level = level;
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
