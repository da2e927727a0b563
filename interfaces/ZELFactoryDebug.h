// How the factory loader hands a debug entry object its real counterpart. A debug
// entry object does nothing useful until it has received one; the loader calls these
// right after creating it, and nothing else does.
//
// SetRealFactory takes any object and keeps its factory interface (an interface
// query: an object without it leaves the debug factory empty). SetRealBuilder takes
// the builder itself. All return S_OK.
#pragma once

#include "ZELBuilder.h"
#include "ZELInterface.h"

// Every interface of this header with its base.
#define ZEL_FACTORY_DEBUG_INTERFACES(X)                \
    X(ZELIXMLSAXFactoryDbg, ZELBaseUnknown)            \
    X(ZELIXMLDOMDocumentBuilderDbg, ZELBaseUnknown)    \
    X(ZELIXMLXSLFactoryDbg, ZELBaseUnknown)            \
    X(ZELIXMLPPFactoryDbg, ZELBaseUnknown)             \
    X(ZELIXMLPPFactory2Dbg, ZELBaseUnknown)

#define ZELIXMLSAXFactoryDbg_OPS(X) X(SetRealFactory, (const ZELBaseUnknown_var& factory), (factory))
#define ZELIXMLSAXFactoryDbg_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLSAXFactoryDbg_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLSAXFactoryDbg, ZELBaseUnknown)

#define ZELIXMLDOMDocumentBuilderDbg_OPS(X) \
    X(SetRealBuilder, (const ZELIXMLDOMDocumentBuilder_var& builder), (builder))
#define ZELIXMLDOMDocumentBuilderDbg_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLDOMDocumentBuilderDbg_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLDOMDocumentBuilderDbg, ZELBaseUnknown)

#define ZELIXMLXSLFactoryDbg_OPS(X) X(SetRealFactory, (const ZELBaseUnknown_var& factory), (factory))
#define ZELIXMLXSLFactoryDbg_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLXSLFactoryDbg_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLXSLFactoryDbg, ZELBaseUnknown)

// The pull-parser debug factory offers both; each reaches the same operation.
#define ZELIXMLPPFactoryDbg_OPS(X) X(SetRealFactory, (const ZELBaseUnknown_var& factory), (factory))
#define ZELIXMLPPFactoryDbg_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLPPFactoryDbg_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLPPFactoryDbg, ZELBaseUnknown)

#define ZELIXMLPPFactory2Dbg_OPS(X) X(SetRealFactory, (const ZELBaseUnknown_var& factory), (factory))
#define ZELIXMLPPFactory2Dbg_ALL(X) ZELBaseUnknown_ALL(X) ZELIXMLPPFactory2Dbg_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIXMLPPFactory2Dbg, ZELBaseUnknown)
