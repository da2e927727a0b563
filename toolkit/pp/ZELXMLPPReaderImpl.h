// The toolkit's pull reader: a reader over a whole document, or over one element of
// it (Subtree). Both walk the same pass (ZELXMLPPCursor, which says how libxml2's nodes
// become events, names, attributes and positions).
//
// The event sequence of a reader over a document:
//   StartDocument   the current event before the first Next;
//   the document's events in order (StartElement ... EndElement, Characters, Comment,
//   ProcessingInstruction; the DTD is skipped);
//   EndDocument     after the root element and whatever follows it; Next there answers
//                   EndDocument again, S_OK.
// A subtree reader, made at a StartElement, runs StartDocument, that StartElement,
// everything inside the element, its EndElement, EndDocument. Using the parent again
// (any operation) while a subtree is unfinished first skips to the element's end: the
// parent then stands at that EndElement, and the subtree reader at EndDocument. A
// subtree that is released unfinished is skipped the same way at the parent's next
// call.
//
// Accessors answer for the current event and S_OK: names and text that an event does
// not have are empty, GetAttributeCount is 0 away from a StartElement; an attribute
// index out of range is E_INVALIDARG. GotoElement(localName, namespaceUri) moves
// forward to the next StartElement with that local name and namespace URI (with
// namespaces off: that name as written, and an empty URI) and says whether it found
// one; if not, the reader is at EndDocument.
//
// A failed read (Next, GotoElement, a skip) answers its code with its message as the
// last error; the reader then stands at None and every later move fails the same way.
//
// Offered through a tie of ZELIXMLPPReader; made by the pull-parser factory. One thread
// at a time (a reader and its subtrees count as one).
#pragma once

#include <memory>

#include "ZELClass.h"
#include "ZELPP.h"
#include "ZELXMLPPCursor.h"

class ZELXMLPPReaderImpl : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELXMLPPReaderImpl)

public:
    static HRESULT Create(const ZELISAXInputSource_var& source, const ZELXMLPPReadSettings& settings,
                          const ZELISAXEntityResolver_var& resolver, ZELIXMLPPReader_var& reader);

    // ZELIXMLPPReader
    HRESULT Current(ZELXMLPPEvent& event);
    HRESULT Next(ZELXMLPPEvent& event);
    HRESULT GetPrefix(ZELUnicodeString& prefix);
    HRESULT GetName(ZELUnicodeString& name);
    HRESULT GetLocalName(ZELUnicodeString& localName);
    HRESULT GetNamespaceUri(ZELUnicodeString& namespaceUri);
    HRESULT GetAttributeCount(uint32_t& count);
    HRESULT GetAttributePrefix(uint32_t index, ZELUnicodeString& prefix);
    HRESULT GetAttributeName(uint32_t index, ZELUnicodeString& name);
    HRESULT GetAttributeLocalName(uint32_t index, ZELUnicodeString& localName);
    HRESULT GetAttributeNamespaceUri(uint32_t index, ZELUnicodeString& namespaceUri);
    HRESULT GetAttributeValue(uint32_t index, ZELUnicodeString& value);
    HRESULT IsAttributeDefault(uint32_t index, ZELBoolean& isDefault);
    HRESULT GetText(ZELUnicodeString& text);
    HRESULT GetLine(int32_t& line);
    HRESULT GetColumn(int32_t& column);
    HRESULT Subtree(ZELIXMLPPReader_var& subtree);
    HRESULT GotoElement(const ZELUnicodeString& localName, const ZELUnicodeString& namespaceUri, ZELBoolean& found);
    HRESULT GetOptions(ZELListValZELUnicodeString& optionNames, ZELListValZELUnicodeString& optionValues);

protected:
    ZELXMLPPReaderImpl(std::shared_ptr<ZELXMLPPCursor> cursor, size_t level, uint64_t id, int depth);
    ~ZELXMLPPReaderImpl() override = default;

private:
    enum class Phase { Before, Inside, Done };

    static ZELIXMLPPReader_var Face(ZELXMLPPReaderImpl* created);
    // Brings the cursor to this reader: ends the subtrees opened from it. Fails when a
    // read that skips them fails.
    HRESULT Sync();
    bool Alive() const;
    // The cursor's event, when this reader stands inside its range.
    bool Inside();
    // A name or text of the current event, empty outside this reader's range.
    HRESULT Answer(ZELUnicodeString& text, void (ZELXMLPPCursor::*part)(ZELUnicodeString&) const);
    HRESULT Part(uint32_t index, ZELXMLPPCursor::Part part, ZELUnicodeString& text);

    std::shared_ptr<ZELXMLPPCursor> cursor_;
    size_t level_;  // 0 for the document, n for the n-th nested subtree
    uint64_t id_;
    int depth_;     // of a subtree's element
    Phase phase_ = Phase::Before;
};
