// One parse into a document: libxml2's flags, the loader policy, errors to the client, schema validation.
#include "ZELXMLDocumentParser.h"

#include <fcntl.h>
#include <libxml/SAX2.h>
#include <libxml/uri.h>
#include <libxml/xmlmemory.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "ZELError.h"
#include "common/ZELCallbackGuard.h"
#include "common/ZELLibxmlError.h"
#include "common/ZELLibxmlHalt.h"
#include "common/ZELLibxmlProblem.h"
#include "ZELXMLNamespaceNames.h"
#include "sax/ZELSAXByteSource.h"
#include "sax/ZELSAXResults.h"
#include "dom/ZELDOMCopy.h"
#include "dom/ZELDOMDocumentImpl.h"

namespace {

HRESULT IOFailure(const std::string& text) { return ZELFail(ZEL_E_XML_IO, ZELUnicodeString(text)); }

// The path a location names: itself, or the path of a file: URL. Empty for a
// location on the network, which is never read.
bool PathOf(const ZELUnicodeString& location, std::string& path)
{
    const std::string_view text = location.View();
    if (text.substr(0, 7) == "file://") {
        std::string rest(text.substr(7));
        if (rest.substr(0, 9) == "localhost") rest.erase(0, 9);
        char* unescaped = xmlURIUnescapeString(rest.c_str(), 0, nullptr);
        path = unescaped ? unescaped : "";
        xmlFree(unescaped);
        return true;
    }
    if (text.find("://") != std::string_view::npos) return false;
    path = std::string(text);
    return true;
}

// A client that failed with hr keeps the last error it recorded for it during the call
// (cleared before the call); otherwise `text` is recorded.
void KeepClientMessageOr(HRESULT hr, const std::string& text)
{
    if (ZELError* own = ZELError::ZELGetLastError(hr, nullptr)) own->Release();
    else ZELError::ZELSetLastError(hr, ZELUnicodeString(text));
}

}  // namespace

ZELXMLDocumentParser::ZELXMLDocumentParser(const ZELXMLParseSettings& settings,
                                           const ZELISAXEntityResolver_var& resolver,
                                           const ZELISAXErrorHandler_var& errorHandler,
                                           const ZELXMLSchemaCache* schemas)
    : settings_(settings), resolver_(resolver), errorHandler_(errorHandler), schemas_(schemas)
{
}

int ZELXMLDocumentParser::Flags() const
{
    int flags = XML_PARSE_NONET | XML_PARSE_DTDATTR | XML_PARSE_BIG_LINES;
    if (settings_.validate) flags |= XML_PARSE_DTDVALID;
    if (settings_.expandEntities) flags |= XML_PARSE_NOENT;
    if (settings_.coalescing) flags |= XML_PARSE_NOCDATA;
    if (!settings_.keepWhitespace) flags |= XML_PARSE_NOBLANKS;
    if (settings_.loadExternalDTD) flags |= XML_PARSE_DTDLOAD;
    return flags;
}

void ZELXMLDocumentParser::Stop(HRESULT hr, void* context)
{
    // Called from inside libxml2 (its error callback, its entity loader): the failure is
    // remembered and the parse winds down without libxml2 freeing the input it is
    // reading; the client's code is the result once libxml2 hands control back.
    if (SUCCEEDED(stoppedBy_)) stoppedBy_ = hr;
    ZELLibxmlHalt(ctxt_);
    if (context != ctxt_) ZELLibxmlHalt(static_cast<xmlParserCtxtPtr>(context));
    if (log_) log_->stop = true;
}

