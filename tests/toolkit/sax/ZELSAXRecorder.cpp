// The SAX test doubles: a client that records each handler call as a line, and a chunked stream that can fail.
#include "ZELSAXRecorder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "ZELError.h"
#include "sax/ZELSAXResults.h"

// Turns handler calls into text lines a test can compare, and supplies input in pieces with
// failures on demand. The recorder is reached through tie objects, one kind per handler interface,
// which are registered at load time and fetched when it is installed on a reader. Its handlers
// format their arguments and pass the line to Record, which stores it and then decides whether the
// reader gets S_OK or a planned failure. The stream keeps an offset into its bytes and checks it
// against its limits on each read.
ZEL_DEFINE_CLASS(ZELSAXRecorder, ZELBaseUnknown::MetaObject(), "ZELnull")
ZEL_DEFINE_CLASS(ZELSAXTestStream, ZELIXMLInputStream::MetaObject(), "ZELnull")

namespace {

// The variable exists only to run this lambda during static initialisation, after the two class
// definitions above it. The entries tell the runtime how to make each interface for the recorder;
// they have to be in place before InstallOn asks for one.
const bool registered = [] {
    const ZELMetaClass* recorder = ZELSAXRecorder::ClassMetaObject();
    ZELFillDictionary(recorder, ZELISAXContentHandler::MetaObject(),
                      &ZELCreateTie<TIE_ZELISAXContentHandler, ZELSAXRecorder>, nullptr, 1);
    ZELFillDictionary(recorder, ZELISAXDTDHandler::MetaObject(), &ZELCreateTie<TIE_ZELISAXDTDHandler, ZELSAXRecorder>,
                      nullptr, 1);
    ZELFillDictionary(recorder, ZELISAXDeclHandler::MetaObject(), &ZELCreateTie<TIE_ZELISAXDeclHandler, ZELSAXRecorder>,
                      nullptr, 1);
    ZELFillDictionary(recorder, ZELISAXLexicalHandler::MetaObject(),
                      &ZELCreateTie<TIE_ZELISAXLexicalHandler, ZELSAXRecorder>, nullptr, 1);
    ZELFillDictionary(recorder, ZELISAXEntityResolver::MetaObject(),
                      &ZELCreateTie<TIE_ZELISAXEntityResolver, ZELSAXRecorder>, nullptr, 1);
    ZELFillDictionary(recorder, ZELISAXErrorHandler::MetaObject(),
                      &ZELCreateTie<TIE_ZELISAXErrorHandler, ZELSAXRecorder>, nullptr, 1);
    // The stream has this single entry, so a request for a handler interface on it is refused.
    ZELFillDictionary(ZELSAXTestStream::ClassMetaObject(), ZELIXMLInputStream::MetaObject(),
                      &ToCreateBOA<ZELIXMLInputStream, ZELSAXTestStream>, nullptr, 1);
    return true;
}();

// Copies the characters, so a recorded line does not depend on the argument after the handler
// returns.
std::string S(const ZELUnicodeString& text) { return std::string(text.View()); }

}  // namespace

ZELVar<ZELSAXRecorder> ZELSAXRecorder::Create() { return ZELVar<ZELSAXRecorder>::Adopt(new ZELSAXRecorder); }

void ZELSAXRecorder::InstallOn(const ZELISAXXMLReader_var& reader)
{
    reader->SetContentHandler(Face<ZELISAXContentHandler>());
    reader->SetDTDHandler(Face<ZELISAXDTDHandler>());
    reader->SetErrorHandler(Face<ZELISAXErrorHandler>());
    // A property takes a plain base pointer, and the reader has to ask it for the declaration or
    // lexical interface itself. The setters above receive the exact interface instead.
    reader->SetProperty(ZELSAXXMLReaderOptions::DeclHandlerProperty, ZELBaseUnknown_var(this));
    reader->SetProperty(ZELSAXXMLReaderOptions::LexicalHandlerProperty, ZELBaseUnknown_var(this));
    // The resolver has to be set before InstallOn, since the reader is given the entity resolver
    // interface only if there is one at this moment.
    if (resolver) reader->SetEntityResolver(Face<ZELISAXEntityResolver>());
}

std::string ZELSAXRecorder::Plain(const ZELUnicodeString& text) const
{
    std::string out = S(text);
    // The search starts from the front after each removal, so text that closes up into a new match
    // goes too: with strip "ab", "aabb" becomes "ab" and then nothing. The empty check is needed
    // because find matches an empty string at 0 forever.
    for (size_t at; !strip.empty() && (at = out.find(strip)) != std::string::npos;) out.erase(at, strip.size());
    return out;
}

std::string ZELSAXRecorder::Quote(const ZELUnicodeString& text) const
{
    std::string out = "'";
    // Plain runs first, so strip is matched against the raw text and not the escaped form.
    // Escaping line breaks and tabs keeps one event on one line; other characters, quotes
    // included, pass unchanged.
    for (char c : Plain(text)) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    return out + "'";
}

