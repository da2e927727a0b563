// The debug node base's descriptor; its operations are its rows.
#include "ZELDOMDbgNodeImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgNodeImpl, ZELBaseUnknown::MetaObject(), "ZELnull")
