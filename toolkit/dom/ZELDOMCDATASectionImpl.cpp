// The CDATA section's descriptor; its operations are those of text.
#include "ZELDOMCDATASectionImpl.h"

ZEL_DEFINE_CLASS(ZELDOMCDATASectionImpl, ZELIDOMCDATASection::MetaObject(), "ZELnull")
