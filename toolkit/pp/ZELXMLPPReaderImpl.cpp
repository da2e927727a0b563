// The pull reader and its subtree readers over one shared pass.
#include "ZELXMLPPReaderImpl.h"

#include <string>

#include "ZELError.h"
#include "ZELPPResults.h"

// Lets several readers share one forward-only pass. The cursor's Subtrees list is a stack saying
// which reader may move it: a reader at level n owns entry n - 1 and opens its child at entry n.
// Calls that depend on the position first run Sync, which ends a reader whose entry is gone and
// skips what an open child left unread. Next then moves the cursor or just the reader's phase, and
// the name, text and attribute getters read the cursor only while that phase is Inside.
ZEL_DEFINE_CLASS(ZELXMLPPReaderImpl, ZELBaseUnknown::MetaObject(), "ZELnull")

namespace {

const char* EventName(ZELXMLPPEvent event)
{
    static const char* const names[] = {"None",       "StartDocument", "StartElement", "EndElement",
                                        "Characters", "Comment",       "ProcessingInstruction", "EndDocument"};
    return event >= 0 && event <= 7 ? names[event] : "an unknown event";
}

}  // namespace

ZELXMLPPReaderImpl::ZELXMLPPReaderImpl(std::shared_ptr<ZELXMLPPCursor> cursor, size_t level, uint64_t id, int depth)
    : cursor_(std::move(cursor)), level_(level), id_(id), depth_(depth)
{
}

// Adopt takes over the creation reference, so the returned handle holds the only one left, and a
// failed conversion destroys the reader.
ZELIXMLPPReader_var ZELXMLPPReaderImpl::Face(ZELXMLPPReaderImpl* created)
{
    ZELBaseUnknown_var object = ZELBaseUnknown_var::Adopt(created);
    return ZELIXMLPPReader_var(object);
}

HRESULT ZELXMLPPReaderImpl::Create(const ZELISAXInputSource_var& source, const ZELXMLPPReadSettings& settings,
                                   const ZELISAXEntityResolver_var& resolver, ZELIXMLPPReader_var& reader)
{
    reader = nullptr;
    std::shared_ptr<ZELXMLPPCursor> cursor;
    HRESULT hr = ZELXMLPPCursor::Open(source, settings, resolver, cursor);
    if (FAILED(hr)) return hr;
    reader = Face(new ZELXMLPPReaderImpl(std::move(cursor), 0, 0, 0));
    return reader ? S_OK : ZELFail(E_OUTOFMEMORY, "out of memory");
}

bool ZELXMLPPReaderImpl::Alive() const
{
    if (level_ == 0) return true;
    const auto& subtrees = cursor_->Subtrees();
    // The id is compared because a later subtree can reuse the slot: if the level 1 reader with id
    // 1 was dropped and another opened, entry 0 holds id 2 and the old reader is finished.
    return subtrees.size() >= level_ && subtrees[level_ - 1].id == id_;
}

// Must run before the cursor is read or moved for this reader. A reader whose entry is gone turns
// Done and gets S_OK, so its client sees an end of document, not an error.
HRESULT ZELXMLPPReaderImpl::Sync()
{
    if (!Alive()) {
        phase_ = Phase::Done;
        return S_OK;
    }
    auto& subtrees = cursor_->Subtrees();
    if (subtrees.size() <= level_) return S_OK;
    // Skip to the end of the subtree opened from here (and of those inside it).
    const int depth = subtrees[level_].depth;
    HRESULT hr = S_OK;
    // The test comes before the move, so a child already at its last EndElement costs no Advance.
    // For a child opened at depth 2, deeper EndElements are passed and the cursor stops on the one
    // at depth 2, which this reader then reports as its current event.
    while (SUCCEEDED(hr) && !(cursor_->Event() == ZELXMLPPEvents::EndElement && cursor_->Depth() == depth)) {
        if (cursor_->Failed()) hr = cursor_->Failure();
        else if (cursor_->Event() == ZELXMLPPEvents::EndDocument) break;
        else hr = cursor_->Advance();
    }
    subtrees.resize(level_);
    return hr;
}

// The phase alone is not enough: another reader may have run the shared cursor into a failure.
bool ZELXMLPPReaderImpl::Inside() { return phase_ == Phase::Inside && !cursor_->Failed(); }

