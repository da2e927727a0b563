// XML Schemas compiled into the cache by target namespace, and found there for validation.
#include "ZELXMLSchemaCache.h"

#include <libxml/parserInternals.h>
#include <libxml/schemasInternals.h>

#include <string>

#include "ZELSAXResults.h"
#include "common/ZELLibxmlEntityLoader.h"
#include "common/ZELCallbackGuard.h"
#include "common/ZELLibxmlErrorCapture.h"
#include "common/ZELLibxmlError.h"

namespace {

// One compilation: reads the schema document and the documents it pulls in, and
// collects their problems.
class SchemaCompilation : public ZELLibxmlEntityLoaderPolicy {
public:
    SchemaCompilation(const ZELSAXResolution& resolution, ZELSAXErrorReporter& reporter)
        : resolution_(resolution), reporter_(reporter)
    {
    }

    // Answers libxml2's request for one included or imported document. Failures come back as a
    // null input and are recorded apart: a client's failure code through Fail, a readable reason
    // through Problem. A declined document leaves no record here.
    xmlParserInputPtr Load(const char* url, const char* publicId, xmlParserCtxtPtr context) override
    {
        ZELSAXOpenedInput opened;
        ZELUnicodeString problem;
        HRESULT clientFailure = S_OK;
        switch (resolution_.Resolve(ZELSAXExternalKind::SchemaDocument, publicId ? publicId : "", url ? url : "",
                                    opened, problem, clientFailure)) {
        case ZELSAXResolution::Outcome::Found:
            break;
        case ZELSAXResolution::Outcome::ClientFailed:
            Fail(clientFailure);
            return nullptr;
        case ZELSAXResolution::Outcome::Declined:
            return nullptr;
        case ZELSAXResolution::Outcome::Unreadable:
            Problem(ZELSAXSeverity::Error, problem);
            return nullptr;
        }
        xmlParserInputPtr input = ZELSAXNewParserInput(context, std::move(opened), nullptr, problem);
        if (!input) Problem(ZELSAXSeverity::Error, problem);
        return input;
    }

    // Called from libxml2's C code, so the report runs inside the guard; a failure there reaches
    // the second function as an HRESULT and is kept like a handler's own failure code.
    static void OnError(void* compilation, xmlErrorPtr error)
    {
        auto* self = static_cast<SchemaCompilation*>(compilation);
        ZELGuardCallback([&] { self->Problem(ZELSAXErrorReporter::SeverityOf(error), ZELDescribeLibxmlError(error)); },
                         [self](HRESULT hr) {
                             self->Fail(hr);
                             ZELFail(hr, ZELCallbackFailureText(hr));
                         });
    }

    // The reporter's result passes through Fail, so an error handler that answers a failure code
    // when told of a problem fails the whole compilation.
    void Problem(ZELSAXSeverity severity, const ZELUnicodeString& message)
    {
        Fail(reporter_.Report(severity, message));
    }
    void Fail(HRESULT hr)
    {
        // The first failure wins: E_ABORT followed by E_FAIL leaves E_ABORT.
        if (FAILED(hr) && SUCCEEDED(clientFailure_)) clientFailure_ = hr;
    }
    HRESULT ClientFailure() const { return clientFailure_; }

private:
    const ZELSAXResolution& resolution_;
    ZELSAXErrorReporter& reporter_;
    HRESULT clientFailure_ = S_OK;
};

// While reading, libxml2 passes the parser context to the handler, so the compilation is fetched
// from _private; the schema compiler is given the compilation directly.
void OnReadError(void* context, xmlErrorPtr error)
{
    SchemaCompilation::OnError(static_cast<xmlParserCtxtPtr>(context)->_private, error);
}

ZELUnicodeString Text(const std::string& text) { return ZELUnicodeString(text.data(), text.size()); }

}  // namespace

ZELXMLSchema::~ZELXMLSchema()
{
    xmlSchemaFree(schema_);
    xmlFreeDoc(document_);
}

