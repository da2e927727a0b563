// Pull-parser events as data: recording, describing, comparing, writing back.
#include "ZELPullEvents.h"

#include "ZELError.h"

namespace {

// Turns a pull parser's pass into plain data that can be printed, compared or replayed. Reading
// copies each event with its attributes until the document ends, a call fails or the limit is
// reached, and keeps the final result with its message. Comparison works on those records,
// optionally after merging neighbouring text, and uses the descriptions to report the first
// difference. Writing walks the same events and feeds them to a writer in order. Strings are held
// as std::string and converted at the interface boundary.
std::string S(const ZELUnicodeString& text) { return std::string(text.View()); }
ZELUnicodeString U(const std::string& text) { return ZELUnicodeString(text); }

// The namespace reserved for xmlns declarations; the writing pass recognises declarations by it.
const char* const kXmlnsUri = "http://www.w3.org/2000/xmlns/";

const char* EventName(ZELXMLPPEvent code)
{
    static const char* const names[] = {"None",       "StartDocument", "StartElement",          "EndElement",
                                        "Characters", "Comment",       "ProcessingInstruction", "EndDocument"};
    return code >= 0 && code <= 7 ? names[code] : "???";
}

// Escapes line breaks, tabs, quotes and backslashes so that a description stays on one line and
// the end of the text is clear: it's becomes 'it\'s'.
std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\n') quoted += "\\n";
        else if (c == '\r') quoted += "\\r";
        else if (c == '\t') quoted += "\\t";
        else if (c == '\'' || c == '\\') quoted += std::string("\\") + c;
        else quoted += c;
    }
    return quoted + "'";
}

// Returns an empty string when no error is recorded for hr. The error object is released once its
// text has been copied.
std::string LastError(HRESULT hr)
{
    ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
    if (!error) return std::string();
    std::string text = S(error->GetMessageText());
    error->Release();
    return text;
}

// Calls every accessor even after one has failed, and leaves the first failure in `failure`, which
// the caller must set to a success code beforehand.
ZELPullEvent ReadEvent(ZELIXMLPPReader& reader, ZELXMLPPEvent code, HRESULT& failure)
{
    ZELPullEvent event;
    event.code = code;
    ZELUnicodeString text;
    // The shared text buffer is copied out right after each call, before the next accessor
    // overwrites it.
    auto take = [&](HRESULT hr, std::string& into) {
        if (FAILED(hr) && SUCCEEDED(failure)) failure = hr;
        into = S(text);
    };
    take(reader.GetName(text), event.name);
    take(reader.GetPrefix(text), event.prefix);
    take(reader.GetLocalName(text), event.localName);
    take(reader.GetNamespaceUri(text), event.namespaceUri);
    take(reader.GetText(text), event.text);
    uint32_t count = 0;
    // Failures of the count, default flag and position calls are reported as E_FAIL, and only if
    // nothing failed earlier.
    if (FAILED(reader.GetAttributeCount(count)) && SUCCEEDED(failure)) failure = E_FAIL;
    for (uint32_t i = 0; i < count; ++i) {
        ZELPullAttribute a;
        take(reader.GetAttributeName(i, text), a.name);
        take(reader.GetAttributePrefix(i, text), a.prefix);
        take(reader.GetAttributeLocalName(i, text), a.localName);
        take(reader.GetAttributeNamespaceUri(i, text), a.namespaceUri);
        take(reader.GetAttributeValue(i, text), a.value);
        ZELBoolean isDefault = 0;
        if (FAILED(reader.IsAttributeDefault(i, isDefault)) && SUCCEEDED(failure)) failure = E_FAIL;
        a.isDefault = isDefault != 0;
        event.attributes.push_back(std::move(a));
    }
    if (FAILED(reader.GetLine(event.line)) && SUCCEEDED(failure)) failure = E_FAIL;
    if (FAILED(reader.GetColumn(event.column)) && SUCCEEDED(failure)) failure = E_FAIL;
    return event;
}

