// SAX2 event parsing: the reader, the client's handlers, and the data objects that
// travel with the events (attribute list, locator, input source, input stream).
//
// Every operation returns an HRESULT and gives its results through out-parameters.
// Each list below is the interface's slot order after the 17 base slots; do not
// reorder: ties and wrappers rely on it.
#pragma once

#include <cstdint>

#include "ZELError.h"
#include "ZELInterface.h"
#include "ZELUnicodeString.h"

ZEL_FORWARD_INTERFACE(ZELISAXInputSource)

// Every interface of this header with its base, in declaration order.
#define ZEL_SAX_INTERFACES(X)                    \
    X(ZELISAXAttributes, ZELBaseUnknown)         \
    X(ZELISAXLocator, ZELBaseUnknown)            \
    X(ZELISAXInputSource, ZELBaseUnknown)        \
    X(ZELIXMLInputStream, ZELBaseUnknown)        \
    X(ZELISAXContentHandler, ZELBaseUnknown)     \
    X(ZELISAXDTDHandler, ZELBaseUnknown)         \
    X(ZELISAXDeclHandler, ZELBaseUnknown)        \
    X(ZELISAXLexicalHandler, ZELBaseUnknown)     \
    X(ZELISAXEntityResolver, ZELBaseUnknown)     \
    X(ZELISAXErrorHandler, ZELBaseUnknown)       \
    X(ZELISAXXMLReader, ZELBaseUnknown)          \
    X(ZELIXMLSchemaLoader, ZELBaseUnknown)       \
    X(ZELIXMLSAX2Factory, ZELBaseUnknown)

// Attributes of one start tag, as the parser hands them to StartElement. Indexes
// count from 0.
#define ZELISAXAttributes_OPS(X)                                                                                    \
    X(GetIndex, (const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName, uint32_t& index),         \
      (namespaceUri, localName, index))                                                                            \
    X(GetIndex, (const ZELUnicodeString& qualifiedName, uint32_t& index), (qualifiedName, index))                   \
    X(GetLength, (uint32_t& length), (length))                                                                      \
    X(GetLocalName, (uint32_t index, ZELUnicodeString& localName), (index, localName))                             \
    X(GetQName, (uint32_t index, ZELUnicodeString& qualifiedName), (index, qualifiedName))                         \
    X(GetType, (const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName, ZELUnicodeString& type),  \
      (namespaceUri, localName, type))                                                                             \
    X(GetType, (const ZELUnicodeString& qualifiedName, ZELUnicodeString& type), (qualifiedName, type))              \
    X(GetType, (uint32_t index, ZELUnicodeString& type), (index, type))                                             \
    X(GetURI, (uint32_t index, ZELUnicodeString& namespaceUri), (index, namespaceUri))                             \
    X(GetValue, (const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName, ZELUnicodeString& value), \
      (namespaceUri, localName, value))                                                                            \
    X(GetValue, (const ZELUnicodeString& qualifiedName, ZELUnicodeString& value), (qualifiedName, value))           \
    X(GetValue, (uint32_t index, ZELUnicodeString& value), (index, value))
#define ZELISAXAttributes_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXAttributes_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXAttributes, ZELBaseUnknown)

// Where the parser is in the document. Line and column are signed.
#define ZELISAXLocator_OPS(X)                              \
    X(GetColumnNumber, (int32_t& column), (column))        \
    X(GetLineNumber, (int32_t& line), (line))              \
    X(GetPublicId, (ZELUnicodeString& publicId), (publicId)) \
    X(GetSystemId, (ZELUnicodeString& systemId), (systemId))
#define ZELISAXLocator_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXLocator_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXLocator, ZELBaseUnknown)

// A document to read, made by the SAX factory from a file, a text or a stream.
#define ZELISAXInputSource_OPS(X)                                    \
    X(GetEncoding, (ZELUnicodeString& encoding), (encoding))         \
    X(SetEncoding, (const ZELUnicodeString& encoding), (encoding))   \
    X(GetPublicId, (ZELUnicodeString& publicId), (publicId))         \
    X(SetPublicId, (const ZELUnicodeString& publicId), (publicId))   \
    X(GetSystemId, (ZELUnicodeString& systemId), (systemId))         \
    X(SetSystemId, (const ZELUnicodeString& systemId), (systemId))
#define ZELISAXInputSource_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXInputSource_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXInputSource, ZELBaseUnknown)

// A byte stream the client implements. Read fills at most `size` bytes of `buffer`
// and reports how many it wrote; 0 bytes with a success code is the end.
#define ZELIXMLInputStream_OPS(X) \
    X(Read, (char* buffer, uint32_t size, uint32_t& bytesRead), (buffer, size, bytesRead))