// The map changes only in the last step, so a failure leaves the schema already kept for that
// namespace in place.
HRESULT ZELXMLSchemaCache::Preload(const ZELUnicodeString& schemaName, const ZELISAXInputSource_var& source,
                                   const ZELSAXResolution& resolution, ZELSAXErrorReporter& reporter)
{
    ZELLibxmlEntityLoaderScope::Install();
    ZELSAXOpenedInput opened;
    HRESULT hr = ZELSAXOpenInput(source, opened);
    if (FAILED(hr)) return hr;

    SchemaCompilation compilation(resolution, reporter);
    // libxml2 reads includes and imports with parser contexts of its own, whose private
    // pointer is null: while the schema compiles, those loads on this thread are ours.
    ZELLibxmlEntityLoaderScope includes(nullptr, compilation);
    ZELLibxmlErrorCapture stray;

    xmlParserCtxtPtr reader = xmlNewParserCtxt();
    if (!reader) return ZELFail(E_OUTOFMEMORY, "out of memory");
    reader->_private = &compilation;
    reader->sax->serror = &OnReadError;
    // For libxml2 a null pointer means no base URL, and below no forced encoding.
    const char* url = opened.systemId.IsEmpty() ? nullptr : opened.systemId.CastToCharPtr();
    const char* encoding = opened.encoding.IsEmpty() ? nullptr : opened.encoding.CastToCharPtr();
    // release() hands the byte source to libxml2, which ends it through XmlClose. A document that
    // is not well formed comes back null, as recovery is not asked for.
    xmlDocPtr document = xmlCtxtReadIO(reader, &ZELSAXByteSource::XmlRead, &ZELSAXByteSource::XmlClose,
                                       opened.bytes.release(), url, encoding, XML_PARSE_NONET);
    // errNo has to be read before the context is freed.
    const bool readerRanOut = reader->errNo == XML_ERR_NO_MEMORY;
    xmlFreeParserCtxt(reader);

    xmlSchemaPtr schema = nullptr;
    if (document && (readerRanOut || stray.OutOfMemory())) {  // a schema cut short is no schema
        xmlFreeDoc(document);
        return ZELFail(E_OUTOFMEMORY, stray.OutOfMemory() ? stray.OutOfMemory()->text : ZELUnicodeString("out of memory"));
    }
    if (document) {
        // With this kind of parser context the document stays ours: freeing the compiler leaves it
        // alone. If no compiler can be made, schema stays null and the failure path below is
        // taken.
        xmlSchemaParserCtxtPtr compiler = xmlSchemaNewDocParserCtxt(document);
        if (compiler) {
            xmlSchemaSetParserStructuredErrors(compiler, &SchemaCompilation::OnError, &compilation);
            schema = xmlSchemaParse(compiler);
            xmlSchemaFreeParserCtxt(compiler);
        }
    }
    if (!schema) {
        if (document) xmlFreeDoc(document);
        if (FAILED(compilation.ClientFailure())) return compilation.ClientFailure();
        // The reason is sought in order: the first fatal error, the first error, the captured
        // failure, then a fixed sentence.
        ZELUnicodeString why = reporter.HadFatal() ? reporter.FirstFatal() : reporter.FirstError();
        if (why.IsEmpty() && stray.FirstFailure()) why = stray.FirstFailure()->text;
        if (why.IsEmpty()) why = "the document is not a schema";
        return ZELFail(stray.FirstFailure() ? stray.FirstFailure()->ResultOr(ZEL_E_XML_PARSE) : ZEL_E_XML_PARSE, why);
    }
    // From here the new object owns both pointers, and the early returns below free them by
    // dropping it.
    auto compiled = std::make_shared<const ZELXMLSchema>(document, schema);
    // A handler can answer a failure code to a mere warning, so even a schema that compiled is
    // dropped when one was recorded.
    if (FAILED(compilation.ClientFailure())) return compilation.ClientFailure();

    ZELUnicodeString targetNamespace(schema->targetNamespace ? reinterpret_cast<const char*>(schema->targetNamespace)
                                                             : "");
    // An empty name skips the check; the name urn:a for a schema whose target is urn:b ends in
    // E_INVALIDARG.
    if (!schemaName.IsEmpty() && schemaName != targetNamespace) {
        return ZELFail(E_INVALIDARG, Text("the schema named '" + std::string(schemaName.View()) +
                                          "' has the target namespace '" + std::string(targetNamespace.View()) + "'"));
    }
    schemas_[targetNamespace] = compiled;
    return S_OK;
}

// Null when nothing is kept for the namespace; the empty string finds a schema without one.
std::shared_ptr<const ZELXMLSchema> ZELXMLSchemaCache::Find(const ZELUnicodeString& targetNamespace) const
{
    auto found = schemas_.find(targetNamespace);
    return found == schemas_.end() ? nullptr : found->second;
}