// The default flag can be left out because a defaulted attribute that is written back becomes an
// ordinary one.
bool SameAttribute(const ZELPullAttribute& a, const ZELPullAttribute& b, const ZELPullComparison& how)
{
    return a.name == b.name && a.prefix == b.prefix && a.localName == b.localName &&
           a.namespaceUri == b.namespaceUri && a.value == b.value && (!how.defaults || a.isDefault == b.isDefault);
}

// Attributes are compared by index, so the same attributes in another order count as a difference.
bool SameEvent(const ZELPullEvent& a, const ZELPullEvent& b, const ZELPullComparison& how)
{
    if (a.code != b.code || a.name != b.name || a.prefix != b.prefix || a.localName != b.localName ||
        a.namespaceUri != b.namespaceUri || a.text != b.text || a.attributes.size() != b.attributes.size())
        return false;
    if (how.positions && (a.line != b.line || a.column != b.column)) return false;
    for (size_t i = 0; i < a.attributes.size(); ++i)
        if (!SameAttribute(a.attributes[i], b.attributes[i], how)) return false;
    return true;
}

std::vector<ZELPullEvent> Coalesced(const std::vector<ZELPullEvent>& events)
{
    std::vector<ZELPullEvent> merged;
    for (const ZELPullEvent& e : events) {
        // A Characters event with a name is an entity reference. It is never merged and also ends
        // a run: 'a', 'b', &e;, 'c' becomes 'ab', &e;, 'c'.
        const bool plainText = e.code == ZELXMLPPEvents::Characters && e.name.empty();
        if (plainText && !merged.empty() && merged.back().code == ZELXMLPPEvents::Characters &&
            merged.back().name.empty()) {
            // Only the text grows; the merged event keeps the line and column of its first piece.
            merged.back().text += e.text;
            continue;
        }
        merged.push_back(e);
    }
    return merged;
}

}  // namespace

ZELPullRecord ZELReadPullEvents(ZELIXMLPPReader& reader, size_t maxEvents)
{
    ZELPullRecord record;
    ZELXMLPPEvent code = ZELXMLPPEvents::None;
    // Starts at the reader's present event, so a reader that has already been advanced is recorded
    // from there on.
    HRESULT hr = reader.Current(code);
    // When the limit stops the loop, Next has already run, so the reader stands one event past the
    // last one recorded and the result is that of this Next.
    while (SUCCEEDED(hr) && record.events.size() < maxEvents) {
        HRESULT failure = S_OK;
        // Stored before the failure is checked, so the event whose accessor failed is still the
        // last in the record.
        record.events.push_back(ReadEvent(reader, code, failure));
        hr = failure;
        if (FAILED(hr) || code == ZELXMLPPEvents::EndDocument) break;
        hr = reader.Next(code);
    }
    record.result = hr;
    if (FAILED(hr)) record.message = LastError(hr);
    return record;
}

std::string ZELDescribePullEvent(const ZELPullEvent& e, bool positions)
{
    std::string line = EventName(e.code);
    switch (e.code) {
    case ZELXMLPPEvents::StartElement:
    case ZELXMLPPEvents::EndElement:
        line += " " + e.name + " {" + e.namespaceUri + "}" + e.localName;
        if (e.prefix.size()) line += " prefix " + e.prefix;
        break;
    case ZELXMLPPEvents::Characters:
        // A named event shows its entity first: name e with text x gives "Characters &e; 'x'".
        line += e.name.empty() ? " " + Quote(e.text) : " &" + e.name + "; " + Quote(e.text);
        break;
    case ZELXMLPPEvents::Comment:
        line += " " + Quote(e.text);
        break;
    case ZELXMLPPEvents::ProcessingInstruction:
        line += " " + e.name + " " + Quote(e.text);
        break;
    default:
        // Events such as StartDocument normally print just their name; unexpected name or text is
        // shown so it isn't lost.
        if (!e.name.empty() || !e.text.empty()) line += " " + e.name + " " + Quote(e.text);
        break;
    }
    if (!e.attributes.empty()) {
        line += " [";
        for (size_t i = 0; i < e.attributes.size(); ++i) {
            const ZELPullAttribute& a = e.attributes[i];
            if (i) line += ", ";
            line += a.name + "={" + a.namespaceUri + "}" + a.localName + "=" + Quote(a.value);
            if (a.prefix.size()) line += " prefix " + a.prefix;
            if (a.isDefault) line += " default";
        }
        line += "]";
    }
    if (positions) line += " @" + std::to_string(e.line) + ":" + std::to_string(e.column);
    return line;
}

