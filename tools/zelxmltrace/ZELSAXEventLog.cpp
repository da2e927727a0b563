// The event log of zelxmltrace sax: a client of every SAX handler interface.
#include "ZELSAXEventLog.h"

#include "ZELError.h"
#include "ZELSAXEventText.h"

// Turns the callbacks of a SAX parse into a count and, when asked to, lines of text. The class is
// registered under six handler interfaces at start-up, and InstallOn then hands one object to the
// reader in all six roles, so events of every kind land in the same text in the order they arrive.
// Most callbacks go straight to Record, while StartElement builds its line in steps because
// position and attributes have to be read first. Finished lines gather in text_ and go to the
// drain in large pieces. Whoever runs the parse must call Finish afterwards, or the last lines
// stay in text_.
ZEL_DEFINE_CLASS(ZELSAXEventLog, ZELBaseUnknown::MetaObject(), "ZELnull")

namespace {

// Registers the function that makes one kind of tie for the log. The tie is a template template
// parameter, so a caller names just the tie class and this fills in ZELSAXEventLog.
template <template <class> class Tie>
void Offer(const ZELMetaClass* face)
{
    ZELFillDictionary(ZELSAXEventLog::ClassMetaObject(), face, &ZELCreateTie<Tie, ZELSAXEventLog>, nullptr, 1);
}

// The constant exists so that its initializer runs during static initialization, before a log is
// installed on a reader. A further handler interface would need its own line here as well as its
// methods in the class.
const bool registered = [] {
    Offer<TIE_ZELISAXContentHandler>(ZELISAXContentHandler::MetaObject());
    Offer<TIE_ZELISAXDTDHandler>(ZELISAXDTDHandler::MetaObject());
    Offer<TIE_ZELISAXDeclHandler>(ZELISAXDeclHandler::MetaObject());
    Offer<TIE_ZELISAXLexicalHandler>(ZELISAXLexicalHandler::MetaObject());
    Offer<TIE_ZELISAXEntityResolver>(ZELISAXEntityResolver::MetaObject());
    Offer<TIE_ZELISAXErrorHandler>(ZELISAXErrorHandler::MetaObject());
    return true;
}();

constexpr size_t kDrainAt = 64 * 1024;

}  // namespace

// The constructor is protected, so outside code makes a log through here. Without a drain, text_
// keeps every line for the life of the log.
ZELVar<ZELSAXEventLog> ZELSAXEventLog::Create(bool keep, Drain drain)
{
    return ZELVar<ZELSAXEventLog>::Adopt(new ZELSAXEventLog(keep, std::move(drain)));
}

// The size is tested only after a line is complete, so the drain gets whole lines and a piece can
// be larger than the limit. With 65,530 bytes held, a line of 20 bytes including its line feed
// makes 65,550, and all of them go out together.
void ZELSAXEventLog::EndLine()
{
    text_.push_back('\n');
    if (drain_ && text_.size() >= kDrainAt) Finish();
}

// Without a drain this leaves text_ untouched, so Text() still returns the whole log. With nothing
// held the drain is not called, which makes a repeated call harmless.
void ZELSAXEventLog::Finish()
{
    if (!drain_ || text_.empty()) return;
    // The drain sees a view into text_, which is cleared right after, so it must use or copy the
    // bytes before it returns.
    drain_(text_);
    text_.clear();
}

// Has to run before the parse whose events are wanted. After a failing setter the remaining ones
// are skipped, but handlers already set are not taken back.
HRESULT ZELSAXEventLog::InstallOn(const ZELISAXXMLReader_var& reader)
{
    const ZELBaseUnknown_var self(this);
    HRESULT hr = reader->SetContentHandler(ZELISAXContentHandler_var(self));
    if (SUCCEEDED(hr)) hr = reader->SetDTDHandler(ZELISAXDTDHandler_var(self));
    if (SUCCEEDED(hr)) hr = reader->SetEntityResolver(ZELISAXEntityResolver_var(self));
    if (SUCCEEDED(hr)) hr = reader->SetErrorHandler(ZELISAXErrorHandler_var(self));
    // The property values are asked for their handler interface by the reader.
    if (SUCCEEDED(hr)) hr = reader->SetProperty(ZELSAXXMLReaderOptions::DeclHandlerProperty, self);
    if (SUCCEEDED(hr)) hr = reader->SetProperty(ZELSAXXMLReaderOptions::LexicalHandlerProperty, self);
    return hr;
}

