// One SAX run: libxml2's SAX2 callbacks as handler calls, entity boundaries, resolution and problems.
#include "ZELSAXParse.h"

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parserInternals.h>
#include <libxml/uri.h>
#include <libxml/valid.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "common/ZELCallbackGuard.h"
#include "common/ZELLibxmlError.h"
#include "common/ZELLibxmlHalt.h"
#include "ZELSAXResults.h"

// Drives one libxml2 SAX2 parse and passes what it meets to the client's handler interfaces. Run
// opens a parser over the document's byte source, and libxml2 then calls the table built by
// Callbacks, whose entries find the run again through the context's private pointer. Content
// events settle entity boundaries, flush gathered text so that order holds, feed the schema
// validator if one is active, and go out through Deliver. A failing client call, an exception or a
// fatal problem ends in Stop; from then on Event and Deliver drop what arrives, and Run turns the
// outcome into its result.
#define ZEL_OP(Itf, Op) &Itf::Op, #Itf "::" #Op

namespace {

// Gathered text is handed on once it reaches 65,536 bytes, so long text comes to the client in
// several calls. It is a threshold and not a maximum: OnCharacters appends the whole piece before
// it tests the size.
constexpr size_t kTextChunk = 64 * 1024;
// CountReplacement lets replacement text grow to this allowance plus kExpansionFactor times the
// bytes read so far. With 2,000 bytes read the limit is 1,000,000 + 10 * 2,000 = 1,020,000, and
// one byte more is a fatal problem.
constexpr uint64_t kExpansionAllowance = 1000000;
constexpr uint64_t kExpansionFactor = 10;
// Empty elements bring no character data, so without a cost of their own they would not move the
// count however often an entity repeats them. At 32 each, 31,250 of them use up
// kExpansionAllowance.
constexpr size_t kElementCost = 32;  // what an element from replacement text counts for

// Attribute entries hold a pointer to their type text, so this string, like the static names in
// AttributeType, must outlive the lists that refer to it.
const ZELUnicodeString kCdata("CDATA");
const xmlChar* const kXmlns = reinterpret_cast<const xmlChar*>("xmlns");
const xmlChar* const kXmlnsUri = reinterpret_cast<const xmlChar*>("http://www.w3.org/2000/xmlns/");

// libxml2 passes null for an absent public id, system id, prefix or URI; the handlers get an empty
// string instead.
ZELUnicodeString Text(const xmlChar* text) { return ZELUnicodeString(text ? reinterpret_cast<const char*>(text) : ""); }
ZELUnicodeString Text(std::string_view text) { return ZELUnicodeString(text.data(), text.size()); }
const char* Chars(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// These four characters are all that XML counts as white space. An empty run gives true.
bool IsWhiteSpace(const xmlChar* text, int length)
{
    for (int i = 0; i < length; ++i) {
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') return false;
    }
    return true;
}

void AppendName(std::string& out, const xmlChar* prefix, const xmlChar* name)
{
    if (prefix) {
        out += Chars(prefix);
        out += ':';
    }
    if (name) out += Chars(name);
}

void AppendOccurrence(std::string& out, int occurrence)
{
    switch (occurrence) {
    case XML_ELEMENT_CONTENT_OPT:
        out += '?';
        break;
    case XML_ELEMENT_CONTENT_MULT:
        out += '*';
        break;
    case XML_ELEMENT_CONTENT_PLUS:
        out += '+';
        break;
    default:
        break;
    }
}

// A content model as SAX2 declaration handlers show it: "(a,(b|c)+,d?)", no spaces.
// libxml2 keeps "(a,b,c)" as a right-leaning chain of binary nodes of one kind; a child
// that is a group of its own is written in parentheses.
void AppendModel(std::string& out, xmlElementContentPtr model, bool group)
{
    // An absent child adds nothing, which also ends the recursion.
    if (!model) return;
    switch (model->type) {
    case XML_ELEMENT_CONTENT_PCDATA:
        out += "#PCDATA";
        break;
    case XML_ELEMENT_CONTENT_ELEMENT:
        AppendName(out, model->prefix, model->name);
        break;
    case XML_ELEMENT_CONTENT_SEQ:
    case XML_ELEMENT_CONTENT_OR: {
        const char separator = model->type == XML_ELEMENT_CONTENT_SEQ ? ',' : '|';
        if (group) out += '(';
        xmlElementContentPtr first = model->c1;
        AppendModel(out, first,
                    first && (first->type == XML_ELEMENT_CONTENT_SEQ || first->type == XML_ELEMENT_CONTENT_OR));
        out += separator;
        xmlElementContentPtr rest = model->c2;
        // A rest of the same kind that occurs once is only the next link of the chain and gets no
        // parentheses. In "(a,(b|c)+,d?)" the top node is a sequence of a and a second sequence;
        // that one continues the list, while its first child, the choice, is written as "(b|c)+".
        // A same-kind rest with an occurrence of its own, as in "(a,(b,c)*)", needs the
        // parentheses or the '*' would attach to the wrong thing.
        const bool restIsOwnGroup = rest && rest->type != XML_ELEMENT_CONTENT_ELEMENT &&
                                    rest->type != XML_ELEMENT_CONTENT_PCDATA &&
                                    (rest->type != model->type || rest->ocur != XML_ELEMENT_CONTENT_ONCE);
        AppendModel(out, rest, restIsOwnGroup);
        if (group) out += ')';
        break;
    }
    }
    // Comes after the closing parenthesis, so a group's mark applies to the whole group. A chain
    // link written without parentheses occurs once and adds nothing here.
    AppendOccurrence(out, model->ocur);
}

// A model that is a single name has no sequence or choice node to supply the parentheses, so that
// case is written here; the others go to AppendModel as a group.
std::string ElementModel(int type, xmlElementContentPtr model)
{
    if (type == XML_ELEMENT_TYPE_EMPTY) return "EMPTY";
    if (type == XML_ELEMENT_TYPE_ANY) return "ANY";
    std::string out;
    if (model && (model->type == XML_ELEMENT_CONTENT_PCDATA || model->type == XML_ELEMENT_CONTENT_ELEMENT)) {
        // A model of one name, "(#PCDATA)" or "(a)*": the occurrence goes after the parentheses.
        out += '(';
        if (model->type == XML_ELEMENT_CONTENT_PCDATA) {
            out += "#PCDATA";
        } else {
            AppendName(out, model->prefix, model->name);
        }
        out += ')';
        AppendOccurrence(out, model->ocur);
        return out;
    }
    AppendModel(out, model, true);
    return out;
}

// The names are indexed by libxml2's type constants, which start at 1 for CDATA; the empty first
// entry only fills slot 0. Other types are written from the value list: "(yes|no)" for an
// enumeration, "NOTATION (gif|png)" for a notation type.
std::string AttributeTypeText(int type, xmlEnumerationPtr values)
{
    static const char* const names[] = {"",       "CDATA",    "ID",      "IDREF",   "IDREFS",
                                        "ENTITY", "ENTITIES", "NMTOKEN", "NMTOKENS"};
    if (type >= XML_ATTRIBUTE_CDATA && type <= XML_ATTRIBUTE_NMTOKENS) return names[type];
    std::string out = type == XML_ATTRIBUTE_NOTATION ? "NOTATION (" : "(";
    for (xmlEnumerationPtr value = values; value; value = value->next) {
        // The separator goes before each value but the first, which is recognised by its address.
        if (value != values) out += '|';
        out += Chars(value->name);
    }
    return out + ")";
}

// An attribute declared with a plain default value has no keyword, so its mode is the empty
// string; the value itself travels separately in the AttributeDecl call.
const char* AttributeModeText(int mode)
{
    switch (mode) {
    case XML_ATTRIBUTE_REQUIRED:
        return "#REQUIRED";
    case XML_ATTRIBUTE_IMPLIED:
        return "#IMPLIED";
    case XML_ATTRIBUTE_FIXED:
        return "#FIXED";
    default:
        return "";
    }
}

std::string HexCode(HRESULT hr)
{
    // The text needs 11 bytes: "0x", eight digits and the terminator. The cast is there because
    // HRESULT is signed and %X expects an unsigned value; E_OUTOFMEMORY prints as 0x8007000E.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Callback plumbing

// Every context libxml2 makes for this run (for entity expansions too) carries the run
// in its private pointer.
ZELSAXParse* ZELSAXParse::Of(void* context)
{
    return static_cast<ZELSAXParse*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

// The lambda captures this, so it may be used only while the run exists. It is the shared failure
// path of the guarded callbacks that return a value to libxml2 or receive a different user
// pointer.
auto ZELSAXParse::StopOnFailure()
{
    return [this](HRESULT hr) { Stop(hr, ZELCallbackFailureText(hr)); };
}

// Adapts a member function to a C callback: the method is a template argument, so each table entry
// is a plain function pointer. No exception may leave it, because the caller is C code.
template <auto Method, class... Args>
void ZELSAXParse::Event(void* context, Args... args)
{
    ZELSAXParse* self = Of(context);
    if (!self || self->stopped_) return;
    // Callbacks nest: reading the external subset happens inside the externalSubset callback and
    // raises declaration events of its own. Keeping the outer context and putting it back means
    // that current_ names the innermost one running, which Stop must halt.
    void* outer = std::exchange(self->current_, context);
    // The guard of ZELCallbackGuard.h, written out: the events are the reader's hot path,
    // and the arguments stay where libxml2 put them.
    try {
        (self->*Method)(context, args...);
    } catch (...) {
        self->StoppedByException();
    }
    // Reached after an exception too, since the catch block above does not leave the function.
    self->current_ = outer;
}

// Must be called from inside a catch block, because ZELCaughtResult takes no argument and works
// from the exception being handled.
void ZELSAXParse::StoppedByException() noexcept
{
    const HRESULT hr = ZELCaughtResult();
    try {
        Stop(hr, ZELCallbackFailureText(hr));
    } catch (...) {
        // Building the message or storing it can itself run out of memory. Letting that escape
        // from a noexcept function would end the process, so the failure is only noted.
        ZELNoteCallbackFailure(hr);
    }
}

const xmlSAXHandler& ZELSAXParse::Callbacks()
{
    // Built once, at first use, and shared by all runs. Nothing in it belongs to a run; that comes
    // from the context passed to each callback.
    static const xmlSAXHandler callbacks = [] {
        xmlSAXHandler h{};
        // Without this mark libxml2 uses neither the namespace-aware element callbacks nor serror.
        h.initialized = XML_SAX2_MAGIC;
        h.internalSubset = &Event<&ZELSAXParse::OnInternalSubset, const xmlChar*, const xmlChar*, const xmlChar*>;
        h.externalSubset = &Event<&ZELSAXParse::OnExternalSubset, const xmlChar*, const xmlChar*, const xmlChar*>;
        h.isStandalone = &xmlSAX2IsStandalone;
        h.hasInternalSubset = &xmlSAX2HasInternalSubset;
        h.hasExternalSubset = &xmlSAX2HasExternalSubset;
        // Callbacks that answer libxml2, or take over what it hands them, also run after
        // a stop, so the parser keeps a consistent view of the DTD while it winds down.
        h.resolveEntity = [](void* ctx, const xmlChar* publicId, const xmlChar* systemId) -> xmlParserInputPtr {
            ZELSAXParse* self = Of(ctx);
            // After a stop no further DTD is opened; null tells libxml2 that there is no input.
            if (!self || self->stopped_) return nullptr;
            return ZELGuardCallback<xmlParserInputPtr>(
                nullptr, [&] { return self->OnResolveDtd(ctx, publicId, systemId); }, self->StopOnFailure());
        };
        h.getEntity = [](void* ctx, const xmlChar* name) -> xmlEntityPtr {
            ZELSAXParse* self = Of(ctx);
            // There is no test of stopped_ here: OnGetEntity still looks the entity up after a
            // stop, but then records nothing as pending.
            if (!self) return nullptr;
            return ZELGuardCallback<xmlEntityPtr>(
                nullptr, [&] { return self->OnGetEntity(ctx, name); }, self->StopOnFailure());
        };
        h.getParameterEntity = [](void* ctx, const xmlChar* name) -> xmlEntityPtr {
            ZELSAXParse* self = Of(ctx);
            if (!self) return nullptr;
            return ZELGuardCallback<xmlEntityPtr>(
                nullptr, [&] { return self->OnGetParameterEntity(ctx, name); }, self->StopOnFailure());
        };
        // Goes through Event, so after a stop the declaration is neither stored nor reported.
        h.entityDecl =
            &Event<&ZELSAXParse::OnEntityDecl, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*>;
        h.notationDecl = &Event<&ZELSAXParse::OnNotationDecl, const xmlChar*, const xmlChar*, const xmlChar*>;
        // Written out instead of going through Event because Event would simply return after a
        // stop, and the enumeration list would then have no owner.
        h.attributeDecl = [](void* ctx, const xmlChar* element, const xmlChar* name, int type, int mode,
                             const xmlChar* value, xmlEnumerationPtr values) {
            ZELSAXParse* self = Of(ctx);
            if (!self || self->stopped_) {
                xmlFreeEnumeration(values);  // libxml2 hands the list over to the callback
                return;
            }
            void* outer = std::exchange(self->current_, ctx);
            ZELGuardCallback([&] { self->OnAttributeDecl(ctx, element, name, type, mode, value, values); },
                             self->StopOnFailure());
            self->current_ = outer;
        };
        h.elementDecl = &Event<&ZELSAXParse::OnElementDecl, const xmlChar*, int, xmlElementContentPtr>;
        h.unparsedEntityDecl =
            &Event<&ZELSAXParse::OnUnparsedEntityDecl, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*>;
        h.startDocument = &Event<&ZELSAXParse::OnStartDocument>;
        h.endDocument = &Event<&ZELSAXParse::OnEndDocument>;
        h.reference = &Event<&ZELSAXParse::OnReference, const xmlChar*>;
        // One function for both: libxml2 then leaves white space to us, and we decide
        // what is ignorable from the DTD alone (libxml2 would guess without one).
        h.characters = &ZELSAXParse::CharactersEvent;
        h.ignorableWhitespace = h.characters;
        h.cdataBlock = &Event<&ZELSAXParse::OnCDATA, const xmlChar*, int>;
        h.processingInstruction = &Event<&ZELSAXParse::OnProcessingInstruction, const xmlChar*, const xmlChar*>;
        h.comment = &Event<&ZELSAXParse::OnComment, const xmlChar*>;
        h.startElementNs = &Event<&ZELSAXParse::OnStartElement, const xmlChar*, const xmlChar*, const xmlChar*, int,
                                  const xmlChar**, int, int, const xmlChar**>;
        h.endElementNs = &Event<&ZELSAXParse::OnEndElement, const xmlChar*, const xmlChar*, const xmlChar*>;
        // Not wrapped in Event: OnParserError has its own guard and leaves current_ as it is.
        h.serror = &ZELSAXParse::OnParserError;
        return h;
    }();
    return callbacks;
}

template <class Itf, class... Params, class... Args>
void ZELSAXParse::Deliver(const ZELVar<Itf>& handler, HRESULT (Itf::*operation)(Params...), const char* what,
                          const Args&... args)
{
    // The arguments are already built when this test runs, so a caller that wants to spare a
    // costly conversion has to test the handler itself, as OnComment does.
    if (stopped_ || !handler) return;
    // The operation's name, supplied by ZEL_OP, goes along so that a failure can say which client
    // call stopped the parse.
    Check((handler.GetPointer()->*operation)(args...), what);
}

// ---------------------------------------------------------------------------------------
// The run

ZELSAXParse::ZELSAXParse(const Handlers& handlers, const Options& options, const ZELXMLSchemaCache& schemas)
    : handlers_(handlers), options_(options), schemas_(schemas), reporter_(handlers.errors)
{
    resolution_.resolver = handlers.resolver;
    resolution_.loadGeneralEntities = options.externalGeneralEntities;
    resolution_.loadParameterEntities = options.externalParameterEntities;
}

ZELSAXParse::~ZELSAXParse()
{
    // The validator goes first, while everything the run lent it still exists. Each step copes
    // with a run that never started or ended early.
    EndValidation();
    // The client may still hold a reference to the locator, so it has to let go of the parser
    // before the parser is freed.
    if (locator_) locator_->Detach();
    if (parser_) {
        // xmlFreeParserCtxt does not free the document, so it is freed here, and the pointer is
        // cleared before the context goes.
        if (parser_->myDoc) xmlFreeDoc(parser_->myDoc);
        parser_->myDoc = nullptr;
        xmlFreeParserCtxt(parser_);
    }
}

HRESULT ZELSAXParse::Run(ZELSAXOpenedInput&& document)
{
    // From here on, a last error for a client's failure code is the client's own.
    ZELError::ZELClearLastError();
    ZELLibxmlEntityLoaderScope::Install();
    xmlCharEncodingHandlerPtr encoding = nullptr;
    if (!document.encoding.IsEmpty()) {
        // Looked up before anything else is made, so an unknown encoding can return with nothing
        // to undo.
        encoding = xmlFindCharEncodingHandler(document.encoding.CastToCharPtr());
        if (!encoding) {
            return ZELFail(ZEL_E_XML_BAD_OPTION,
                           Text("unsupported encoding '" + std::string(document.encoding.View()) + "'"));
        }
    }
    log_.maxAttributes = options_.attributeLimit ? kZELDefaultMaxAttributes : 0;
    // The log is shared by the byte sources of the run, which record in it what they read and why
    // they failed. It must be set before release() gives the source away.
    document.bytes->SetLog(&log_);
    document.bytes->SetName(std::string(document.systemId.View()));
    // libxml2 copies the handler table into the context, so the const_cast does not lead to a
    // write. The byte source belongs to libxml2 from this call on and is given back through
    // XmlClose. No encoding is named here, which leaves detection to libxml2 unless the caller's
    // choice is applied further down.
    parser_ = xmlCreateIOParserCtxt(const_cast<xmlSAXHandler*>(&Callbacks()), nullptr, &ZELSAXByteSource::XmlRead,
                                    &ZELSAXByteSource::XmlClose, document.bytes.release(), XML_CHAR_ENCODING_NONE);
    if (!parser_) {
        if (encoding) xmlCharEncCloseFunc(encoding);
        return ZELFail(E_OUTOFMEMORY, "out of memory");
    }
    // Has to be set before parsing starts, since Of reads it in the callbacks.
    parser_->_private = this;
    // NOENT: libxml2 expands entities (attribute values included) through our callbacks;
    // DTDATTR: defaulted attributes are reported; NONET: a second guard for the loader.
    xmlCtxtUseOptions(parser_, XML_PARSE_NOENT | XML_PARSE_DTDATTR | XML_PARSE_NONET);
    systemId_ = document.systemId;
    if (!systemId_.IsEmpty() && parser_->input) {
        // The input frees its file name with xmlFree, so it needs a copy made by libxml2's own
        // allocator. OnResolveDtd uses this name as the base for a relative DTD address.
        parser_->input->filename =
            reinterpret_cast<char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(systemId_.CastToCharPtr())));
    }
    // An encoding given by the caller is put in place before the first byte is parsed, so it does
    // not depend on what the document declares.
    if (encoding) xmlSwitchToEncoding(parser_, encoding);
    // Slot 0 is the document's own context for the whole run. CloseEntitiesAbove(0) and the size
    // test in PlainText rely on it.
    contexts_.push_back(parser_);

    ZELLibxmlEntityLoaderScope loads(this, *this);
    ZELLibxmlErrorCapture stray(
        [this](const xmlError& error, const ZELLibxmlErrorRecord& record) {
            // A message without a parser context (the decoder's) says why the parse cannot
            // go on: the first fatal one is kept, at the place of the bytes the decoder
            // stopped at (common/ZELLibxmlError.h), for the fatal error
            // libxml2 then reports (a document that ends too early) to give way to.
            if (error.level == XML_ERR_FATAL && strayText_.IsEmpty()) {
                strayText_ = record.text;
                strayPlace_ = ZELDecodedEndPosition(parser_, systemId_.CastToCharPtr());
            }
        });

    locator_ = new ZELBarred<ZELSAXLocatorImpl, ZELISAXLocator>(parser_, document.publicId, systemId_);
    locatorFace_ = ZELISAXLocator_var::Adopt(locator_);
    current_ = parser_;
    // The locator goes out before any other event. A client can refuse the run already here, and
    // the document is then not parsed at all.
    Deliver(handlers_.content, ZEL_OP(ZELISAXContentHandler, SetDocumentLocator), locatorFace_);
    if (!stopped_) xmlParseDocument(parser_);
    current_ = nullptr;
    // Does nothing if OnEndDocument was reached; a parse that broke off earlier still has its
    // validator.
    EndValidation();
    locator_->Detach();

    HRESULT hr = S_OK;
    ZELUnicodeString message;
    // The first cause that applies wins. A stop comes first, because it explains whatever libxml2
    // said while winding down; a source that failed comes before the syntax errors that its
    // missing bytes produce; validity errors count only in a document that is otherwise whole.
    // Warnings alone leave S_OK.
    if (stopped_) {
        hr = stopResult_;
        message = stopText_;
    } else if (FAILED(stray.CallbackFailure()) || stray.OutOfMemory()) {
        hr = FAILED(stray.CallbackFailure()) ? stray.CallbackFailure() : E_OUTOFMEMORY;
        message = hr == E_OUTOFMEMORY ? stray.OutOfMemory()->text : ZELUnicodeString(ZELCallbackFailureText(hr));
    } else if (FAILED(log_.failure)) {
        hr = log_.failure;
        message = log_.failureText;
    } else if (reporter_.HadFatal() || !parser_->wellFormed) {
        hr = ZEL_E_XML_PARSE;
        message = reporter_.HadFatal() ? reporter_.FirstFatal() : Text("the document is not well-formed");
    } else if (reporter_.HadError()) {
        hr = ZEL_E_XML_INVALID;
        message = reporter_.FirstError();
    }
    // A client that stopped the run with a message of its own keeps it.
    if (FAILED(hr) && !(stopped_ && clientMessage_)) ZELError::ZELSetLastError(hr, message);
    return hr;
}

// ---------------------------------------------------------------------------------------
// Stops and problems

ZELUnicodeString ZELSAXParse::Position() const
{
    // Builds a prefix such as "doc.xml:12:5: ", or "12:5: " without a system id. The place is read
    // from parser_, so during an expansion in a context of its own it is that of the reference in
    // the outer document.
    std::string text(systemId_.View());
    if (!text.empty()) text += ':';
    text +=
        std::to_string(xmlSAX2GetLineNumber(parser_)) + ':' + std::to_string(xmlSAX2GetColumnNumber(parser_)) + ": ";
    return Text(text);
}

void ZELSAXParse::Stop(HRESULT hr, const ZELUnicodeString& message)
{
    // The first stop keeps its result and text; failures that follow from winding down must not
    // replace them.
    if (stopped_) return;
    stopped_ = true;
    stopResult_ = hr;
    stopText_ = message;
    // Lets the byte sources see the stop as well, since they are given the log and not the run.
    log_.stop = true;
    // libxml2 winds down at its next check, while nothing it still points into is
    // freed under it.
    ZELLibxmlHalt(parser_);
    // An entity expansion runs in a context of its own, so halting only the document's parser
    // would let the inner one go on to the end of its text.
    if (current_ != parser_) ZELLibxmlHalt(static_cast<xmlParserCtxtPtr>(current_));
}

void ZELSAXParse::Failed(HRESULT hr, const char* what)
{
    // The client's own message, if it recorded one for this code, is what the caller sees.
    if (ZELError* own = ZELError::ZELGetLastError(hr, nullptr)) {
        own->Release();
        // Set before Stop changes stopped_. An earlier stop keeps its own message, so a late
        // client failure may not claim it. With the flag set, Run leaves the client's recorded
        // error untouched.
        clientMessage_ = !stopped_;
        Stop(hr, ZELUnicodeString());
        return;
    }
    Stop(hr, Text("the parse was stopped by " + std::string(what) + ", which failed with " + HexCode(hr)));
}

void ZELSAXParse::Report(ZELSAXSeverity severity, const ZELUnicodeString& message, bool decides)
{
    // Text that came before the problem must reach the client first. That delivery can fail and
    // stop the run, hence the test after it.
    FlushText();
    if (stopped_) return;
    HRESULT hr = reporter_.Report(severity, message, decides);
    if (FAILED(hr)) {
        Check(hr, severity == ZELSAXSeverity::Fatal   ? "ZELISAXErrorHandler::FatalError"
                  : severity == ZELSAXSeverity::Error ? "ZELISAXErrorHandler::Error"
                                                      : "ZELISAXErrorHandler::Warning");
    } else if (severity == ZELSAXSeverity::Fatal) {
        // The handler returned success, but a fatal problem ends the run all the same. If a source
        // failed, its result is used, because it names the real cause.
        Stop(FAILED(log_.failure) ? log_.failure : ZEL_E_XML_PARSE, message);
    }
}

void ZELSAXParse::OnParserError(void* ctx, xmlErrorPtr error)
{
    ZELSAXParse* self = Of(ctx);
    // Errors libxml2 raises after a stop are dropped: they come from the halt and not from the
    // document.
    if (self && !self->stopped_) ZELGuardCallback([&] { self->OnError(error); }, self->StopOnFailure());
}

void ZELSAXParse::OnError(xmlErrorPtr error)
{
    // Without namespace processing, what libxml2 says about namespaces does not apply.
    if (!options_.namespaces && error->domain == XML_FROM_NAMESPACE) return;
    const ZELSAXSeverity severity = ZELSAXErrorReporter::SeverityOf(error);
    // Validity problems decide only a validating parse; the handler hears of them anyway.
    const bool decides = ZELLibxmlProblemDecides(ZELKindOfLibxmlProblem(error->level, error->domain, error->code),
                                                 options_.namespaces, options_.validation);
    ZELUnicodeString message = ZELDescribeLibxmlError(error);
    // Running out of memory is no fault of the document: the run ends with it.
    if (error->code == XML_ERR_NO_MEMORY) return Stop(E_OUTOFMEMORY, message);
    // Three texts compete for a fatal error: the source's failure, then the decoder's kept
    // message, then libxml2's own description. The kept message and its place are taken out even
    // when they are not used, so they cannot attach to a later error.
    if (severity == ZELSAXSeverity::Fatal) {
        // libxml2 reports a source that failed as a document that ends too early; the
        // source's own reason is the one worth reading.
        if (FAILED(log_.failure)) {
            message = log_.failurePlaced ? ZELUnicodeString() : Position();
            message.Append(log_.failureText);
        }
        // Placed where the decoder stopped, or else where libxml2 places its fatal error.
        const ZELUnicodeString stray = std::exchange(strayText_, ZELUnicodeString());
        ZELUnicodeString place = std::exchange(strayPlace_, ZELUnicodeString());
        if (!stray.IsEmpty() && SUCCEEDED(log_.failure)) {
            if (place.IsEmpty()) place = Position();
            message = place.Append(stray);
        }
    }
    Report(severity, message, decides);
}

void ZELSAXParse::OnValidityError(void* parse, xmlErrorPtr error)
{
    // Here the user pointer is the run itself, as passed to xmlSchemaSetValidStructuredErrors, and
    // not a parser context as in the other callbacks.
    auto* self = static_cast<ZELSAXParse*>(parse);
    if (self->stopped_) return;
    ZELGuardCallback(
        [&] {
            // The validator has no parser context of its own: the position is the parser's.
            ZELUnicodeString message = self->Position();
            // libxml2 ends its messages with a line break, which is cut off below; an error
            // without a message reads "invalid".
            std::string text = error->message ? error->message : "invalid";
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            message.Append(text.data(), text.size());
            self->Report(ZELSAXErrorReporter::SeverityOf(error), message);
        },
        self->StopOnFailure());
}

// ---------------------------------------------------------------------------------------
// Entity boundaries
//
// libxml2 expands each general entity of the content in a parser context of its own,
// made for the expansion and freed after it; it tells us nothing when an expansion
// starts or ends. So: getEntity on a context in content names the entity that is about
// to be expanded; the first event from a context not seen before is the start of its
// replacement text; the next event from the referencing context (or an outer one) is
// past its end. A reference in an attribute value, or to an entity with empty
// replacement text, produces no event from a new context and opens nothing.

void ZELSAXParse::TrackContext(void* ctx)
{
    // The search runs from the innermost context outwards. Zero means not found; otherwise index
    // is the position plus one.
    size_t index = contexts_.size();
    while (index > 0 && contexts_[index - 1] != ctx) --index;
    if (index == 0) {
        if (pending_.active) {
            FlushText();
            // The entity is stored with the position its context is about to take. For a reference
            // in the document itself contexts_ holds one entry, so the entity gets 1, and the next
            // event from slot 0 closes it because 1 > 0.
            openEntities_.push_back({pending_.name, contexts_.size()});
            pending_.active = false;
            Deliver(handlers_.lexical, ZEL_OP(ZELISAXLexicalHandler, StartEntity), openEntities_.back().name);
        }
        // Pushed even when no entity is pending, so that later events from the same context are
        // recognised.
        contexts_.push_back(ctx);
        return;
    }
    // Back in a known context: entities opened deeper than it are closed, the contexts below it
    // are forgotten, and a pending reference that opened nothing is cancelled. Forgetting matters
    // because libxml2 may reuse the address of a freed context for the next expansion, which must
    // count as new.
    CloseEntitiesAbove(index - 1);
    contexts_.resize(index);
    pending_.active = false;
}

void ZELSAXParse::CloseEntitiesAbove(size_t context)
{
    // Closes from the innermost outwards, so EndEntity calls nest properly. The text is flushed
    // first because it belongs to the entity being closed.
    while (!openEntities_.empty() && openEntities_.back().context > context) {
        FlushText();
        // The name is moved out and the entry removed before the client is called, so the list is
        // already correct if that call stops the run.
        ZELUnicodeString name = std::move(openEntities_.back().name);
        openEntities_.pop_back();
        Deliver(handlers_.lexical, ZEL_OP(ZELISAXLexicalHandler, EndEntity), name);
    }
}

void ZELSAXParse::CountReplacement(size_t bytes)
{
    expansion_ += bytes;
    // The limit grows as more input is read, so a large document may expand more than a small one.
    if (expansion_ <= kExpansionAllowance + kExpansionFactor * log_.bytesRead) return;
    ZELUnicodeString message = Position();
    message.Append(Text("entity expansion stopped: " + std::to_string(expansion_) +
                        " bytes of replacement text from a document of " + std::to_string(log_.bytesRead) + " bytes"));
    Report(ZELSAXSeverity::Fatal, message);
}

xmlEntityPtr ZELSAXParse::OnGetEntity(void* ctx, const xmlChar* name)
{
    auto* parser = static_cast<xmlParserCtxtPtr>(ctx);
    if (parser->inSubset == 0) {
        // The five predefined entities such as "lt" are answered without becoming pending, so the
        // client gets no boundaries for them. Inside the DTD the declared ones are looked up
        // instead.
        if (xmlEntityPtr predefined = xmlGetPredefinedEntity(name)) return predefined;
    }
    // Not xmlSAX2GetEntity: with entity substitution on it would read external entities
    // itself, around the resolver.
    xmlEntityPtr entity = parser->myDoc ? xmlGetDocEntity(parser->myDoc, name) : nullptr;
    if (stopped_) return entity;
    if (entity && parser->inSubset == 0 && parser->instate == XML_PARSER_CONTENT &&
        (entity->etype == XML_INTERNAL_GENERAL_ENTITY || entity->etype == XML_EXTERNAL_GENERAL_PARSED_ENTITY)) {
        void* outer = std::exchange(current_, ctx);
        // In "&a;&b;" no event comes between the two references, so this is where a is closed
        // before b becomes pending. current_ is set around the call because a client failure in it
        // may stop the run.
        Track(ctx);
        current_ = outer;
        // Only a note that an expansion may follow; TrackContext turns it into StartEntity when a
        // new context speaks, or drops it.
        pending_.active = true;
        pending_.name = Text(name);
        pending_.entity = entity;
    }
    return entity;
}

xmlEntityPtr ZELSAXParse::OnGetParameterEntity(void* ctx, const xmlChar* name)
{
    xmlEntityPtr entity = xmlSAX2GetParameterEntity(ctx, name);
    // Kept because Load receives only an address and ids, while SkippedEntity needs the entity's
    // name. A lookup that finds nothing overwrites the old entry with null.
    pendingParameter_ = entity;
    return entity;
}

xmlParserInputPtr ZELSAXParse::Load(const char* url, const char* publicId, xmlParserCtxtPtr context)
{
    if (stopped_) return nullptr;
    ZELSAXExternalKind kind;
    ZELUnicodeString name;
    // The entity that libxml2 looked up last tells what is being loaded. A general entity stays
    // pending, because the first event of its replacement text has yet to open it; a parameter
    // entity is used once and cleared. Its name gets a '%' in front, as in "%defs".
    if (pending_.active && pending_.entity && pending_.entity->etype == XML_EXTERNAL_GENERAL_PARSED_ENTITY) {
        kind = ZELSAXExternalKind::GeneralEntity;
        name = pending_.name;
    } else if (pendingParameter_ && pendingParameter_->etype == XML_EXTERNAL_PARAMETER_ENTITY) {
        kind = ZELSAXExternalKind::ParameterEntity;
        name = "%";
        name.Append(Text(pendingParameter_->name));
        pendingParameter_ = nullptr;
    } else {
        return nullptr;  // nothing we asked for
    }
    void* outer = std::exchange(current_, context);
    xmlParserInputPtr input = Resolve(kind, name, publicId, url, context);
    current_ = outer;
    return input;
}

xmlParserInputPtr ZELSAXParse::OnResolveDtd(void* ctx, const xmlChar* publicId, const xmlChar* systemId)
{
    // libxml2 passes the DTD's system id as written; entities come resolved against the
    // document's base, and so does the DTD's here.
    xmlChar* resolved =
        systemId ? xmlBuildURI(systemId, reinterpret_cast<const xmlChar*>(parser_->input->filename)) : nullptr;
    void* outer = std::exchange(current_, ctx);
    xmlParserInputPtr input = Resolve(ZELSAXExternalKind::Dtd, ZELUnicodeString(), Chars(publicId),
                                      Chars(resolved ? resolved : systemId), static_cast<xmlParserCtxtPtr>(ctx));
    current_ = outer;
    if (resolved) xmlFree(resolved);
    if (input) {
        // Only a DTD that was really opened gets the "[dtd]" pair; the flag tells OnExternalSubset
        // to send the closing half.
        dtdEntityOpen_ = true;
        Deliver(handlers_.lexical, ZEL_OP(ZELISAXLexicalHandler, StartEntity), ZELUnicodeString("[dtd]"));
    }
    return input;
}

xmlParserInputPtr ZELSAXParse::Resolve(ZELSAXExternalKind kind, const ZELUnicodeString& name, const char* publicId,
                                       const char* systemId, xmlParserCtxtPtr context)
{
    ZELSAXOpenedInput opened;
    ZELUnicodeString problem;
    HRESULT clientFailure = S_OK;
    // Copied first, because the text is needed again for the message after the resolver has run.
    const ZELUnicodeString systemText(systemId ? systemId : "");
    switch (resolution_.Resolve(kind, ZELUnicodeString(publicId ? publicId : ""), systemText, opened, problem,
                                clientFailure)) {
    case ZELSAXResolution::Outcome::Found: {
        xmlParserInputPtr input = ZELSAXNewParserInput(context, std::move(opened), &log_, problem);
        // If no parser input could be made, control falls through to the common error report, with
        // the reason in problem.
        if (input) return input;
        break;
    }
    case ZELSAXResolution::Outcome::ClientFailed:
        Check(clientFailure, "ZELISAXEntityResolver::ResolveEntity");
        return nullptr;
    case ZELSAXResolution::Outcome::Declined:
        // The DTD comes with an empty name, so declining it is silent, while a declined entity is
        // reported as skipped. Clearing the pending mark keeps the next new context from being
        // taken for this entity's text.
        if (!name.IsEmpty()) {
            pending_.active = false;
            FlushText();
            Deliver(handlers_.content, ZEL_OP(ZELISAXContentHandler, SkippedEntity), name);
        }
        return nullptr;
    case ZELSAXResolution::Outcome::Unreadable:
        break;
    }
    ZELUnicodeString message = Position();
    message.Append(Text("external " + std::string(kind == ZELSAXExternalKind::Dtd ? "DTD" : "entity") + " '" +
                        std::string(systemText.View()) + "': "));
    message.Append(problem);
    // An error and not a fatal problem: unless the client objects, the parse goes on without the
    // entity. Report flushes the text, so SkippedEntity below needs no flush of its own.
    Report(ZELSAXSeverity::Error, message);
    if (!name.IsEmpty()) {
        pending_.active = false;
        Deliver(handlers_.content, ZEL_OP(ZELISAXContentHandler, SkippedEntity), name);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// The DTD

void ZELSAXParse::OnInternalSubset(void* ctx, const xmlChar* name, const xmlChar* publicId, const xmlChar* systemId)
{
    Track(ctx);
    FlushText();
    // libxml2's default handler creates the internal subset in which the declarations that follow
    // are stored.
    xmlSAX2InternalSubset(ctx, name, publicId, systemId);
    Deliver(handlers_.lexical, ZEL_OP(ZELISAXLexicalHandler, StartDTD), Text(name), Text(publicId), Text(systemId));
}

void ZELSAXParse::OnExternalSubset(void* ctx, const xmlChar* name, const xmlChar* publicId, const xmlChar* systemId)
{
    Track(ctx);
    // Reads the subset when OnResolveDtd gives an input for it.
    xmlSAX2ExternalSubset(ctx, name, publicId, systemId);
    // The DTD is whole: what it adds to elements is counted before the first one.
    const std::string problem =
        ZELDtdAttributeLimitProblem(parser_->myDoc, log_.maxAttributes, std::string(systemId_.View()));
    if (!problem.empty()) return Stop(ZEL_E_XML_PARSE, Text(problem));
    // This callback closes every DTD, with or without an external part, which is why EndDTD is
    // sent here. EndEntity has to come before it, as the external subset lies inside the DTD.
    if (std::exchange(dtdEntityOpen_, false)) {
        Deliver(handlers_.lexical, ZEL_OP(ZELISAXLexicalHandler, EndEntity), ZELUnicodeString("[dtd]"));
    }
    Deliver(handlers_.lexical, ZEL_OP(ZELISAXLexicalHandler, EndDTD));
}

void ZELSAXParse::OnEntityDecl(void* ctx, const xmlChar* name, int type, const xmlChar* publicId,
                               const xmlChar* systemId, xmlChar* content)
{
    Track(ctx);
    // Stores the declaration before the client hears of it; OnGetEntity finds entities in the
    // document that this call fills.
    xmlSAX2EntityDecl(ctx, name, type, publicId, systemId, content);
    ZELUnicodeString declared;
    // Parameter entities have a name space of their own; the '%' tells "%x" from a general entity
    // x.
    if (type == XML_INTERNAL_PARAMETER_ENTITY || type == XML_EXTERNAL_PARAMETER_ENTITY) declared = "%";
    declared.Append(Text(name));
    if (type == XML_INTERNAL_GENERAL_ENTITY || type == XML_INTERNAL_PARAMETER_ENTITY ||
        type == XML_INTERNAL_PREDEFINED_ENTITY) {
        Deliver(handlers_.decl, ZEL_OP(ZELISAXDeclHandler, InternalEntityDecl), declared, Text(content));
    } else {
        Deliver(handlers_.decl, ZEL_OP(ZELISAXDeclHandler, ExternalEntityDecl), declared, Text(publicId),
                Text(systemId));
    }
}

void ZELSAXParse::OnNotationDecl(void* ctx, const xmlChar* name, const xmlChar* publicId, const xmlChar* systemId)
{
    Track(ctx);
    xmlSAX2NotationDecl(ctx, name, publicId, systemId);
    Deliver(handlers_.dtd, ZEL_OP(ZELISAXDTDHandler, NotationDecl), Text(name), Text(publicId), Text(systemId));
}

void ZELSAXParse::OnUnparsedEntityDecl(void* ctx, const xmlChar* name, const xmlChar* publicId, const xmlChar* systemId,
                                       const xmlChar* notation)
{
    Track(ctx);
    xmlSAX2UnparsedEntityDecl(ctx, name, publicId, systemId, notation);
    Deliver(handlers_.dtd, ZEL_OP(ZELISAXDTDHandler, UnparsedEntityDecl), Text(name), Text(publicId), Text(systemId),
            Text(notation));
}

void ZELSAXParse::OnAttributeDecl(void* ctx, const xmlChar* element, const xmlChar* name, int type, int mode,
                                  const xmlChar* value, xmlEnumerationPtr values)
{
    Track(ctx);
    // The type text is written first, because the next call takes the list over and may free it,
    // for instance when the attribute was already declared.
    const std::string typeText = AttributeTypeText(type, values);
    xmlSAX2AttributeDecl(ctx, element, name, type, mode, value, values);  // takes the list
    Deliver(handlers_.decl, ZEL_OP(ZELISAXDeclHandler, AttributeDecl), Text(element), Text(name), Text(typeText),
            ZELUnicodeString(AttributeModeText(mode)), Text(value));
}

void ZELSAXParse::OnElementDecl(void* ctx, const xmlChar* name, int type, xmlElementContentPtr model)
{
    Track(ctx);
    xmlSAX2ElementDecl(ctx, name, type, model);
    Deliver(handlers_.decl, ZEL_OP(ZELISAXDeclHandler, ElementDecl), Text(name), Text(ElementModel(type, model)));
}

// True only for a model made of elements, in which white space between children is ignorable.
// Mixed, EMPTY, ANY and undeclared elements give false. It needs the document that OnStartDocument
// creates.
bool ZELSAXParse::DeclaredElementContent(const xmlChar* localName, const xmlChar* prefix) const
{
    xmlDocPtr doc = parser_->myDoc;
    xmlElementPtr declaration = doc->intSubset ? xmlGetDtdQElementDesc(doc->intSubset, localName, prefix) : nullptr;
    if (!declaration && doc->extSubset) declaration = xmlGetDtdQElementDesc(doc->extSubset, localName, prefix);
    return declaration && declaration->etype == XML_ELEMENT_TYPE_ELEMENT;
}

// Lets OnStartElement skip the lookup for each attribute when the DTD declares none. It looks at
// the main parser's document, where the declarations are kept, even if the element comes from an
// expansion.
bool ZELSAXParse::AttributesDeclared() const
{
    xmlDocPtr doc = parser_->myDoc;
    return doc && ((doc->intSubset && doc->intSubset->attributes) || (doc->extSubset && doc->extSubset->attributes));
}

const ZELUnicodeString& ZELSAXParse::AttributeType(const ZELUnicodeString& element, const xmlChar* localName,
                                                   const xmlChar* prefix) const
{
    // Indexed by libxml2's type constant. Slot 0 is the answer for undeclared attributes, and an
    // enumeration (9) is called "NMTOKEN", the name SAX2 gives it. The array is static because
    // callers keep the address of the returned string.
    static const ZELUnicodeString names[] = {"CDATA",    "CDATA",   "ID",       "IDREF",   "IDREFS",  "ENTITY",
                                             "ENTITIES", "NMTOKEN", "NMTOKENS", "NMTOKEN", "NOTATION"};
    xmlDocPtr doc = parser_->myDoc;
    if (!doc) return names[0];
    const auto* elementName = reinterpret_cast<const xmlChar*>(element.CastToCharPtr());
    xmlAttributePtr declaration = nullptr;
    // The internal subset is asked first, since in XML its declaration of an attribute takes
    // precedence over the external one.
    if (doc->intSubset && doc->intSubset->attributes)
        declaration = xmlGetDtdQAttrDesc(doc->intSubset, elementName, localName, prefix);
    if (!declaration && doc->extSubset && doc->extSubset->attributes)
        declaration = xmlGetDtdQAttrDesc(doc->extSubset, elementName, localName, prefix);
    if (!declaration || declaration->atype < XML_ATTRIBUTE_CDATA || declaration->atype > XML_ATTRIBUTE_NOTATION)
        return names[0];
    return names[declaration->atype];
}

// ---------------------------------------------------------------------------------------
// Content

void ZELSAXParse::OnStartDocument(void* ctx)
{
    Track(ctx);
    xmlSAX2StartDocument(ctx);  // the document that holds the DTD's declarations
    Deliver(handlers_.content, ZEL_OP(ZELISAXContentHandler, StartDocument));
}

void ZELSAXParse::OnEndDocument(void* ctx)
{
    Track(ctx);
    // An entity at the very end of the content has no later event to close it.
    CloseEntitiesAbove(0);
    FlushText();
    EndValidation();
    if (FAILED(log_.failure)) {
        // A source failed where libxml2 could take it for the end of its input (after the
        // document element): the document did not end, it stopped being readable.
        ZELUnicodeString message = log_.failurePlaced ? ZELUnicodeString() : Position();
        message.Append(log_.failureText);
        Report(ZELSAXSeverity::Fatal, message);
        return;
    }
    Deliver(handlers_.content, ZEL_OP(ZELISAXContentHandler, EndDocument));
}

void ZELSAXParse::OnReference(void* ctx, const xmlChar* name)
{
    Track(ctx);
    FlushText();
    // With entity substitution on, this callback means that the reference was not expanded, so the
    // client learns of it as skipped.
    Deliver(handlers_.content, ZEL_OP(ZELISAXContentHandler, SkippedEntity), Text(name));
}

void ZELSAXParse::DeliverText()
{
    // The most frequent delivery, written out (FlushText checked the run goes on).
    if (ZELISAXContentHandler* content = handlers_.content.GetPointer()) {
        if (textIgnorable_) {
            Check(content->IgnorableWhiteSpace(text_), "ZELISAXContentHandler::IgnorableWhiteSpace");
        } else {
            Check(content->Characters(text_), "ZELISAXContentHandler::Characters");
        }
    }
    text_.Clear();  // keeps its storage for the next run of text
}

// Decides whether a piece of text may skip the tracking, the validator and the white-space test.
// It must come from the document's own context with no reference pending, lie outside element
// content, and not join gathered ignorable space. The size test keeps the total below the chunk:
// 65,000 bytes gathered plus 600 new ones is over 65,536, so OnCharacters takes that piece and
// flushes it.
inline bool ZELSAXParse::PlainText(void* ctx, size_t length) const
{
    return !stopped_ && ctx == contexts_.back() && contexts_.size() == 1 && !pending_.active && !schemaEvents_ &&
           (frames_.empty() || !frames_.back().elementContent) && (text_.IsEmpty() || !textIgnorable_) &&
           text_.GetLengthInByte() + length < kTextChunk;
}

void ZELSAXParse::CharactersEvent(void* context, const xmlChar* text, int length)
{
    ZELSAXParse* self = Of(context);
    if (self && self->PlainText(context, static_cast<size_t>(length))) {
        // PlainText let through only an empty buffer or one holding ordinary text, so no flush is
        // needed before the kind is set. No client code runs on this path, so current_ is left as
        // it is.
        self->textIgnorable_ = false;
        try {  // a C callback too: growing the text may run out of memory
            self->GatherText(text, static_cast<size_t>(length));
        } catch (...) {
            self->StoppedByException();
        }
        return;
    }
    Event<&ZELSAXParse::OnCharacters, const xmlChar*, int>(context, text, length);
}

void ZELSAXParse::OnCharacters(void* ctx, const xmlChar* text, int length)
{
    Track(ctx);
    CountExpansion(static_cast<size_t>(length));
    // The validator gets each piece at once, while the client's copy is gathered and delivered
    // later.
    if (schemaEvents_ && !stopped_) schemaEvents_->characters(schemaContext_, text, length);
    const bool ignorable = !frames_.empty() && frames_.back().elementContent && IsWhiteSpace(text, length);
    // One delivery carries one kind of text, so a change of kind closes the run gathered so far.
    // In an element declared as "(a,b)" the line breaks between a and b go to IgnorableWhiteSpace.
    if (!text_.IsEmpty() && ignorable != textIgnorable_) FlushText();
    textIgnorable_ = ignorable;
    GatherText(text, static_cast<size_t>(length));
    if (text_.GetLengthInByte() >= kTextChunk) FlushText();
}

void ZELSAXParse::GatherText(const xmlChar* text, size_t length)
{
    text_.Append(Chars(text), length);
}

void ZELSAXParse::OnCDATA(void* ctx, const xmlChar* text, int length)
{
    Track(ctx);
    // CDATA is delivered directly and not gathered, so that StartCDATA and EndCDATA enclose
    // exactly its own text.
    FlushText();
    CountExpansion(static_cast<size_t>(length));
    if (schemaEvents_ && !stopped_) schemaEvents_->cdataBlock(schemaContext_, text, length);
    Deliver(handlers_.lexical, ZEL_OP(ZELISAXLexicalHandler, StartCDATA));
    // An empty section gives the start and end calls with nothing between them.
    if (length > 0) {
        Deliver(handlers_.content, ZEL_OP(ZELISAXContentHandler, Characters),
                Text(std::string_view(Chars(text), static_cast<size_t>(length))));
    }
    Deliver(handlers_.lexical, ZEL_OP(ZELISAXLexicalHandler, EndCDATA));
}

void ZELSAXParse::OnProcessingInstruction(void* ctx, const xmlChar* target, const xmlChar* data)
{
    Track(ctx);
    FlushText();
    Deliver(handlers_.content, ZEL_OP(ZELISAXContentHandler, ProcessingInstruction), Text(target), Text(data));
}

void ZELSAXParse::OnComment(void* ctx, const xmlChar* text)
{
    Track(ctx);
    FlushText();
    // Tested here as well as in Deliver, so the comment text is not converted when nobody listens.
    if (handlers_.lexical) Deliver(handlers_.lexical, ZEL_OP(ZELISAXLexicalHandler, Comment), Text(text));
}

ZELSAXAttributesImpl& ZELSAXParse::NewAttributes()
{
    attributes_ = new ZELBarred<ZELSAXAttributesImpl, ZELISAXAttributes>;
    // attributes_ and attributesFace_ are two views of one object and must change together: the
    // first gives access to the implementation, the second is what the client receives.
    attributesFace_ = ZELISAXAttributes_var::Adopt(attributes_);
    return *attributes_;
}

const ZELSAXParse::Name& ZELSAXParse::NewName(void* ctx, const xmlChar* prefix, const xmlChar* localName)
{
    // Names are cached by the address of the parser's interned strings. An expansion may bring
    // strings that do not outlast it, so its names go to the single entityName_ and never into the
    // cache. The returned reference holds until its slot is filled again.
    Name* name = &entityName_;
    if (ctx == parser_) {
        NameSlot& cached = names_[NameSlotOf(prefix, localName)];
        cached.localName = localName;
        cached.prefix = prefix;
        name = &cached.name;
    }
    name->local.BuildFromUTF8(Chars(localName), std::strlen(Chars(localName)));
    name->qualified = prefix ? Text(prefix) : ZELUnicodeString();
    if (prefix) name->qualified.Append(":");
    name->qualified.Append(Chars(localName));
    return *name;
}

const ZELUnicodeString& ZELSAXParse::NewUri(void* ctx, const xmlChar* uri)
{
    // Same rule as in NewName: only the document's own context fills the cache.
    if (ctx != parser_) return entityUri_ = Text(uri);
    UriSlot& cached = uris_[UriSlotOf(uri)];
    cached.uri = uri;
    cached.text = Text(uri);
    return cached.text;
}

inline void ZELSAXParse::OnStartElement(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                                 int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
                                 const xmlChar** attributes)
{
    Track(ctx);
    FlushText();
    CountExpansion(kElementCost);
    // Comes before the validator's start event below, so that the root element itself is
    // validated.
    if (options_.validation) StartValidation(uri, localName);
    if (schemaEvents_ && !stopped_) {
        schemaEvents_->startElementNs(schemaContext_, localName, prefix, uri, namespaceCount, namespaces,
                                      attributeCount, defaultedCount, attributes);
    }

    Frame frame{0, ElementContent(localName, prefix)};
    if (options_.namespaces && namespaceCount > 0) frame.mappings = StartMappings(namespaceCount, namespaces);
    // Pushed even without a content handler, because OnCharacters and OnEndElement read the frame.
    // The prefix mappings have been announced by now, as SAX2 wants them before StartElement.
    frames_.push_back(frame);
    if (stopped_ || !handlers_.content) return;

    const bool keepNames = options_.namespaces;
    const Name& element = NameOf(ctx, prefix, localName);
    ZELSAXAttributesImpl& list = FreshAttributes();
    // The names stay the dictionary's: the list holds it (ZELSAXAttributesImpl).
    list.Begin(static_cast<xmlParserCtxtPtr>(ctx)->dict);
    // With namespaces off, declarations are ordinary attributes and are listed; with them on, they
    // appear only if the client asked for them.
    if ((!keepNames || options_.namespacePrefixes) && namespaceCount > 0)
        ListDeclarations(list, namespaceCount, namespaces);
    const bool typesDeclared = AttributesDeclared();
    for (int i = 0; i < attributeCount; ++i) {
        // Five pointers for each attribute, so the third one starts at attributes + 10. The value
        // is not terminated; its length is the distance between the last two, 3 for x="abc".
        const xmlChar** at = attributes + 5 * i;  // local name, prefix, URI, value, value end
        ZELSAXAttributesImpl::Attribute& a = list.Add(at[3], static_cast<size_t>(at[4] - at[3]));
        const xmlChar* local = list.Name(at[0]);
        a.prefix = list.Name(at[1]);
        a.qualifiedLocal = local;
        a.uri = keepNames ? list.Name(at[2]) : nullptr;
        a.localName = keepNames ? local : nullptr;
        a.type = typesDeclared ? &AttributeType(element.qualified, at[0], at[1]) : &kCdata;
    }
    Deliver(handlers_.content, ZEL_OP(ZELISAXContentHandler, StartElement), keepNames ? UriOf(ctx, uri) : kNoText, keepNames ? element.local : kNoText, element.qualified,
            attributesFace_);
}

inline void ZELSAXParse::OnEndElement(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri)
{
    Track(ctx);
    FlushText();
    // The end goes to the validator before the client, so a problem found in the element's content
    // is reported ahead of EndElement.
    if (schemaEvents_ && !stopped_) schemaEvents_->endElementNs(schemaContext_, localName, prefix, uri);
    if (handlers_.content) {
        const Name& element = NameOf(ctx, prefix, localName);
        const bool keepNames = options_.namespaces;
        Deliver(handlers_.content, ZEL_OP(ZELISAXContentHandler, EndElement),
                keepNames ? UriOf(ctx, uri) : kNoText, keepNames ? element.local : kNoText, element.qualified);
    }
    if (frames_.empty()) return;
    // The mappings end after EndElement, the reverse of their start. The frame remembers only how
    // many there were; the prefixes are on top of mappedPrefixes_.
    if (frames_.back().mappings > 0) EndMappings(frames_.back().mappings);
    frames_.pop_back();
}

// The namespace declarations of an element, rare next to its other events, are kept out
// of the events' own functions: those stay small enough to stay in the instruction cache.
uint32_t ZELSAXParse::StartMappings(int namespaceCount, const xmlChar** namespaces)
{
    // libxml2 gives pairs of prefix and URI. For xmlns="u" xmlns:p="v" the stack receives "" and
    // "p" and the frame gets 2. The push happens even if a client failure has stopped the run, so
    // the count always fits the stack.
    for (int i = 0; i < namespaceCount; ++i) {
        mappedPrefixes_.push_back(Text(namespaces[2 * i]));
        Deliver(handlers_.content, ZEL_OP(ZELISAXContentHandler, StartPrefixMapping), mappedPrefixes_.back(),
                Text(namespaces[2 * i + 1]));
    }
    return static_cast<uint32_t>(namespaceCount);
}

void ZELSAXParse::ListDeclarations(ZELSAXAttributesImpl& list, int namespaceCount, const xmlChar** namespaces)
{
    const bool keepNames = options_.namespaces;
    for (int i = 0; i < namespaceCount; ++i) {
        const xmlChar* declared = list.Name(namespaces[2 * i]);
        const xmlChar* value = namespaces[2 * i + 1];
        // A null value is listed with length 0, so strlen does not see it.
        ZELSAXAttributesImpl::Attribute& a = list.Add(value, value ? std::strlen(Chars(value)) : 0);
        a.uri = keepNames ? kXmlnsUri : nullptr;
        a.localName = keepNames ? (declared ? declared : kXmlns) : nullptr;
        a.prefix = declared ? kXmlns : nullptr;  // "xmlns:p", or "xmlns"
        a.qualifiedLocal = declared ? declared : kXmlns;
        a.type = &kCdata;
    }
}

void ZELSAXParse::EndMappings(uint32_t mappings)
{
    // Takes the prefixes from the top of the shared stack, so the last one declared ends first and
    // those of outer elements stay.
    for (uint32_t i = mappings; i > 0; --i) {
        Deliver(handlers_.content, ZEL_OP(ZELISAXContentHandler, EndPrefixMapping), mappedPrefixes_.back());
        mappedPrefixes_.pop_back();
    }
}

// ---------------------------------------------------------------------------------------
// Schema validation: the validator's SAX handlers are called from ours, with the events
// libxml2 gives us, from the root element on.

void ZELSAXParse::StartValidation(const xmlChar* uri, const xmlChar* localName)
{
    // Only the root element chooses the schema. The flag is set before the lookup, so a failed
    // start is reported once and not again for each element.
    if (validationStarted_) return;
    validationStarted_ = true;
    const ZELUnicodeString targetNamespace = Text(uri);
    schema_ = schemas_.Find(targetNamespace);
    if (!schema_) {
        ZELUnicodeString message = Position();
        message.Append(Text(schemas_.IsEmpty()
                                ? std::string("validation was asked for but no schema is preloaded")
                                : "no preloaded schema has the namespace '" + std::string(targetNamespace.View()) +
                                      "' of the root element '" + Chars(localName) + "'"));
        Report(ZELSAXSeverity::Error, message);
        // Without a schema schemaEvents_ stays null, so the parse goes on and no event reaches a
        // validator.
        return;
    }
    validator_ = xmlSchemaNewValidCtxt(schema_->Get());
    if (!validator_) {
        Stop(E_OUTOFMEMORY, "out of memory");
        return;
    }
    xmlSchemaSetValidStructuredErrors(validator_, &ZELSAXParse::OnValidityError, this);
    // schemaEvents_ is null on entry, so the plug has no handlers to forward to and fills in the
    // validator's own table and context. libxml2 keeps the addresses of both members until the
    // plug is removed.
    plug_ = xmlSchemaSAXPlug(validator_, &schemaEvents_, &schemaContext_);
    if (!plug_) {
        schemaEvents_ = nullptr;
        Stop(E_OUTOFMEMORY, "the schema validator cannot be started");
    }
}

void ZELSAXParse::EndValidation()
{
    // Unplugging finishes the validation and still uses the validator, so it comes before the
    // free; it also writes back through the addresses given to the plug, so schemaEvents_ is
    // cleared afterwards. With the pointers reset, calling this again does nothing, which
    // OnEndDocument, Run and the destructor rely on.
    if (plug_) xmlSchemaSAXUnplug(plug_);
    plug_ = nullptr;
    schemaEvents_ = nullptr;
    if (validator_) xmlSchemaFreeValidCtxt(validator_);
    validator_ = nullptr;
}
