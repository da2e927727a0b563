// The debug pull-parser factory's descriptor; its operations are its rows.
#include "ZELXMLPPDbgFactory2Impl.h"

ZEL_DEFINE_CLASS(ZELXMLPPDbgFactory2Impl, ZELBaseUnknown::MetaObject(), "ZELnull")
