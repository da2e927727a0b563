// The streaming writer: well-formedness and namespaces here, the markup xmlTextWriter's
// (ZELXMLPPSerializer), encodings other than UTF-8 by libxml2's output buffer.
#include "ZELXMLPPWriterImpl.h"

#include <libxml/encoding.h>
#include <libxml/xmlIO.h>

#include <cstdio>
#include <string>

#include "ZELError.h"
#include "ZELPPResults.h"
#include "ZELXMLPPTextChecks.h"
#include "common/ZELCallbackGuard.h"
#include "common/ZELLibxmlErrorCapture.h"

// Turns a sequence of write calls into markup, keeping just enough state to refuse a call that
// does not fit. A typical call asks Allow whether the writer's stage takes it, checks its
// arguments, and only then runs BeginItem, which writes what is pending: the document start, a
// held start tag, indentation. The markup then goes through markup_, whose bytes come back through
// Put and reach the output source in Deliver, directly or by way of libxml2's buffer and OnWrite.
// Start tags take a detour: WriteStartElement and WriteAttribute fill the tag fields, and the next
// item or end of element writes them. A failure stays in broken_, which Allow and Check consult.
ZEL_DEFINE_CLASS(ZELXMLPPWriterImpl, ZELBaseUnknown::MetaObject(), "ZELnull")

namespace {

namespace Checks = ZELXMLPPTextChecks;

using Checks::Quoted;

// An empty prefix gives the bare local name, without a leading colon: "p" and "a" make "p:a", ""
// and "a" make "a".
ZELUnicodeString Qualified(const ZELUnicodeString& prefix, const ZELUnicodeString& localName)
{
    if (prefix.IsEmpty()) return localName;
    ZELUnicodeString name = prefix;
    name.Append(":");
    name.Append(localName);
    return name;
}

HRESULT Order(const char* operation, const std::string& text)
{
    return Checks::Refuse(ZEL_E_XML_WRITE_ORDER, operation, text);
}

HRESULT Invalid(const char* operation, const std::string& text) { return Checks::Refuse(E_INVALIDARG, operation, text); }

// The checks a prefix needs before it can be used with a URI. The xml namespace is
// the xml prefix's alone: no other prefix, nor the default namespace, may name it.
HRESULT CheckPrefix(ZELXMLPPCheckCache& checks, const char* operation, const ZELUnicodeString& prefix,
                    const ZELUnicodeString& uri)
{
    if (uri == ZELXMLNamespaceURI && prefix != "xml")
        return Invalid(operation, "only the prefix xml is bound to " + std::string(ZELXMLNamespaceURI));
    // The test of the xml namespace stands above this return so that an empty prefix is refused
    // for it too.
    if (prefix.IsEmpty()) return S_OK;
    HRESULT hr = checks.NCName(operation, "prefix", prefix);
    if (FAILED(hr)) return hr;
    if (prefix == "xmlns") return Invalid(operation, "the prefix xmlns is reserved for namespace declarations");
    // The prefix xml without a URI passes here; its URI is then looked up like that of other
    // prefixes.
    if (prefix == "xml" && !uri.IsEmpty() && uri != ZELXMLNamespaceURI)
        return Invalid(operation, "the prefix xml is bound to " + std::string(ZELXMLNamespaceURI));
    return S_OK;
}

}  // namespace

// Only stores the settings. markup_ stays empty until Open has succeeded, so no write method may
// be called before that.
ZELXMLPPWriterImpl::ZELXMLPPWriterImpl(const ZELIXMLPPOutputSource_var& source, const ZELXMLPPWriteSettings& settings)
    : source_(source), settings_(settings), repertoire_(settings.encoding)
{
}

// Construction has two steps because Open can fail and a constructor has no result to return.
// `writer` is cleared first, so on a failure the caller is left with null and not with an earlier
// writer.
HRESULT ZELXMLPPWriterImpl::Create(const ZELIXMLPPOutputSource_var& source, const ZELXMLPPWriteSettings& settings,
                                   ZELIXMLPPWriter_var& writer)
{
    writer = nullptr;
    if (!source) return ZELFail(E_POINTER, "no output source given to the writer");
    ZELBaseUnknown_var object = ZELBaseUnknown_var::Adopt(new ZELXMLPPWriterImpl(source, settings));
    HRESULT hr = static_cast<ZELXMLPPWriterImpl*>(object.GetPointer())->Open();
    if (FAILED(hr)) return hr;
    writer = ZELIXMLPPWriter_var(object);
    return writer ? S_OK : ZELFail(E_OUTOFMEMORY, "out of memory");
}