#define ZELIXMLInputStream_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLInputStream_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLInputStream, ZELBaseUnknown)

// Document content events, implemented by the client.
#define ZELISAXContentHandler_OPS(X)                                                                  \
    X(StartDocument, (), ())                                                                         \
    X(EndDocument, (), ())                                                                           \
    X(StartElement,                                                                                  \
      (const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,                      \
       const ZELUnicodeString& qualifiedName, const ZELISAXAttributes_var& attributes),              \
      (namespaceUri, localName, qualifiedName, attributes))                                          \
    X(EndElement,                                                                                    \
      (const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,                      \
       const ZELUnicodeString& qualifiedName),                                                       \
      (namespaceUri, localName, qualifiedName))                                                      \
    X(Characters, (const ZELUnicodeString& characters), (characters))                                \
    X(IgnorableWhiteSpace, (const ZELUnicodeString& whiteSpace), (whiteSpace))                       \
    X(ProcessingInstruction, (const ZELUnicodeString& target, const ZELUnicodeString& data),         \
      (target, data))                                                                                \
    X(SetDocumentLocator, (const ZELISAXLocator_var& locator), (locator))                            \
    X(StartPrefixMapping, (const ZELUnicodeString& prefix, const ZELUnicodeString& namespaceUri),    \
      (prefix, namespaceUri))                                                                        \
    X(EndPrefixMapping, (const ZELUnicodeString& prefix), (prefix))                                  \
    X(SkippedEntity, (const ZELUnicodeString& name), (name))
#define ZELISAXContentHandler_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXContentHandler_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXContentHandler, ZELBaseUnknown)

// Notation and unparsed entity declarations of the DTD, implemented by the client.
#define ZELISAXDTDHandler_OPS(X)                                                                 \
    X(NotationDecl,                                                                             \
      (const ZELUnicodeString& name, const ZELUnicodeString& publicId,                          \
       const ZELUnicodeString& systemId),                                                       \
      (name, publicId, systemId))                                                               \
    X(UnparsedEntityDecl,                                                                       \
      (const ZELUnicodeString& name, const ZELUnicodeString& publicId,                          \
       const ZELUnicodeString& systemId, const ZELUnicodeString& notationName),                 \
      (name, publicId, systemId, notationName))
#define ZELISAXDTDHandler_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXDTDHandler_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXDTDHandler, ZELBaseUnknown)

// Element, attribute and entity declarations, implemented by the client; installed
// as the reader property ZELSAXXMLReaderOptions::DeclHandlerProperty.
#define ZELISAXDeclHandler_OPS(X)                                                                   \
    X(ElementDecl, (const ZELUnicodeString& name, const ZELUnicodeString& model), (name, model))   \
    X(AttributeDecl,                                                                               \
      (const ZELUnicodeString& elementName, const ZELUnicodeString& attributeName,                 \
       const ZELUnicodeString& type, const ZELUnicodeString& mode, const ZELUnicodeString& value), \
      (elementName, attributeName, type, mode, value))                                             \
    X(InternalEntityDecl, (const ZELUnicodeString& name, const ZELUnicodeString& value),           \
      (name, value))                                                                               \
    X(ExternalEntityDecl,                                                                          \
      (const ZELUnicodeString& name, const ZELUnicodeString& publicId,                             \
       const ZELUnicodeString& systemId),                                                          \
      (name, publicId, systemId))
#define ZELISAXDeclHandler_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXDeclHandler_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXDeclHandler, ZELBaseUnknown)

// Comments, CDATA and DTD boundaries, entity boundaries, implemented by the client;
// installed as the reader property ZELSAXXMLReaderOptions::LexicalHandlerProperty.
// The operations are in alphabetical order.
#define ZELISAXLexicalHandler_OPS(X)                                     \
    X(Comment, (const ZELUnicodeString& text), (text))                  \
    X(EndCDATA, (), ())                                                 \
    X(EndDTD, (), ())                                                   \
    X(EndEntity, (const ZELUnicodeString& name), (name))                \
    X(StartCDATA, (), ())                                               \
    X(StartDTD,                                                         \
      (const ZELUnicodeString& name, const ZELUnicodeString& publicId,  \
       const ZELUnicodeString& systemId),                               \
      (name, publicId, systemId))                                       \
    X(StartEntity, (const ZELUnicodeString& name), (name))
#define ZELISAXLexicalHandler_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXLexicalHandler_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXLexicalHandler, ZELBaseUnknown)

