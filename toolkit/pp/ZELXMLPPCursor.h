// One pass of libxml2's xmlTextReader over one document: the event it stands on and
// that event's names, attributes, text and position. A pull reader and the subtree
// readers made from it share one cursor.
//
// Events: libxml2's node types map to the reader's event codes as
//   element                                 StartElement (and EndElement: for an empty
//                                           element, <a/>, the cursor makes it)
//   end of element                          EndElement
//   text, CDATA section, white space        Characters (white space only as
//                                           ZELKeepWhitespace says)
//   entity reference (not expanded)         Characters, with the entity's name, no text
//   comment, processing instruction         Comment, ProcessingInstruction
//   document type, end of entity, others    skipped
// and EndDocument once libxml2 has read the document to its end.
//
// Attributes of a start element, by index: its namespace declarations first (xmlns
// and xmlns:p, in the xmlns namespace while namespaces are on), then the attributes as
// written, then those the DTD gives a default the element did not write (these answer
// true to IsAttributeDefault), in the order libxml2 keeps the DTD's declarations in.
// libxml2 does not say which attributes it defaulted, so the cursor reads the defaults
// from the DTD itself.
//
// Positions: libxml2's reader records the line of each node, not its column. Line is
// that line (where libxml2 had read an element's start tag, a comment, a processing
// instruction, or a text's first run of up to 300 bytes); events libxml2 records none
// for (CDATA sections, the content of expanded entities) keep the line of the event
// before them, and so does an EndElement. Column is 0 for all of these. Before the
// first event the position is line 1, column 1; at EndDocument it is where the input
// ended, line and column.
//
// Failures follow the document builder: a fatal error of libxml2's, a namespace
// error while namespaces are on, a validity error while validating. An entity that
// the unread part of a DTD may declare is no failure: it is an entity reference
// (Characters with its name) whether or not entities are expanded.
//
// Safety: libxml2 never reaches the network (XML_PARSE_NONET) and keeps its limits (no
// XML_PARSE_HUGE: depth 256, entity loops and amplification); external resources go
// through this cursor's loader policy: the client's resolver first, then local files
// only where the options allow (ZELSAXResolution). Every libxml2 message is captured on
// the calling thread, never written to standard error.
//
// Failures are kept: the first one (libxml2's fatal error, a namespace error while
// namespaces are on, a validity error while validating, a failing stream or resolver)
// ends the pass, and every later Advance answers it again with its message as the last
// error. Memory stays flat: libxml2 frees the nodes the reader has passed.
#pragma once

#include <libxml/xmlreader.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ZELPP.h"
#include "ZELXMLPPReaderOptions.h"
#include "common/ZELLibxmlEntityLoader.h"
#include "common/ZELLibxmlDroppedDefaults.h"
#include "common/ZELLibxmlErrorCapture.h"
#include "sax/ZELSAXByteSource.h"
#include "sax/ZELSAXEntityResolution.h"

class ZELXMLPPCursor : private ZELLibxmlEntityLoaderPolicy {
public:
    // Opens the input source (any the SAX factory makes, or the client's own, read from
    // its system id): ZEL_E_XML_IO when it cannot be opened, ZEL_E_XML_BAD_OPTION for an
    // encoding libxml2 does not know, E_POINTER for no source.
    static HRESULT Open(const ZELISAXInputSource_var& source, const ZELXMLPPReadSettings& settings,
                        const ZELISAXEntityResolver_var& resolver, std::shared_ptr<ZELXMLPPCursor>& cursor);
    ~ZELXMLPPCursor();
    ZELXMLPPCursor(const ZELXMLPPCursor&) = delete;
    ZELXMLPPCursor& operator=(const ZELXMLPPCursor&) = delete;

    // Moves to the next event; at EndDocument it stays there.
    HRESULT Advance();
    // None before the first Advance and after a failure.
    ZELXMLPPEvent Event() const { return event_; }
    // The nesting depth of the current element event (the root element's is 0).
    int Depth() const { return depth_; }
    bool Failed() const { return FAILED(failure_); }
    // Records the failure again as the last error and returns it.
    HRESULT Failure() const;