void ZELXMLDocumentParser::StartElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                                          const xmlChar* URI, int nb_namespaces, const xmlChar** namespaces,
                                          int nb_attributes, int nb_defaulted, const xmlChar** attributes)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    xmlNode* const parent = ctxt->node;
    xmlSAX2StartElementNs(ctx, localname, prefix, URI, nb_namespaces, namespaces, nb_attributes, nb_defaulted,
                          attributes);
    // libxml2 puts the defaulted attributes last.
    auto* self = static_cast<ZELXMLDocumentParser*>(ctxt->_private);
    if (!self || nb_defaulted <= 0 || !ctxt->node || ctxt->node == parent || ctxt->node->type != XML_ELEMENT_NODE)
        return;
    ZELGuardCallback(
        [&] {
            std::vector<xmlAttr*> all;
            for (xmlAttr* a = ctxt->node->properties; a; a = a->next) all.push_back(a);
            for (size_t i = all.size() > static_cast<size_t>(nb_defaulted) ? all.size() - nb_defaulted : 0;
                 i < all.size(); ++i)
                self->defaulted_.push_back(all[i]);
        },
        ZELStopParseOnFailure(ctxt));
}

void ZELXMLDocumentParser::ExternalSubset(void* ctx, const xmlChar* name, const xmlChar* externalId,
                                          const xmlChar* systemId)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    xmlSAX2ExternalSubset(ctx, name, externalId, systemId);
    auto* self = static_cast<ZELXMLDocumentParser*>(ctxt->_private);
    if (!self || FAILED(self->stoppedBy_)) return;
    ZELGuardCallback(
        [&] {
            const std::string where = ctxt->input && ctxt->input->filename ? ctxt->input->filename : "";
            const std::string problem = ZELDtdAttributeLimitProblem(ctxt->myDoc, self->settings_.maxAttributes, where);
            // Its message is the last error.
            if (!problem.empty()) self->Stop(ZELFail(ZEL_E_XML_PARSE, ZELUnicodeString(problem)), ctxt);
        },
        ZELStopParseOnFailure(ctxt));
}

void ZELXMLDocumentParser::EndElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                                        const xmlChar* URI)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    xmlNode* const element = ctxt->node;
    xmlSAX2EndElementNs(ctx, localname, prefix, URI);
    auto* self = static_cast<ZELXMLDocumentParser*>(ctxt->_private);
    if (!self || !element || element->type != XML_ELEMENT_NODE || !element->nsDef || ctxt->replaceEntities) return;
    ZELGuardCallback(
        [&] {
            ZELXMLNamespaceNames::Decode(ctxt, element, [&](int level, const std::string& message) {
                if (level == XML_ERR_ERROR) ++self->decodedNameFailures_;
                std::string text =
                    ctxt->input && ctxt->input->filename ? std::string(ctxt->input->filename) + ":" : "";
                text += std::to_string(xmlGetLineNo(element)) + ": " + message;
                self->capture_->Add(level, ZELUnicodeString(text), XML_FROM_NAMESPACE);
                self->Tell(level, ZELUnicodeString(text), ctxt);
            });
        },
        ZELStopParseOnFailure(ctxt));
}

void ZELXMLDocumentParser::OnError(const xmlError& error, const ZELLibxmlErrorRecord& record)
{
    const ZELLibxmlProblem kind = ZELKindOfLibxmlProblem(error.level, error.domain, error.code);
    if (kind == ZELLibxmlProblem::Namespace) ++namespaceFailures_;
    if (kind == ZELLibxmlProblem::Validity) ++validityProblems_;
    droppedDefaults_.Note(error);
    if (ZELXMLNamespaceNames::IsPrematureCheck(error)) {
        // Checked again once the name is decoded (EndElementNs).
        if (ZELXMLNamespaceNames::IsPrematureFailure(error)) ++prematureFailures_;
        capture_->DropLatest();
        return;
    }
    ZELUnicodeString text = record.text;
    if (!error.ctxt && error.line <= 0 && ctxt_ && ctxt_->input) {
        // A message without a parser context: the decoder's is placed at the bytes it
        // stopped at, any other (the tree's) where the parser stands.
        const char* file = ctxt_->input->filename;
        ZELUnicodeString place;
        if (error.domain == XML_FROM_I18N || error.domain == XML_FROM_IO) place = ZELDecodedEndPosition(ctxt_, file);
        if (place.IsEmpty()) {
            place = ZELUnicodeString((file ? std::string(file) + ":" : std::string()) +
                                     std::to_string(ctxt_->input->line) + ":" + std::to_string(ctxt_->input->col) +
                                     ": ");
        }
        text = place.Append(record.text);
        capture_->DropLatest();
        capture_->Add(error.level, text, error.domain);
    }
    Tell(ZELReportedLevelOfLibxmlProblem(error.level, error.domain, error.code), text, error.ctxt);
}

