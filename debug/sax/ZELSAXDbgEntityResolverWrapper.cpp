#include "ZELSAXDbgEntityResolverWrapper.h"

#include "ZELSAXDbgInputSourceImpl.h"
#include "ZELSAXWrapping.h"
#include "ZELTracedCall.h"
#include "ZELValueDescribers.h"

ZEL_DEFINE_CLASS(ZELSAXDbgEntityResolverWrapper, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

ZELSAXDbgEntityResolverWrapper::~ZELSAXDbgEntityResolverWrapper() = default;

HRESULT WrapEntityResolver(const ZELISAXEntityResolver_var& resolver, ZELISAXEntityResolver_var& out)
{
    return WrapInto<ZELSAXDbgEntityResolverWrapper>(resolver, out, S_OK);
}

HRESULT ZELSAXDbgEntityResolverWrapper::ResolveEntity(const ZELUnicodeString& publicId,
                                                      const ZELUnicodeString& systemId,
                                                      ZELISAXInputSource_var& source)
{
    const ZELISAXEntityResolver_var client = client_;
    ResetOuts(source);
    TracedCall call("ZELISAXEntityResolver::ResolveEntity", DescribeHandle(client));
    if (!client) return call.NoClientObject();
    call.Input(0, QuoteString(publicId));
    call.Input(1, QuoteString(systemId));
    ZELISAXInputSource_var answered;
    HRESULT hr = client->ResolveEntity(publicId, systemId, answered);
    if (SUCCEEDED(hr)) {
        // The client's debug source as it answered; the parser gets the real one behind it.
        call.Output(2, DescribeHandle(answered));
        hr = UnwrapInputSource(answered, source);
    }
    return call.Finish(hr);
}

HRESULT ZELSAXDbgEntityResolverWrapper::GetWrapped(ZELISAXEntityResolver_var& client)
{
    client = client_;
    return S_OK;
}
