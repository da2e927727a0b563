// One run of the SAX reader over one document.
//
// ZELSAXParse owns the libxml2 parser context of the run and turns libxml2's SAX2
// callbacks into calls on the client's handlers:
//
// - content events in document order, the locator first; adjacent character data is
//   delivered as one Characters call (at most 64 KiB each), white space in element
//   content (as the DTD declares it) as IgnorableWhiteSpace;
// - the DTD (StartDTD, declarations, comments and PIs in document order, the external
//   subset between StartEntity("[dtd]") and EndEntity("[dtd]"), EndDTD);
// - general entities expanded in content between StartEntity and EndEntity; an entity
//   whose replacement text is empty produces no events at all; an external entity that
//   is not read is a SkippedEntity, as is a reference to an entity the parser has not
//   seen declared (when the DTD has parts it did not read);
// - problems to the error handler (ZELSAXErrorReporter): the run stops at the first
//   fatal error, and at the first failure code any client handler, resolver or stream
//   returns, which is then the run's result;
// - with the validation option, the document is validated while it streams against the
//   schema of its root element's namespace.
//
// External resources go through ZELSAXResolution; libxml2 never reads a file or the
// network by itself. Entity expansion is bounded: replacement text delivered beyond an
// allowance of 1 MB plus 10 times the bytes read stops the run as a fatal error.
//
// A run keeps only the open elements, the DTD's declarations and one chunk of text:
// memory does not grow with the document. It installs its loader policy and error capture
// on the calling thread for its duration; runs on different threads are independent.
#pragma once

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ZELLibxmlEntityLoader.h"
#include "common/ZELLibxmlErrorCapture.h"
#include "ZELSAX.h"
#include "ZELSAXAttributesImpl.h"
#include "ZELSAXByteSource.h"
#include "ZELSAXEntityResolution.h"
#include "ZELSAXErrorReporter.h"
#include "ZELSAXLocatorImpl.h"
#include "ZELXMLSchemaCache.h"

class ZELSAXParse : private ZELLibxmlEntityLoaderPolicy {
public:
    struct Handlers {
        ZELISAXContentHandler_var content;
        ZELISAXDTDHandler_var dtd;
        ZELISAXDeclHandler_var decl;
        ZELISAXLexicalHandler_var lexical;
        ZELISAXEntityResolver_var resolver;
        ZELISAXErrorHandler_var errors;
    };
    struct Options {
        bool namespaces = true;
        bool namespacePrefixes = false;
        bool validation = false;
        bool externalGeneralEntities = false;
        bool externalParameterEntities = false;
        // At most kZELDefaultMaxAttributes attributes an element (common/ZELAttributeLimit.h).
        bool attributeLimit = true;
    };

    ZELSAXParse(const Handlers& handlers, const Options& options, const ZELXMLSchemaCache& schemas);
    ~ZELSAXParse();
    ZELSAXParse(const ZELSAXParse&) = delete;
    ZELSAXParse& operator=(const ZELSAXParse&) = delete;

    // Parses the document; S_OK, or the failure (recorded as the last error):
    // ZEL_E_XML_PARSE (not well-formed, entity bomb), ZEL_E_XML_INVALID (errors were
    // reported, e.g. schema validity, and no handler stopped the run), ZEL_E_XML_BAD_OPTION
    // (unknown encoding), E_OUTOFMEMORY, or a client's failure code.
    HRESULT Run(ZELSAXOpenedInput&& document);

private:
    struct Frame {
        uint32_t mappings;    // prefix mappings this element started
        bool elementContent;  // the DTD declares element-only content
    };
    struct OpenEntity {
        ZELUnicodeString name;
        size_t context;  // index in contexts_ of the context that expands it
    };
    struct PendingEntity {
        bool active = false;
        ZELUnicodeString name;
        xmlEntityPtr entity = nullptr;
    };

    static inline const ZELUnicodeString kNoText;
    static constexpr size_t kNameSlots = 256;
    static constexpr size_t kUriSlots = 16;
    struct Name;
    struct NameSlot;
    struct UriSlot {
        const xmlChar* uri = nullptr;
        ZELUnicodeString text;
    };
    static size_t NameSlotOf(const xmlChar* prefix, const xmlChar* localName)
    {
        return ((reinterpret_cast<uintptr_t>(localName) ^ reinterpret_cast<uintptr_t>(prefix)) >> 3) % kNameSlots;
    }
    static size_t UriSlotOf(const xmlChar* uri) { return (reinterpret_cast<uintptr_t>(uri) >> 3) % kUriSlots; }

