// The debug element's descriptor; its operations are its rows.
#include "ZELDOMDbgElementImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgElementImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull")