void ZELXMLDocumentParser::Tell(int level, const ZELUnicodeString& text, void* context)
{
    if (!errorHandler_ || FAILED(stoppedBy_)) return;
    // Held by a handle: a handler that throws does not leave it behind.
    const ZELVar<ZELError> exception = ZELVar<ZELError>::Adopt(new ZELError(ZEL_E_XML_PARSE, text));
    ZELError::ZELClearLastError();  // what the handler records for its failure is kept
    HRESULT hr = S_OK;
    if (level == XML_ERR_WARNING) hr = errorHandler_->Warning(exception.GetPointer());
    else if (level == XML_ERR_ERROR) hr = errorHandler_->Error(exception.GetPointer());
    else hr = errorHandler_->FatalError(exception.GetPointer());
    if (FAILED(hr)) {
        KeepClientMessageOr(hr, "the error handler stopped the parse at: " + std::string(text.View()));
        Stop(hr, context);
    }
}

xmlParserInputPtr ZELXMLDocumentParser::Load(const char* url, const char* publicId, xmlParserCtxtPtr ctxt)
{
    // libxml2 may still reach a parameter-entity reference while it winds down from a
    // stop; nothing more is read and no client is asked.
    if (FAILED(stoppedBy_)) return nullptr;
    const bool dtd = ctxt && ctxt->inSubset != 0;
    const std::string what = url ? url : "";
    if (resolver_) {
        ZELISAXInputSource_var source;
        ZELError::ZELClearLastError();
        HRESULT hr = resolver_->ResolveEntity(ZELUnicodeString(publicId ? publicId : ""), ZELUnicodeString(what.c_str()),
                                              source);
        if (FAILED(hr)) {
            KeepClientMessageOr(hr, "the entity resolver failed for " + what);
            capture_->Add(XML_ERR_FATAL, ZELUnicodeString(("the entity resolver failed for " + what).c_str()));
            Stop(hr, ctxt);
            return nullptr;
        }
        if (source) {
            // Any input source: a file, a memory text or a stream of the SAX factory's, or
            // the client's own, read from its system id.
            ZELSAXOpenedInput opened;
            ZELUnicodeString problem;
            if (FAILED(ZELSAXOpenInput(source, opened))) {
                capture_->Add(XML_ERR_ERROR, ZELUnicodeString((what + ": the entity resolver's source cannot be read").c_str()));
                return nullptr;
            }
            if (opened.systemId.IsEmpty()) opened.systemId = ZELUnicodeString(what.c_str());
            xmlParserInputPtr input = ZELSAXNewParserInput(ctxt, std::move(opened), log_, problem);
            if (!input) capture_->Add(XML_ERR_ERROR, ZELUnicodeString((what + ": ").c_str()).Append(problem));
            return input;
        }
    }
    const bool allowed = dtd ? settings_.loadExternalDTD : settings_.loadExternalEntities;
    if (!allowed) {
        capture_->Add(XML_ERR_WARNING,
                      ZELUnicodeString((what + (dtd ? ": external DTD not read (ZELLoadExternalDTD is false)"
                                                    : ": external entity not read (ZELLoadExternalEntities is false)"))
                                           .c_str()));
        return nullptr;
    }
    return ZELLibxmlEntityLoaderScope::LoadLocal(url, publicId, ctxt);
}