    static ZELSAXParse* Of(void* context);
    // The `caught` of its callbacks' guards (ZELCallbackGuard.h): the run stops with the failure.
    auto StopOnFailure();
    // The same inside a catch handler, for the event trampolines.
    void StoppedByException() noexcept;
    static const xmlSAXHandler& Callbacks();
    template <auto Method, class... Args>
    static void Event(void* context, Args... args);

    // libxml2 callbacks, each after the trampoline has checked the run is not stopped.
    void OnInternalSubset(void* ctx, const xmlChar* name, const xmlChar* publicId, const xmlChar* systemId);
    void OnExternalSubset(void* ctx, const xmlChar* name, const xmlChar* publicId, const xmlChar* systemId);
    xmlParserInputPtr OnResolveDtd(void* ctx, const xmlChar* publicId, const xmlChar* systemId);
    xmlEntityPtr OnGetEntity(void* ctx, const xmlChar* name);
    xmlEntityPtr OnGetParameterEntity(void* ctx, const xmlChar* name);
    void OnEntityDecl(void* ctx, const xmlChar* name, int type, const xmlChar* publicId, const xmlChar* systemId,
                      xmlChar* content);
    void OnNotationDecl(void* ctx, const xmlChar* name, const xmlChar* publicId, const xmlChar* systemId);
    void OnAttributeDecl(void* ctx, const xmlChar* element, const xmlChar* name, int type, int mode,
                         const xmlChar* value, xmlEnumerationPtr values);
    void OnElementDecl(void* ctx, const xmlChar* name, int type, xmlElementContentPtr model);
    void OnUnparsedEntityDecl(void* ctx, const xmlChar* name, const xmlChar* publicId, const xmlChar* systemId,
                              const xmlChar* notation);
    void OnStartDocument(void* ctx);
    void OnEndDocument(void* ctx);
    void OnReference(void* ctx, const xmlChar* name);
    // The most frequent event, text, takes a short way in its common case: text of the
    // document's own context, outside element-only content and schema validation, that
    // fills no chunk, only joins the text gathered so far (PlainText says when; it is
    // what OnCharacters then does). The next most frequent ones are made part of their
    // trampolines.
    static void CharactersEvent(void* context, const xmlChar* text, int length);
    [[gnu::always_inline]] bool PlainText(void* ctx, size_t length) const;
    void OnCharacters(void* ctx, const xmlChar* text, int length);
    void OnCDATA(void* ctx, const xmlChar* text, int length);
    void OnProcessingInstruction(void* ctx, const xmlChar* target, const xmlChar* data);
    void OnComment(void* ctx, const xmlChar* text);
    [[gnu::always_inline]] void OnStartElement(void* ctx, const xmlChar* localName, const xmlChar* prefix,
                                               const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                                               int attributeCount, int defaultedCount, const xmlChar** attributes);
    [[gnu::always_inline]] void OnEndElement(void* ctx, const xmlChar* localName, const xmlChar* prefix,
                                             const xmlChar* uri);
    void OnError(xmlErrorPtr error);
    static void OnParserError(void* ctx, xmlErrorPtr error);
    static void OnValidityError(void* parse, xmlErrorPtr error);

    // ZELLibxmlEntityLoaderPolicy: external general and parameter entities.
    xmlParserInputPtr Load(const char* url, const char* publicId, xmlParserCtxtPtr context) override;
    xmlParserInputPtr Resolve(ZELSAXExternalKind kind, const ZELUnicodeString& name, const char* publicId,
                              const char* systemId, xmlParserCtxtPtr context);

    // Entity boundaries: brings the open entities up to an event from `ctx`.
    // Inline: nearly every event comes from the context of the one before it.
    void Track(void* ctx)
    {
        if (ctx != contexts_.back() || pending_.active) TrackContext(ctx);
    }
    void TrackContext(void* ctx);
    void CloseEntitiesAbove(size_t context);
    void CountExpansion(size_t bytes)
    {
        if (contexts_.size() > 1) CountReplacement(bytes);  // only inside an entity's replacement text
    }
    void CountReplacement(size_t bytes);

