// Every (implementation, interface) pair the module offers, in registration order, as
// data. ZELRegistration.cpp turns each row into an exported creation function
// (CreateTIE<Interface><Implementation> or CreateBOA<Interface><Implementation>) and a
// load-time dictionary entry; LOCAL rows enter a local interface's descriptor.
//
//   TIE(Impl, Itf)     a tie offers Itf for Impl
//   BOA(Impl, Itf)     Impl derives from Itf
//   FACTORY(Impl)      a class object offered as IClassFactory through its tie
//   LOCAL(Itf)         descriptor of a local debug interface
//
// A class joins the table when it exists.
#pragma once

#include "ZELClassObjects.h"
#include "ZELLocalInterfaces.h"

#define ZEL_REGISTRATION_TABLE(TIE, BOA, FACTORY, LOCAL)                         \
    LOCAL(ZELIDOMDbgNode)                                                        \
    LOCAL(ZELIDOMNodeFilterDbg)                                                  \
    LOCAL(ZELISAXContentHandlerDbg)                                              \
    LOCAL(ZELISAXDTDHandlerDbg)                                                  \
    LOCAL(ZELISAXDeclHandlerDbg)                                                 \
    LOCAL(ZELISAXEntityResolverDbg)                                              \
    LOCAL(ZELISAXErrorHandlerDbg)                                                \
    LOCAL(ZELISAXInputSourceDbg)                                                 \
    LOCAL(ZELISAXLexicalHandlerDbg)                                              \
    TIE(ZELXMLDbgDOMDocumentBuilderImpl, ZELIXMLDOMDocumentBuilder)              \
    TIE(ZELXMLDbgDOMDocumentBuilderImpl, ZELIXMLDOMDocumentBuilderDbg)           \
    TIE(ZELXMLDbgDOMDocumentBuilderImpl, ZELIXMLSchemaLoader)                    \
    FACTORY(ClassObjectZELXMLDbgSAXFactoryImpl)                                  \
    FACTORY(ClassObjectZELXMLDbgDOMDocumentBuilderImpl)                          \
    FACTORY(ClassObjectZELXMLDbgXSLFactoryImpl)                                  \
    FACTORY(ClassObjectZELXMLPPDbgFactory2Impl)                                  \
    TIE(ZELXMLDbgSAXFactoryImpl, ZELIXMLSAX2Factory)                             \
    TIE(ZELXMLDbgSAXFactoryImpl, ZELIXMLSAXFactoryDbg)                           \
    TIE(ZELXMLDbgXSLFactoryImpl, ZELIXMLXSLFactory)                              \
    TIE(ZELXMLDbgXSLFactoryImpl, ZELIXMLXSLFactoryDbg)                           \
    TIE(ZELXMLPPDbgFactory2Impl, ZELIXMLPPFactory)                               \
    TIE(ZELXMLPPDbgFactory2Impl, ZELIXMLPPFactoryDbg)                            \
    TIE(ZELXMLPPDbgFactory2Impl, ZELIXMLPPFactory2)                              \
    TIE(ZELXMLPPDbgFactory2Impl, ZELIXMLPPFactory2Dbg)
