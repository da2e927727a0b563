// The SAX fuzz target's client handlers, checking the order of events, and its stream.
#include "ZELFuzzSAXClient.h"

#include <algorithm>

#include "ZELError.h"
#include "ZELFuzzSupport.h"
#include "ZELSAXEventText.h"

// Receives the reader's events through four handler interfaces on one object and checks their
// nesting with a single stack, `open_`. Events that open something push an entry, events that
// close something must match the top one, and each event then goes as a line of text through Note,
// whose result is the handler's answer to the reader. InstallOn has to run before the parse, and
// Complete is meant for after one that reached its end. The stream below writes to the same kind
// of log but fails by byte position instead of by the schedule.
ZEL_DEFINE_CLASS(ZELFuzzSAXClient, ZELBaseUnknown::MetaObject(), "ZELnull")

namespace {

// The lambda runs during static initialisation, so the four interfaces are entered for the class
// before a target's code can reach InstallOn and its casts.
const bool registered = [] {
    const ZELMetaClass* client = ZELFuzzSAXClient::ClassMetaObject();
    ZELFillDictionary(client, ZELISAXContentHandler::MetaObject(),
                      &ZELCreateTie<TIE_ZELISAXContentHandler, ZELFuzzSAXClient>, nullptr, 1);
    ZELFillDictionary(client, ZELISAXDTDHandler::MetaObject(), &ZELCreateTie<TIE_ZELISAXDTDHandler, ZELFuzzSAXClient>,
                      nullptr, 1);
    ZELFillDictionary(client, ZELISAXDeclHandler::MetaObject(), &ZELCreateTie<TIE_ZELISAXDeclHandler, ZELFuzzSAXClient>,
                      nullptr, 1);
    ZELFillDictionary(client, ZELISAXLexicalHandler::MetaObject(),
                      &ZELCreateTie<TIE_ZELISAXLexicalHandler, ZELFuzzSAXClient>, nullptr, 1);
    return true;
}();

std::string S(const ZELUnicodeString& text) { return ZELFuzzText(text); }

}  // namespace

// The log is held by reference and must outlive the client, which may live on for as long as a
// reader holds it; the schedule is copied.
ZELFuzzSAXClient::ZELFuzzSAXClient(ZELFuzzClientLog& log, ZELFuzzSchedule schedule, bool keep)
    : log_(log), schedule_(schedule), keep_(keep)
{
    ++zelFuzzLiveClients;
}

ZELFuzzSAXClient::~ZELFuzzSAXClient() { --zelFuzzLiveClients; }

ZELVar<ZELFuzzSAXClient> ZELFuzzSAXClient::Create(ZELFuzzClientLog& log, ZELFuzzSchedule schedule, bool keep)
{
    return ZELVar<ZELFuzzSAXClient>::Adopt(new ZELFuzzSAXClient(log, schedule, keep));
}

void ZELFuzzSAXClient::InstallOn(const ZELISAXXMLReader_var& reader)
{
    // Content and DTD handlers have setters of their own that take the typed interface, hence the
    // casts; the declaration and lexical handlers go in as properties, which take the base object.
    ZELISAXContentHandler_var content;
    content.CastTo(this, ZELISAXContentHandler::GetIID());
    ZELISAXDTDHandler_var dtd;
    dtd.CastTo(this, ZELISAXDTDHandler::GetIID());
    ZELFuzzCheck(content && dtd, "the client offers its handler interfaces");
    reader->SetContentHandler(content);
    reader->SetDTDHandler(dtd);
    ZELFuzzCheck(SUCCEEDED(reader->SetProperty(ZELSAXXMLReaderOptions::DeclHandlerProperty, ZELBaseUnknown_var(this))) &&
                     SUCCEEDED(reader->SetProperty(ZELSAXXMLReaderOptions::LexicalHandlerProperty,
                                                   ZELBaseUnknown_var(this))),
                 "the reader takes the declaration and lexical handlers");
}

// `why` must come in empty: the answer is whether it is still empty at the end, so leftover text
// would make a complete run read as incomplete.
bool ZELFuzzSAXClient::Complete(std::string& why) const
{
    if (!started_ || !ended_) why = "the document did not start and end";
    else if (!open_.empty()) why = "left open: " + open_.back();
    return why.empty();
}

// One counter serves all four interfaces, so the schedule counts events in order of arrival: with
// SetDocumentLocator, StartDocument and StartElement, `failAt` 3 fails the StartElement. An event
// after the end aborts before it is recorded.
HRESULT ZELFuzzSAXClient::Note(std::string event)
{
    ZELFuzzCheck(!ended_, "nothing comes after EndDocument", event);
    return log_.Note(std::move(event), schedule_, count_);
}

// After "prefix p" and "element p:a" are pushed, EndElement must take off "element p:a" before
// EndPrefixMapping can match "prefix p"; the other order aborts.
void ZELFuzzSAXClient::Close(const std::string& kind, const std::string& name)
{
    const std::string expected = kind + " " + name;
    // The detail text is built even when the check passes, so it has to cope with an empty stack
    // itself.
    ZELFuzzCheck(!open_.empty() && open_.back() == expected, "events close what they opened, innermost first",
                 expected + " closes " + (open_.empty() ? std::string("nothing") : open_.back()));
    open_.pop_back();
}

