#include "ZELDOMDbgCDATASectionImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgCDATASectionImpl, ZELDOMDbgTextImpl::ClassMetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgCDATASectionImpl::~ZELDOMDbgCDATASectionImpl() = default;
