// One compilation or transformation: its messages, its loader policy, its documents.
#include "ZELXSLTOperation.h"

#include <libxml/encoding.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/xmlIO.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltutils.h>

#include <cstdio>
#include <vector>

#include "ZELError.h"
#include "ZELXSLTResults.h"
#include "common/ZELCallbackGuard.h"
#include "common/ZELLibxmlHalt.h"
#include "common/ZELNetworkLocation.h"
#include "common/ZELXMLResults.h"
#include "sax/ZELSAXByteSource.h"

namespace {

// Gathers the messages, reading rules and failures of one compilation or transformation. The
// object makes itself current for its thread, which is how process-wide callbacks find it, and its
// destructor restores the outer one. ReadDocument parses the main source and LoadDocument the
// documents libxslt asks for; both put the operation in the parser context's _private, and Load
// decides what may be read. Messages are cut into lines and captured, and Fail joins them into one
// last error.
thread_local ZELXSLTOperation* innermostOperation = nullptr;

// A stylesheet that reports in a loop must not fill memory with its messages: the last
// error shows this many, and says how many more there were.
constexpr size_t kMaxMessages = 200;

ZELUnicodeString Text(const std::string& text) { return ZELUnicodeString(text.data(), text.size()); }

}  // namespace

ZELXSLTOperation::ZELXSLTOperation(const ZELXSLTReading& reading)
    : reading_(reading), loader_(this, *this), outer_(innermostOperation)
{
    innermostOperation = this;
}

// Nested operations must end in reverse order on the thread that made them, or the wrong one
// becomes current.
ZELXSLTOperation::~ZELXSLTOperation() { innermostOperation = outer_; }

ZELXSLTOperation* ZELXSLTOperation::Current() { return innermostOperation; }

int ZELXSLTOperation::ParseOptions() const
{
    // Starts from the options libxslt itself parses with and adjusts them to this operation's
    // reading settings.
    int options = XSLT_PARSE_OPTIONS;
    if (!reading_.externalDTD) options &= ~XML_PARSE_DTDLOAD;
    if (!reading_.network) options |= XML_PARSE_NONET;
    return options;
}

HRESULT ZELXSLTOperation::ReadDocument(const ZELISAXInputSource_var& source, xmlDocPtr& doc)
{
    doc = nullptr;
    ZELSAXOpenedInput opened;
    HRESULT hr = ZELSAXOpenInput(source, opened);
    if (FAILED(hr)) return hr;
    if (!opened.encoding.IsEmpty()) {
        // This lookup only tests that the encoding is known, to give a clear error before parsing.
        // The handler is closed at once because the parser is given the encoding by name.
        xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(opened.encoding.CastToCharPtr());
        if (!handler)
            return ZELFail(ZEL_E_XML_BAD_OPTION,
                           Text("unsupported encoding '" + std::string(opened.encoding.View()) + "'"));
        xmlCharEncCloseFunc(handler);
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) return ZELFail(E_OUTOFMEMORY, "out of memory");
    ctxt->_private = this;  // its external resources come to this operation's policy
    ZELSAXReadLog log;
    log.maxAttributes = reading_.maxAttributes;
    // The byte source records its failures in this local log, which is examined after the parse
    // has ended.
    opened.bytes->SetLog(&log);
    opened.bytes->SetName(std::string(opened.systemId.View()));
    ctxt->sax->externalSubset = &ZELXSLTOperation::OnExternalSubset;
    const char* url = opened.systemId.IsEmpty() ? nullptr : opened.systemId.CastToCharPtr();
    const char* encoding = opened.encoding.IsEmpty() ? nullptr : opened.encoding.CastToCharPtr();
    // release() hands the byte source to libxml2, which closes it through XmlClose, so it must not
    // be used afterwards.
    doc = xmlCtxtReadIO(ctxt, &ZELSAXByteSource::XmlRead, &ZELSAXByteSource::XmlClose, opened.bytes.release(), url,
                        encoding, ParseOptions());
    xmlFreeParserCtxt(ctxt);
    // A stream that failed is the reason, whatever libxml2 made of the missing bytes.
    if (FAILED(log.failure)) {
        if (doc) xmlFreeDoc(doc);
        doc = nullptr;
        return ZELFail(log.failure, log.failureText);
    }
    if (FAILED(dtdFailure_)) {  // its message is the last error
        if (doc) xmlFreeDoc(doc);
        doc = nullptr;
        return dtdFailure_;
    }
    // A parse that ran out of memory may end early with a document that looks whole.
    if (doc && capture_.OutOfMemory()) {
        xmlFreeDoc(doc);
        doc = nullptr;
        return ZELFail(E_OUTOFMEMORY, capture_.OutOfMemory()->text);
    }
    if (doc) return S_OK;
    if (const ZELLibxmlErrorRecord* failure = capture_.FirstFailure())
        return ZELFail(failure->ResultOr(ZEL_E_XML_PARSE), failure->text);
    // Reached when the parse gave neither a document nor a recorded reason, for example "a.xml:
    // the document is not well-formed".
    const std::string name(url ? url : "the document");
    return ZELFail(ZEL_E_XML_PARSE, Text(name + ": the document is not well-formed"));
}

