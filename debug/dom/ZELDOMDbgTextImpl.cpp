// The debug text node's descriptor; its operation is its row.
#include "ZELDOMDbgTextImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgTextImpl, ZELDOMDbgCharacterDataImpl::ClassMetaObject(), "ZELnull")