// Chooses between two routes for the bytes. With libxml2's own UTF-8 handler out_ stays null, and
// that null is what Put, the destructor and WriteEndDocument test later. With another handler out_
// converts and hands the result to OnWrite.
HRESULT ZELXMLPPWriterImpl::Open()
{
    xmlCharEncodingHandlerPtr encoder = xmlFindCharEncodingHandler(settings_.encoding.c_str());
    if (!encoder) return ZELFail(ZEL_E_XML_BAD_OPTION, ZELUnicodeString("unknown encoding " + settings_.encoding));
    // This is a pointer into the handler and not a copy, so it is good only as long as the handler
    // is. StartDocument reads it later for the XML declaration.
    encodingName_ = encoder->name;
    // libxml2's own UTF-8 handler copies the bytes as they are: they go straight on.
    if (encoder == xmlFindCharEncodingHandler("UTF-8") && !encoder->iconv_out) {
        markup_.emplace(static_cast<ZELXMLPPSerializer::Sink&>(*this));
        return S_OK;
    }
    out_ = xmlOutputBufferCreateIO(&OnWrite, &OnClose, this, encoder);
    if (!out_) {
        xmlCharEncCloseFunc(encoder);
        return ZELFail(E_OUTOFMEMORY, "out of memory");
    }
    // The name is taken again from the handler the buffer holds, which lives as long as out_ does.
    encodingName_ = out_->encoder->name;
    markup_.emplace(static_cast<ZELXMLPPSerializer::Sink&>(*this), 1);  // libxml2's buffer holds the runs
    return S_OK;
}

// The order matters: the serializer's last bytes go into out_, closing out_ converts them and
// passes them to the source, and only then is the source flushed. Failures have nobody to go to
// here and are dropped. Open elements are not closed; WriteEndDocument does that.
ZELXMLPPWriterImpl::~ZELXMLPPWriterImpl()
{
    // An empty markup_ means Open failed, so there is nothing to write out or close.
    if (!markup_) return;
    const ZELLibxmlErrorCapture quiet;
    (void)markup_->Flush();  // writes out what is still held
    if (out_) xmlOutputBufferClose(out_);
    out_ = nullptr;
    if (SUCCEEDED(broken_)) (void)source_->Flush();
}

// On the direct route the answer is true even when the source fails, because Deliver has noted the
// failure in broken_ and Check looks there as well. On the other route false means that libxml2
// could not take or convert the bytes.
bool ZELXMLPPWriterImpl::Put(const char* bytes, size_t size)
{
    if (!out_) {
        Deliver(bytes, size);
        return true;
    }
    const ZELLibxmlErrorCapture quiet;  // libxml2 reports nothing on its own
    return xmlOutputBufferWrite(out_, static_cast<int>(size), bytes) >= 0;
}

// libxml2 calls this with converted bytes, `context` being the pointer Open gave it. A failure the
// guard catches is stored as if the source had returned it, so that Check reports it like any
// other.
int ZELXMLPPWriterImpl::OnWrite(void* context, const char* buffer, int length)
{
    auto* self = static_cast<ZELXMLPPWriterImpl*>(context);
    if (length > 0) {
        ZELGuardCallback([&] { self->Deliver(buffer, static_cast<size_t>(length)); },
                         [self](HRESULT hr) {
                             self->broken_ = hr;
                             self->brokenText_ = ZELCallbackFailureText(hr);
                         });
    }
    // The whole length is reported as written even after a failure. Otherwise libxml2 would raise
    // an output error of its own on top of the one kept in broken_.
    return length < 0 ? 0 : length;
}

// A failure is kept here and reported by Check; what comes after it is dropped.
void ZELXMLPPWriterImpl::Deliver(const char* bytes, size_t size)
{
    // The first failure wins: later bytes neither reach the source nor overwrite the stored
    // result. Empty runs are not passed on either.
    if (FAILED(broken_) || size == 0) return;
    const HRESULT hr = source_->Write(bytes, static_cast<uint32_t>(size));
    if (SUCCEEDED(hr)) return;
    broken_ = hr;
    // The message is copied before the error object is released, so it can be reported again by
    // later calls. Without an error object the text is built from the result: E_FAIL gives "the
    // output source failed with 0x80004005".
    if (ZELError* error = ZELError::ZELGetLastError(hr, nullptr)) {
        brokenText_ = error->GetMessageText();
        error->Release();
    } else {
        char text[64];
        std::snprintf(text, sizeof text, "the output source failed with 0x%08X", static_cast<unsigned>(hr));
        brokenText_ = text;
    }
}

// Closing the buffer does not end the output source. Flushing it is left to the destructor and
// WriteEndDocument, so this just reports success.
int ZELXMLPPWriterImpl::OnClose(void*) { return 0; }

