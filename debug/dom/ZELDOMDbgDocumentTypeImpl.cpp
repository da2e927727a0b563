// The debug document type's descriptor; its operations are its rows.
#include "ZELDOMDbgDocumentTypeImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgDocumentTypeImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull")
