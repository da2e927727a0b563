#include "ZELDOMDbgDocumentFragmentImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgDocumentFragmentImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgDocumentFragmentImpl::~ZELDOMDbgDocumentFragmentImpl() = default;
