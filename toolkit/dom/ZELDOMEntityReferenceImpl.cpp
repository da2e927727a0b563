#include "ZELDOMEntityReferenceImpl.h"

ZEL_DEFINE_CLASS(ZELDOMEntityReferenceImpl, ZELIDOMEntityReference::MetaObject(), "ZELnull", "Valdrune")