HRESULT ZELFuzzSAXClient::StartDocument()
{
    ZELFuzzCheck(!started_ && open_.empty(), "StartDocument comes first, once");
    started_ = true;
    return Note(ZELSAXEventLine("StartDocument"));
}

HRESULT ZELFuzzSAXClient::EndDocument()
{
    // Note must run before `ended_` is set, because it aborts once that flag is up. This also
    // makes a second EndDocument abort, and the result is held so that the end is marked even when
    // this event is the one scheduled to fail.
    HRESULT hr = Note(ZELSAXEventLine("EndDocument"));
    ended_ = true;
    ZELFuzzCheck(started_ && open_.empty(), "EndDocument comes when everything is closed",
                 open_.empty() ? std::string() : open_.back());
    return hr;
}

HRESULT ZELFuzzSAXClient::StartElement(const ZELUnicodeString& uri, const ZELUnicodeString& localName,
                                       const ZELUnicodeString& qualifiedName, const ZELISAXAttributes_var& attributes)
{
    // An element without attributes must still bring a list object, one of length 0.
    ZELFuzzCheck(started_ && static_cast<bool>(attributes), "an element comes in a document, with its attributes");
    uint32_t length = 0;
    attributes->GetLength(length);
    std::string line = ZELSAXEventLine("StartElement", uri, localName, qualifiedName);
    for (uint32_t i = 0; i < length; ++i) {
        ZELUnicodeString attributeUri, attributeLocalName, name, value, type, byName;
        // Starting at the largest value makes a GetIndex that leaves it untouched fail the check
        // below.
        uint32_t index = UINT32_MAX;
        attributes->GetURI(i, attributeUri);
        attributes->GetLocalName(i, attributeLocalName);
        attributes->GetQName(i, name);
        attributes->GetValue(i, value);
        attributes->GetType(i, type);
        attributes->GetValue(name, byName);
        attributes->GetIndex(name, index);
        // The lookup by name may land on an earlier entry of the same name, provided its value is
        // equal: for i = 2 an index of 0 passes, while 3 aborts.
        ZELFuzzCheck(byName == value && index <= i, "an attribute list finds its attributes by name", S(name));
        ZELAppendSAXAttribute(line, attributeUri, attributeLocalName, name, type, value);
    }
    ZELUnicodeString past;
    // `length` is the first index past the end: with two attributes, 0 and 1 are valid and 2 must
    // be refused, and an empty list must refuse 0.
    ZELFuzzCheck(attributes->GetValue(length, past) == E_INVALIDARG, "an attribute list has nothing past its end");
    // Holds the list beyond the event it came with, until DropKept or the client's end.
    if (keep_) kept_.push_back(attributes);
    // The entry goes on before Note may answer a failure, so a StartElement that fails on schedule
    // stays on the stack and Complete reports it as left open. The key is the qualified name
    // alone, which EndElement must repeat exactly.
    open_.push_back("element " + S(qualifiedName));
    return Note(std::move(line));
}

HRESULT ZELFuzzSAXClient::EndElement(const ZELUnicodeString& uri, const ZELUnicodeString& localName,
                                     const ZELUnicodeString& qualifiedName)
{
    Close("element", S(qualifiedName));
    return Note(ZELSAXEventLine("EndElement", uri, localName, qualifiedName));
}

HRESULT ZELFuzzSAXClient::Characters(const ZELUnicodeString& text) { return Note(ZELSAXEventLine("Characters", text)); }
HRESULT ZELFuzzSAXClient::IgnorableWhiteSpace(const ZELUnicodeString& text) { return Note(ZELSAXEventLine("IgnorableWhiteSpace", text)); }

HRESULT ZELFuzzSAXClient::ProcessingInstruction(const ZELUnicodeString& target, const ZELUnicodeString& data)
{
    return Note(ZELSAXEventLine("ProcessingInstruction", target, data));
}

HRESULT ZELFuzzSAXClient::SetDocumentLocator(const ZELISAXLocator_var& locator)
{
    // Only a locator that comes before StartDocument passes, so a second one during the document
    // aborts.
    ZELFuzzCheck(!started_ && static_cast<bool>(locator), "the locator comes before the document starts");
    if (keep_) locator_ = locator;
    return Note(ZELSAXEventLine("SetDocumentLocator"));
}

HRESULT ZELFuzzSAXClient::StartPrefixMapping(const ZELUnicodeString& prefix, const ZELUnicodeString& uri)
{
    open_.push_back("prefix " + S(prefix));
    return Note(ZELSAXEventLine("StartPrefixMapping", prefix, uri));
}

HRESULT ZELFuzzSAXClient::EndPrefixMapping(const ZELUnicodeString& prefix)
{
    Close("prefix", S(prefix));
    return Note(ZELSAXEventLine("EndPrefixMapping", prefix));
}

HRESULT ZELFuzzSAXClient::SkippedEntity(const ZELUnicodeString& name) { return Note(ZELSAXEventLine("SkippedEntity", name)); }