    void GetPrefix(ZELUnicodeString& prefix) const;
    void GetName(ZELUnicodeString& name) const;
    void GetLocalName(ZELUnicodeString& localName) const;
    void GetNamespaceUri(ZELUnicodeString& namespaceUri) const;
    void GetText(ZELUnicodeString& text) const;
    int32_t Line() const { return line_; }
    int32_t Column() const { return column_; }

    enum class Part { Prefix, Name, LocalName, NamespaceUri, Value };
    uint32_t AttributeCount();
    // E_INVALIDARG with a last error for an index out of range.
    HRESULT GetAttribute(uint32_t index, Part part, ZELUnicodeString& text);
    HRESULT IsAttributeDefault(uint32_t index, bool& isDefault);

    const ZELXMLPPReadSettings& Settings() const { return settings_; }

    // The subtree readers open on this cursor, outermost first (ZELXMLPPReaderImpl).
    struct Subtree {
        uint64_t id;
        int depth;  // of the element the subtree reads
    };
    std::vector<Subtree>& Subtrees() { return subtrees_; }
    uint64_t NewSubtreeId() { return ++lastSubtreeId_; }

private:
    struct Attribute {
        enum class Kind { Declaration, Written, Defaulted } kind;
        const xmlNs* declaration;    // Declaration
        const xmlAttr* written;      // Written
        const xmlAttribute* decl;    // Defaulted: the DTD's declaration
        const xmlChar* defaultUri;   // Defaulted: the namespace its prefix has here
    };
    class Session;
    friend class Session;

    ZELXMLPPCursor(const ZELXMLPPReadSettings& settings, const ZELISAXEntityResolver_var& resolver);
    HRESULT Start(ZELSAXOpenedInput&& opened);
    // Maps the node libxml2's reader stands on; false for a node that is not an event.
    bool TakeNode(int type);
    HRESULT Fail(HRESULT hr, const ZELUnicodeString& text);
    // After a libxml2 call that answered `read`: the failure it ran into (a resolver's,
    // the stream's, the reader handler's, a captured message from `seen` on), or S_OK.
    HRESULT Settle(const Session& session, size_t seen, int read);
    // The failure code of a libxml2 message, or S_OK for one that does not fail.
    HRESULT Classify(int level, int domain, int code) const;
    static void OnReaderError(void* self, xmlErrorPtr error);
    bool Decoding() const;
    ZELUnicodeString Here() const;
    void CollectAttributes();
    void AddDefaults(const xmlDtd* dtd);
    const Attribute* AttributeAt(uint32_t index);

    xmlParserInputPtr Load(const char* url, const char* publicId, xmlParserCtxtPtr context) override;
    void LoadFailed(HRESULT hr) override;

    ZELXMLPPReadSettings settings_;
    ZELSAXResolution resolution_;
    ZELSAXReadLog log_;
    std::string systemId_;
    xmlTextReaderPtr reader_ = nullptr;
    bool encodingGiven_ = false;
    bool decoding_ = true;  // libxml2 may be decoding: capture its messages
    bool mayLoad_ = true;   // libxml2 may want an external resource (the document has a DTD)
    bool rootSeen_ = false;

    ZELXMLPPEvent event_ = ZELXMLPPEvents::None;
    xmlNodePtr node_ = nullptr;
    int depth_ = 0;
    bool endPending_ = false;  // the current StartElement is an empty element
    int32_t line_ = 1;
    int32_t column_ = 1;

    bool attributesCollected_ = false;
    std::vector<Attribute> attributes_;

    HRESULT failure_ = S_OK;
    ZELUnicodeString failureText_;
    HRESULT pending_ = S_OK;  // what the reader's handler kept during a libxml2 call
    ZELUnicodeString pendingText_;

    std::vector<Subtree> subtrees_;
    uint64_t lastSubtreeId_ = 0;
    ZELLibxmlDroppedDefaults droppedDefaults_;  // defaults libxml2 took out of the DTD, to put back
};
