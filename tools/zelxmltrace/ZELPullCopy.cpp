// The copy of a pull reader's document through a streaming writer, event by event.
#include "ZELPullCopy.h"

#include <string>
#include <string_view>

#include "ZELError.h"

namespace {

// The namespace of the xmlns attributes, which the writer takes by their names alone.
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

}  // namespace

// Every reader and writer call in this class passes through here with its name, and the result
// goes back unchanged, so callers can chain on it. The first failure sets failed_ and a later one
// leaves it alone. Only the pointer is stored, so `operation` must outlive the object, as the
// string literals passed here do.
HRESULT ZELPullCopy::Check(HRESULT hr, const char* operation)
{
    if (FAILED(hr) && !failed_) failed_ = operation;
    return hr;
}

// Reached from the Characters case of CopyEvent, before anything of that event is written. No
// toolkit call has failed at this point, so failed_ is set here directly instead of through Check.
HRESULT ZELPullCopy::RefuseReference(const ZELUnicodeString& name, int32_t line)
{
    // The reader reports no document type declaration, so the copy has none to declare
    // the entity in, and "&name;" without one makes a document no parser takes.
    if (!failed_) failed_ = "the copy";
    return ZELFail(E_FAIL, ZELUnicodeString("line " + std::to_string(line) + ": the entity '" +
                                            std::string(name.View()) +
                                            "' is kept as a reference (declared where the reader did not read), "
                                            "and the copy, which has no document type declaration, cannot declare it"));
}

// Fills the four names of the current event. The first failing read skips the others, so `names`
// is complete only when the result is a success.
HRESULT ZELPullCopy::ReadNames(ZELIXMLPPReader& reader, Names& names)
{
    HRESULT hr = Check(reader.GetName(names.name), "ZELIXMLPPReader::GetName");
    if (SUCCEEDED(hr)) hr = Check(reader.GetPrefix(names.prefix), "ZELIXMLPPReader::GetPrefix");
    if (SUCCEEDED(hr)) hr = Check(reader.GetLocalName(names.localName), "ZELIXMLPPReader::GetLocalName");
    if (SUCCEEDED(hr)) hr = Check(reader.GetNamespaceUri(names.namespaceUri), "ZELIXMLPPReader::GetNamespaceUri");
    return hr;
}

// The counterpart of ReadNames for one attribute. `index` must be below the count the reader gave
// for the current event; the loop in CopyAttributes sees to that.
HRESULT ZELPullCopy::ReadAttributeNames(ZELIXMLPPReader& reader, uint32_t index, Names& names)
{
    HRESULT hr = Check(reader.GetAttributeName(index, names.name), "ZELIXMLPPReader::GetAttributeName");
    if (SUCCEEDED(hr))
        hr = Check(reader.GetAttributePrefix(index, names.prefix), "ZELIXMLPPReader::GetAttributePrefix");
    if (SUCCEEDED(hr))
        hr = Check(reader.GetAttributeLocalName(index, names.localName), "ZELIXMLPPReader::GetAttributeLocalName");
    if (SUCCEEDED(hr))
        hr = Check(reader.GetAttributeNamespaceUri(index, names.namespaceUri),
                   "ZELIXMLPPReader::GetAttributeNamespaceUri");
    return hr;
}

// Every attribute of the current event, each written as it is read.
HRESULT ZELPullCopy::CopyAttributes(ZELIXMLPPReader& reader, ZELIXMLPPWriter& writer)
{
    uint32_t count = 0;
    // If the count cannot be read, the loop condition fails before the first pass and this result
    // is returned.
    HRESULT hr = Check(reader.GetAttributeCount(count), "ZELIXMLPPReader::GetAttributeCount");
    Names names;
    ZELUnicodeString value;
    for (uint32_t i = 0; SUCCEEDED(hr) && i < count; ++i) {
        ZELBoolean isDefault = 0;
        hr = ReadAttributeNames(reader, i, names);
        if (SUCCEEDED(hr)) hr = Check(reader.GetAttributeValue(i, value), "ZELIXMLPPReader::GetAttributeValue");
        // The answer does not change what is written: a defaulted attribute goes out just like one
        // given in the document. A failure to answer still ends the copy.
        if (SUCCEEDED(hr)) hr = Check(reader.IsAttributeDefault(i, isDefault), "ZELIXMLPPReader::IsAttributeDefault");
        // `names` and `value` are reused from one attribute to the next, so after a failed read
        // they may still hold parts of the previous attribute and must not be written.
        if (FAILED(hr)) break;
        // An xmlns attribute keeps its prefix and local name but is passed on without its
        // namespace URI; other attributes keep all three.
        const bool declaration = names.namespaceUri.View() == kXmlnsNamespace;
        hr = Check(writer.WriteAttribute(names.prefix, names.localName,
                                         declaration ? ZELUnicodeString() : names.namespaceUri, value),
                   "ZELIXMLPPWriter::WriteAttribute");
    }
    return hr;
}

