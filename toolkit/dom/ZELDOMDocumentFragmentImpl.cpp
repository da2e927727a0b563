#include "ZELDOMDocumentFragmentImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDocumentFragmentImpl, ZELIDOMDocumentFragment::MetaObject(), "ZELnull", "Valdrune")
