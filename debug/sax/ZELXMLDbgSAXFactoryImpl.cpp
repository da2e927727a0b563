// The debug SAX factory's descriptor; its operations are its rows.
#include "ZELXMLDbgSAXFactoryImpl.h"

ZEL_DEFINE_CLASS(ZELXMLDbgSAXFactoryImpl, ZELBaseUnknown::MetaObject(), "ZELnull")