// Success needs both a true answer and an unbroken writer, since Put can answer true after the
// source has failed. A stored failure is returned as it is; a false answer with nothing stored
// becomes E_FAIL and is stored, which makes it permanent.
HRESULT ZELXMLPPWriterImpl::Check(bool written, const char* operation)
{
    if (written && SUCCEEDED(broken_)) return S_OK;
    if (SUCCEEDED(broken_)) {
        broken_ = E_FAIL;
        brokenText_ = ZELUnicodeString(std::string(operation) + ": libxml2's text writer failed");
    }
    return ZELFail(broken_, brokenText_);
}

HRESULT ZELXMLPPWriterImpl::Allow(const char* operation, Place place)
{
    // This comes before the stage tests, so a broken writer repeats its first failure whatever the
    // call is.
    if (FAILED(broken_)) return ZELFail(broken_, brokenText_);
    if (stage_ == Stage::Ended) return Order(operation, "the document is complete (WriteEndDocument was called)");
    // Stage::Content lasts from the root's WriteStartElement until the root is closed, so it
    // stands for "an element is open". CDATA before the root gets the second message, CDATA after
    // it the first.
    if (place == Place::InElement && stage_ != Stage::Content)
        return Order(operation, stage_ == Stage::Epilog ? "the root element is closed: only comments, processing "
                                                          "instructions and white space may follow it"
                                                        : "this belongs inside an element, and none is open");
    return S_OK;
}

HRESULT ZELXMLPPWriterImpl::Raw(std::string_view text) { return Check(markup_->Raw(text), "writing"); }

// Writes a line feed and `depth` copies of the indent text: with two spaces and a depth of 2, a
// line feed and four spaces. Depth 0 gives the line feed alone.
HRESULT ZELXMLPPWriterImpl::Indent(size_t depth)
{
    std::string text = "\n";
    for (size_t i = 0; i < depth; ++i) text += settings_.indentText;
    return Raw(text);
}

// The stage moves on even when no XML declaration is wanted, so a later WriteStartDocument is
// still refused. A null standalone text leaves that part out of the declaration, which is also
// what the implicit start from BeginItem gets.
HRESULT ZELXMLPPWriterImpl::StartDocument(bool declareStandalone, bool standalone)
{
    stage_ = Stage::Prolog;
    if (!settings_.xmlDeclaration) return S_OK;
    const char* standaloneText = declareStandalone ? (standalone ? "yes" : "no") : nullptr;
    return Check(markup_->StartDocument(encodingName_, standaloneText), "WriteStartDocument");
}

// Callers run their checks before this, because it may already write; a refusal after it would
// leave output behind. The held tag must go out before the parent is looked at, as the element on
// top of open_ may be the one whose tag is still held.
HRESULT ZELXMLPPWriterImpl::BeginItem(bool markup)
{
    HRESULT hr = S_OK;
    if (stage_ == Stage::Start) hr = StartDocument(false, false);
    if (SUCCEEDED(hr) && tagHeld_) hr = WriteStartTag();
    if (FAILED(hr)) return hr;
    if (open_.empty()) {
        // Top level: with indentation, each item on a line of its own.
        if (markup && settings_.indent && !atLineStart_) hr = Raw("\n");
        // Cleared for whatever item comes now. WriteCharacters sets it again afterwards from its
        // last character, so a line feed written by the caller is not doubled before the next
        // item.
        atLineStart_ = false;
        return hr;
    }
    OpenElement& parent = open_.back();
    // Text turns indentation off for the rest of the parent, since added white space would become
    // part of mixed content. In an element holding <b/>, then text, then <c/>, b gets a line of
    // its own, but c and the end tag do not.
    if (!markup) {
        parent.hadText = true;
        return S_OK;
    }
    parent.hadChild = true;
    // WriteStartElement calls this before it pushes the new element, so the size of open_ is the
    // new element's depth: a child of the root is indented once.
    return settings_.indent && !parent.hadText ? Indent(open_.size()) : S_OK;
}

// Writes the attributes in the order of the calls, then the missing declarations.
// WriteStartElement("p", "a", "urn:x") with no attributes gives the name p:a and xmlns:p="urn:x".
// Clearing tagHeld_ first is what makes WriteAttribute refuse from here on.
HRESULT ZELXMLPPWriterImpl::WriteStartTag()
{
    tagHeld_ = false;
    HRESULT hr = Check(markup_->StartElement(tagName_.View()), "WriteStartElement");
    for (const Attribute& attribute : tagAttributes_) {
        if (FAILED(hr)) return hr;
        hr = Check(markup_->Attribute(attribute.qualifiedName.View(), attribute.value.View()), "WriteAttribute");
    }
    // Declarations the names need and no xmlns attribute of the tag gave.
    for (const Binding& binding : tagBindings_) {
        // A declared binding is already among tagAttributes_; writing it here again would repeat
        // the attribute and make the tag ill-formed.
        if (FAILED(hr) || binding.declared) continue;
        const ZELUnicodeString name = binding.prefix.IsEmpty() ? ZELUnicodeString("xmlns") : Qualified("xmlns", binding.prefix);
        hr = Check(markup_->Attribute(name.View(), binding.uri.View()), "WriteStartElement");
    }
    return hr;
}