// The line is stored before the outcome is decided, so an event that answers with a failure is
// still in the list. Tests can then see which call stopped the parse.
HRESULT ZELSAXRecorder::Record(std::string line)
{
    events.push_back(std::move(line));
    // failOn is a prefix: "start {" would match each start tag but not startDocument. When it is
    // empty, nothing matches.
    const bool matches = !failOn.empty() && events.back().compare(0, failOn.size(), failOn) == 0;
    // The index of the line just added is size() - 1, so failAt = 2 makes the third event fail.
    if (!matches && events.size() - 1 != failAt) return S_OK;
    if (!failMessage.empty()) return ZELFail(failWith, failMessage.c_str());
    return failWith;
}

HRESULT ZELSAXRecorder::StartDocument() { return Record("startDocument"); }
HRESULT ZELSAXRecorder::EndDocument() { return Record("endDocument"); }

HRESULT ZELSAXRecorder::StartElement(const ZELUnicodeString& uri, const ZELUnicodeString& localName,
                                     const ZELUnicodeString& qualifiedName, const ZELISAXAttributes_var& attributes)
{
    // An element b with one attribute reads "start {}b b [x={}x='1' CDATA]": namespace, local name
    // and qualified name, then for each attribute its qualified name, namespace, local name, value
    // and type.
    std::string line = "start {" + S(uri) + "}" + S(localName) + " " + S(qualifiedName) + " [";
    uint32_t length = 0;
    attributes->GetLength(length);
    for (uint32_t i = 0; i < length; ++i) {
        // Declared inside the loop, so a getter that wrote nothing would show as an empty field
        // and not repeat the previous attribute's text.
        ZELUnicodeString attributeUri, local, qname, value, type;
        attributes->GetURI(i, attributeUri);
        attributes->GetLocalName(i, local);
        attributes->GetQName(i, qname);
        attributes->GetValue(i, value);
        attributes->GetType(i, type);
        if (i) line += ", ";
        line += S(qname) + "={" + S(attributeUri) + "}" + S(local) + "=" + Quote(value) + " " + S(type);
    }
    // Holding the reference is what lets a test question the list after the event, and even after
    // the parse.
    if (keepAttributes) kept.push_back(attributes);
    line += "]";
    if (positions) {
        int32_t row = 0, column = 0;
        // The locator moves with the parser, so the position has to be read during the call.
        // SetDocumentLocator must have come first, or there is nothing to ask.
        locator->GetLineNumber(row);
        locator->GetColumnNumber(column);
        line += " @" + std::to_string(row) + ":" + std::to_string(column);
    }
    return Record(line);
}

HRESULT ZELSAXRecorder::EndElement(const ZELUnicodeString& uri, const ZELUnicodeString& localName,
                                   const ZELUnicodeString& qualifiedName)
{
    return Record("end {" + S(uri) + "}" + S(localName) + " " + S(qualifiedName));
}

HRESULT ZELSAXRecorder::Characters(const ZELUnicodeString& text) { return Record("chars " + Quote(text)); }
// The separate prefix lets a test tell white space reported as ignorable from ordinary text.
HRESULT ZELSAXRecorder::IgnorableWhiteSpace(const ZELUnicodeString& text) { return Record("ignorable " + Quote(text)); }

HRESULT ZELSAXRecorder::ProcessingInstruction(const ZELUnicodeString& target, const ZELUnicodeString& data)
{
    return Record("pi " + S(target) + " " + Quote(data));
}

HRESULT ZELSAXRecorder::SetDocumentLocator(const ZELISAXLocator_var& given)
{
    // Kept before Record is called, so the locator is available even when this event is the one
    // made to fail.
    locator = given;
    return Record("locator");
}

HRESULT ZELSAXRecorder::StartPrefixMapping(const ZELUnicodeString& prefix, const ZELUnicodeString& uri)
{
    return Record("prefix+ " + S(prefix) + "=" + S(uri));
}

HRESULT ZELSAXRecorder::EndPrefixMapping(const ZELUnicodeString& prefix) { return Record("prefix- " + S(prefix)); }
HRESULT ZELSAXRecorder::SkippedEntity(const ZELUnicodeString& name) { return Record("skipped " + S(name)); }

HRESULT ZELSAXRecorder::NotationDecl(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                     const ZELUnicodeString& systemId)
{
    // Names are written bare and ids in quotes. An empty id still appears as '', so the fields
    // after it stay in place.
    return Record("notation " + S(name) + " " + Quote(publicId) + " " + Quote(systemId));
}

HRESULT ZELSAXRecorder::UnparsedEntityDecl(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                           const ZELUnicodeString& systemId, const ZELUnicodeString& notation)
{
    return Record("unparsed " + S(name) + " " + Quote(publicId) + " " + Quote(systemId) + " " + S(notation));
}

HRESULT ZELSAXRecorder::ElementDecl(const ZELUnicodeString& name, const ZELUnicodeString& model)
{
    // The content model is written as received: it does not go through Quote, so neither strip nor
    // escaping applies.
    return Record("elementDecl " + S(name) + " " + S(model));
}

