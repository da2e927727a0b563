// The debug document fragment's descriptor; its operations are its rows.
#include "ZELDOMDbgDocumentFragmentImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgDocumentFragmentImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull")