// Returns null on failure, with reasons left among the messages. A returned document belongs to
// the caller.
xmlDocPtr ZELXSLTOperation::LoadDocument(const xmlChar* uri, xmlDictPtr dict, int options)
{
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) return nullptr;
    if (dict) {
        // Names are shared with the stylesheet or the transformation, as libxslt expects.
        if (ctxt->dict) xmlDictFree(ctxt->dict);
        ctxt->dict = dict;
        // The parser context drops one reference when it is freed, so it needs its own beside the
        // caller's.
        xmlDictReference(dict);
    }
    xmlCtxtUseOptions(ctxt, options | (reading_.network ? 0 : XML_PARSE_NONET));
    ctxt->_private = this;
    ctxt->sax->externalSubset = &ZELXSLTOperation::OnExternalSubset;
    // True only while the document itself is opened, so Load does not apply the DTD and entity
    // switches to it. It is false again before parsing, when the requests that come are for the
    // document's own external parts.
    loadingDocument_ = true;
    xmlParserInputPtr input = xmlLoadExternalEntity(reinterpret_cast<const char*>(uri), nullptr, ctxt);
    loadingDocument_ = false;
    if (!input) {
        xmlFreeParserCtxt(ctxt);
        return nullptr;
    }
    inputPush(ctxt, input);
    // Gives relative references inside the document a base, unless opening the input already set
    // one.
    if (!ctxt->directory) ctxt->directory = xmlParserGetDirectory(reinterpret_cast<const char*>(uri));
    xmlParseDocument(ctxt);
    xmlDocPtr doc = ctxt->myDoc;
    ctxt->myDoc = nullptr;
    if (FAILED(loads_.failure) || FAILED(dtdFailure_)) {  // said among the messages
        // The text is cleared once it has been added, so a later load does not repeat it.
        if (FAILED(loads_.failure) && !loads_.failureText.IsEmpty()) {
            AddLine(std::string(loads_.failureText.View()));
            loads_.failureText = ZELUnicodeString();
        }
        if (doc) xmlFreeDoc(doc);
        doc = nullptr;
    }
    // errNo is checked as well because a parse that ran out of memory can still be marked
    // well-formed.
    if ((!ctxt->wellFormed || ctxt->errNo == XML_ERR_NO_MEMORY) && doc) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return doc;
}

