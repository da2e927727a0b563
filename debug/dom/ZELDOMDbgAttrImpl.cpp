// The debug attribute's descriptor; its operations are its rows.
#include "ZELDOMDbgAttrImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgAttrImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull")
