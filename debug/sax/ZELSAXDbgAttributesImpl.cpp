// The debug attribute list's descriptor and its wrap function; its operations are its rows.
#include "ZELSAXDbgAttributesImpl.h"

ZEL_DEFINE_CLASS(ZELSAXDbgAttributesImpl, ZELISAXAttributes::MetaObject(), "ZELnull")

HRESULT WrapAttributes(const ZELISAXAttributes_var& real, ZELISAXAttributes_var& out)
{
    return ZELSAXDbgAttributesImpl::WrapInto<ZELSAXDbgAttributesImpl>(real, out, ZELWhenNull::Refuse);
}