xmlParserInputPtr ZELXSLTOperation::Load(const char* url, const char* publicId, xmlParserCtxtPtr ctxt)
{
    const std::string what = url ? url : "";
    if (!loadingDocument_) {
        // A non-zero inSubset means the parser is inside a DTD, so the request counts as DTD
        // content; otherwise it is a general entity.
        const bool dtd = ctxt && ctxt->inSubset != 0;
        if (dtd && !reading_.externalDTD) {
            AddLine(what + ": external DTD not read (ZELLoadExternalDTD is false)");
            return nullptr;
        }
        if (!dtd && !reading_.externalEntities) {
            AddLine(what + ": external entity not read (ZELLoadExternalEntities is false)");
            return nullptr;
        }
    }
    if (reading_.network) return ZELLibxmlEntityLoaderScope::LoadUnrestricted(url, publicId, ctxt);
    if (ZELIsNetworkLocation(what)) {
        // Refuse also sets refused_, which sets a forbidden location apart from the skipped DTDs
        // and entities above, which only add a line.
        Refuse("network access is disabled: '" + what + "' is not read (ZELAllowNetwork is false)");
        return nullptr;
    }
    // A limit of 0 means attributes are not counted, and the plain local loader is enough.
    if (loadingDocument_ && reading_.maxAttributes != 0) return LoadCounted(url, ctxt);
    return ZELLibxmlEntityLoaderScope::LoadLocal(url, publicId, ctxt);
}

xmlParserInputPtr ZELXSLTOperation::LoadCounted(const char* url, xmlParserCtxtPtr ctxt)
{
    ZELSAXOpenedInput opened;
    const HRESULT hr = ZELSAXOpenLocation(ZELUnicodeString(url ? url : ""), opened);
    if (FAILED(hr)) {
        // The reason, as the last error says it, among the operation's messages.
        ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
        // Falls back to the location alone when no last error matches the code.
        AddLine(error ? std::string(error->GetMessageText().View()) : std::string(url ? url : "") + ": not read");
        if (error) error->Release();
        return nullptr;
    }
    // Starts a clean log for this document. It is a member because the input keeps writing to it
    // during the parse, after this method has returned; LoadDocument reads it then.
    loads_ = ZELSAXReadLog();
    loads_.maxAttributes = reading_.maxAttributes;
    ZELUnicodeString problem;
    xmlParserInputPtr input = ZELSAXNewParserInput(ctxt, std::move(opened), &loads_, problem);
    if (!input) AddLine(std::string(url ? url : "") + ": " + std::string(problem.View()));
    return input;
}

void ZELXSLTOperation::OnExternalSubset(void* ctx, const xmlChar* name, const xmlChar* externalId,
                                        const xmlChar* systemId)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    // libxml2's own handler runs first, so that the external DTD's declarations are in myDoc when
    // they are counted.
    xmlSAX2ExternalSubset(ctx, name, externalId, systemId);
    auto* self = static_cast<ZELXSLTOperation*>(ctxt->_private);
    if (!self) return;
    ZELGuardCallback(
        [&] {
            const std::string where = ctxt->input && ctxt->input->filename ? ctxt->input->filename : "";
            const std::string problem = ZELDtdAttributeLimitProblem(ctxt->myDoc, self->reading_.maxAttributes, where);
            if (!problem.empty()) {
                // ZELFail records the message now; ReadDocument and LoadDocument later look only
                // at the stored code and drop the document.
                self->dtdFailure_ = ZELFail(ZEL_E_XML_PARSE, ZELUnicodeString(problem));
                ZELLibxmlHalt(ctxt);
            }
        },
        ZELStopParseOnFailure(ctxt));
}

void ZELXSLTOperation::AddFormatted(const char* format, va_list args)
{
    if (!format) return;
    va_list again;
    va_copy(again, args);
    char small[512];
    const int n = std::vsnprintf(small, sizeof small, format, args);
    // vsnprintf returns the full length without the terminator: 511 characters fit the small
    // buffer, while 512 need the second pass. A negative result adds nothing.
    if (n > 0 && static_cast<size_t>(n) < sizeof small) {
        pending_.append(small, static_cast<size_t>(n));
    } else if (n > 0) {
        std::vector<char> large(static_cast<size_t>(n) + 1);
        std::vsnprintf(large.data(), large.size(), format, again);
        pending_.append(large.data(), static_cast<size_t>(n));
    }
    va_end(again);
    size_t end;
    while ((end = pending_.find('\n')) != std::string::npos) {
        AddLine(pending_.substr(0, end));
        pending_.erase(0, end + 1);
    }
}