// Searches the held tag's own bindings, not those of outer elements. The pointer goes into
// tagBindings_, so it does not survive a call of Bind.
ZELXMLPPWriterImpl::Binding* ZELXMLPPWriterImpl::LocalBinding(const ZELUnicodeString& prefix)
{
    for (Binding& binding : tagBindings_)
        if (binding.prefix == prefix) return &binding;
    return nullptr;
}

HRESULT ZELXMLPPWriterImpl::Resolve(const char* operation, const ZELUnicodeString& prefix, ZELUnicodeString& uri,
                                    const char* what, bool& bind)
{
    bind = false;
    if (const Binding* local = LocalBinding(prefix)) {
        if (uri.IsEmpty()) uri = local->uri;
        else if (uri != local->uri)
            return Invalid(operation, "the prefix " + Quoted(prefix) + " of the " + what + " is bound to " +
                                          Quoted(local->uri) + " on this element, not to " + Quoted(uri));
        return S_OK;
    }
    const ZELUnicodeString* inScope = scope_.Find(prefix);
    // Without a URI from the caller the binding in scope supplies it. `uri` is filled in so that
    // CheckNew can compare resolved names, and `bind` stays false because the declaration exists
    // further out.
    if (uri.IsEmpty()) {
        if (!inScope)
            return Invalid(operation, "the prefix " + Quoted(prefix) + " of the " + what +
                                          " is not bound to a namespace: give its namespace URI");
        uri = *inScope;
        return S_OK;
    }
    bind = !inScope || *inScope != uri;
    return S_OK;
}

// Records the binding twice: in tagBindings_, from which WriteStartTag writes declarations, and in
// scope_, where names of this element and its descendants find it until EndElement closes the
// scope.
void ZELXMLPPWriterImpl::Bind(const ZELUnicodeString& prefix, const ZELUnicodeString& uri, bool declared)
{
    tagBindings_.push_back({prefix, uri, declared});
    scope_.Bind(prefix, uri);
}

HRESULT ZELXMLPPWriterImpl::CheckNew(const Attribute& attribute) const
{
    for (const Attribute& other : tagAttributes_) {
        // The qualified name alone is not enough: with a and b both bound to "urn:x", a:id and
        // b:id are the same attribute to a namespace-aware reader. Attributes without a namespace
        // are compared by qualified name only.
        const bool sameName = other.qualifiedName == attribute.qualifiedName ||
                              (!attribute.namespaceUri.IsEmpty() && other.namespaceUri == attribute.namespaceUri &&
                               other.localName == attribute.localName);
        if (sameName)
            return Invalid("WriteAttribute", "the element " + Quoted(tagName_) + " already has the attribute " +
                                                 Quoted(attribute.qualifiedName));
    }
    return S_OK;
}

// Handles an explicit xmlns attribute. An empty `prefix` stands for the default namespace, which
// may be given an empty URI to undo it; a named prefix may not.
HRESULT ZELXMLPPWriterImpl::Declare(const ZELUnicodeString& prefix, const ZELUnicodeString& uri)
{
    const char* operation = "WriteAttribute";
    const std::string declaration = prefix.IsEmpty() ? "xmlns" : "xmlns:" + std::string(prefix.View());
    if (!prefix.IsEmpty()) {
        HRESULT hr = checks_.NCName(operation, "prefix", prefix);
        if (SUCCEEDED(hr)) hr = repertoire_.Check(operation, "the prefix", prefix);
        if (FAILED(hr)) return hr;
        if (prefix == "xmlns") return Invalid(operation, "the prefix xmlns cannot be declared");
        if (uri.IsEmpty()) return Invalid(operation, declaration + ": a prefix cannot be undeclared in XML 1.0");
    }
    // Both sides must be true or both false. xml with its own URI passes and so does p with
    // "urn:x", but xml with "urn:x" or p with the xml namespace is refused.
    if ((prefix == "xml") != (uri == ZELXMLNamespaceURI))
        return Invalid(operation, declaration + ": the prefix xml and the namespace " + ZELXMLNamespaceURI +
                                      " belong to each other only");
    if (uri == ZELXMLNSNamespaceURI) return Invalid(operation, declaration + ": the xmlns namespace cannot be declared");
    HRESULT hr = checks_.NamespaceName(operation, uri);
    if (FAILED(hr)) return hr;
    Binding* local = LocalBinding(prefix);
    if (local && local->declared) return Invalid(operation, "the element " + Quoted(tagName_) + " already has " + declaration);
    if (local && local->uri != uri)
        return Invalid(operation, declaration + "=" + Quoted(uri) + " disagrees with the names of the element, which bind " +
                                      Quoted(prefix) + " to " + Quoted(local->uri));
    Attribute attribute{ZELUnicodeString(declaration), prefix, ZELUnicodeString(ZELXMLNSNamespaceURI), uri};
    hr = CheckNew(attribute);
    if (FAILED(hr)) return hr;
    tagAttributes_.push_back(std::move(attribute));
    // When the element's name has bound the prefix already, the binding is only marked as
    // declared. So WriteStartElement("p", "a", "urn:x") followed by xmlns:p="urn:x" writes one
    // declaration, not two.
    if (local) local->declared = true;
    else Bind(prefix, uri, true);
    return S_OK;
}

