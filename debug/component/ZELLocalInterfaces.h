// The module's nine local debug interfaces, through which a debug object hands back
// the object it wraps. They are declared with the toolkit's headers but defined here:
// the module builds their descriptors itself (framework kZELFrameworkName) and enters them in
// the dictionary when it is loaded.
#pragma once

#include "ZELDOMDebug.h"
#include "ZELSAXDebug.h"

// Every local interface, in registration order.
#define ZEL_LOCAL_INTERFACES(X)      \
    X(ZELIDOMDbgNode)                \
    X(ZELIDOMNodeFilterDbg)          \
    X(ZELISAXContentHandlerDbg)      \
    X(ZELISAXDTDHandlerDbg)          \
    X(ZELISAXDeclHandlerDbg)         \
    X(ZELISAXEntityResolverDbg)      \
    X(ZELISAXErrorHandlerDbg)        \
    X(ZELISAXInputSourceDbg)         \
    X(ZELISAXLexicalHandlerDbg)