void ZELXSLTOperation::Watch(xsltTransformContextPtr ctxt)
{
    // A bare pointer that OnTransformMessage reads at each message, so it must not stay set after
    // the context is freed. Passing null ends the watch.
    watched_ = ctxt;
    if (ctxt) xsltSetTransformErrorFunc(ctxt, this, &ZELXSLTOperation::OnTransformMessage);
}

void ZELXSLTOperation::OnTransformMessage(void* operation, const char* format, ...)
{
    auto* self = static_cast<ZELXSLTOperation*>(operation);
    if (!self) return;
    // Messages from xsl:message arrive here too, so a message alone is no proof of failure; the
    // context's state is. sawError_ stays set once an error has been seen.
    if (self->watched_ && self->watched_->state == XSLT_STATE_ERROR) self->sawError_ = true;
    va_list args;
    va_start(args, format);
    ZELGuardCallback([&] { self->AddFormatted(format, args); }, &ZELNoteCallbackFailure);
    va_end(args);
}

void ZELXSLTOperation::Refuse(const std::string& message)
{
    refused_ = true;
    AddLine(message);
}

void ZELXSLTOperation::AddLine(std::string line)
{
    if (line.empty()) return;
    ++lines_;
    // Lines past the limit are counted but not stored, and empty lines are not even counted. After
    // 205 lines, 200 are held and lines_ is 205.
    if (lines_ <= kMaxMessages) capture_.Add(XML_ERR_ERROR, Text(line));
}

HRESULT ZELXSLTOperation::OutOfMemoryOr(HRESULT otherwise) const
{
    return capture_.OutOfMemory() ? E_OUTOFMEMORY : otherwise;
}

// `mark` is an index into the capture's records, so earlier reports are ignored. A failure inside
// a callback comes first, whatever the mark; S_OK means nothing was found.
HRESULT ZELXSLTOperation::FailureReportedSince(size_t mark, const std::string& summary)
{
    if (FAILED(capture_.CallbackFailure())) return Fail(capture_.CallbackFailure(), summary);
    const std::vector<ZELLibxmlErrorRecord>& records = capture_.Records();
    for (size_t i = mark; i < records.size(); ++i) {
        // libxml2's own reports (a domain of theirs); libxslt's messages have none.
        if (records[i].domain != XML_FROM_NONE && records[i].level >= XML_ERR_ERROR)
            return Fail(records[i].ResultOr(ZEL_E_XSLT_RUNTIME), summary);
    }
    return S_OK;
}

HRESULT ZELXSLTOperation::Fail(HRESULT hr, const std::string& summary)
{
    // A last message without a newline is still waiting and would otherwise be lost.
    if (!pending_.empty()) {
        AddLine(pending_);
        pending_.clear();
    }
    std::string text = summary;
    // The capture also holds libxml2's own reports, so the limit is applied again here. With 205
    // lines and 3 such reports, left starts at 5, the loop shows 200 of the 203 records, and 8 are
    // reported as left out.
    size_t shown = 0, left = lines_ > kMaxMessages ? lines_ - kMaxMessages : 0;
    for (const ZELLibxmlErrorRecord& record : capture_.Records()) {
        if (record.text.IsEmpty()) continue;
        if (shown == kMaxMessages) {
            ++left;
            continue;
        }
        ++shown;
        text += '\n';
        text += record.text.View();
    }
    if (left) text += "\n(" + std::to_string(left) + " more messages left out)";
    return ZELFail(hr, Text(text));
}