HRESULT ZELXMLPPWriterImpl::WriteStartDocument(ZELBoolean declareStandalone, ZELBoolean standalone)
{
    const char* operation = "WriteStartDocument";
    HRESULT hr = Allow(operation, Place::Anywhere);
    if (FAILED(hr)) return hr;
    if (stage_ != Stage::Start) return Order(operation, "the document has begun already: it must be the first call");
    return StartDocument(declareStandalone != 0, standalone != 0);
}

// The tag is only recorded here; WriteStartTag writes it later. The tests stand before BeginItem,
// so a refused element leaves the document and the previous held tag as they were.
HRESULT ZELXMLPPWriterImpl::WriteStartElement(const ZELUnicodeString& prefix, const ZELUnicodeString& localName,
                                              const ZELUnicodeString& namespaceUri)
{
    const char* operation = "WriteStartElement";
    HRESULT hr = Allow(operation, Place::Anywhere);
    if (FAILED(hr)) return hr;
    const ZELUnicodeString name = Qualified(prefix, localName);
    if (stage_ == Stage::Epilog)
        return Order(operation, "a document has one root element: " + Quoted(name) + " would be a second one");
    hr = checks_.NCName(operation, "local name", localName);
    if (SUCCEEDED(hr)) hr = CheckPrefix(checks_, operation, prefix, namespaceUri);
    if (SUCCEEDED(hr)) hr = checks_.NamespaceName(operation, namespaceUri);
    if (SUCCEEDED(hr)) hr = repertoire_.Check(operation, "the name", name);
    if (SUCCEEDED(hr) && namespaceUri == ZELXMLNSNamespaceURI)
        hr = Invalid(operation, "elements cannot be in the xmlns namespace");
    // A prefix given without a URI must be found now, while refusing still costs nothing. This is
    // what lets Resolve succeed further down.
    if (SUCCEEDED(hr) && !prefix.IsEmpty() && namespaceUri.IsEmpty() && !scope_.Find(prefix))
        hr = Invalid(operation, "the prefix " + Quoted(prefix) +
                                    " of the element is not bound to a namespace: give its namespace URI");
    if (FAILED(hr)) return hr;

    hr = BeginItem(true);
    if (FAILED(hr)) return hr;
    stage_ = Stage::Content;
    open_.push_back({name});
    // The scope is opened after BeginItem and before Bind, so that the bindings made for this tag
    // belong to it and end with it.
    scope_.Open();
    tagHeld_ = true;
    tagName_ = name;
    // These lists can be emptied only now: BeginItem may just have written the previous tag from
    // them.
    tagAttributes_.clear();
    tagBindings_.clear();
    ZELUnicodeString uri = namespaceUri;
    if (prefix.IsEmpty() && uri.IsEmpty()) {
        // No namespace: undo a default namespace in scope.
        const ZELUnicodeString* defaultUri = scope_.Find("");
        // Under a parent with xmlns="urn:x", an element without prefix and URI gets xmlns="". If
        // the default namespace in scope is already empty, nothing is added, so nested elements do
        // not repeat it.
        if (defaultUri && !defaultUri->IsEmpty()) Bind("", "", false);
        return S_OK;
    }
    bool bind = false;
    hr = Resolve(operation, prefix, uri, "element", bind);  // cannot fail: checked above
    if (bind) Bind(prefix, uri, false);
    return hr;
}

