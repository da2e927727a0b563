// The debug XSL transformer's descriptor and its wrap function; its operations are its rows.
#include "ZELXMLDbgXSLTransformerImpl.h"

ZEL_DEFINE_CLASS(ZELXMLDbgXSLTransformerImpl, ZELIXMLXSLTransformer::MetaObject(), "ZELnull")

HRESULT WrapXSLTransformer(const ZELIXMLXSLTransformer_var& real, ZELIXMLXSLTransformer_var& out)
{
    return ZELXMLDbgXSLTransformerImpl::WrapInto<ZELXMLDbgXSLTransformerImpl>(real, out, ZELWhenNull::GiveNull);
}
