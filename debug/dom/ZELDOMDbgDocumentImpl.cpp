// The debug document's descriptor; its operations are its rows.
#include "ZELDOMDbgDocumentImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgDocumentImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull")