HRESULT ZELXMLPPWriterImpl::WriteAttribute(const ZELUnicodeString& prefix, const ZELUnicodeString& localName,
                                           const ZELUnicodeString& namespaceUri, const ZELUnicodeString& value)
{
    const char* operation = "WriteAttribute";
    HRESULT hr = Allow(operation, Place::Anywhere);
    if (FAILED(hr)) return hr;
    if (!tagHeld_)
        return Order(operation, "an attribute must follow WriteStartElement or another WriteAttribute, "
                                "before any content of the element");
    hr = Checks::Characters(operation, "the value", value);
    if (FAILED(hr)) return hr;
    // Declarations come in two shapes: the prefix xmlns with the declared prefix as local name, or
    // the bare name xmlns for the default namespace. Both go to Declare and skip the checks below,
    // which would refuse the prefix xmlns.
    const bool declaration = prefix == "xmlns" || (prefix.IsEmpty() && localName == "xmlns");
    if (declaration) {
        if (!namespaceUri.IsEmpty() && namespaceUri != ZELXMLNSNamespaceURI)
            return Invalid(operation, "a namespace declaration is in the namespace " + std::string(ZELXMLNSNamespaceURI));
        return Declare(prefix.IsEmpty() ? ZELUnicodeString() : localName, value);
    }
    hr = checks_.NCName(operation, "local name", localName);
    if (SUCCEEDED(hr)) hr = CheckPrefix(checks_, operation, prefix, namespaceUri);
    if (SUCCEEDED(hr)) hr = checks_.NamespaceName(operation, namespaceUri);
    if (SUCCEEDED(hr)) hr = repertoire_.Check(operation, "the name", Qualified(prefix, localName));
    if (FAILED(hr)) return hr;
    if (namespaceUri == ZELXMLNSNamespaceURI)
        return Invalid(operation, "only namespace declarations (prefix xmlns) are in the xmlns namespace");
    // A default namespace does not apply to attributes, so without a prefix the namespace could
    // not be expressed in the markup.
    if (prefix.IsEmpty() && !namespaceUri.IsEmpty())
        return Invalid(operation, "the attribute " + Quoted(localName) + " is in a namespace and needs a prefix");
    ZELUnicodeString uri = namespaceUri;
    bool bind = false;
    if (!prefix.IsEmpty()) hr = Resolve(operation, prefix, uri, "attribute", bind);
    Attribute attribute{Qualified(prefix, localName), localName, uri, value};
    if (SUCCEEDED(hr)) hr = CheckNew(attribute);
    if (FAILED(hr)) return hr;
    // The binding waits until CheckNew has passed, so a refused attribute leaves no stray
    // declaration on the tag.
    if (bind) Bind(prefix, uri, false);
    tagAttributes_.push_back(std::move(attribute));
    return S_OK;
}

HRESULT ZELXMLPPWriterImpl::WriteProcessingInstruction(const ZELUnicodeString& target, const ZELUnicodeString& data)
{
    const char* operation = "WriteProcessingInstruction";
    HRESULT hr = Allow(operation, Place::Anywhere);
    if (SUCCEEDED(hr)) hr = Checks::Name(operation, "target", target);
    if (FAILED(hr)) return hr;
    // Namespaces keep colons for element and attribute names.
    if (target.View().find(':') != std::string_view::npos)
        return Invalid(operation, "the target " + Quoted(target) + " may not contain a colon");
    // Setting bit 0x20 turns ASCII capitals into small letters, so "XML" and "Xml" are caught as
    // well. The length test lets longer targets such as "xml-stylesheet" through.
    if (target.GetLengthInByte() == 3 && (target.View()[0] | 0x20) == 'x' && (target.View()[1] | 0x20) == 'm' &&
        (target.View()[2] | 0x20) == 'l')
        return Invalid(operation, "the target " + Quoted(target) + " is reserved");
    hr = Checks::Characters(operation, "the data", data);
    // A "?>" in the data would end the instruction early and leave the rest as content.
    if (SUCCEEDED(hr)) hr = Checks::Without(operation, "the data", data, "?>");
    if (SUCCEEDED(hr)) hr = repertoire_.Check(operation, "the target", target);
    if (SUCCEEDED(hr)) hr = repertoire_.Check(operation, "the data", data);
    if (SUCCEEDED(hr)) hr = BeginItem(true);
    if (FAILED(hr)) return hr;
    const std::string_view dataText = data.View();
    return Check(markup_->ProcessingInstruction(target.View(), data.IsEmpty() ? nullptr : &dataText), operation);
}