std::string ZELDescribePullEvents(const ZELPullRecord& record, bool positions)
{
    std::string text;
    for (const ZELPullEvent& e : record.events) text += ZELDescribePullEvent(e, positions) + "\n";
    // The failure line comes after the events, so a partial pass still shows how far it got.
    if (FAILED(record.result)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(record.result));
        text += std::string("failed ") + code + " " + record.message + "\n";
    }
    return text;
}

std::string ZELComparePullEvents(const ZELPullRecord& expected, const ZELPullRecord& actual,
                                 const ZELPullComparison& how)
{
    // Merging comes first, so the event numbers in the messages count merged events, not raw ones.
    const std::vector<ZELPullEvent> a = how.coalesceText ? Coalesced(expected.events) : expected.events;
    const std::vector<ZELPullEvent> b = how.coalesceText ? Coalesced(actual.events) : actual.events;
    // Runs to the end of the longer list; the first index that only one side has is reported as
    // unexpected or missing.
    for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
        if (i >= a.size()) return "event " + std::to_string(i) + ": unexpected " + ZELDescribePullEvent(b[i], how.positions);
        if (i >= b.size()) return "event " + std::to_string(i) + ": missing " + ZELDescribePullEvent(a[i], how.positions);
        if (!SameEvent(a[i], b[i], how))
            return "event " + std::to_string(i) + ": expected " + ZELDescribePullEvent(a[i], how.positions) +
                   "\n  but got " + ZELDescribePullEvent(b[i], how.positions);
    }
    // Reached only when the events agree, so a difference in events takes precedence over one in
    // the result or message.
    if (expected.result != actual.result || expected.message != actual.message)
        return "the passes end differently: " + std::to_string(expected.result) + " '" + expected.message + "' and " +
               std::to_string(actual.result) + " '" + actual.message + "'";
    return std::string();
}

HRESULT ZELWritePullEvents(const ZELPullRecord& record, ZELIXMLPPWriter& writer)
{
    for (const ZELPullEvent& e : record.events) {
        HRESULT hr = S_OK;
        switch (e.code) {
        case ZELXMLPPEvents::StartElement:
            hr = writer.WriteStartElement(U(e.prefix), U(e.localName), U(e.namespaceUri));
            // Stops at the first attribute that fails, keeping its result for the check after the
            // switch.
            for (size_t i = 0; SUCCEEDED(hr) && i < e.attributes.size(); ++i) {
                const ZELPullAttribute& a = e.attributes[i];
                // A declaration goes as written; the writer knows it by its xmlns name.
                const bool declaration = a.namespaceUri == kXmlnsUri;
                hr = writer.WriteAttribute(U(a.prefix), U(a.localName), declaration ? ZELUnicodeString() : U(a.namespaceUri),
                                           U(a.value));
            }
            break;
        case ZELXMLPPEvents::EndElement: hr = writer.WriteEndElement(); break;
        case ZELXMLPPEvents::Characters:
            // An entity reference is written by name and its recorded text is dropped.
            hr = e.name.empty() ? writer.WriteCharacters(U(e.text)) : writer.WriteEntityReference(U(e.name));
            break;
        case ZELXMLPPEvents::Comment: hr = writer.WriteComment(U(e.text)); break;
        case ZELXMLPPEvents::ProcessingInstruction: hr = writer.WriteProcessingInstruction(U(e.name), U(e.text)); break;
        case ZELXMLPPEvents::EndDocument: hr = writer.WriteEndDocument(); break;
        // StartDocument and unknown codes write nothing.
        default: break;
        }
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}