HRESULT ZELPullCopy::CopyEvent(ZELIXMLPPReader& reader, ZELIXMLPPWriter& writer, ZELXMLPPEvent event)
{
    // Counted before the reads, so an event that then fails is included in Events().
    ++events_;
    Names names;
    ZELUnicodeString text;
    int32_t line = 0;
    int32_t column = 0;
    // All these reads come before the switch, even for kinds that use none of them, such as
    // EndElement. Apart from attributes, an event that cannot be read in full therefore has
    // nothing written.
    HRESULT hr = ReadNames(reader, names);
    if (SUCCEEDED(hr)) hr = Check(reader.GetText(text), "ZELIXMLPPReader::GetText");
    if (SUCCEEDED(hr)) hr = Check(reader.GetLine(line), "ZELIXMLPPReader::GetLine");
    if (SUCCEEDED(hr)) hr = Check(reader.GetColumn(column), "ZELIXMLPPReader::GetColumn");
    if (FAILED(hr)) return hr;

    switch (event) {
    case ZELXMLPPEvents::StartDocument:
        return Check(writer.WriteStartDocument(0, 0), "ZELIXMLPPWriter::WriteStartDocument");
    case ZELXMLPPEvents::StartElement:
        hr = Check(writer.WriteStartElement(names.prefix, names.localName, names.namespaceUri),
                   "ZELIXMLPPWriter::WriteStartElement");
        // The attributes belong to the start tag just written, so they have to go out before the
        // next event is copied.
        return SUCCEEDED(hr) ? CopyAttributes(reader, writer) : hr;
    case ZELXMLPPEvents::EndElement:
        return Check(writer.WriteEndElement(), "ZELIXMLPPWriter::WriteEndElement");
    case ZELXMLPPEvents::Characters:
        // A name on a Characters event marks an entity kept as a reference; plain text comes with
        // an empty name and is written as it is.
        if (!names.name.IsEmpty()) return RefuseReference(names.name, line);
        return Check(writer.WriteCharacters(text), "ZELIXMLPPWriter::WriteCharacters");
    case ZELXMLPPEvents::Comment:
        return Check(writer.WriteComment(text), "ZELIXMLPPWriter::WriteComment");
    case ZELXMLPPEvents::ProcessingInstruction:
        return Check(writer.WriteProcessingInstruction(names.name, text),
                     "ZELIXMLPPWriter::WriteProcessingInstruction");
    case ZELXMLPPEvents::EndDocument:
        return Check(writer.WriteEndDocument(), "ZELIXMLPPWriter::WriteEndDocument");
    default:
        return S_OK;  // an event the writer has nothing for
    }
}

// Starts from Current, not Next, so the event the reader already stands on is copied too. If that
// is None, CopyEvent writes nothing for it and the loop moves on.
HRESULT ZELPullCopy::Copy(ZELIXMLPPReader& reader, ZELIXMLPPWriter& writer, const std::function<bool()>& afterEvent)
{
    ZELXMLPPEvent event = ZELXMLPPEvents::None;
    HRESULT hr = Check(reader.Current(event), "ZELIXMLPPReader::Current");
    while (SUCCEEDED(hr)) {
        hr = CopyEvent(reader, writer, event);
        // Runs after EndDocument as well, so answering false there still gives kStopped. This
        // return does not go through Check, so FailedOperation() stays null for a stop that was
        // asked for.
        if (SUCCEEDED(hr) && afterEvent && !afterEvent()) return kStopped;
        // Leaving before Next keeps the reader on EndDocument, without asking it for an event past
        // the end.
        if (FAILED(hr) || event == ZELXMLPPEvents::EndDocument) break;
        hr = Check(reader.Next(event), "ZELIXMLPPReader::Next");
    }
    // Any other success code of the last call is turned into S_OK.
    return FAILED(hr) ? hr : S_OK;
}