// Declarations have no closing event, so this handler and the other declaration handlers push
// nothing and rely on the check in Note alone.
HRESULT ZELFuzzSAXClient::NotationDecl(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                       const ZELUnicodeString& systemId)
{
    return Note(ZELSAXEventLine("NotationDecl", name, publicId, systemId));
}

HRESULT ZELFuzzSAXClient::UnparsedEntityDecl(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                             const ZELUnicodeString& systemId, const ZELUnicodeString& notation)
{
    return Note(ZELSAXEventLine("UnparsedEntityDecl", name, publicId, systemId, notation));
}

HRESULT ZELFuzzSAXClient::ElementDecl(const ZELUnicodeString& name, const ZELUnicodeString& model)
{
    return Note(ZELSAXEventLine("ElementDecl", name, model));
}

HRESULT ZELFuzzSAXClient::AttributeDecl(const ZELUnicodeString& element, const ZELUnicodeString& attribute,
                                        const ZELUnicodeString& type, const ZELUnicodeString& mode,
                                        const ZELUnicodeString& value)
{
    return Note(ZELSAXEventLine("AttributeDecl", element, attribute, type, mode, value));
}

HRESULT ZELFuzzSAXClient::InternalEntityDecl(const ZELUnicodeString& name, const ZELUnicodeString& value)
{
    return Note(ZELSAXEventLine("InternalEntityDecl", name, value));
}

HRESULT ZELFuzzSAXClient::ExternalEntityDecl(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                             const ZELUnicodeString& systemId)
{
    return Note(ZELSAXEventLine("ExternalEntityDecl", name, publicId, systemId));
}

HRESULT ZELFuzzSAXClient::Comment(const ZELUnicodeString& text) { return Note(ZELSAXEventLine("Comment", text)); }

HRESULT ZELFuzzSAXClient::StartCDATA()
{
    // The trailing space is needed: Close joins kind and name with a space, so an empty name gives
    // "cdata " and the entry must match it. The same holds for "dtd ".
    open_.push_back("cdata ");
    return Note(ZELSAXEventLine("StartCDATA"));
}

HRESULT ZELFuzzSAXClient::EndCDATA()
{
    Close("cdata", "");
    return Note(ZELSAXEventLine("EndCDATA"));
}

HRESULT ZELFuzzSAXClient::StartDTD(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                   const ZELUnicodeString& systemId)
{
    open_.push_back("dtd ");
    return Note(ZELSAXEventLine("StartDTD", name, publicId, systemId));
}

HRESULT ZELFuzzSAXClient::EndDTD()
{
    Close("dtd", "");
    return Note(ZELSAXEventLine("EndDTD"));
}

HRESULT ZELFuzzSAXClient::StartEntity(const ZELUnicodeString& name)
{
    // Entities share the stack with elements, so an entity opened inside an element must end
    // before that element does.
    open_.push_back("entity " + S(name));
    return Note(ZELSAXEventLine("StartEntity", name));
}

HRESULT ZELFuzzSAXClient::EndEntity(const ZELUnicodeString& name)
{
    Close("entity", S(name));
    return Note(ZELSAXEventLine("EndEntity", name));
}

// A chunk of 0 becomes 1; otherwise each Read would give 0 bytes with S_OK, just as it does at the
// end of the data.
ZELFuzzStream::ZELFuzzStream(ZELFuzzClientLog& log, std::string bytes, uint32_t chunk, size_t failAfter,
                             HRESULT failure)
    : log_(log), bytes_(std::move(bytes)), chunk_(chunk ? chunk : 1), failAfter_(failAfter), failure_(failure)
{
    ++zelFuzzLiveClients;
}

ZELFuzzStream::~ZELFuzzStream() { --zelFuzzLiveClients; }

HRESULT ZELFuzzStream::Read(char* buffer, uint32_t size, uint32_t& bytesRead)
{
    bytesRead = 0;
    // Tested before this Read can fail, so the Read that hands out the first failure is not itself
    // counted as a call after it.
    if (FAILED(log_.firstFailure)) ++log_.callsAfterFailure;
    // Goes into the log directly and not through its Note, so reads use up none of the schedule's
    // call numbers. The size noted is the one asked for, not the one given.
    log_.calls.push_back("read " + std::to_string(size));
    // With 10 bytes, a chunk of 4 and a large buffer, successive Reads give 4, 4, 2 and then 0.
    // `offset_` never passes the size, so the subtraction cannot wrap.
    const size_t n = std::min<size_t>({size, chunk_, bytes_.size() - offset_});
    // The whole Read fails, without a partial result: for those 10 bytes and `failAfter` 6, the
    // first Read gives 4, and the second would reach 8 and gives nothing. The offset stays at 4,
    // so a repeat of that Read fails again. A limit of 10 or more never fails.
    if (offset_ + n > failAfter_) {
        log_.Failed(failure_, "read");
        return failure_;
    }
    bytes_.copy(buffer, n, offset_);
    offset_ += n;
    bytesRead = static_cast<uint32_t>(n);
    return S_OK;
}