HRESULT ZELXMLDocumentParser::ParseFile(const ZELUnicodeString& location, ZELIDOMDocument_var& document)
{
    document = nullptr;
    std::string path;
    if (!PathOf(location, path)) {
        std::string text = "only local files are read, not \"";
        text += location.View();
        text += '"';
        return IOFailure(text);
    }
    if (path.empty()) return ZELFail(E_INVALIDARG, "the location to parse is empty");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return IOFailure("cannot open \"" + path + "\": " + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return IOFailure("\"" + path + "\" is a directory");
    }
    // Read through a byte source of the toolkit's, which counts attributes as libxml2
    // gets the bytes (common/ZELAttributeLimit.h); closing it closes the file.
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        return IOFailure("cannot read \"" + path + "\": " + std::strerror(error));
    }
    std::unique_ptr<ZELSAXByteSource> bytes = ZELSAXNewFileBytes(file, path);
    ZELSAXReadLog log;
    log.maxAttributes = settings_.maxAttributes;
    bytes->SetLog(&log);
    bytes->SetName(path);
    log_ = &log;
    xmlDoc* doc = nullptr;
    HRESULT hr = Read(
        [&](xmlParserCtxtPtr ctxt) {
            return xmlCtxtReadIO(ctxt, &ZELSAXByteSource::XmlRead, &ZELSAXByteSource::XmlClose, bytes.release(),
                                 path.c_str(), nullptr, Flags());
        },
        path, doc);
    log_ = nullptr;
    if (FAILED(log.failure) && !FAILED(stoppedBy_)) {
        if (doc) xmlFreeDoc(doc);
        return ZELFail(log.failure, log.failureText);
    }
    if (FAILED(hr)) return hr;
    return Finish(doc, path.c_str(), static_cast<size_t>(info.st_size), document);
}

HRESULT ZELXMLDocumentParser::ParseSource(const ZELISAXInputSource_var& source, ZELIDOMDocument_var& document)
{
    document = nullptr;
    ZELSAXOpenedInput opened;
    HRESULT hr = ZELSAXOpenInput(source, opened);
    if (FAILED(hr)) return hr;
    ZELSAXReadLog log;
    log.maxAttributes = settings_.maxAttributes;
    opened.bytes->SetLog(&log);
    opened.bytes->SetName(std::string(opened.systemId.View()));
    log_ = &log;
    const std::string name(opened.systemId.IsEmpty() ? std::string_view("the input source") : opened.systemId.View());
    const char* url = opened.systemId.IsEmpty() ? nullptr : opened.systemId.CastToCharPtr();
    const char* encoding = opened.encoding.IsEmpty() ? nullptr : opened.encoding.CastToCharPtr();
    xmlDoc* doc = nullptr;
    hr = Read(
        [&](xmlParserCtxtPtr ctxt) {
            return xmlCtxtReadIO(ctxt, &ZELSAXByteSource::XmlRead, &ZELSAXByteSource::XmlClose, opened.bytes.release(),
                                 url, encoding, Flags());
        },
        name, doc);
    log_ = nullptr;
    // A stream that failed is the reason, whatever libxml2 made of the missing bytes.
    if (FAILED(log.failure) && !FAILED(stoppedBy_)) {
        if (doc) xmlFreeDoc(doc);
        return ZELFail(log.failure, log.failureText);
    }
    if (FAILED(hr)) return hr;
    return Finish(doc, name.c_str(), static_cast<size_t>(log.bytesRead), document);
}

