// Every (implementation, interface) pair the toolkit enters in the dictionary, and
// every class it registers under a class identifier, in registration order, as data.
// ZELToolkitRegistration.cpp turns each row into its load-time entry.
//
//   TIE(Impl, Itf)           a tie offers Itf for Impl (Impl does not derive from Itf)
//   BOA(Impl, Itf)           Impl derives from Itf and is its own face
//   CLASS(Clsid, Create)     ZELCreateInstance(Clsid, ...) makes its object by Create
//
// Classes that derive from their interfaces need no row where their descriptors lead a
// query to them (the DOM's nodes, lists, maps and cursors); a BOA row enters one the
// dictionary answers for by name. A class joins the table with its rows next to each
// other; a row of the wrong style, a pair or a class identifier listed twice, or a
// class's rows apart, does not compile.
#pragma once

#include "ZELComponent.h"
#include "builder/ZELXMLDOMDocumentBuilderImpl.h"
#include "dom/ZELDOMAttrImpl.h"
#include "dom/ZELDOMCDATASectionImpl.h"
#include "dom/ZELDOMCommentImpl.h"
#include "dom/ZELDOMDocumentFragmentImpl.h"
#include "dom/ZELDOMDocumentImpl.h"
#include "dom/ZELDOMDocumentTypeImpl.h"
#include "dom/ZELDOMElementImpl.h"
#include "dom/ZELDOMEntityImpl.h"
#include "dom/ZELDOMEntityReferenceImpl.h"
#include "dom/ZELDOMNotationImpl.h"
#include "dom/ZELDOMProcessingInstructionImpl.h"
#include "dom/ZELDOMTextImpl.h"
#include "pp/ZELXMLPPFactoryImpl.h"
#include "pp/ZELXMLPPFileOutputSource.h"
#include "pp/ZELXMLPPMemoryOutputSource.h"
#include "pp/ZELXMLPPReaderImpl.h"
#include "pp/ZELXMLPPWriterImpl.h"
#include "sax/ZELSAXAttributesImpl.h"
#include "sax/ZELSAXFactoryImpl.h"
#include "sax/ZELSAXInputSourceImpl.h"
#include "sax/ZELSAXLocatorImpl.h"
#include "sax/ZELSAXXMLReaderImpl.h"
#include "xslt/ZELXMLXSLFactoryImpl.h"

#define ZEL_TOOLKIT_REGISTRATION_TABLE(TIE, BOA, CLASS)                                     \
    /* Every node offers the XPath factory, the document its traversal too. */              \
    TIE(ZELDOMElementImpl, ZELIXMLXPathFactory)                                             \
    TIE(ZELDOMAttrImpl, ZELIXMLXPathFactory)                                                \
    TIE(ZELDOMTextImpl, ZELIXMLXPathFactory)                                                \
    TIE(ZELDOMCDATASectionImpl, ZELIXMLXPathFactory)                                        \
    TIE(ZELDOMEntityReferenceImpl, ZELIXMLXPathFactory)                                     \
    TIE(ZELDOMEntityImpl, ZELIXMLXPathFactory)                                              \
    TIE(ZELDOMProcessingInstructionImpl, ZELIXMLXPathFactory)                               \
    TIE(ZELDOMCommentImpl, ZELIXMLXPathFactory)                                             \
    TIE(ZELDOMDocumentImpl, ZELIXMLXPathFactory)                                            \
    TIE(ZELDOMDocumentImpl, ZELIDOMDocumentTraversal)                                       \
    TIE(ZELDOMDocumentTypeImpl, ZELIXMLXPathFactory)                                        \
    TIE(ZELDOMDocumentFragmentImpl, ZELIXMLXPathFactory)                                    \
    TIE(ZELDOMNotationImpl, ZELIXMLXPathFactory)                                            \
    /* The document builder, in its two versions. */                                        \
    TIE(ZELXMLDOMDocumentBuilderImpl, ZELIXMLDOMDocumentBuilder)                            \
    TIE(ZELXMLDOMDocumentBuilderImpl, ZELIXMLSchemaLoader)                                  \
    TIE(ZELXMLDOMDocumentBuilderImpl, ZELIXMLMSVersion)                                     \
    CLASS(CLSID_MSXML4_DOM, ZELCreateXMLDOMDocumentBuilder<4>)                              \
    CLASS(CLSID_MSXML6_DOM, ZELCreateXMLDOMDocumentBuilder<6>)                              \
    /* SAX. */                                                                              \
    TIE(ZELSAXXMLReaderImpl, ZELISAXXMLReader)                                              \
    TIE(ZELSAXXMLReaderImpl, ZELIXMLSchemaLoader)                                           \
    TIE(ZELSAXInputSourceImpl, ZELISAXInputSource)                                          \
    TIE(ZELSAXFactoryImpl, ZELIXMLSAX2Factory)                                              \
    CLASS(CLSID_ZELSAX2Factory, ZELCreateSAX2Factory)                                       \
    BOA(ZELSAXLocatorImpl, ZELISAXLocator)                                                  \
    BOA(ZELSAXAttributesImpl, ZELISAXAttributes)                                            \
    /* The pull parser. */                                                                  \
    TIE(ZELXMLPPMemoryOutputSource, ZELIXMLPPOutputSource)                                  \
    TIE(ZELXMLPPFileOutputSource, ZELIXMLPPOutputSource)                                    \
    TIE(ZELXMLPPReaderImpl, ZELIXMLPPReader)                                                \
    TIE(ZELXMLPPWriterImpl, ZELIXMLPPWriter)                                                \
    TIE(ZELXMLPPFactoryImpl, ZELIXMLPPFactory)                                              \
    TIE(ZELXMLPPFactoryImpl, ZELIXMLPPFactory2)                                             \
    CLASS(CLSID_ZELXMLPPFactory, ZELCreateXMLPPFactory)                                     \
    /* XSLT. */                                                                             \
    TIE(ZELXMLXSLFactoryImpl, ZELIXMLXSLFactory)                                            \
    CLASS(CLSID_ZELXSLFactory, ZELCreateXSLFactory)
