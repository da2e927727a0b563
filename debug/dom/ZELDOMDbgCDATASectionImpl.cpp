// The debug CDATA section's descriptor; its operations are its rows.
#include "ZELDOMDbgCDATASectionImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgCDATASectionImpl, ZELDOMDbgTextImpl::ClassMetaObject(), "ZELnull")
