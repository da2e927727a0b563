#include "ZELDOMCDATASectionImpl.h"

ZEL_DEFINE_CLASS(ZELDOMCDATASectionImpl, ZELIDOMCDATASection::MetaObject(), "ZELnull", "Valdrune")
