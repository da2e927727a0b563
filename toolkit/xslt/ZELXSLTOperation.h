// One compilation or one transformation, as libxslt and libxml2 see it on this thread.
//
// While an operation lives:
// - every message libxslt and libxml2 report on this thread comes to it, in the order
//   they are reported: compile and runtime errors with file and line, xsl:message
//   texts, XPath and parser errors. Nothing goes to standard error.
// - every document they load (xsl:import, xsl:include, document()) and every external
//   DTD and entity of a document is read through its loader policy: from local files
//   only, unless the network is allowed, and DTDs and entities only where allowed.
//   Documents of the operation's own (ReadDocument) are parsed the same way.
//
// Operations nest (a client's stream may start another one); the innermost receives.
// libxslt's process-wide hooks that reach here are installed by ZELXSLTLibrary.
#pragma once

#include <libxml/parser.h>
#include <libxslt/xsltInternals.h>

#include <cstdarg>
#include <string>

#include "ZELSAX.h"
#include "common/ZELLibxmlEntityLoader.h"
#include "common/ZELLibxmlErrorCapture.h"
#include "sax/ZELSAXByteSource.h"

// What the documents of an operation may read besides themselves.
struct ZELXSLTReading {
    bool externalDTD = true;       // external DTD subsets and parameter entities
    bool externalEntities = true;  // external parsed entities
    bool network = false;          // anything on the network, these included
    uint32_t maxAttributes = kZELDefaultMaxAttributes;  // of one element (common/ZELAttributeLimit.h)
};

class ZELXSLTOperation : private ZELLibxmlEntityLoaderPolicy {
public:
    explicit ZELXSLTOperation(const ZELXSLTReading& reading);
    ~ZELXSLTOperation();
    ZELXSLTOperation(const ZELXSLTOperation&) = delete;
    ZELXSLTOperation& operator=(const ZELXSLTOperation&) = delete;

    // The innermost operation on this thread, or null.
    static ZELXSLTOperation* Current();

    // libxml2's options for every document of the operation: libxslt's own (entities
    // replaced, the DTD's attribute defaults applied, CDATA as text, the external DTD
    // loaded where allowed), and no network unless allowed.
    int ParseOptions() const;

    // Parses a document from any input source of the SAX factory (or the client's own,
    // read from its system id), which becomes the document's URL and base. Fails as a
    // parse does: ZEL_E_XML_IO when it cannot be read, ZEL_E_XML_PARSE when it is not
    // well-formed, ZEL_E_XML_BAD_OPTION for an unknown encoding, a stream's own code.
    HRESULT ReadDocument(const ZELISAXInputSource_var& source, xmlDocPtr& doc);

    // Loads the document at `uri` for libxslt (stylesheet modules, document()); null
    // when it cannot be loaded or is not well-formed, with the reason among the messages.
    xmlDocPtr LoadDocument(const xmlChar* uri, xmlDictPtr dict, int options);

    // Message text from libxslt, in pieces; a line feed ends a message.
    void AddFormatted(const char* format, va_list args);
    // A refusal of the toolkit's own (the network, writing files): recorded as a message.
    void Refuse(const std::string& message);
    bool Refused() const { return refused_; }

    // Records `summary`, then every message on a line of its own, as the last error for
    // hr; returns hr.
    HRESULT Fail(HRESULT hr, const std::string& summary);

    // E_OUTOFMEMORY when an allocation failed during the operation (libxml2 said so, or
    // a callback ran out), else `otherwise`: the result of a failure that may be due to it.
    HRESULT OutOfMemoryOr(HRESULT otherwise) const;

    // Where the messages stand, for FailureReportedSince.
    size_t Reported() const { return capture_.Records().size(); }
    // Fail(hr, summary) when libxml2 reported an error of its own since `mark` (an
    // allocation that failed in an XPath expression, a write of the result: libxslt's
    // state does not show them), or a callback failed (ZELCallbackGuard.h); hr is
    // E_OUTOFMEMORY for an allocation failure, else ZEL_E_XSLT_RUNTIME. S_OK otherwise.
    HRESULT FailureReportedSince(size_t mark, const std::string& summary);

    // Sends the messages of a transformation context to this operation, and watches it
    // for errors. libxslt stops a transformation both for xsl:message terminate="yes"
    // and for some errors; only an error also puts the context in its error state, which
    // it does before reporting the error. Null stops watching (before the context is
    // freed).
    void Watch(xsltTransformContextPtr ctxt);
    // Whether the watched transformation reported an error (not an xsl:message).
    bool SawError() const { return sawError_; }

private:
    xmlParserInputPtr Load(const char* url, const char* publicId, xmlParserCtxtPtr ctxt) override;
    // A document of the operation's own, or one it loads, read through a byte source that
    // counts its attributes; its DTD's additions counted once it is read.
    xmlParserInputPtr LoadCounted(const char* url, xmlParserCtxtPtr ctxt);
    static void OnExternalSubset(void* ctx, const xmlChar* name, const xmlChar* externalId, const xmlChar* systemId);
    void AddLine(std::string line);
    static void OnTransformMessage(void* operation, const char* format, ...);

    ZELXSLTReading reading_;
    bool loadingDocument_ = false;  // LoadDocument asks for a document, not an entity
    bool refused_ = false;
    bool sawError_ = false;
    xsltTransformContextPtr watched_ = nullptr;
    size_t lines_ = 0;
    std::string pending_;  // a message not yet ended by its line feed
    ZELSAXReadLog loads_;  // the documents LoadDocument reads
    HRESULT dtdFailure_ = S_OK;  // a DTD that gives an element too many attributes
    ZELLibxmlErrorCapture capture_;
    ZELLibxmlEntityLoaderScope loader_;
    ZELXSLTOperation* outer_;
};