    // Delivers the text gathered so far, if any.
    void FlushText()
    {
        if (!text_.IsEmpty() && !stopped_) DeliverText();
    }
    void DeliverText();
    // Whether the DTD declares element-only content for the element.
    bool ElementContent(const xmlChar* localName, const xmlChar* prefix) const
    {
        const xmlDocPtr doc = parser_->myDoc;
        return doc && (doc->intSubset || doc->extSubset) && DeclaredElementContent(localName, prefix);
    }
    bool DeclaredElementContent(const xmlChar* localName, const xmlChar* prefix) const;
    bool AttributesDeclared() const;
    const ZELUnicodeString& AttributeType(const ZELUnicodeString& element, const xmlChar* localName,
                                          const xmlChar* prefix) const;
    // An element's names, and a namespace URI, as the client receives them. The
    // document's context interns its names in a dictionary that lives as long as the
    // run, so its pointers identify names: a small direct-mapped cache of them saves
    // converting each name again (inline, the lookup that finds it). Contexts of entity
    // expansions may not share it: their names are converted each time, into a text of
    // the run's own that holds until the next event.
    struct Name {
        ZELUnicodeString local;
        ZELUnicodeString qualified;
    };
    const Name& NameOf(void* ctx, const xmlChar* prefix, const xmlChar* localName)
    {
        if (ctx == parser_) {
            const NameSlot& cached = names_[NameSlotOf(prefix, localName)];
            if (cached.localName == localName && cached.prefix == prefix) return cached.name;
        }
        return NewName(ctx, prefix, localName);
    }
    const ZELUnicodeString& UriOf(void* ctx, const xmlChar* uri)
    {
        if (!uri) return kNoText;
        if (ctx == parser_) {
            const UriSlot& cached = uris_[UriSlotOf(uri)];
            if (cached.uri == uri) return cached.text;
        }
        return NewUri(ctx, uri);
    }
    const Name& NewName(void* ctx, const xmlChar* prefix, const xmlChar* localName);
    const ZELUnicodeString& NewUri(void* ctx, const xmlChar* uri);
    struct NameSlot {
        const xmlChar* prefix = nullptr;
        const xmlChar* localName = nullptr;
        Name name;
    };
    // The last list is reused (Begin empties it) when no client kept it.
    ZELSAXAttributesImpl& FreshAttributes()
    {
        return attributes_ && attributes_->IsUnshared() ? *attributes_ : NewAttributes();
    }
    ZELSAXAttributesImpl& NewAttributes();
    void StartValidation(const xmlChar* uri, const xmlChar* localName);
    void EndValidation();

    // Problems and stops.
    ZELUnicodeString Position() const;
    void Report(ZELSAXSeverity severity, const ZELUnicodeString& message, bool decides = true);
    void Check(HRESULT hr, const char* what)
    {
        if (FAILED(hr)) Failed(hr, what);
    }
    void Failed(HRESULT hr, const char* what);
    void Stop(HRESULT hr, const ZELUnicodeString& message);
    template <class Itf, class... Params, class... Args>
    void Deliver(const ZELVar<Itf>& handler, HRESULT (Itf::*operation)(Params...), const char* what,
                 const Args&... args);

    Handlers handlers_;
    Options options_;
    ZELXMLSchemaCache schemas_;
    ZELSAXResolution resolution_;
    ZELSAXErrorReporter reporter_;

    xmlParserCtxtPtr parser_ = nullptr;
    void* current_ = nullptr;  // the parser context of the callback being handled
    ZELSAXReadLog log_;
    ZELUnicodeString strayText_;  // the first fatal libxml2 error without a parser context
    ZELUnicodeString strayPlace_; // where the decoder stopped, when known
    ZELUnicodeString systemId_;

    ZELISAXLocator_var locatorFace_;
    ZELSAXLocatorImpl* locator_ = nullptr;
    ZELISAXAttributes_var attributesFace_;
    ZELSAXAttributesImpl* attributes_ = nullptr;

    std::vector<Frame> frames_;
    std::vector<ZELUnicodeString> mappedPrefixes_;
    std::vector<NameSlot> names_ = std::vector<NameSlot>(kNameSlots);
    std::vector<UriSlot> uris_ = std::vector<UriSlot>(kUriSlots);
    Name entityName_;  // NameOf and UriOf in an entity expansion's context
    ZELUnicodeString entityUri_;
    ZELUnicodeString text_;
    bool textIgnorable_ = false;

    std::vector<void*> contexts_;
    std::vector<OpenEntity> openEntities_;
    PendingEntity pending_;
    xmlEntityPtr pendingParameter_ = nullptr;
    bool dtdEntityOpen_ = false;
    uint64_t expansion_ = 0;

    std::shared_ptr<const ZELXMLSchema> schema_;
    xmlSchemaValidCtxtPtr validator_ = nullptr;
    xmlSchemaSAXPlugPtr plug_ = nullptr;
    xmlSAXHandlerPtr schemaEvents_ = nullptr;  // the validator's own handlers, called directly
    void* schemaContext_ = nullptr;
    bool validationStarted_ = false;

    bool stopped_ = false;
    HRESULT stopResult_ = S_OK;
    ZELUnicodeString stopText_;
    bool clientMessage_ = false;  // the client recorded the last error of its failure
};
