#include "ZELDOMTextImpl.h"

ZEL_DEFINE_CLASS(ZELDOMTextImpl, ZELIDOMText::MetaObject(), "ZELnull", "Valdrune")
