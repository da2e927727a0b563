#include "ZELXMLDbgXSLFactoryImpl.h"

#include "ZELPendingForwarding.h"
#include "ZELValueDescribers.h"

ZEL_DEFINE_CLASS(ZELXMLDbgXSLFactoryImpl, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

HRESULT ZELXMLDbgXSLFactoryImpl::CreateTransformer(const ZELISAXInputSource_var&, ZELIXMLXSLTransformer_var& transformer)
{
    ResetOuts(transformer);
    TracedCall call("ZELIXMLXSLFactory::CreateTransformer", DescribeHandle(real_));
    if (!real_) return call.NoRealObject();
    return RefusePendingForwarding(call, "ZELIXMLXSLFactory::CreateTransformer");
}

HRESULT ZELXMLDbgXSLFactoryImpl::SetRealFactory(const ZELBaseUnknown_var& factory)
{
    real_ = ZELIXMLXSLFactory_var(factory);
    return S_OK;
}
