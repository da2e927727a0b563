// The debug comment's descriptor; its operations are its rows.
#include "ZELDOMDbgCommentImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgCommentImpl, ZELDOMDbgCharacterDataImpl::ClassMetaObject(), "ZELnull")
