// The debug processing instruction's descriptor; its operations are its rows.
#include "ZELDOMDbgProcessingInstructionImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgProcessingInstructionImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull")
