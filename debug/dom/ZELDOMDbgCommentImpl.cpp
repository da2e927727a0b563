#include "ZELDOMDbgCommentImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgCommentImpl, ZELDOMDbgCharacterDataImpl::ClassMetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgCommentImpl::~ZELDOMDbgCommentImpl() = default;
