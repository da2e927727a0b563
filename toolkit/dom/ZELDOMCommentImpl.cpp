// The comment's descriptor; its operations are those of character data.
#include "ZELDOMCommentImpl.h"

ZEL_DEFINE_CLASS(ZELDOMCommentImpl, ZELIDOMComment::MetaObject(), "ZELnull")
