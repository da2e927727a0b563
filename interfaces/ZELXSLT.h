// XSLT: a factory that compiles a stylesheet read from an input source into a
// transformer, and the transformer, which holds the stylesheet, its parameters and
// options, the document's input source and the output source, and runs the
// transformation.
//
// Slot order after the 17 base slots is the order of each list below.
#pragma once

#include "ZELInterface.h"
#include "ZELListValZELUnicodeString.h"
#include "ZELPP.h"
#include "ZELSAX.h"
#include "ZELUnicodeString.h"

// Every interface of this header with its base, in declaration order.
#define ZEL_XSLT_INTERFACES(X)                  \
    X(ZELIXMLXSLTransformer, ZELBaseUnknown)    \
    X(ZELIXMLXSLFactory, ZELBaseUnknown)

// A parameter is named by a namespace URI and a local name; GetDefinedParameters
// gives both lists, position by position.
#define ZELIXMLXSLTransformer_OPS(X)                                                             \
    X(GetDefinedParameters,                                                                     \
      (ZELListValZELUnicodeString& namespaceUris, ZELListValZELUnicodeString& localNames),     \
      (namespaceUris, localNames))                                                              \
    X(GetParameter,                                                                             \
      (const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,                 \
       ZELUnicodeString& value),                                                                \
      (namespaceUri, localName, value))                                                         \
    X(SetParameter,                                                                             \
      (const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,                 \
       const ZELUnicodeString& value),                                                          \
      (namespaceUri, localName, value))                                                         \
    X(ClearParameters, (), ())                                                                  \
    X(GetDefinedOptions, (ZELListValZELUnicodeString& optionNames), (optionNames))              \
    X(GetOption, (const ZELUnicodeString& name, ZELUnicodeString& value), (name, value))        \
    X(SetOption, (const ZELUnicodeString& name, const ZELUnicodeString& value), (name, value))  \
    X(GetXslSource, (ZELISAXInputSource_var& source), (source))                                 \
    X(GetInputSource, (ZELISAXInputSource_var& source), (source))                               \
    X(SetInputSource, (const ZELISAXInputSource_var& source), (source))                         \
    X(GetOutputSource, (ZELIXMLPPOutputSource_var& output), (output))                           \
    X(SetOutputSource, (const ZELIXMLPPOutputSource_var& output), (output))                     \
    X(Transform, (), ())
#define ZELIXMLXSLTransformer_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLXSLTransformer_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLXSLTransformer, ZELBaseUnknown)

#define ZELIXMLXSLFactory_OPS(X)                                                                 \
    X(CreateTransformer, (const ZELISAXInputSource_var& stylesheet, ZELIXMLXSLTransformer_var& transformer), \
      (stylesheet, transformer))
#define ZELIXMLXSLFactory_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLXSLFactory_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLXSLFactory, ZELBaseUnknown)
