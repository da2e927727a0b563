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
// A new class joins the table with one row per interface it offers, in the order it
// lists them.
#pragma once

#include "ZELClassObjects.h"
#include "ZELDOMDbgAttrImpl.h"
#include "ZELDOMDbgCDATASectionImpl.h"
#include "ZELDOMDbgCharacterDataImpl.h"
#include "ZELDOMDbgCommentImpl.h"
#include "ZELDOMDbgDocumentFragmentImpl.h"
#include "ZELDOMDbgDocumentImpl.h"
#include "ZELDOMDbgDocumentTypeImpl.h"
#include "ZELDOMDbgElementImpl.h"
#include "ZELDOMDbgEntityImpl.h"
#include "ZELDOMDbgEntityReferenceImpl.h"
#include "ZELDOMDbgImplementationImpl.h"
#include "ZELDOMDbgNamedNodeMapImpl.h"
#include "ZELDOMDbgNodeFilterWrapper.h"
#include "ZELDOMDbgNodeImpl.h"
#include "ZELDOMDbgNodeIteratorImpl.h"
#include "ZELDOMDbgNodeListImpl.h"
#include "ZELDOMDbgNotationImpl.h"
#include "ZELDOMDbgProcessingInstructionImpl.h"
#include "ZELDOMDbgTextImpl.h"
#include "ZELDOMDbgTreeWalkerImpl.h"
#include "ZELLocalInterfaces.h"
#include "ZELSAXDbgAttributesImpl.h"
#include "ZELSAXDbgContentHandlerWrapper.h"
#include "ZELSAXDbgDTDHandlerWrapper.h"
#include "ZELSAXDbgDeclHandlerWrapper.h"
#include "ZELSAXDbgEntityResolverWrapper.h"
#include "ZELSAXDbgErrorHandlerWrapper.h"
#include "ZELSAXDbgInputSourceImpl.h"
#include "ZELSAXDbgLexicalHandlerWrapper.h"
#include "ZELSAXDbgLocatorImpl.h"
#include "ZELSAXDbgXMLReaderImpl.h"
#include "ZELXMLDbgInputStreamWrapper.h"
#include "ZELXMLDbgXPathExpressionImpl.h"
#include "ZELXMLDbgXSLTransformerImpl.h"
#include "ZELXMLPPDbgReaderImpl.h"
#include "ZELXMLPPDbgWriterImpl.h"

