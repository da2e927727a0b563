#include "ZELDOMCommentImpl.h"

ZEL_DEFINE_CLASS(ZELDOMCommentImpl, ZELIDOMComment::MetaObject(), "ZELnull", "Valdrune")
