// The debug module's local interfaces on the SAX side: each gives back the client
// object (or real input source) that a debug wrapper holds.
//
// Only declared here. The debug module defines their identifiers and descriptors and
// enters them in the dictionary itself, so this library defines none of them; the
// ZEL_IID_ macros give each identifier's value as an initialiser for that definition:
//     const IID IID_ZELISAXContentHandlerDbg = ZEL_IID_ZELISAXContentHandlerDbg;
#pragma once

#include "ZELInterface.h"
#include "ZELSAX.h"

// Every interface of this header with its base.
#define ZEL_SAX_DEBUG_INTERFACES(X)                \
    X(ZELISAXContentHandlerDbg, ZELBaseUnknown)    \
    X(ZELISAXDTDHandlerDbg, ZELBaseUnknown)        \
    X(ZELISAXDeclHandlerDbg, ZELBaseUnknown)       \
    X(ZELISAXEntityResolverDbg, ZELBaseUnknown)    \
    X(ZELISAXErrorHandlerDbg, ZELBaseUnknown)      \
    X(ZELISAXInputSourceDbg, ZELBaseUnknown)       \
    X(ZELISAXLexicalHandlerDbg, ZELBaseUnknown)

#define ZEL_IID_ZELISAXContentHandlerDbg \
    {0x0CC61B78, 0x0017, 0x4813, {0x8B, 0x4A, 0xAB, 0x0C, 0x96, 0xB8, 0xA7, 0x18}}
#define ZEL_IID_ZELISAXDTDHandlerDbg \
    {0x261FED32, 0x810F, 0x437D, {0xB7, 0x67, 0x98, 0xEC, 0xCF, 0xB6, 0xFE, 0x89}}
#define ZEL_IID_ZELISAXDeclHandlerDbg \
    {0x784B6F5F, 0x4B5C, 0x4743, {0xAE, 0xC2, 0x64, 0x72, 0x0E, 0xC5, 0x5D, 0xE2}}
#define ZEL_IID_ZELISAXEntityResolverDbg \
    {0x9701F738, 0x214A, 0x4974, {0x8E, 0x3E, 0xFA, 0x5F, 0x78, 0xDC, 0x05, 0xB1}}
#define ZEL_IID_ZELISAXErrorHandlerDbg \
    {0xF888B48E, 0xA18F, 0x43B1, {0xA6, 0x3A, 0x63, 0xAC, 0x5C, 0xC4, 0xB1, 0x1E}}
#define ZEL_IID_ZELISAXInputSourceDbg \
    {0x99A4E466, 0x938A, 0x4D56, {0xA0, 0x5C, 0x26, 0xDF, 0xFE, 0x30, 0xCA, 0x69}}
#define ZEL_IID_ZELISAXLexicalHandlerDbg \
    {0x86974CBC, 0x23A9, 0x4BB5, {0x9C, 0x07, 0xC8, 0xA1, 0x43, 0xCE, 0xE7, 0x97}}

#define ZELISAXContentHandlerDbg_OPS(X) X(GetWrapped, (ZELISAXContentHandler_var& handler), (handler))
#define ZELISAXContentHandlerDbg_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXContentHandlerDbg_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXContentHandlerDbg, ZELBaseUnknown)

#define ZELISAXDTDHandlerDbg_OPS(X) X(GetWrapped, (ZELISAXDTDHandler_var& handler), (handler))
#define ZELISAXDTDHandlerDbg_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXDTDHandlerDbg_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXDTDHandlerDbg, ZELBaseUnknown)

#define ZELISAXDeclHandlerDbg_OPS(X) X(GetWrapped, (ZELISAXDeclHandler_var& handler), (handler))
#define ZELISAXDeclHandlerDbg_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXDeclHandlerDbg_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXDeclHandlerDbg, ZELBaseUnknown)

#define ZELISAXEntityResolverDbg_OPS(X) X(GetWrapped, (ZELISAXEntityResolver_var& resolver), (resolver))
#define ZELISAXEntityResolverDbg_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXEntityResolverDbg_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXEntityResolverDbg, ZELBaseUnknown)

#define ZELISAXErrorHandlerDbg_OPS(X) X(GetWrapped, (ZELISAXErrorHandler_var& handler), (handler))
#define ZELISAXErrorHandlerDbg_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXErrorHandlerDbg_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXErrorHandlerDbg, ZELBaseUnknown)

// Gives the real input source behind a debug input source.
#define ZELISAXInputSourceDbg_OPS(X) X(GetWrapped, (ZELISAXInputSource_var& source), (source))
#define ZELISAXInputSourceDbg_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXInputSourceDbg_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXInputSourceDbg, ZELBaseUnknown)

#define ZELISAXLexicalHandlerDbg_OPS(X) X(GetWrapped, (ZELISAXLexicalHandler_var& handler), (handler))
#define ZELISAXLexicalHandlerDbg_ALL(X) ZELBaseUnknown_ALL(X) ZELISAXLexicalHandlerDbg_OPS(X)
ZEL_DECLARE_INTERFACE(ZELISAXLexicalHandlerDbg, ZELBaseUnknown)