// Expanding this with four macros emits one expansion per row, top to bottom, with nothing between
// rows, so the macros passed in must bring their own terminators. Names go through as bare tokens
// and can be pasted: TIE(ZELDOMDbgAttrImpl, ZELIDOMAttr) gives
// CreateTIEZELIDOMAttrZELDOMDbgAttrImpl, so repeating a pair would define that function twice. The
// LOCAL rows follow the order of ZEL_LOCAL_INTERFACES, which defines their descriptors; a new
// local interface has to be added to both lists. Each row but the last needs its trailing
// backslash, and a // comment inside would swallow the rows after it, because lines are joined
// before comments are removed.
#define ZEL_REGISTRATION_TABLE(TIE, BOA, FACTORY, LOCAL)                         \
    TIE(ZELDOMDbgAttrImpl, ZELIDOMAttr)                                          \
    TIE(ZELDOMDbgCDATASectionImpl, ZELIDOMCDATASection)                          \
    TIE(ZELDOMDbgCharacterDataImpl, ZELIDOMCharacterData)                        \
    TIE(ZELDOMDbgCommentImpl, ZELIDOMComment)                                    \
    TIE(ZELDOMDbgDocumentFragmentImpl, ZELIDOMDocumentFragment)                  \
    TIE(ZELDOMDbgDocumentImpl, ZELIDOMDocument)                                  \
    TIE(ZELDOMDbgDocumentImpl, ZELIDOMDocumentTraversal)                         \
    TIE(ZELDOMDbgDocumentTypeImpl, ZELIDOMDocumentType)                          \
    TIE(ZELDOMDbgElementImpl, ZELIDOMElement)                                    \
    TIE(ZELDOMDbgEntityImpl, ZELIDOMEntity)                                      \
    TIE(ZELDOMDbgEntityReferenceImpl, ZELIDOMEntityReference)                    \
    BOA(ZELDOMDbgImplementationImpl, ZELIDOMImplementation)                      \
    BOA(ZELDOMDbgNamedNodeMapImpl, ZELIDOMNamedNodeMap)                          \
    TIE(ZELDOMDbgNodeFilterWrapper, ZELIDOMNodeFilter)                           \
    TIE(ZELDOMDbgNodeFilterWrapper, ZELIDOMNodeFilterDbg)                        \
    TIE(ZELDOMDbgNodeImpl, ZELIDOMNode)                                          \
    TIE(ZELDOMDbgNodeImpl, ZELIDOMDbgNode)                                       \
    TIE(ZELDOMDbgNodeImpl, ZELIXMLXPathFactory)                                  \
    BOA(ZELDOMDbgNodeIteratorImpl, ZELIDOMNodeIterator)                          \
    BOA(ZELDOMDbgNodeListImpl, ZELIDOMNodeList)                                  \
    TIE(ZELDOMDbgNotationImpl, ZELIDOMNotation)                                  \
    TIE(ZELDOMDbgProcessingInstructionImpl, ZELIDOMProcessingInstruction)        \
    TIE(ZELDOMDbgTextImpl, ZELIDOMText)                                          \
    BOA(ZELDOMDbgTreeWalkerImpl, ZELIDOMTreeWalker)                              \
    LOCAL(ZELIDOMDbgNode)                                                        \
    LOCAL(ZELIDOMNodeFilterDbg)                                                  \
    LOCAL(ZELISAXContentHandlerDbg)                                              \
    LOCAL(ZELISAXDTDHandlerDbg)                                                  \
    LOCAL(ZELISAXDeclHandlerDbg)                                                 \
    LOCAL(ZELISAXEntityResolverDbg)                                              \
    LOCAL(ZELISAXErrorHandlerDbg)                                                \
    LOCAL(ZELISAXInputSourceDbg)                                                 \
    LOCAL(ZELISAXLexicalHandlerDbg)                                              \
    BOA(ZELSAXDbgAttributesImpl, ZELISAXAttributes)                              \
    TIE(ZELSAXDbgContentHandlerWrapper, ZELISAXContentHandler)                   \
    TIE(ZELSAXDbgContentHandlerWrapper, ZELISAXContentHandlerDbg)                \
    TIE(ZELSAXDbgDTDHandlerWrapper, ZELISAXDTDHandler)                           \
    TIE(ZELSAXDbgDTDHandlerWrapper, ZELISAXDTDHandlerDbg)                        \
    TIE(ZELSAXDbgDeclHandlerWrapper, ZELISAXDeclHandler)                         \
    TIE(ZELSAXDbgDeclHandlerWrapper, ZELISAXDeclHandlerDbg)                      \
    TIE(ZELSAXDbgEntityResolverWrapper, ZELISAXEntityResolver)                   \
    TIE(ZELSAXDbgEntityResolverWrapper, ZELISAXEntityResolverDbg)                \
    TIE(ZELSAXDbgErrorHandlerWrapper, ZELISAXErrorHandler)                       \
    TIE(ZELSAXDbgErrorHandlerWrapper, ZELISAXErrorHandlerDbg)                    \
    TIE(ZELSAXDbgInputSourceImpl, ZELISAXInputSource)                            \
    TIE(ZELSAXDbgInputSourceImpl, ZELISAXInputSourceDbg)                         \
    TIE(ZELSAXDbgLexicalHandlerWrapper, ZELISAXLexicalHandler)                   \
    TIE(ZELSAXDbgLexicalHandlerWrapper, ZELISAXLexicalHandlerDbg)                \
    BOA(ZELSAXDbgLocatorImpl, ZELISAXLocator)                                    \
    TIE(ZELSAXDbgXMLReaderImpl, ZELISAXXMLReader)                                \
    TIE(ZELSAXDbgXMLReaderImpl, ZELIXMLSchemaLoader)                             \
    TIE(ZELXMLDbgDOMDocumentBuilderImpl, ZELIXMLDOMDocumentBuilder)              \
    TIE(ZELXMLDbgDOMDocumentBuilderImpl, ZELIXMLDOMDocumentBuilderDbg)           \
    TIE(ZELXMLDbgDOMDocumentBuilderImpl, ZELIXMLSchemaLoader)                    \
    FACTORY(ClassObjectZELXMLDbgSAXFactoryImpl)                                  \
    FACTORY(ClassObjectZELXMLDbgDOMDocumentBuilderImpl)                          \
    FACTORY(ClassObjectZELXMLDbgXSLFactoryImpl)                                  \
    FACTORY(ClassObjectZELXMLPPDbgFactory2Impl)                                  \
    BOA(ZELXMLDbgInputStreamWrapper, ZELIXMLInputStream)                            \
    TIE(ZELXMLDbgSAXFactoryImpl, ZELIXMLSAX2Factory)                             \
    TIE(ZELXMLDbgSAXFactoryImpl, ZELIXMLSAXFactoryDbg)                           \
    BOA(ZELXMLDbgXPathExpressionImpl, ZELIXMLXPathExpression)                    \
    TIE(ZELXMLDbgXSLFactoryImpl, ZELIXMLXSLFactory)                              \
    TIE(ZELXMLDbgXSLFactoryImpl, ZELIXMLXSLFactoryDbg)                           \
    BOA(ZELXMLDbgXSLTransformerImpl, ZELIXMLXSLTransformer)                      \
    TIE(ZELXMLPPDbgFactory2Impl, ZELIXMLPPFactory)                               \
    TIE(ZELXMLPPDbgFactory2Impl, ZELIXMLPPFactoryDbg)                            \
    TIE(ZELXMLPPDbgFactory2Impl, ZELIXMLPPFactory2)                              \
    TIE(ZELXMLPPDbgFactory2Impl, ZELIXMLPPFactory2Dbg)                           \
    BOA(ZELXMLPPDbgReaderImpl, ZELIXMLPPReader)                                  \
    BOA(ZELXMLPPDbgWriterImpl, ZELIXMLPPWriter)
