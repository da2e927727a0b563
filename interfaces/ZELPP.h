// The pull parser and its streaming writer: a reader that the client advances event
// by event, a writer that emits a document call by call, the output sources a writer
// writes to, and the factories that make them.
//
// Slot order after the 17 base slots is the order of each list below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ZELInterface.h"
#include "ZELListValZELUnicodeString.h"
#include "ZELSAX.h"
#include "ZELUnicodeString.h"

// Every interface of this header with its base, in declaration order.
#define ZEL_PP_INTERFACES(X)                    \
    X(ZELIXMLPPOutputSource, ZELBaseUnknown)    \
    X(ZELIXMLPPWriter, ZELBaseUnknown)          \
    X(ZELIXMLPPReader, ZELBaseUnknown)          \
    X(ZELIXMLPPFactory, ZELBaseUnknown)         \
    X(ZELIXMLPPFactory2, ZELIXMLPPFactory)

// Event codes of the pull-parser reader. A plain signed 32-bit code rather than an
// enumeration: a reader may report a code outside this set, and callers must cope.
typedef int32_t ZELXMLPPEvent;
namespace ZELXMLPPEvents {
inline constexpr ZELXMLPPEvent None = 0;
inline constexpr ZELXMLPPEvent StartDocument = 1;
inline constexpr ZELXMLPPEvent StartElement = 2;
inline constexpr ZELXMLPPEvent EndElement = 3;
inline constexpr ZELXMLPPEvent Characters = 4;
inline constexpr ZELXMLPPEvent Comment = 5;
inline constexpr ZELXMLPPEvent ProcessingInstruction = 6;
inline constexpr ZELXMLPPEvent EndDocument = 7;
}  // namespace ZELXMLPPEvents

// A growable byte buffer that the client owns; a memory output source appends what
// the writer produces to it. The client keeps the buffer alive for as long as an
// output source made from it is in use.
//
// No operation throws: allocation failure is E_OUTOFMEMORY and leaves the content as
// it was. Not thread-safe; one writer at a time.
class ZELXMLPPMemoryBuffer {
public:
    ZELXMLPPMemoryBuffer() = default;

    // The bytes and their count. The pointer stays valid until the next change of
    // the buffer; an empty buffer gives a null pointer and 0.
    HRESULT GetBuffer(const void*& data, size_t& size) const;
    // Replaces the content. `data` may be null only when `size` is 0.
    HRESULT SetBuffer(const void* data, size_t size);
    // Adds bytes at the end; they may come from this buffer itself.
    HRESULT Append(const void* data, size_t size);
    void Clear() { bytes_.clear(); }
    size_t GetSize() const { return bytes_.size(); }

private:
    std::vector<unsigned char> bytes_;
};

// Where a writer (or a transformation) puts its bytes: a file, a memory buffer, or
// an object of the client's. Write takes the whole run or fails.
#define ZELIXMLPPOutputSource_OPS(X)                                  \
    X(Write, (const char* data, uint32_t size), (data, size))          \
    X(Flush, (), ())
#define ZELIXMLPPOutputSource_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLPPOutputSource_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLPPOutputSource, ZELBaseUnknown)

// The streaming writer. Every argument is an input.
#define ZELIXMLPPWriter_OPS(X)                                                                    \
    X(WriteStartDocument, (ZELBoolean declareStandalone, ZELBoolean standalone),                 \
      (declareStandalone, standalone))                                                           \
    X(WriteStartElement,                                                                         \
      (const ZELUnicodeString& prefix, const ZELUnicodeString& localName,                        \
       const ZELUnicodeString& namespaceUri),                                                    \
      (prefix, localName, namespaceUri))                                                         \
    X(WriteAttribute,                                                                            \
      (const ZELUnicodeString& prefix, const ZELUnicodeString& localName,                        \
       const ZELUnicodeString& namespaceUri, const ZELUnicodeString& value),                     \
      (prefix, localName, namespaceUri, value))                                                  \
    X(WriteProcessingInstruction, (const ZELUnicodeString& target, const ZELUnicodeString& data), \
      (target, data))                                                                            \
    X(WriteComment, (const ZELUnicodeString& text), (text))                                      \
    X(WriteDocumentType,                                                                         \
      (const ZELUnicodeString& name, const ZELUnicodeString& publicId,                           \
       const ZELUnicodeString& systemId, const ZELUnicodeString& internalSubset),                \
      (name, publicId, systemId, internalSubset))                                                \
    X(WriteCData, (const ZELUnicodeString& text), (text))                                        \
    X(WriteCharacters, (const ZELUnicodeString& text), (text))                                   \
    X(WriteEntityReference, (const ZELUnicodeString& name), (name))                              \
    X(WriteCharacterEntity, (uint32_t codePoint), (codePoint))                                   \
    X(WriteEndDocument, (), ())                                                                  \
    X(WriteEndElement, (), ())                                                                   \
    X(WriteRawXml, (const ZELUnicodeString& xml), (xml))
