// The character data base's descriptor; its operations are its rows.
#include "ZELDOMDbgCharacterDataImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgCharacterDataImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull")
