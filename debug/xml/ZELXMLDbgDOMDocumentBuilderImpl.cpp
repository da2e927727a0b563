// The debug document builder's descriptor; its operations are its rows.
#include "ZELXMLDbgDOMDocumentBuilderImpl.h"

ZEL_DEFINE_CLASS(ZELXMLDbgDOMDocumentBuilderImpl, ZELBaseUnknown::MetaObject(), "ZELnull")