#define ZELIXMLPPWriter_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLPPWriter_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLPPWriter, ZELBaseUnknown)

ZEL_FORWARD_INTERFACE(ZELIXMLPPReader)

// The pull-parser reader. Attribute indexes count from 0 and refer to the current
// start element; line and column are signed.
#define ZELIXMLPPReader_OPS(X)                                                                    \
    X(Current, (ZELXMLPPEvent& event), (event))                                                  \
    X(Next, (ZELXMLPPEvent& event), (event))                                                     \
    X(GetPrefix, (ZELUnicodeString& prefix), (prefix))                                           \
    X(GetName, (ZELUnicodeString& name), (name))                                                 \
    X(GetLocalName, (ZELUnicodeString& localName), (localName))                                  \
    X(GetNamespaceUri, (ZELUnicodeString& namespaceUri), (namespaceUri))                         \
    X(GetAttributeCount, (uint32_t& count), (count))                                             \
    X(GetAttributePrefix, (uint32_t index, ZELUnicodeString& prefix), (index, prefix))           \
    X(GetAttributeName, (uint32_t index, ZELUnicodeString& name), (index, name))                 \
    X(GetAttributeLocalName, (uint32_t index, ZELUnicodeString& localName), (index, localName))  \
    X(GetAttributeNamespaceUri, (uint32_t index, ZELUnicodeString& namespaceUri),                \
      (index, namespaceUri))                                                                     \
    X(GetAttributeValue, (uint32_t index, ZELUnicodeString& value), (index, value))              \
    X(IsAttributeDefault, (uint32_t index, ZELBoolean& isDefault), (index, isDefault))           \
    X(GetText, (ZELUnicodeString& text), (text))                                                 \
    X(GetLine, (int32_t& line), (line))                                                          \
    X(GetColumn, (int32_t& column), (column))                                                    \
    X(Subtree, (ZELIXMLPPReader_var& subtree), (subtree))                                        \
    X(GotoElement, (const ZELUnicodeString& localName, const ZELUnicodeString& namespaceUri,     \
                    ZELBoolean& found),                                                          \
      (localName, namespaceUri, found))                                                          \
    X(GetOptions, (ZELListValZELUnicodeString& optionNames, ZELListValZELUnicodeString& optionValues), \
      (optionNames, optionValues))
#define ZELIXMLPPReader_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLPPReader_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLPPReader, ZELBaseUnknown)

// Output sources and writers. The two lists of CreateXMLWriter are option names and
// their values, position by position.
#define ZELIXMLPPFactory_OPS(X)                                                                   \
    X(CreateOutputSourceFromFile, (const ZELUnicodeString& path, ZELIXMLPPOutputSource_var& source), \
      (path, source))                                                                            \
    X(CreateOutputSourceFromMemoryBuffer,                                                        \
      (ZELXMLPPMemoryBuffer& buffer, ZELIXMLPPOutputSource_var& source), (buffer, source))       \
    X(CreateXMLWriter,                                                                           \
      (const ZELIXMLPPOutputSource_var& source, ZELIXMLPPWriter_var& writer,                     \
       const ZELListValZELUnicodeString& optionNames, const ZELListValZELUnicodeString& optionValues), \
      (source, writer, optionNames, optionValues))
#define ZELIXMLPPFactory_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLPPFactory_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLPPFactory, ZELBaseUnknown)

// Adds readers. The entity resolver, which may be null, is asked for every external
// entity the reader needs.
#define ZELIXMLPPFactory2_OPS(X)                                                                  \
    X(CreateReader,                                                                              \
      (const ZELISAXInputSource_var& source, ZELIXMLPPReader_var& reader,                        \
       const ZELListValZELUnicodeString& optionNames, const ZELListValZELUnicodeString& optionValues, \
       const ZELISAXEntityResolver_var& resolver),                                               \
      (source, reader, optionNames, optionValues, resolver))
#define ZELIXMLPPFactory2_ALL(X) ZELIXMLPPFactory_ALL(X) ZELIXMLPPFactory2_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLPPFactory2, ZELIXMLPPFactory)
