// The toolkit's streaming writer, on libxml2's xmlTextWriter.
//
// Writes a document call by call to an output source (the factory's file or memory
// sources, or the client's own). The markup and its escaping are xmlTextWriter's, byte
// for byte (ZELXMLPPSerializer writes them, without libxml2's allocations per call);
// libxml2's output buffer converts to the chosen encoding when it is not UTF-8 (UTF-8
// goes straight to the output source). This class keeps the document well-formed,
// which xmlTextWriter does not:
//
// - a call the document's structure does not allow where the writer stands is refused
//   with ZEL_E_XML_WRITE_ORDER and writes nothing: an end without a start, an attribute
//   after content, a second root element, text, CDATA or references outside the root
//   element (white space excepted), a document type after the root, WriteStartDocument
//   after anything else, anything after WriteEndDocument;
// - a name, text or code point XML does not allow is refused with E_INVALIDARG and
//   writes nothing (ZELXMLPPTextChecks): "--" in a comment, "]]>" in CDATA, "?>" in a
//   processing instruction, the target "xml", characters outside XML's set, and in
//   names, comments, processing instructions, CDATA sections and the document type
//   characters the output encoding cannot hold (ZELXMLPPEncodingRepertoire);
// - namespaces: a start tag is held until its attributes are known, then written with
//   the declarations its names need and the scope lacks (a prefix given without a URI
//   must be bound already); explicit xmlns attributes are written as given and must
//   agree with the names; an attribute in a namespace needs a prefix. Conflicts and
//   duplicate attributes are refused with E_INVALIDARG.
//
// The first call other than WriteStartDocument starts the document (with the XML
// declaration unless ZELXMLDeclaration is false). WriteEndDocument closes the elements
// still open, ends with a line feed and flushes the output source. A failure of the
// output source is reported by the call that hits it (output is buffered: maybe a
// later one) with the source's result and last error, and every later call fails the
// same way. Releasing the writer flushes what was written.
//
// Offered through a tie of ZELIXMLPPWriter; made by the pull-parser factory. One
// thread at a time.
#pragma once

#include <libxml/xmlIO.h>

#include <optional>
#include <vector>

#include "ZELClass.h"
#include "ZELPP.h"
#include "ZELXMLPPCheckCache.h"
#include "ZELXMLPPEncodingRepertoire.h"
#include "ZELXMLPPNamespaceScope.h"
#include "ZELXMLPPSerializer.h"
#include "ZELXMLPPWriterOptions.h"

class ZELXMLPPWriterImpl : public ZELBaseUnknown, private ZELXMLPPSerializer::Sink {
    ZEL_DECLARE_CLASS(ZELXMLPPWriterImpl)

public:
    static HRESULT Create(const ZELIXMLPPOutputSource_var& source, const ZELXMLPPWriteSettings& settings,
                          ZELIXMLPPWriter_var& writer);

    // ZELIXMLPPWriter
    HRESULT WriteStartDocument(ZELBoolean declareStandalone, ZELBoolean standalone);
    HRESULT WriteStartElement(const ZELUnicodeString& prefix, const ZELUnicodeString& localName,
                              const ZELUnicodeString& namespaceUri);
    HRESULT WriteAttribute(const ZELUnicodeString& prefix, const ZELUnicodeString& localName,
                           const ZELUnicodeString& namespaceUri, const ZELUnicodeString& value);
    HRESULT WriteProcessingInstruction(const ZELUnicodeString& target, const ZELUnicodeString& data);
    HRESULT WriteComment(const ZELUnicodeString& text);
    HRESULT WriteDocumentType(const ZELUnicodeString& name, const ZELUnicodeString& publicId,
                              const ZELUnicodeString& systemId, const ZELUnicodeString& internalSubset);
    HRESULT WriteCData(const ZELUnicodeString& text);
    HRESULT WriteCharacters(const ZELUnicodeString& text);
    HRESULT WriteEntityReference(const ZELUnicodeString& name);
    HRESULT WriteCharacterEntity(uint32_t codePoint);
    HRESULT WriteEndDocument();
    HRESULT WriteEndElement();
    HRESULT WriteRawXml(const ZELUnicodeString& xml);

protected:
    ZELXMLPPWriterImpl(const ZELIXMLPPOutputSource_var& source, const ZELXMLPPWriteSettings& settings);
    ~ZELXMLPPWriterImpl() override;

private:
    enum class Stage { Start, Prolog, Content, Epilog, Ended };
    // What an item needs of the place it goes.
    enum class Place { Anywhere, InElement };
    struct Attribute {
        ZELUnicodeString qualifiedName;
        ZELUnicodeString localName;
        ZELUnicodeString namespaceUri;  // resolved; empty for none
        ZELUnicodeString value;
    };
    struct Binding {
        ZELUnicodeString prefix;
        ZELUnicodeString uri;
        bool declared;  // by an xmlns attribute of the tag
    };
    struct OpenElement {
        ZELUnicodeString qualifiedName;
        bool hadText = false;
        bool hadChild = false;
    };

    HRESULT Open();
    // The bytes to the output source (straight, or through libxml2's encoder); a
    // failure breaks the writer, and the bytes are taken all the same.
    bool Put(const char* bytes, size_t size) override;
    void Deliver(const char* bytes, size_t size);
    static int OnWrite(void* self, const char* buffer, int length);
    static int OnClose(void* self);

    // Refuses when the writer is broken or the stage does not take the item.
    HRESULT Allow(const char* operation, Place place);
    // Starts the document, writes a held start tag, and indents before an item of
    // markup (a start tag, comment or processing instruction) or marks text.
    HRESULT BeginItem(bool markup);
    HRESULT StartDocument(bool declareStandalone, bool standalone);
    HRESULT WriteStartTag();
    HRESULT EndElement();
    HRESULT Indent(size_t depth);
    HRESULT Raw(std::string_view text);
    // The serializer's answer: false breaks the writer.
    HRESULT Check(bool written, const char* operation);

    // Namespaces of the held start tag.
    Binding* LocalBinding(const ZELUnicodeString& prefix);
    // The URI of `prefix` for a name of the tag: `uri` when given (which must agree with
    // the tag's own binding), else the binding in scope; `bind` says whether the tag
    // must bind it.
    HRESULT Resolve(const char* operation, const ZELUnicodeString& prefix, ZELUnicodeString& uri, const char* what,
                    bool& bind);
    void Bind(const ZELUnicodeString& prefix, const ZELUnicodeString& uri, bool declared);
    HRESULT Declare(const ZELUnicodeString& prefix, const ZELUnicodeString& uri);
    // Refuses an attribute the tag has already (same qualified or expanded name).
    HRESULT CheckNew(const Attribute& attribute) const;

    ZELIXMLPPOutputSource_var source_;
    ZELXMLPPWriteSettings settings_;
    ZELXMLPPEncodingRepertoire repertoire_;
    ZELXMLPPCheckCache checks_;
    xmlOutputBufferPtr out_ = nullptr;  // the encoder's, when the encoding is not UTF-8
    const char* encodingName_ = nullptr;
    std::optional<ZELXMLPPSerializer> markup_;
    Stage stage_ = Stage::Start;
    bool doctypeWritten_ = false;
    bool atLineStart_ = true;
    bool tagHeld_ = false;
    ZELUnicodeString tagName_;
    std::vector<Attribute> tagAttributes_;
    std::vector<Binding> tagBindings_;
    std::vector<OpenElement> open_;
    ZELXMLPPNamespaceScope scope_;
    HRESULT broken_ = S_OK;
    ZELUnicodeString brokenText_;
};
