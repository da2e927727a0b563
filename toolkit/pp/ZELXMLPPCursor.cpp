// The pull reader's pass over a document on libxml2's xmlTextReader: events, names,
// attributes with their DTD defaults, positions, external resources and failures.
#include "ZELXMLPPCursor.h"

#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/valid.h>

#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "ZELError.h"
#include "ZELXMLPPNamespaceScope.h"
#include "common/ZELCallbackGuard.h"
#include "common/ZELLibxmlError.h"
#include "common/ZELLibxmlProblem.h"
#include "sax/ZELSAXResults.h"

namespace {

// Brings libxml2's long line numbers into int32_t: -1 becomes 0 and 3000000000 becomes 2147483647.
int32_t Clamp(long value)
{
    if (value <= 0) return 0;
    return value > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(value);
}

// The bytes of a document or entity. A source that fails tells libxml2 it has ended
// (libxml2 would print an I/O message of its own) and keeps the reason in the log,
// which the cursor reports instead of libxml2's complaint about the missing bytes.
class EndOnFailure : public ZELSAXByteSource {
public:
    // The inner source must not be null. The log is only pointed to, so it has to outlive the
    // source; the cursor passes its own log_, and frees the reader in its destructor before its
    // members go.
    EndOnFailure(std::unique_ptr<ZELSAXByteSource> inner, ZELSAXReadLog* log) : inner_(std::move(inner))
    {
        inner_->SetLog(log);
    }

protected:
    HRESULT ReadSome(char* buffer, uint32_t size, uint32_t& got, ZELUnicodeString&) override
    {
        // A negative count, meaning failure, becomes zero bytes with S_OK, which reads as the end
        // of the input. The reason is found later in the log, where Settle looks for it.
        const int read = inner_->Read(buffer, static_cast<int>(size));
        got = read > 0 ? static_cast<uint32_t>(read) : 0;
        return S_OK;
    }

private:
    std::unique_ptr<ZELSAXByteSource> inner_;
};

const char* Text(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

void Assign(ZELUnicodeString& out, const xmlChar* text) { out = Text(text); }

void AssignQualified(ZELUnicodeString& out, const xmlChar* prefix, const xmlChar* localName)
{
    // An empty prefix is treated like a missing one, so no name starts with a colon. "p" and
    // "item" give "p:item".
    if (!prefix || !*prefix) {
        Assign(out, localName);
        return;
    }
    out = Text(prefix);
    out.Append(":", 1);
    out.Append(Text(localName));
}

bool IsDeclarationName(const xmlChar* prefix, const xmlChar* name)
{
    // Matches both forms: "xmlns:p" by its prefix and a plain "xmlns" by its name, the latter only
    // without a prefix, so "p:xmlns" does not match.
    return xmlStrEqual(prefix, BAD_CAST "xmlns") || (!prefix && xmlStrEqual(name, BAD_CAST "xmlns"));
}

// CR LF and a lone CR as LF (XML 1.0, 2.11).
void NormaliseLineEnds(ZELUnicodeString& text)
{
    const std::string_view view = text.View();
    if (view.find('\r') == std::string_view::npos) return;
    std::string out;
    out.reserve(view.size());
    for (size_t i = 0; i < view.size(); ++i) {
        if (view[i] != '\r') {
            out += view[i];
        } else {
            out += '\n';
            if (i + 1 < view.size() && view[i + 1] == '\n') ++i;
        }
    }
    text = ZELUnicodeString(out);
}

// An attribute value with its entity references replaced.
void AssignExpanded(ZELUnicodeString& out, const xmlDoc* doc, const xmlNode* children)
{
    // The final 1 asks libxml2 to put in the entities' text. The result is a fresh allocation that
    // must be freed here; a null result becomes an empty string.
    xmlChar* value = xmlNodeListGetString(const_cast<xmlDoc*>(doc), const_cast<xmlNode*>(children), 1);
    Assign(out, value);
    if (value) xmlFree(value);
}

}  // namespace

// What an Advance (or the opening) needs around libxml2 on the calling thread: its
// external loads sent to the cursor and, while libxml2 may be decoding another
// encoding than UTF-8, its messages that come without a parser context (encoding
// errors) captured instead of printed. Everything else libxml2 reports goes to the
// reader's own handler (OnReaderError), installed once.
class ZELXMLPPCursor::Session {
public:
    Session(ZELXMLPPCursor& cursor, const void* loaderOwner)
    {
        // Both scopes last as long as the Session, so it must stay alive across the libxml2 call
        // and until Settle has read the captured records.
        if (cursor.mayLoad_) loader_.emplace(loaderOwner, static_cast<ZELLibxmlEntityLoaderPolicy&>(cursor));
        if (cursor.decoding_) capture.emplace();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // libxml2's allocation failures in its buffers (said nowhere else) are watched for
    // on every call, more cheaply than a capture; one made while decoding (inside the
    // watch: declared after it) has them.
    ZELLibxmlMemoryWatch watch;
    std::optional<ZELLibxmlErrorCapture> capture;

private:
    std::optional<ZELLibxmlEntityLoaderScope> loader_;
};

ZELXMLPPCursor::ZELXMLPPCursor(const ZELXMLPPReadSettings& settings, const ZELISAXEntityResolver_var& resolver)
    : settings_(settings)
{
    resolution_.resolver = resolver;
    // The two switches are separate: general entities follow loadExternalEntities, while the
    // external DTD and parameter entities follow loadExternalDTD.
    resolution_.loadGeneralEntities = settings.loadExternalEntities;
    resolution_.loadParameterEntities = settings.loadExternalDTD;
}

HRESULT ZELXMLPPCursor::Open(const ZELISAXInputSource_var& source, const ZELXMLPPReadSettings& settings,
                             const ZELISAXEntityResolver_var& resolver, std::shared_ptr<ZELXMLPPCursor>& cursor)
{
    // Reset first, and set again only after Start succeeds, so a caller never holds a cursor that
    // failed to open. The half-made one is destroyed on return, along with its reader.
    cursor.reset();
    ZELSAXOpenedInput opened;
    HRESULT hr = ZELSAXOpenInput(source, opened);
    if (FAILED(hr)) return hr;
    std::shared_ptr<ZELXMLPPCursor> made(new ZELXMLPPCursor(settings, resolver));
    hr = made->Start(std::move(opened));
    if (SUCCEEDED(hr)) cursor = std::move(made);
    return hr;
}

HRESULT ZELXMLPPCursor::Start(ZELSAXOpenedInput&& opened)
{
    ZELLibxmlEntityLoaderScope::Install();
    encodingGiven_ = !opened.encoding.IsEmpty();
    if (encodingGiven_) {
        xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(opened.encoding.CastToCharPtr());
        if (!handler)
            return ZELFail(ZEL_E_XML_BAD_OPTION,
                           ZELUnicodeString("unsupported encoding '" + std::string(opened.encoding.View()) + "'"));
        xmlCharEncCloseFunc(handler);
    }
    systemId_ = std::string(opened.systemId.View());
    int options = XML_PARSE_NONET | XML_PARSE_BIG_LINES;
    if (settings_.expandEntities) options |= XML_PARSE_NOENT;
    if (settings_.validate) options |= XML_PARSE_DTDVALID;
    if (settings_.loadExternalDTD) options |= XML_PARSE_DTDLOAD;
    log_.maxAttributes = settings_.maxAttributes;
    opened.bytes->SetName(systemId_);
    auto bytes = std::make_unique<EndOnFailure>(std::move(opened.bytes), &log_);

    Session session(*this, this);
    reader_ = xmlReaderForIO(&ZELSAXByteSource::XmlRead, &ZELSAXByteSource::XmlClose, bytes.release(),
                             systemId_.empty() ? nullptr : systemId_.c_str(),
                             encodingGiven_ ? opened.encoding.CastToCharPtr() : nullptr, options);
    if (reader_) xmlTextReaderSetStructuredErrorHandler(reader_, &ZELXMLPPCursor::OnReaderError, this);
    return Settle(session, 0, reader_ ? 1 : -1);
}

ZELXMLPPCursor::~ZELXMLPPCursor()
{
    if (!reader_) return;
    // Keeps messages libxml2 may raise while freeing from being printed. It is declared before the
    // free so that it covers the whole call.
    const ZELLibxmlErrorCapture quiet;
    xmlFreeTextReader(reader_);  // closes the byte source too
}

void ZELXMLPPCursor::OnReaderError(void* self, xmlErrorPtr error)
{
    auto* cursor = static_cast<ZELXMLPPCursor*>(self);
    if (!cursor || !error) return;
    ZELGuardCallback(
        [&] {
            cursor->droppedDefaults_.Note(*error);
            if (FAILED(cursor->failure_) || FAILED(cursor->pending_)) return;
            // Running out of memory is no fault of the document; it ends the read all the same.
            const HRESULT hr = error->code == XML_ERR_NO_MEMORY
                                   ? E_OUTOFMEMORY
                                   : cursor->Classify(error->level, error->domain, error->code);
            if (SUCCEEDED(hr)) return;
            cursor->pending_ = hr;
            cursor->pendingText_ = ZELDescribeLibxmlError(error);
        },
        [cursor](HRESULT failure) {
            cursor->pending_ = failure;
            cursor->pendingText_ = ZELCallbackFailureText(failure);
        });
}

HRESULT ZELXMLPPCursor::Classify(int level, int domain, int code) const
{
    // As for the document builder and the SAX reader (common/ZELLibxmlProblem.h): a
    // fatal error (the document is not well-formed), a namespace error while namespaces
    // are on, a validity error while validating. Other errors let libxml2 go on, and so
    // does the reader.
    const ZELLibxmlProblem kind = ZELKindOfLibxmlProblem(level, domain, code);
    if (!ZELLibxmlProblemDecides(kind, settings_.namespaces, settings_.validate)) return S_OK;
    return kind == ZELLibxmlProblem::Validity ? ZEL_E_XML_INVALID : ZEL_E_XML_PARSE;
}

HRESULT ZELXMLPPCursor::Fail(HRESULT hr, const ZELUnicodeString& text)
{
    // Makes the failure permanent, as Advance checks failure_ first. event_ and node_ are cleared
    // together because the accessors test event_ and then use node_ without a null check. Dropping
    // endPending_ prevents an EndElement from following a failure.
    failure_ = hr;
    failureText_ = text;
    event_ = ZELXMLPPEvents::None;
    node_ = nullptr;
    endPending_ = false;
    return ZELFail(hr, text);
}

// Records the same code and text again, so a repeated call still leaves the right last error if
// something else has replaced it meanwhile.
HRESULT ZELXMLPPCursor::Failure() const { return ZELFail(failure_, failureText_); }

ZELUnicodeString ZELXMLPPCursor::Here() const
{
    std::string text = systemId_;
    if (!text.empty()) text += ':';
    if (reader_) {
        text += std::to_string(xmlTextReaderGetParserLineNumber(reader_)) + ':' +
                std::to_string(xmlTextReaderGetParserColumnNumber(reader_)) + ':';
    }
    if (!text.empty()) text += ' ';
    return ZELUnicodeString(text);
}

HRESULT ZELXMLPPCursor::Settle(const Session& session, size_t seen, int read)
{
    if (FAILED(failure_)) return Failure();  // a resolver failed during the call
    // A failing stream is the reason, whatever libxml2 made of the missing bytes; then
    // what the reader's handler kept; then messages that came without a context.
    if (FAILED(log_.failure)) return Fail(log_.failure, log_.failureText);
    if (session.watch.RanOut()) return Fail(E_OUTOFMEMORY, Here().Append("out of memory"));
    if (session.capture) {
        // Messages without a parser context (decoding): a fatal one fails, and says why
        // before whatever libxml2 then made of the bytes it could not decode; when the
        // read failed, the first error explains it.
        const std::vector<ZELLibxmlErrorRecord>& records = session.capture->Records();
        if (FAILED(session.capture->CallbackFailure()))
            return Fail(session.capture->CallbackFailure(), ZELCallbackFailureText(session.capture->CallbackFailure()));
        for (size_t i = seen; i < records.size(); ++i) {
            const bool fails = records[i].level == XML_ERR_FATAL ||
                               (read < 0 && SUCCEEDED(pending_) && records[i].level == XML_ERR_ERROR);
            if (!fails) continue;
            ZELUnicodeString text = Here();  // these come without a place
            text.Append(records[i].text);
            return Fail(records[i].ResultOr(ZEL_E_XML_PARSE), text);
        }
    }
    if (FAILED(pending_)) return Fail(pending_, pendingText_);
    if (read >= 0) return S_OK;
    if (!reader_) return Fail(E_OUTOFMEMORY, "libxml2 could not make a reader");
    ZELUnicodeString text = Here();
    text.Append("libxml2's reader failed");
    return Fail(ZEL_E_XML_PARSE, text);
}

HRESULT ZELXMLPPCursor::Advance()
{
    if (FAILED(failure_)) return Failure();
    if (event_ == ZELXMLPPEvents::EndDocument) return S_OK;
    attributesCollected_ = false;
    if (endPending_) {
        endPending_ = false;
        event_ = ZELXMLPPEvents::EndElement;
        return S_OK;
    }
    Session session(*this, reader_);
    for (;;) {
        const size_t seen = session.capture ? session.capture->Records().size() : 0;
        const int read = xmlTextReaderRead(reader_);
        HRESULT hr = Settle(session, seen, read);
        if (FAILED(hr)) return hr;
        if (read == 0) {
            event_ = ZELXMLPPEvents::EndDocument;
            node_ = nullptr;
            line_ = xmlTextReaderGetParserLineNumber(reader_);
            column_ = xmlTextReaderGetParserColumnNumber(reader_);
            return S_OK;
        }
        if (TakeNode(xmlTextReaderNodeType(reader_))) {
            if (event_ == ZELXMLPPEvents::StartElement && !rootSeen_) {
                // The prolog is read: what the document may still load, and how it is
                // encoded, are known.
                rootSeen_ = true;
                mayLoad_ = node_->doc && (node_->doc->intSubset || node_->doc->extSubset);
                // The DTD is whole: what it adds to elements is counted before their
                // first use (common/ZELAttributeLimit.h).
                if (mayLoad_) {
                    const std::string problem =
                        ZELDtdAttributeLimitProblem(node_->doc, settings_.maxAttributes, systemId_);
                    if (!problem.empty()) return Fail(ZEL_E_XML_PARSE, ZELUnicodeString(problem));
                }
                if (!encodingGiven_) decoding_ = Decoding();
            }
            return S_OK;
        }
    }
}

bool ZELXMLPPCursor::Decoding() const
{
    // libxml2 decodes any encoding but UTF-8; it names the one it reads by.
    const xmlChar* encoding = xmlTextReaderConstEncoding(reader_);
    // A missing encoding name counts as not decoding. Names are compared without case, so "utf-8"
    // is recognised.
    return encoding && xmlStrcasecmp(encoding, BAD_CAST "UTF-8") != 0 && xmlStrcasecmp(encoding, BAD_CAST "UTF8") != 0;
}

bool ZELXMLPPCursor::TakeNode(int type)
{
    xmlNodePtr node = xmlTextReaderCurrentNode(reader_);
    // When the answer is false, event_, node_ and the position are left as they were, and Advance
    // reads on.
    if (!node) return false;
    switch (type) {
    case XML_READER_TYPE_ELEMENT:
        event_ = ZELXMLPPEvents::StartElement;
        depth_ = xmlTextReaderDepth(reader_);
        // True for <a/> but not for <a></a>, whose end tag libxml2 reports as a node of its own.
        // Comparing with 1 keeps an error answer of -1 from causing an extra EndElement.
        endPending_ = xmlTextReaderIsEmptyElement(reader_) == 1;
        break;
    case XML_READER_TYPE_END_ELEMENT:
        event_ = ZELXMLPPEvents::EndElement;
        depth_ = xmlTextReaderDepth(reader_);
        node_ = node;
        return true;  // keeps the position of the event before it
    case XML_READER_TYPE_WHITESPACE:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
        // Whitespace dropped by the settings is still kept where xml:space="preserve" is in force;
        // libxml2 answers 1 for that, looking up through the ancestors.
        if (!settings_.keepWhitespace && xmlNodeGetSpacePreserve(node->parent) != 1) return false;
        event_ = ZELXMLPPEvents::Characters;
        break;
    case XML_READER_TYPE_TEXT:
    case XML_READER_TYPE_CDATA:
    // References share the Characters event with text. GetName and GetText tell them apart by the
    // node's type.
    case XML_READER_TYPE_ENTITY_REFERENCE:
        event_ = ZELXMLPPEvents::Characters;
        break;
    case XML_READER_TYPE_COMMENT:
        event_ = ZELXMLPPEvents::Comment;
        break;
    case XML_READER_TYPE_PROCESSING_INSTRUCTION:
        event_ = ZELXMLPPEvents::ProcessingInstruction;
        break;
    default:
        return false;  // document type, end of entity, ...
    }
    node_ = node;
    // Lines only grow through the document, and libxml2's parser has read at least as
    // far as a node it hands over; a line outside that range is one an external
    // entity's content brought from its own file.
    const int32_t line = Clamp(xmlGetLineNo(node));
    if (line >= line_ && line <= xmlTextReaderGetParserLineNumber(reader_)) line_ = line;
    column_ = 0;  // libxml2's reader records the line of a node, not its column
    return true;
}

void ZELXMLPPCursor::LoadFailed(HRESULT hr)
{
    if (FAILED(failure_)) return;
    failure_ = hr;
    failureText_ = ZELCallbackFailureText(hr);
}

xmlParserInputPtr ZELXMLPPCursor::Load(const char* url, const char* publicId, xmlParserCtxtPtr context)
{
    // libxml2 may ask for more entities before it returns from the current call. After a failure
    // they are refused, so the client's resolver is not called again and the first reason is kept.
    if (FAILED(failure_)) return nullptr;
    // A nonzero inSubset means the parser is inside the DTD, so the request falls under the DTD
    // switch. Otherwise, or without a context, it counts as a general entity.
    const ZELSAXExternalKind kind =
        context && context->inSubset != 0 ? ZELSAXExternalKind::ParameterEntity : ZELSAXExternalKind::GeneralEntity;
    const ZELUnicodeString systemId(url ? url : "");
    ZELSAXOpenedInput opened;
    ZELUnicodeString problem;
    HRESULT clientFailure = S_OK;
    switch (resolution_.Resolve(kind, ZELUnicodeString(publicId ? publicId : ""), systemId, opened, problem,
                                clientFailure)) {
    case ZELSAXResolution::Outcome::Found:
        // Wrapped like the main document, so an entity that breaks off part-way also leaves its
        // reason in log_ for Settle.
        opened.bytes = std::make_unique<EndOnFailure>(std::move(opened.bytes), &log_);
        // When no input can be made, problem says why, and the break leads to the shared I/O
        // failure below.
        if (xmlParserInputPtr input = ZELSAXNewParserInput(context, std::move(opened), nullptr, problem)) return input;
        break;
    case ZELSAXResolution::Outcome::Declined:
        return nullptr;  // not read: libxml2 goes on without it
    case ZELSAXResolution::Outcome::ClientFailed: {
        // Looks for the error object the resolver left for this code. Its text is copied before
        // Release; without one, the message is built from the code and the system id.
        ZELError* error = ZELError::ZELGetLastError(clientFailure, nullptr);
        ZELUnicodeString text;
        if (error) {
            text = error->GetMessageText();
            error->Release();
        } else {
            char code[16];
            std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(clientFailure));
            text = ZELUnicodeString("ZELISAXEntityResolver::ResolveEntity failed with " + std::string(code) + " for '" +
                                    std::string(systemId.View()) + "'");
        }
        // libxml2 can be told only that there is no input, so the client's own code is kept in
        // failure_, where Settle finds it after the read.
        Fail(clientFailure, text);
        return nullptr;
    }
    case ZELSAXResolution::Outcome::Unreadable:
        break;
    }
    // Reached for unreadable entities and for inputs that could not be made. The text reads like
    // "a.xml:4:12: external DTD 'x.dtd': " followed by the problem.
    ZELUnicodeString text = Here();
    text.Append(ZELUnicodeString("external " + std::string(kind == ZELSAXExternalKind::GeneralEntity ? "entity" : "DTD") +
                                 " '" + std::string(systemId.View()) + "': "));
    text.Append(problem);
    Fail(ZEL_E_XML_IO, text);
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// The current event's parts

void ZELXMLPPCursor::GetPrefix(ZELUnicodeString& prefix) const
{
    // Besides choosing the events that have a prefix, this guards node_, which is null before the
    // first event, at the end and after a failure.
    const bool element = event_ == ZELXMLPPEvents::StartElement || event_ == ZELXMLPPEvents::EndElement;
    Assign(prefix, element && settings_.namespaces && node_->ns ? node_->ns->prefix : nullptr);
}

void ZELXMLPPCursor::GetName(ZELUnicodeString& name) const
{
    switch (event_) {
    case ZELXMLPPEvents::StartElement:
    case ZELXMLPPEvents::EndElement:
        // The prefix stays in the name even with namespaces off, so "p:item" reads the same under
        // both settings; GetPrefix and GetLocalName are the ones that turn empty.
        AssignQualified(name, node_->ns ? node_->ns->prefix : nullptr, node_->name);
        return;
    case ZELXMLPPEvents::ProcessingInstruction:
        Assign(name, node_->name);
        return;
    case ZELXMLPPEvents::Characters:
        // Ordinary text gets an empty name; an unexpanded reference such as &note; gives "note".
        Assign(name, node_->type == XML_ENTITY_REF_NODE ? node_->name : nullptr);
        return;
    default:
        name = ZELUnicodeString();
    }
}

void ZELXMLPPCursor::GetLocalName(ZELUnicodeString& localName) const
{
    switch (event_) {
    case ZELXMLPPEvents::StartElement:
    case ZELXMLPPEvents::EndElement:
        Assign(localName, settings_.namespaces ? node_->name : nullptr);
        return;
    case ZELXMLPPEvents::ProcessingInstruction:
    case ZELXMLPPEvents::Characters:
        GetName(localName);
        return;
    default:
        localName = ZELUnicodeString();
    }
}

void ZELXMLPPCursor::GetNamespaceUri(ZELUnicodeString& namespaceUri) const
{
    const bool element = event_ == ZELXMLPPEvents::StartElement || event_ == ZELXMLPPEvents::EndElement;
    Assign(namespaceUri, element && settings_.namespaces && node_->ns ? node_->ns->href : nullptr);
}

void ZELXMLPPCursor::GetText(ZELUnicodeString& text) const
{
    const bool hasText = (event_ == ZELXMLPPEvents::Characters && node_->type != XML_ENTITY_REF_NODE) ||
                         event_ == ZELXMLPPEvents::Comment || event_ == ZELXMLPPEvents::ProcessingInstruction;
    Assign(text, hasText ? node_->content : nullptr);
    // libxml2's reader leaves a CDATA section's line ends as written; every other text
    // comes with them normalised (a CR left there is a character reference's).
    if (hasText && node_->type == XML_CDATA_SECTION_NODE) NormaliseLineEnds(text);
}

// ---------------------------------------------------------------------------------------
// Attributes

void ZELXMLPPCursor::CollectAttributes()
{
    if (attributesCollected_) return;
    attributesCollected_ = true;
    attributes_.clear();
    if (event_ != ZELXMLPPEvents::StartElement) return;
    for (const xmlNs* ns = node_->nsDef; ns; ns = ns->next)
        attributes_.push_back({Attribute::Kind::Declaration, ns, nullptr, nullptr, nullptr});
    for (const xmlAttr* attr = node_->properties; attr; attr = attr->next)
        attributes_.push_back({Attribute::Kind::Written, nullptr, attr, nullptr, nullptr});
    if (node_->doc) {
        if (!droppedDefaults_.Empty()) droppedDefaults_.Restore(node_->doc);
        AddDefaults(node_->doc->intSubset);
        AddDefaults(node_->doc->extSubset);
    }
}

void ZELXMLPPCursor::AddDefaults(const xmlDtd* dtd)
{
    if (!dtd || !dtd->attributes) return;
    // A DTD knows names and not namespaces, so the element is looked up as written, "p:item" and
    // not "item".
    std::string qualified = node_->ns && node_->ns->prefix ? Text(node_->ns->prefix) + std::string(":") : std::string();
    qualified += Text(node_->name);
    const xmlElement* element = xmlGetDtdElementDesc(const_cast<xmlDtd*>(dtd), BAD_CAST qualified.c_str());
    if (!element) return;
    for (const xmlAttribute* decl = element->attributes; decl; decl = decl->nexth) {
        // Required and implied attributes have no value to supply. Plain and fixed defaults go on.
        if (!decl->defaultValue || decl->def == XML_ATTRIBUTE_REQUIRED || decl->def == XML_ATTRIBUTE_IMPLIED) continue;
        if (IsDeclarationName(decl->prefix, decl->name)) continue;  // libxml2 declares those itself
        bool present = false;
        // Compares local name and prefix text, not namespace URIs, as the DTD does. Entries added
        // from the other subset are checked too, so an attribute is not listed twice.
        for (const Attribute& a : attributes_) {
            if (a.kind == Attribute::Kind::Written)
                present = present || (xmlStrEqual(a.written->name, decl->name) &&
                                      xmlStrEqual(a.written->ns ? a.written->ns->prefix : nullptr, decl->prefix));
            else if (a.kind == Attribute::Kind::Defaulted)
                present = present || (xmlStrEqual(a.decl->name, decl->name) && xmlStrEqual(a.decl->prefix, decl->prefix));
        }
        if (present) continue;
        // The prefix is resolved from this element outwards. Without a prefix there is no
        // namespace, since a default namespace does not apply to attributes; an undeclared prefix
        // leaves the URI null.
        const xmlNs* ns = decl->prefix ? xmlSearchNs(node_->doc, node_, decl->prefix) : nullptr;
        attributes_.push_back({Attribute::Kind::Defaulted, nullptr, nullptr, decl, ns ? ns->href : nullptr});
    }
}

uint32_t ZELXMLPPCursor::AttributeCount()
{
    CollectAttributes();
    return static_cast<uint32_t>(attributes_.size());
}

const ZELXMLPPCursor::Attribute* ZELXMLPPCursor::AttributeAt(uint32_t index)
{
    CollectAttributes();
    // The pointer leads into attributes_ and is good only until the list is next rebuilt.
    if (index < attributes_.size()) return &attributes_[index];
    std::string text = "attribute index " + std::to_string(index) + " is out of range: ";
    text += event_ == ZELXMLPPEvents::StartElement
                ? "the element has " + std::to_string(attributes_.size()) + " attribute" +
                      (attributes_.size() == 1 ? "" : "s")
                : std::string("the current event is not a StartElement");
    // Records the reason as the last error, for example "attribute index 2 is out of range: the
    // element has 1 attribute". Callers see null and return E_INVALIDARG themselves.
    ZELFail(E_INVALIDARG, ZELUnicodeString(text));
    return nullptr;
}

HRESULT ZELXMLPPCursor::GetAttribute(uint32_t index, Part part, ZELUnicodeString& text)
{
    text = ZELUnicodeString();
    const Attribute* attribute = AttributeAt(index);
    if (!attribute) return E_INVALIDARG;
    const bool names = settings_.namespaces;
    const xmlChar* prefix = nullptr;
    const xmlChar* localName = nullptr;
    const xmlChar* uri = nullptr;
    switch (attribute->kind) {
    case Attribute::Kind::Declaration: {
        const xmlNs* ns = attribute->declaration;
        if (part == Part::Value) {
            Assign(text, ns->href);
            return S_OK;
        }
        // xmlns:p="u" gives prefix "xmlns" and local name "p"; a plain xmlns="u" gives no prefix
        // and local name "xmlns".
        prefix = ns->prefix ? BAD_CAST "xmlns" : nullptr;
        localName = ns->prefix ? ns->prefix : BAD_CAST "xmlns";
        uri = BAD_CAST ZELXMLNSNamespaceURI;
        break;
    }
    case Attribute::Kind::Written: {
        const xmlAttr* attr = attribute->written;
        if (part == Part::Value) {
            // No children means an empty value, and a lone text node is copied directly. A value
            // split by entity references goes through AssignExpanded.
            const xmlNode* child = attr->children;
            if (!child) text = ZELUnicodeString();
            else if (!child->next && child->type == XML_TEXT_NODE) Assign(text, child->content);
            else AssignExpanded(text, attr->doc, child);
            return S_OK;
        }
        prefix = attr->ns ? attr->ns->prefix : nullptr;
        localName = attr->name;
        uri = attr->ns ? attr->ns->href : nullptr;
        break;
    }
    case Attribute::Kind::Defaulted: {
        const xmlAttribute* decl = attribute->decl;
        if (part == Part::Value) {
            // The DTD keeps a default as raw text. Without an ampersand it holds no references and
            // can be copied; otherwise it is parsed into a temporary node list, expanded, and the
            // list freed.
            if (!xmlStrchr(decl->defaultValue, '&')) {
                Assign(text, decl->defaultValue);
            } else {
                xmlNodePtr list = xmlStringGetNodeList(node_->doc, decl->defaultValue);
                AssignExpanded(text, node_->doc, list);
                xmlFreeNodeList(list);
            }
            return S_OK;
        }
        prefix = decl->prefix;
        localName = decl->name;
        uri = attribute->defaultUri;
        break;
    }
    }
    switch (part) {
    // The full name ignores the namespace setting, while the next three parts come back empty with
    // namespaces off, as for elements.
    case Part::Name: AssignQualified(text, prefix, localName); break;
    case Part::Prefix: Assign(text, names ? prefix : nullptr); break;
    case Part::LocalName: Assign(text, names ? localName : nullptr); break;
    case Part::NamespaceUri: Assign(text, names ? uri : nullptr); break;
    // Nothing is left to do: the cases above have already returned the value for each kind.
    case Part::Value: break;
    }
    return S_OK;
}

HRESULT ZELXMLPPCursor::IsAttributeDefault(uint32_t index, bool& isDefault)
{
    isDefault = false;
    const Attribute* attribute = AttributeAt(index);
    if (!attribute) return E_INVALIDARG;
    // True for entries AddDefaults put in; namespace declarations and attributes found on
    // libxml2's node answer false.
    isDefault = attribute->kind == Attribute::Kind::Defaulted;
    return S_OK;
}