HRESULT ZELXMLPPReaderImpl::Answer(ZELUnicodeString& text, void (ZELXMLPPCursor::*part)(ZELUnicodeString&) const)
{
    text = ZELUnicodeString();
    HRESULT hr = Sync();
    if (SUCCEEDED(hr) && Inside()) ((*cursor_).*part)(text);
    return hr;
}

HRESULT ZELXMLPPReaderImpl::Current(ZELXMLPPEvent& event)
{
    event = ZELXMLPPEvents::None;
    HRESULT hr = Sync();
    if (FAILED(hr)) return hr;
    switch (phase_) {
    case Phase::Before: event = ZELXMLPPEvents::StartDocument; break;
    case Phase::Done: event = ZELXMLPPEvents::EndDocument; break;
    case Phase::Inside: event = cursor_->Event(); break;
    }
    return S_OK;
}

HRESULT ZELXMLPPReaderImpl::Next(ZELXMLPPEvent& event)
{
    event = ZELXMLPPEvents::None;
    HRESULT hr = Sync();
    if (FAILED(hr)) return hr;
    switch (phase_) {
    case Phase::Before:
        phase_ = Phase::Inside;
        // A subtree starts at the element the cursor stands on.
        if (level_ == 0) hr = cursor_->Advance();
        break;
    case Phase::Inside:
        // A subtree ends without moving the cursor, which stays on the closing EndElement; the
        // parent can still read that event and leaves it with its own Next.
        if (level_ > 0 && cursor_->Event() == ZELXMLPPEvents::EndElement && cursor_->Depth() == depth_) {
            phase_ = Phase::Done;
            cursor_->Subtrees().resize(level_ - 1);
        } else {
            hr = cursor_->Advance();
        }
        break;
    case Phase::Done:
        break;
    }
    if (FAILED(hr)) return hr;
    if (phase_ == Phase::Inside && cursor_->Event() == ZELXMLPPEvents::EndDocument) phase_ = Phase::Done;
    return Current(event);
}

HRESULT ZELXMLPPReaderImpl::GetPrefix(ZELUnicodeString& prefix) { return Answer(prefix, &ZELXMLPPCursor::GetPrefix); }

HRESULT ZELXMLPPReaderImpl::GetName(ZELUnicodeString& name) { return Answer(name, &ZELXMLPPCursor::GetName); }

HRESULT ZELXMLPPReaderImpl::GetLocalName(ZELUnicodeString& localName) { return Answer(localName, &ZELXMLPPCursor::GetLocalName); }

HRESULT ZELXMLPPReaderImpl::GetNamespaceUri(ZELUnicodeString& namespaceUri) { return Answer(namespaceUri, &ZELXMLPPCursor::GetNamespaceUri); }

HRESULT ZELXMLPPReaderImpl::GetText(ZELUnicodeString& text) { return Answer(text, &ZELXMLPPCursor::GetText); }

HRESULT ZELXMLPPReaderImpl::GetAttributeCount(uint32_t& count)
{
    count = 0;
    HRESULT hr = Sync();
    if (SUCCEEDED(hr) && Inside()) count = cursor_->AttributeCount();
    return hr;
}

HRESULT ZELXMLPPReaderImpl::Part(uint32_t index, ZELXMLPPCursor::Part part, ZELUnicodeString& text)
{
    text = ZELUnicodeString();
    HRESULT hr = Sync();
    if (FAILED(hr)) return hr;
    if (!Inside())
        return ZELFail(E_INVALIDARG, ZELUnicodeString("attribute index " + std::to_string(index) +
                                                      " is out of range: the current event is not a StartElement"));
    return cursor_->GetAttribute(index, part, text);
}

HRESULT ZELXMLPPReaderImpl::GetAttributePrefix(uint32_t index, ZELUnicodeString& prefix)
{
    return Part(index, ZELXMLPPCursor::Part::Prefix, prefix);
}

HRESULT ZELXMLPPReaderImpl::GetAttributeName(uint32_t index, ZELUnicodeString& name)
{
    return Part(index, ZELXMLPPCursor::Part::Name, name);
}

HRESULT ZELXMLPPReaderImpl::GetAttributeLocalName(uint32_t index, ZELUnicodeString& localName)
{
    return Part(index, ZELXMLPPCursor::Part::LocalName, localName);
}

