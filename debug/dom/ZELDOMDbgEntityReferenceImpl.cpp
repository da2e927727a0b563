#include "ZELDOMDbgEntityReferenceImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgEntityReferenceImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgEntityReferenceImpl::~ZELDOMDbgEntityReferenceImpl() = default;
