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
    const ZELLibxmlErrorRecord* FirstFailure() const;
    // The error that decides a failed parse with these settings: the first fatal one,
    // else the first that fails it (ZELLibxmlProblemDecides), else null.
    const ZELLibxmlErrorRecord* FirstDeciding(bool namespaces, bool validating) const;
    // Adds a message of the toolkit's own, as if libxml2 had reported it (from `domain`).
    void Add(int level, const ZELUnicodeString& text, int domain = 0);
    // Forgets the latest record: for a listener that finds a message does not apply.
    void DropLatest();

private:
    static void OnStructured(void* self, xmlErrorPtr error);
    static void OnGeneric(void* self, const char* format, ...);

    Listener listener_;
    std::vector<ZELLibxmlErrorRecord> records_;
    std::string generic_;  // text of unstructured messages, collected up to a line feed
    xmlStructuredErrorFunc previousStructured_;
    void* previousStructuredContext_;
    xmlGenericErrorFunc previousGeneric_;
    void* previousGenericContext_;
};