HRESULT ZELXMLPPWriterImpl::WriteComment(const ZELUnicodeString& text)
{
    const char* operation = "WriteComment";
    HRESULT hr = Allow(operation, Place::Anywhere);
    if (SUCCEEDED(hr)) hr = Checks::Characters(operation, "the text", text);
    if (SUCCEEDED(hr)) hr = Checks::Without(operation, "the text", text, "--");
    // A character the encoding lacks must be refused here, because libxml2 would replace it with a
    // character reference, which is plain text inside a comment. U+20AC in ISO-8859-1 would read
    // as the seven characters &#8364;. Text and attribute values need no such check, since
    // references work there.
    if (SUCCEEDED(hr)) hr = repertoire_.Check(operation, "the text", text);
    // A last "-" would run into the closing "-->": "a-" would give "<!--a--->", which XML does not
    // allow.
    if (SUCCEEDED(hr) && !text.IsEmpty() && text.View().back() == '-')
        hr = Invalid(operation, "the text may not end with \"-\"");
    if (SUCCEEDED(hr)) hr = BeginItem(true);
    if (FAILED(hr)) return hr;
    return Check(markup_->Comment(text.View()), operation);
}

HRESULT ZELXMLPPWriterImpl::WriteDocumentType(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                                              const ZELUnicodeString& systemId, const ZELUnicodeString& internalSubset)
{
    const char* operation = "WriteDocumentType";
    HRESULT hr = Allow(operation, Place::Anywhere);
    if (FAILED(hr)) return hr;
    if (stage_ == Stage::Content || stage_ == Stage::Epilog)
        return Order(operation, "the document type must come before the root element");
    if (doctypeWritten_) return Order(operation, "the document has a document type already");
    hr = Checks::Name(operation, "document type name", name);
    if (SUCCEEDED(hr)) hr = Checks::PublicId(operation, publicId);
    if (SUCCEEDED(hr)) hr = Checks::Characters(operation, "the system identifier", systemId);
    if (SUCCEEDED(hr)) hr = Checks::Characters(operation, "the internal subset", internalSubset);
    if (SUCCEEDED(hr)) hr = repertoire_.Check(operation, "the document type name", name);
    if (SUCCEEDED(hr)) hr = repertoire_.Check(operation, "the system identifier", systemId);
    if (SUCCEEDED(hr)) hr = repertoire_.Check(operation, "the internal subset", internalSubset);
    if (FAILED(hr)) return hr;
    if (!publicId.IsEmpty() && systemId.IsEmpty())
        return Invalid(operation, "a public identifier needs a system identifier");
    // The identifier is written between quotes and has no escapes. With one kind of quote inside,
    // the other kind can enclose it; with both, neither can.
    if (systemId.View().find('"') != std::string_view::npos && systemId.View().find('\'') != std::string_view::npos)
        return Invalid(operation, "the system identifier holds both kinds of quotes");
    hr = BeginItem(true);
    if (FAILED(hr)) return hr;
    // Set only once the checks have passed, so a refused document type can be tried again with
    // other arguments.
    doctypeWritten_ = true;
    // The serializer takes pointers so that null can mean "absent"; these views are named
    // variables because they must outlive the call.
    const std::string_view publicText = publicId.View(), systemText = systemId.View(), subsetText = internalSubset.View();
    return Check(markup_->DocumentType(name.View(), publicId.IsEmpty() ? nullptr : &publicText,
                                       systemId.IsEmpty() ? nullptr : &systemText,
                                       internalSubset.IsEmpty() ? nullptr : &subsetText),
                 operation);
}

HRESULT ZELXMLPPWriterImpl::WriteCData(const ZELUnicodeString& text)
{
    const char* operation = "WriteCData";
    HRESULT hr = Allow(operation, Place::InElement);
    if (SUCCEEDED(hr)) hr = Checks::Characters(operation, "the text", text);
    if (SUCCEEDED(hr)) hr = Checks::Without(operation, "the text", text, "]]>");
    if (SUCCEEDED(hr)) hr = repertoire_.Check(operation, "the text", text);
    // CDATA counts as text, so it stops indentation in the parent just as WriteCharacters does.
    if (SUCCEEDED(hr)) hr = BeginItem(false);
    if (FAILED(hr)) return hr;
    return Check(markup_->CData(text.View()), operation);
}

HRESULT ZELXMLPPWriterImpl::WriteCharacters(const ZELUnicodeString& text)
{
    const char* operation = "WriteCharacters";
    HRESULT hr = Allow(operation, Place::Anywhere);
    if (FAILED(hr)) return hr;
    if (stage_ != Stage::Content && !Checks::IsWhiteSpace(text))
        return Order(operation, "text outside the root element may only be white space");
    hr = Checks::Characters(operation, "the text", text);
    // Empty text ends here, before BeginItem: it does not write the held start tag, and attributes
    // may still follow.
    if (FAILED(hr) || text.IsEmpty()) return hr;
    hr = BeginItem(false);
    if (FAILED(hr)) return hr;
    if (!open_.empty()) return Check(markup_->Text(text.View()), operation);
    // White space outside the root goes as it is: escaped, a carriage return would be a
    // character reference, which XML does not allow there.
    atLineStart_ = text.View().back() == '\n';
    return Check(markup_->Raw(text.View()), operation);
}

