// Identifiers and descriptors of the SAX interfaces, and the reader's property names.
#include "ZELSAX.h"

// Gives the thirteen SAX interfaces their identifiers and defines the two property names under
// which a client installs declaration and lexical handlers. The identifiers differ in the third
// group and the last byte, running from 0x4D01 with 0x01 to 0x4D0D with 0x0D in the header's
// declaration order. Each is the identity a query asks for, so changing one separates code built
// with the old value from code built with the new.
ZEL_DEFINE_INTERFACE(ZELISAXAttributes, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D01, {0x80, 0, 0, 0, 0, 0, 0, 0x01}})
ZEL_DEFINE_INTERFACE(ZELISAXLocator, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D02, {0x80, 0, 0, 0, 0, 0, 0, 0x02}})
ZEL_DEFINE_INTERFACE(ZELISAXInputSource, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D03, {0x80, 0, 0, 0, 0, 0, 0, 0x03}})
ZEL_DEFINE_INTERFACE(ZELIXMLInputStream, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D04, {0x80, 0, 0, 0, 0, 0, 0, 0x04}})
ZEL_DEFINE_INTERFACE(ZELISAXContentHandler, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D05, {0x80, 0, 0, 0, 0, 0, 0, 0x05}})
ZEL_DEFINE_INTERFACE(ZELISAXDTDHandler, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D06, {0x80, 0, 0, 0, 0, 0, 0, 0x06}})
ZEL_DEFINE_INTERFACE(ZELISAXDeclHandler, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D07, {0x80, 0, 0, 0, 0, 0, 0, 0x07}})
ZEL_DEFINE_INTERFACE(ZELISAXLexicalHandler, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D08, {0x80, 0, 0, 0, 0, 0, 0, 0x08}})
ZEL_DEFINE_INTERFACE(ZELISAXEntityResolver, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D09, {0x80, 0, 0, 0, 0, 0, 0, 0x09}})
ZEL_DEFINE_INTERFACE(ZELISAXErrorHandler, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D0A, {0x80, 0, 0, 0, 0, 0, 0, 0x0A}})
ZEL_DEFINE_INTERFACE(ZELISAXXMLReader, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D0B, {0x80, 0, 0, 0, 0, 0, 0, 0x0B}})
ZEL_DEFINE_INTERFACE(ZELIXMLSchemaLoader, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D0C, {0x80, 0, 0, 0, 0, 0, 0, 0x0C}})
ZEL_DEFINE_INTERFACE(ZELIXMLSAX2Factory, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D0D, {0x80, 0, 0, 0, 0, 0, 0, 0x0D}})

const ZELUnicodeString ZELSAXXMLReaderOptions::DeclHandlerProperty("http://zelxml/properties/declaration-handler");
// This text is itself the key passed to SetProperty and GetProperty. Because names are matched by
// string equality, a change of a single character makes it a different property for a reader that
// expects the present spelling.
const ZELUnicodeString ZELSAXXMLReaderOptions::LexicalHandlerProperty("http://zelxml/properties/lexical-handler");
