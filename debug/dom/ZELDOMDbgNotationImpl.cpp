// The debug notation declaration's descriptor; its operations are its rows.
#include "ZELDOMDbgNotationImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgNotationImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull")
