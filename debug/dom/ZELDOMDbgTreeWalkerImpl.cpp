// The debug tree walker's descriptor and its wrap function; its operations are its rows.
#include "ZELDOMDbgTreeWalkerImpl.h"

ZEL_DEFINE_CLASS(ZELDOMDbgTreeWalkerImpl, ZELIDOMTreeWalker::MetaObject(), "ZELnull")

HRESULT WrapTreeWalker(const ZELIDOMTreeWalker_var& real, ZELIDOMTreeWalker_var& out)
{
    return ZELDOMDbgTreeWalkerImpl::WrapInto<ZELDOMDbgTreeWalkerImpl>(real, out, ZELWhenNull::WrapIt);
}