HRESULT ZELXMLDocumentParser::Read(const std::function<xmlDoc*(xmlParserCtxtPtr)>& read, const std::string& name,
                                   xmlDoc*& doc)
{
    doc = nullptr;
    ctxt_ = xmlNewParserCtxt();
    if (!ctxt_) return ZELFail(E_OUTOFMEMORY, "out of memory");
    ctxt_->_private = this;
    ctxt_->sax->startElementNs = &ZELXMLDocumentParser::StartElementNs;
    ctxt_->sax->endElementNs = &ZELXMLDocumentParser::EndElementNs;
    ctxt_->sax->externalSubset = &ZELXMLDocumentParser::ExternalSubset;

    HRESULT hr = S_OK;
    {
        ZELLibxmlErrorCapture capture(
            [this](const xmlError& error, const ZELLibxmlErrorRecord& record) { OnError(error, record); });
        capture_ = &capture;
        ZELLibxmlEntityLoaderScope loader(this, *this);
        doc = read(ctxt_);
        const bool failed = !doc || !ctxt_->wellFormed ||
                            (settings_.validate && (!ctxt_->valid || validityProblems_ > 0)) ||
                            (settings_.namespaces && !NamespacesWellFormed()) || FAILED(stoppedBy_) ||
                            FAILED(capture.CallbackFailure()) || capture.OutOfMemory();
        const bool invalid = !failed && settings_.validateSchema && !ValidateSchema(doc, capture);
        if (failed || invalid) {
            if (doc) xmlFreeDoc(doc);
            doc = nullptr;
            if (FAILED(stoppedBy_)) {
                hr = stoppedBy_;
            } else if (const ZELLibxmlErrorRecord* outOfMemory = capture.OutOfMemory()) {
                hr = ZELFail(E_OUTOFMEMORY, outOfMemory->text);
            } else if (const ZELLibxmlErrorRecord* failure =
                           capture.FirstDeciding(settings_.namespaces, settings_.validate || invalid)) {
                // The message leads with what decided the verdict, not with a note that came first.
                hr = ZELFail(failure->ResultOr(invalid ? ZEL_E_XML_INVALID : ZEL_E_XML_PARSE), failure->text);
            } else if (const ZELLibxmlErrorRecord* other = capture.FirstFailure()) {
                hr = ZELFail(other->ResultOr(invalid ? ZEL_E_XML_INVALID : ZEL_E_XML_PARSE), other->text);
            } else {
                hr = ZELFail(ZEL_E_XML_PARSE, ZELUnicodeString((name + ": the document is not valid").c_str()));
            }
        }
        capture_ = nullptr;
    }
    xmlFreeParserCtxt(ctxt_);
    ctxt_ = nullptr;
    return hr;
}

bool ZELXMLDocumentParser::NamespacesWellFormed() const
{
    // Counted over every context of the parse: libxml2 keeps the verdict per context, and
    // the content of an expanded entity is parsed in a context of its own. Its premature
    // verdicts on names that held references do not count; the decoded names' own do.
    return namespaceFailures_ == prematureFailures_ && decodedNameFailures_ == 0;
}

bool ZELXMLDocumentParser::ValidateSchema(xmlDoc* doc, ZELLibxmlErrorCapture& capture)
{
    const xmlNode* root = xmlDocGetRootElement(doc);
    const char* ns = root && root->ns && root->ns->href ? reinterpret_cast<const char*>(root->ns->href) : "";
    std::shared_ptr<const ZELXMLSchema> schema = schemas_ ? schemas_->Find(ns) : nullptr;
    if (!schema) {
        std::string text = "no preloaded schema has the namespace '";
        text += ns;
        text += "' of the root element";
        capture.Add(XML_ERR_ERROR, ZELUnicodeString(text.c_str()), XML_FROM_SCHEMASV);
        return false;
    }
    // The validator's problems reach the capture (and so the error handler) as the
    // parser's do: it reports on this thread.
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema->Get());
    if (!validator) return false;
    const int result = xmlSchemaValidateDoc(validator, doc);
    xmlSchemaFreeValidCtxt(validator);
    return result == 0;
}

HRESULT ZELXMLDocumentParser::Finish(xmlDoc* doc, const char* path, size_t bytes, ZELIDOMDocument_var& document)
{
    droppedDefaults_.Restore(doc);  // the DTD as the document was parsed by it
    ZELDOMDocumentImpl* impl = new ZELBarred<ZELDOMDocumentImpl, ZELIDOMDocument>(doc, settings_.namespaces);
    ZELIDOMDocument_var result = ZELIDOMDocument_var::Adopt(impl);
    for (xmlAttr* attr : defaulted_) impl->State().SetSpecified(attr, false);
    if (!settings_.expandEntities && (doc->intSubset || doc->extSubset)) {
        // References may add ten nodes and ten bytes of text per byte of the document,
        // and a million nodes and 16 MB in any case.
        ZELDOMExpansionBudget budget{1000000 + 10 * bytes, (16u << 20) + 10 * bytes};
        if (!ZELDOMExpandDocumentEntities(&impl->State(), doc, budget)) {
            std::string text = path;
            text += ": entity references expand beyond the expansion limit";
            return ZELFail(ZEL_E_XML_PARSE, ZELUnicodeString(text));
        }
    }
    document = std::move(result);
    return S_OK;
}
