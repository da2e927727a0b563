// The document fragment's descriptor; it has no operations of its own.
#include "ZELDOMDocumentFragmentImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDocumentFragmentImpl, ZELIDOMDocumentFragment::MetaObject(), "ZELnull")
