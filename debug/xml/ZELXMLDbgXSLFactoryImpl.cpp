// The debug XSL factory's descriptor; its operation is its row.
#include "ZELXMLDbgXSLFactoryImpl.h"

ZEL_DEFINE_CLASS(ZELXMLDbgXSLFactoryImpl, ZELBaseUnknown::MetaObject(), "ZELnull")
