// The entity reference's descriptor; it has no operations of its own.
#include "ZELDOMEntityReferenceImpl.h"

ZEL_DEFINE_CLASS(ZELDOMEntityReferenceImpl, ZELIDOMEntityReference::MetaObject(), "ZELnull")