// Writes a whole line for events whose strings are all at hand, from none (EndDTD) to five
// (AttributeDecl). The event is counted even when lines are not kept. The answer is S_OK in both
// cases, so callbacks that end here do not stop the parse.
template <class... Texts>
HRESULT ZELSAXEventLog::Record(const char* event, const Texts&... texts)
{
    ++events_;
    if (!keep_) return S_OK;
    ZELAppendSAXEvent(text_, event, texts...);
    EndLine();
    return S_OK;
}

// A missing exception is logged with an empty text, so the line keeps its form of one name and one
// string.
HRESULT ZELSAXEventLog::RecordProblem(const char* event, ZELError* exception)
{
    return Record(event, exception ? exception->GetMessageText() : ZELUnicodeString());
}

// Adds to the line StartElement has begun, so it must run before EndLine. Without a locator
// nothing is added and the line simply has no position.
HRESULT ZELSAXEventLog::AppendPosition()
{
    if (!locator_) return S_OK;
    int32_t line = 0;
    int32_t column = 0;
    HRESULT hr = locator_->GetLineNumber(line);
    if (SUCCEEDED(hr)) hr = locator_->GetColumnNumber(column);
    // The locator has been asked by now even if lines are not kept, so its failures are reported
    // in both modes.
    if (FAILED(hr) || !keep_) return hr;
    ZELAppendSAXPosition(text_, line, column);
    return S_OK;
}

// `attributes` must not be null; StartElement tests that before calling.
HRESULT ZELSAXEventLog::AppendAttributes(const ZELISAXAttributes_var& attributes)
{
    uint32_t length = 0;
    HRESULT hr = attributes->GetLength(length);
    for (uint32_t i = 0; SUCCEEDED(hr) && i < length; ++i) {
        ZELUnicodeString uri, localName, qualifiedName, type, value;
        hr = attributes->GetURI(i, uri);
        if (SUCCEEDED(hr)) hr = attributes->GetLocalName(i, localName);
        if (SUCCEEDED(hr)) hr = attributes->GetQName(i, qualifiedName);
        if (SUCCEEDED(hr)) hr = attributes->GetType(i, type);
        if (SUCCEEDED(hr)) hr = attributes->GetValue(i, value);
        // Serves two cases: after a failure the loop condition ends the loop, and when lines are
        // not kept it goes on to the next attribute. An attribute is appended only once all five
        // reads have succeeded, so none appears in part.
        if (FAILED(hr) || !keep_) continue;
        ZELAppendSAXAttribute(text_, uri, localName, qualifiedName, type, value);
    }
    return hr;
}

HRESULT ZELSAXEventLog::StartDocument() { return Record("StartDocument"); }

HRESULT ZELSAXEventLog::EndDocument() { return Record("EndDocument"); }

// Does not use Record, which would end the line before the position and attributes are added, so
// it does its own counting.
HRESULT ZELSAXEventLog::StartElement(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                                     const ZELUnicodeString& qualifiedName, const ZELISAXAttributes_var& attributes)
{
    ++events_;
    if (keep_) {
        ZELAppendSAXEvent(text_, "StartElement", namespaceUri, localName, qualifiedName);
    }
    HRESULT hr = AppendPosition();
    if (SUCCEEDED(hr) && attributes) hr = AppendAttributes(attributes);
    // The line is ended after a failed read too. If the third of five attributes fails, the line
    // holds the position and two attributes, and the failure code still goes back to the reader.
    if (keep_) EndLine();
    return hr;
}

HRESULT ZELSAXEventLog::EndElement(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                                   const ZELUnicodeString& qualifiedName)
{
    return Record("EndElement", namespaceUri, localName, qualifiedName);
}

// SAX allows one run of text to arrive in several calls; each call becomes a line of its own and
// they are not joined.
HRESULT ZELSAXEventLog::Characters(const ZELUnicodeString& characters) { return Record("Characters", characters); }

