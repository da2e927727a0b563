// The text node's descriptor; its operations are those of text.
#include "ZELDOMTextImpl.h"

ZEL_DEFINE_CLASS(ZELDOMTextImpl, ZELIDOMText::MetaObject(), "ZELnull")