HRESULT ZELXMLPPWriterImpl::WriteEntityReference(const ZELUnicodeString& name)
{
    const char* operation = "WriteEntityReference";
    HRESULT hr = Allow(operation, Place::InElement);
    if (SUCCEEDED(hr)) hr = Checks::Name(operation, "entity name", name);
    if (SUCCEEDED(hr)) hr = repertoire_.Check(operation, "the entity name", name);
    if (SUCCEEDED(hr)) hr = BeginItem(false);
    if (FAILED(hr)) return hr;
    // Written raw, because the text route would escape the ampersand. The name is checked for its
    // form, not for whether the document declares such an entity.
    std::string reference = "&";
    reference += name.View();
    reference += ';';
    return Raw(reference);
}

HRESULT ZELXMLPPWriterImpl::WriteCharacterEntity(uint32_t codePoint)
{
    const char* operation = "WriteCharacterEntity";
    HRESULT hr = Allow(operation, Place::InElement);
    if (FAILED(hr)) return hr;
    if (!Checks::IsXmlChar(codePoint)) {
        char text[64];
        std::snprintf(text, sizeof text, "U+%04X is not a character XML allows", static_cast<unsigned>(codePoint));
        return Invalid(operation, text);
    }
    hr = BeginItem(false);
    if (FAILED(hr)) return hr;
    // The reference is decimal: code point 0x41 is written as &#65;.
    return Raw("&#" + std::to_string(codePoint) + ";");
}

// Needs an open element; WriteEndElement and WriteEndDocument make sure of that. A tag still held
// is written first, so an element without content still gets its attributes and declarations.
HRESULT ZELXMLPPWriterImpl::EndElement()
{
    HRESULT hr = tagHeld_ ? WriteStartTag() : S_OK;
    if (FAILED(hr)) return hr;
    // A copy, because its flags are read after pop_back has destroyed the original.
    const OpenElement closing = open_.back();
    open_.pop_back();
    scope_.Close();
    // The element is already popped, so the end tag lines up with its start tag: the root's gets a
    // line feed and no indent. Without child markup, or with text, the end tag follows directly.
    if (settings_.indent && closing.hadChild && !closing.hadText) hr = Indent(open_.size());
    if (SUCCEEDED(hr)) hr = Check(markup_->EndElement(), "WriteEndElement");
    if (open_.empty()) stage_ = Stage::Epilog;
    return hr;
}

HRESULT ZELXMLPPWriterImpl::WriteEndElement()
{
    const char* operation = "WriteEndElement";
    HRESULT hr = Allow(operation, Place::Anywhere);
    if (FAILED(hr)) return hr;
    if (open_.empty()) return Order(operation, "no element is open");
    return EndElement();
}

HRESULT ZELXMLPPWriterImpl::WriteEndDocument()
{
    const char* operation = "WriteEndDocument";
    HRESULT hr = Allow(operation, Place::Anywhere);
    if (FAILED(hr)) return hr;
    // In these two stages no element has been started through WriteStartElement. After the root is
    // closed the loop below has nothing to do and the call just finishes the output.
    if (stage_ == Stage::Start || stage_ == Stage::Prolog) return Order(operation, "the document has no root element");
    while (!open_.empty() && SUCCEEDED(hr)) hr = EndElement();
    // The conversion buffer is flushed within the argument of Check, so a source failure it brings
    // out through OnWrite is reported by this very call.
    if (SUCCEEDED(hr)) hr = Check(markup_->EndDocument() && (!out_ || xmlOutputBufferFlush(out_) >= 0), operation);
    if (FAILED(hr)) return hr;
    // Set before the source is flushed: should the flush fail, broken_ is set as well, and Allow
    // then reports that failure ahead of the finished stage.
    stage_ = Stage::Ended;
    hr = source_->Flush();
    if (FAILED(hr)) {
        broken_ = hr;
        ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
        brokenText_ = error ? error->GetMessageText() : ZELUnicodeString("the output source failed to flush");
        if (error) error->Release();
        return ZELFail(broken_, brokenText_);
    }
    return S_OK;
}

// The text goes out unchecked and unescaped, and the elements in it are not tracked: stage_ and
// open_ do not move, so the caller answers for its form. It counts as text for indentation. Unlike
// WriteCharacters, an empty string still writes a held start tag.
HRESULT ZELXMLPPWriterImpl::WriteRawXml(const ZELUnicodeString& xml)
{
    HRESULT hr = Allow("WriteRawXml", Place::Anywhere);
    if (SUCCEEDED(hr)) hr = BeginItem(false);
    if (FAILED(hr) || xml.IsEmpty()) return hr;
    return Raw(xml.View());
}