HRESULT ZELSAXEventLog::IgnorableWhiteSpace(const ZELUnicodeString& whiteSpace)
{
    return Record("IgnorableWhiteSpace", whiteSpace);
}

HRESULT ZELSAXEventLog::ProcessingInstruction(const ZELUnicodeString& target, const ZELUnicodeString& data)
{
    return Record("ProcessingInstruction", target, data);
}

HRESULT ZELSAXEventLog::SetDocumentLocator(const ZELISAXLocator_var& locator)
{
    // Kept for the StartElement events that follow, which ask it for the position at that moment.
    // A later call replaces it.
    locator_ = locator;
    return Record("SetDocumentLocator");
}

HRESULT ZELSAXEventLog::StartPrefixMapping(const ZELUnicodeString& prefix, const ZELUnicodeString& namespaceUri)
{
    return Record("StartPrefixMapping", prefix, namespaceUri);
}

HRESULT ZELSAXEventLog::EndPrefixMapping(const ZELUnicodeString& prefix) { return Record("EndPrefixMapping", prefix); }

HRESULT ZELSAXEventLog::SkippedEntity(const ZELUnicodeString& name) { return Record("SkippedEntity", name); }

HRESULT ZELSAXEventLog::NotationDecl(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                     const ZELUnicodeString& systemId)
{
    return Record("NotationDecl", name, publicId, systemId);
}

HRESULT ZELSAXEventLog::UnparsedEntityDecl(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                           const ZELUnicodeString& systemId, const ZELUnicodeString& notationName)
{
    return Record("UnparsedEntityDecl", name, publicId, systemId, notationName);
}

HRESULT ZELSAXEventLog::ElementDecl(const ZELUnicodeString& name, const ZELUnicodeString& model)
{
    return Record("ElementDecl", name, model);
}

HRESULT ZELSAXEventLog::AttributeDecl(const ZELUnicodeString& elementName, const ZELUnicodeString& attributeName,
                                      const ZELUnicodeString& type, const ZELUnicodeString& mode,
                                      const ZELUnicodeString& value)
{
    return Record("AttributeDecl", elementName, attributeName, type, mode, value);
}

HRESULT ZELSAXEventLog::InternalEntityDecl(const ZELUnicodeString& name, const ZELUnicodeString& value)
{
    return Record("InternalEntityDecl", name, value);
}

HRESULT ZELSAXEventLog::ExternalEntityDecl(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                           const ZELUnicodeString& systemId)
{
    return Record("ExternalEntityDecl", name, publicId, systemId);
}

HRESULT ZELSAXEventLog::Comment(const ZELUnicodeString& text) { return Record("Comment", text); }

HRESULT ZELSAXEventLog::EndCDATA() { return Record("EndCDATA"); }

HRESULT ZELSAXEventLog::EndDTD() { return Record("EndDTD"); }

HRESULT ZELSAXEventLog::EndEntity(const ZELUnicodeString& name) { return Record("EndEntity", name); }

// The text of the section arrives through Characters on this same object, so its lines fall
// between this one and EndCDATA.
HRESULT ZELSAXEventLog::StartCDATA() { return Record("StartCDATA"); }

HRESULT ZELSAXEventLog::StartDTD(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                 const ZELUnicodeString& systemId)
{
    return Record("StartDTD", name, publicId, systemId);
}

HRESULT ZELSAXEventLog::StartEntity(const ZELUnicodeString& name) { return Record("StartEntity", name); }

HRESULT ZELSAXEventLog::ResolveEntity(const ZELUnicodeString& publicId, const ZELUnicodeString& systemId,
                                      ZELISAXInputSource_var& source)
{
    // Cleared first, so that whatever the caller's variable held is not taken for a source
    // supplied here.
    source = nullptr;
    return Record("ResolveEntity", publicId, systemId);
}

HRESULT ZELSAXEventLog::Error(ZELError* exception) { return RecordProblem("Error", exception); }

// Answers S_OK like the other two; the severity shows only in the event name.
HRESULT ZELSAXEventLog::FatalError(ZELError* exception) { return RecordProblem("FatalError", exception); }

HRESULT ZELSAXEventLog::Warning(ZELError* exception) { return RecordProblem("Warning", exception); }