HRESULT ZELXMLPPReaderImpl::GetAttributeNamespaceUri(uint32_t index, ZELUnicodeString& namespaceUri)
{
    return Part(index, ZELXMLPPCursor::Part::NamespaceUri, namespaceUri);
}

HRESULT ZELXMLPPReaderImpl::GetAttributeValue(uint32_t index, ZELUnicodeString& value)
{
    return Part(index, ZELXMLPPCursor::Part::Value, value);
}

HRESULT ZELXMLPPReaderImpl::IsAttributeDefault(uint32_t index, ZELBoolean& isDefault)
{
    isDefault = 0;
    ZELUnicodeString ignored;
    // Borrowed for its Sync, phase and index checks; the text is dropped.
    HRESULT hr = Part(index, ZELXMLPPCursor::Part::Prefix, ignored);
    if (FAILED(hr)) return hr;
    bool result = false;
    hr = cursor_->IsAttributeDefault(index, result);
    isDefault = result ? 1 : 0;
    return hr;
}

HRESULT ZELXMLPPReaderImpl::GetLine(int32_t& line)
{
    line = 0;
    HRESULT hr = Sync();
    // Inside is not asked, so a position is also given before the first Next and after the end.
    if (SUCCEEDED(hr)) line = cursor_->Line();
    return hr;
}

HRESULT ZELXMLPPReaderImpl::GetColumn(int32_t& column)
{
    column = 0;
    HRESULT hr = Sync();
    if (SUCCEEDED(hr)) column = cursor_->Column();
    return hr;
}

HRESULT ZELXMLPPReaderImpl::Subtree(ZELIXMLPPReader_var& subtree)
{
    subtree = nullptr;
    HRESULT hr = Sync();
    if (FAILED(hr)) return hr;
    ZELXMLPPEvent event = ZELXMLPPEvents::None;
    Current(event);
    // A second Subtree call at the same element fails here, because Sync has already run the first
    // child to its EndElement. So does a call on a subtree reader before its first Next, as
    // Current then gives StartDocument.
    if (event != ZELXMLPPEvents::StartElement)
        return ZELFail(ZEL_E_XML_READ_STATE, ZELUnicodeString(std::string("Subtree needs the reader at a StartElement, not at ") +
                                                              EventName(event)));
    const uint64_t id = cursor_->NewSubtreeId();
    // A reader that is still alive after Sync finds exactly level_ entries, so the new one lands
    // at index level_, where a reader of level_ + 1 looks for it.
    cursor_->Subtrees().push_back({id, cursor_->Depth()});
    subtree = Face(new ZELXMLPPReaderImpl(cursor_, level_ + 1, id, cursor_->Depth()));
    return subtree ? S_OK : ZELFail(E_OUTOFMEMORY, "out of memory");
}

// Searches by calling Next, so the element the reader stands on is not considered and repeated
// calls find successive matches. Without a match, the rest of the document or subtree is used up
// and the result is S_OK with found at 0.
HRESULT ZELXMLPPReaderImpl::GotoElement(const ZELUnicodeString& localName, const ZELUnicodeString& namespaceUri,
                                        ZELBoolean& found)
{
    found = 0;
    if (localName.IsEmpty()) return ZELFail(E_INVALIDARG, "GotoElement needs a local name");
    const bool names = cursor_->Settings().namespaces;
    ZELUnicodeString name, uri;
    for (;;) {
        ZELXMLPPEvent event = ZELXMLPPEvents::None;
        HRESULT hr = Next(event);
        if (FAILED(hr) || event == ZELXMLPPEvents::EndDocument) return hr;
        if (event != ZELXMLPPEvents::StartElement) continue;
        if (names) {
            cursor_->GetLocalName(name);
            cursor_->GetNamespaceUri(uri);
        } else {
            // The uri stays empty on this path, so a call that gives a namespace URI matches
            // nothing and reads to the end.
            cursor_->GetName(name);
        }
        if (name == localName && uri == namespaceUri) {
            found = 1;
            return S_OK;
        }
    }
}

HRESULT ZELXMLPPReaderImpl::GetOptions(ZELListValZELUnicodeString& optionNames, ZELListValZELUnicodeString& optionValues)
{
    ZELXMLPPReaderOptions::Describe(cursor_->Settings(), optionNames, optionValues);
    return S_OK;
}