// Chooses where an external entity is read from, implemented by the client. A null
// source with a success code means the resolver supplies none.
#define ZELISAXEntityResolver_OPS(X)                                                           \
    X(ResolveEntity,                                                                          \
      (const ZELUnicodeString& publicId, const ZELUnicodeString& systemId,                    \
       ZELISAXInputSource_var& source),                                                       \
      (publicId, systemId, source))
#define ZELISAXEntityResolver_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXEntityResolver_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXEntityResolver, ZELBaseUnknown)

// Parse problems, implemented by the client. The exception is an error object
// (GetMessageText gives its text); it may be null and is owned by the caller.
#define ZELISAXErrorHandler_OPS(X)                   \
    X(Error, (ZELError* exception), (exception))      \
    X(FatalError, (ZELError* exception), (exception)) \
    X(Warning, (ZELError* exception), (exception))
#define ZELISAXErrorHandler_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXErrorHandler_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXErrorHandler, ZELBaseUnknown)

// The SAX2 reader. Features are booleans; properties are objects, among them the
// declaration and lexical handlers (ZELSAXXMLReaderOptions).
#define ZELISAXXMLReader_OPS(X)                                                                   \
    X(Parse, (const ZELUnicodeString& systemId), (systemId))                                     \
    X(Parse, (const ZELISAXInputSource_var& source), (source))                                   \
    X(GetContentHandler, (ZELISAXContentHandler_var& handler), (handler))                        \
    X(SetContentHandler, (const ZELISAXContentHandler_var& handler), (handler))                  \
    X(GetDTDHandler, (ZELISAXDTDHandler_var& handler), (handler))                                \
    X(SetDTDHandler, (const ZELISAXDTDHandler_var& handler), (handler))                          \
    X(GetEntityResolver, (ZELISAXEntityResolver_var& resolver), (resolver))                      \
    X(SetEntityResolver, (const ZELISAXEntityResolver_var& resolver), (resolver))                \
    X(GetErrorHandler, (ZELISAXErrorHandler_var& handler), (handler))                            \
    X(SetErrorHandler, (const ZELISAXErrorHandler_var& handler), (handler))                      \
    X(GetFeature, (const ZELUnicodeString& name, bool& value), (name, value))                    \
    X(SetFeature, (const ZELUnicodeString& name, bool value), (name, value))                     \
    X(GetProperty, (const ZELUnicodeString& name, ZELBaseUnknown_var& value), (name, value))     \
    X(SetProperty, (const ZELUnicodeString& name, const ZELBaseUnknown_var& value), (name, value))
#define ZELISAXXMLReader_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXXMLReader_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXXMLReader, ZELBaseUnknown)

// Schema preloading, offered by readers and document builders. The meaning of the
// first string (typically the schema's target namespace) is the loader's.
#define ZELIXMLSchemaLoader_OPS(X)                                                        \
    X(PreloadSchema, (const ZELUnicodeString& schemaName, const ZELISAXInputSource_var& source), \
      (schemaName, source))                                                               \
    X(ClearSchemaCache, (), ())
#define ZELIXMLSchemaLoader_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLSchemaLoader_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLSchemaLoader, ZELBaseUnknown)

// The SAX factory: input sources from a file, a text or a client stream, and readers.
// The second string of each input-source creation is passed to the real factory as
// it is (its meaning, e.g. an encoding hint, is the factory's).
#define ZELIXMLSAX2Factory_OPS(X)                                                                  \
    X(CreateInputSourceFromFile,                                                                  \
      (const ZELUnicodeString& fileName, const ZELUnicodeString& option,                          \
       ZELISAXInputSource_var& source),                                                           \
      (fileName, option, source))                                                                 \
    X(CreateInputSourceFromMemoryBuffer,                                                          \
      (const ZELUnicodeString& text, const ZELUnicodeString& option, ZELISAXInputSource_var& source), \
      (text, option, source))                                                                     \
    X(CreateXMLReader, (ZELISAXXMLReader_var& reader), (reader))                                  \
    X(CreateInputSourceFromStream,                                                                \
      (const ZELIXMLInputStream_var& stream, const ZELUnicodeString& option,                      \
       ZELISAXInputSource_var& source),                                                           \
      (stream, option, source))
#define ZELIXMLSAX2Factory_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLSAX2Factory_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLSAX2Factory, ZELBaseUnknown)

// Names of the reader properties whose values are handlers. Readers compare property
// names with ZELUnicodeString equality.
class ZELSAXXMLReaderOptions {
public:
    // Value: a ZELISAXDeclHandler.
    static const ZELUnicodeString DeclHandlerProperty;
    // Value: a ZELISAXLexicalHandler.
    static const ZELUnicodeString LexicalHandlerProperty;

    ZELSAXXMLReaderOptions() = delete;
};
