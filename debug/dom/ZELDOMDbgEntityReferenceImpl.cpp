// The debug entity reference's descriptor; its operations are its rows.
#include "ZELDOMDbgEntityReferenceImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgEntityReferenceImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull")
