// One parse of a file or an input source into a document, with the builder's settings.
//
// Safety: libxml2 never touches the network (XML_PARSE_NONET) and has no
// XML_PARSE_HUGE, so its depth and entity-amplification limits hold; external
// resources (the external DTD subset, parameter and parsed entities) all go through
// this parse's loader policy, which asks the client's entity resolver first and
// otherwise reads them only when ZELLoadExternalDTD / ZELLoadExternalEntities allow.
// Entity references kept as nodes get their own copies of their entities' content
// under an expansion budget (ZELDOMCopy.h).
//
// Errors: everything libxml2 reports during the parse is captured on this thread
// (never written to standard error) and handed to the client's error handler, if any,
// as warning, error or fatal error; a handler that answers a failure stops the parse
// with that result (ZELLibxmlHalt: libxml2 winds down, in bounded time, without freeing what it reads). A failed parse records the first fatal error (else the first
// error) with file, line and column as the last error: ZEL_E_XML_IO when the file
// cannot be read, ZEL_E_XML_PARSE otherwise.
//
// Input sources, the document's or those the entity resolver returns, may be any the
// SAX factory makes (file, memory text, client stream) or the client's own (read from
// their system id). With ZELValidateSchema, a well-formed document is then validated
// against the schema of its root element's namespace in `schemas`; its problems reach
// the error handler like the parser's, and an invalid document fails with
// ZEL_E_XML_INVALID.
#pragma once

#include <libxml/parser.h>

#include <functional>
#include <string>
#include <vector>

#include "ZELBuilder.h"
#include "ZELDOM.h"
#include "ZELXMLBuilderOptions.h"
#include "common/ZELLibxmlEntityLoader.h"
#include "common/ZELLibxmlDroppedDefaults.h"
#include "common/ZELLibxmlErrorCapture.h"
#include "sax/ZELXMLSchemaCache.h"

struct ZELSAXReadLog;

class ZELXMLDocumentParser : private ZELLibxmlEntityLoaderPolicy {
public:
    ZELXMLDocumentParser(const ZELXMLParseSettings& settings, const ZELISAXEntityResolver_var& resolver,
                         const ZELISAXErrorHandler_var& errorHandler, const ZELXMLSchemaCache* schemas = nullptr);

    // `location` is a path, or a file: URL.
    HRESULT ParseFile(const ZELUnicodeString& location, ZELIDOMDocument_var& document);
    HRESULT ParseSource(const ZELISAXInputSource_var& source, ZELIDOMDocument_var& document);

private:
    xmlParserInputPtr Load(const char* url, const char* publicId, xmlParserCtxtPtr ctxt) override;
    void OnError(const xmlError& error, const ZELLibxmlErrorRecord& record);
    // Tells the client's error handler of a problem; a failure stops the parse.
    void Tell(int level, const ZELUnicodeString& text, void* context);
    bool NamespacesWellFormed() const;
    // Stops the parse with `hr`; `context` is the libxml2 context that called back.
    void Stop(HRESULT hr, void* context);
    int Flags() const;
    HRESULT Finish(xmlDoc* doc, const char* path, size_t bytes, ZELIDOMDocument_var& document);
    // Runs `read` on a new context under this parse's error capture and loader policy;
    // `name` names the document in messages.
    HRESULT Read(const std::function<xmlDoc*(xmlParserCtxtPtr)>& read, const std::string& name, xmlDoc*& doc);
    bool ValidateSchema(xmlDoc* doc, ZELLibxmlErrorCapture& capture);
    // After libxml2's own: the DTD is whole, and what it adds to elements is counted
    // (common/ZELAttributeLimit.h) before the first one is parsed.
    static void ExternalSubset(void* ctx, const xmlChar* name, const xmlChar* externalId, const xmlChar* systemId);
    // Decodes the element's namespace names (ZELXMLNamespaceNames).
    static void EndElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* URI);
    static void StartElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* URI,
                               int nb_namespaces, const xmlChar** namespaces, int nb_attributes, int nb_defaulted,
                               const xmlChar** attributes);

    ZELXMLParseSettings settings_;
    ZELISAXEntityResolver_var resolver_;
    ZELISAXErrorHandler_var errorHandler_;
    const ZELXMLSchemaCache* schemas_;
    xmlParserCtxtPtr ctxt_ = nullptr;
    ZELLibxmlErrorCapture* capture_ = nullptr;
    HRESULT stoppedBy_ = S_OK;
    ZELSAXReadLog* log_ = nullptr;  // the input source's, while one is read
    // Namespace errors libxml2 reported (in any context of the parse); those of them it
    // made on names still holding a reference; and those the decoded names have.
    int namespaceFailures_ = 0;
    int prematureFailures_ = 0;
    int decodedNameFailures_ = 0;
    // Validity problems libxml2 reported (they fail only a validating parse).
    int validityProblems_ = 0;
    ZELLibxmlDroppedDefaults droppedDefaults_;
    // Attributes the parser added from DTD defaults.
    std::vector<xmlAttr*> defaulted_;
};
