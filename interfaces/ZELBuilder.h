// The document builder: the toolkit's entry to the DOM. It parses documents, creates
// empty ones, hands out the DOM implementation and serialises nodes.
//
// Options travel as two parallel string lists: the value at position i belongs to
// the name at position i. Slot order after the 17 base slots is the order below.
#pragma once

#include <cstdint>

#include "ZELInterface.h"
#include "ZELListValZELUnicodeString.h"
#include "ZELSAX.h"
#include "ZELUnicodeString.h"

// DOM types are only passed around here; their declarations live with the DOM.
ZEL_FORWARD_INTERFACE(ZELIDOMNode)
ZEL_FORWARD_INTERFACE(ZELIDOMDocument)
ZEL_FORWARD_INTERFACE(ZELIDOMImplementation)

// Every interface of this header with its base.
#define ZEL_BUILDER_INTERFACES(X)                   \
    X(ZELIXMLDOMDocumentBuilder, ZELBaseUnknown)    \
    X(ZELIXMLMSVersion, ZELBaseUnknown)

#define ZELIXMLDOMDocumentBuilder_OPS(X)                                                          \
    X(GetSupportedOptions, (ZELListValZELUnicodeString& optionNames), (optionNames))             \
    X(Parse,                                                                                     \
      (const ZELUnicodeString& location, ZELIDOMDocument_var& document,                          \
       const ZELListValZELUnicodeString& optionNames, const ZELListValZELUnicodeString& optionValues, \
       const ZELISAXEntityResolver_var& resolver, const ZELISAXErrorHandler_var& errorHandler),  \
      (location, document, optionNames, optionValues, resolver, errorHandler))                   \
    X(Parse,                                                                                     \
      (const ZELISAXInputSource_var& source, ZELIDOMDocument_var& document,                      \
       const ZELListValZELUnicodeString& optionNames, const ZELListValZELUnicodeString& optionValues, \
       const ZELISAXEntityResolver_var& resolver, const ZELISAXErrorHandler_var& errorHandler),  \
      (source, document, optionNames, optionValues, resolver, errorHandler))                     \
    X(CreateDocument, (ZELIDOMDocument_var& document), (document))                               \
    X(GetDOMImplementation, (ZELIDOMImplementation_var& implementation), (implementation))       \
    X(Write,                                                                                     \
      (const ZELIDOMNode_var& node, ZELUnicodeString& text,                                      \
       const ZELListValZELUnicodeString& optionNames, const ZELListValZELUnicodeString& optionValues), \
      (node, text, optionNames, optionValues))                                                   \
    X(WriteToFile,                                                                               \
      (const ZELIDOMNode_var& node, const ZELUnicodeString& path,                                \
       const ZELListValZELUnicodeString& optionNames, const ZELListValZELUnicodeString& optionValues), \
      (node, path, optionNames, optionValues))
#define ZELIXMLDOMDocumentBuilder_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLDOMDocumentBuilder_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLDOMDocumentBuilder, ZELBaseUnknown)

// Offered by the builders of the two versioned builder class identifiers
// (ZELComponent.h): tells the builder which of the two it was created as (4 or 6).
#define ZELIXMLMSVersion_OPS(X) X(SetVersion, (int32_t version), (version))
#define ZELIXMLMSVersion_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLMSVersion_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLMSVersion, ZELBaseUnknown)
