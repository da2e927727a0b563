// The debug entity declaration's descriptor; its operations are its rows.
#include "ZELDOMDbgEntityImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgEntityImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull")