HRESULT ZELSAXRecorder::AttributeDecl(const ZELUnicodeString& element, const ZELUnicodeString& attribute,
                                      const ZELUnicodeString& type, const ZELUnicodeString& mode,
                                      const ZELUnicodeString& value)
{
    return Record("attributeDecl " + S(element) + " " + S(attribute) + " " + S(type) + " " + Quote(mode) + " " +
                  Quote(value));
}

HRESULT ZELSAXRecorder::InternalEntityDecl(const ZELUnicodeString& name, const ZELUnicodeString& value)
{
    return Record("internalEntity " + S(name) + " " + Quote(value));
}

HRESULT ZELSAXRecorder::ExternalEntityDecl(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                           const ZELUnicodeString& systemId)
{
    return Record("externalEntity " + S(name) + " " + Quote(publicId) + " " + Quote(systemId));
}

HRESULT ZELSAXRecorder::Comment(const ZELUnicodeString& text) { return Record("comment " + Quote(text)); }
HRESULT ZELSAXRecorder::EndCDATA() { return Record("endCDATA"); }
HRESULT ZELSAXRecorder::EndDTD() { return Record("endDTD"); }
HRESULT ZELSAXRecorder::EndEntity(const ZELUnicodeString& name) { return Record("endEntity " + S(name)); }
HRESULT ZELSAXRecorder::StartCDATA() { return Record("startCDATA"); }

HRESULT ZELSAXRecorder::StartDTD(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                 const ZELUnicodeString& systemId)
{
    return Record("startDTD " + S(name) + " " + Quote(publicId) + " " + Quote(systemId));
}

HRESULT ZELSAXRecorder::StartEntity(const ZELUnicodeString& name) { return Record("startEntity " + S(name)); }

HRESULT ZELSAXRecorder::ResolveEntity(const ZELUnicodeString& publicId, const ZELUnicodeString& systemId,
                                      ZELISAXInputSource_var& source)
{
    // Cleared first, so the caller sees null when the event fails or when no resolver is set.
    source = nullptr;
    HRESULT hr = Record("resolve " + Quote(publicId) + " " + Quote(systemId));
    // A planned failure on a resolve line ends here, before the test's resolver is called.
    if (FAILED(hr)) return hr;
    // The resolver gets the system id with strip removed, the same text as in the recorded line
    // but without quotes or escapes. Without a resolver the answer is success with a null source.
    return resolver ? resolver(S(publicId), Plain(systemId), source) : S_OK;
}

HRESULT ZELSAXRecorder::Error(ZELError* exception) { return Record("error " + Quote(exception->GetMessageText())); }
HRESULT ZELSAXRecorder::FatalError(ZELError* exception)
{
    // The text is copied out during the call, which lets a test compare it later with the last
    // error.
    return Record("fatal " + Quote(exception->GetMessageText()));
}
HRESULT ZELSAXRecorder::Warning(ZELError* exception) { return Record("warning " + Quote(exception->GetMessageText())); }

ZELVar<ZELSAXTestStream> ZELSAXTestStream::Create(std::string bytes, uint32_t chunk, size_t failAfter, HRESULT failure,
                                                  uint32_t overstate)
{
    auto* stream = new ZELSAXTestStream;
    stream->bytes_ = std::move(bytes);
    stream->chunk_ = chunk;
    stream->failAfter_ = failAfter;
    stream->failure_ = failure;
    stream->overstate_ = overstate;
    return ZELVar<ZELSAXTestStream>::Adopt(stream);
}

HRESULT ZELSAXTestStream::Read(char* buffer, uint32_t size, uint32_t& bytesRead)
{
    // Counts calls, including those that fail or deliver nothing.
    ++reads;
    bytesRead = 0;
    // Tested before anything is copied, so bytes up to the limit are delivered first. With a limit
    // of 20 and chunks of 7 the reads give 7, 7 and 6 bytes, and the fourth fails.
    if (offset_ >= failAfter_) return failure_;
    // Neither subtraction can wrap: n is bounded by both remainders, so the offset never passes
    // the end of the bytes or the failure point. At the end n is 0, and the call succeeds with no
    // bytes.
    size_t n = std::min<size_t>({size, chunk_, bytes_.size() - offset_, failAfter_ - offset_});
    bytes_.copy(buffer, n, offset_);
    offset_ += n;
    // The overstatement changes only the reported count. The copy and the offset use the true n,
    // so the buffer is never written beyond size.
    bytesRead = static_cast<uint32_t>(n) + overstate_;
    return S_OK;
}

// The directory macro has to expand to a string literal, because it is joined to "/sax/" by the
// compiler.
std::string ZELSAXFixturePath(const std::string& name) { return ZEL_FIXTURES_DIR "/sax/" + name; }

std::string ZELSAXReadFixture(const std::string& name)
{
    // Binary mode keeps line endings as they are in the file, so byte counts and columns do not
    // depend on the platform. A file that cannot be opened gives an empty string.
    std::ifstream file(ZELSAXFixturePath(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string ZELSAXLastError(HRESULT hr)
{
    ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
    if (!error) return "<none>";
    std::string text = S(error->GetMessageText());
    error->Release();
    return text;
}
