#include "ZELSAXDbgErrorHandlerWrapper.h"

#include "ZELSAXWrapping.h"

ZEL_DEFINE_CLASS(ZELSAXDbgErrorHandlerWrapper, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

ZELSAXDbgErrorHandlerWrapper::~ZELSAXDbgErrorHandlerWrapper() = default;

HRESULT WrapErrorHandler(const ZELISAXErrorHandler_var& handler, ZELISAXErrorHandler_var& out)
{
    return WrapInto<ZELSAXDbgErrorHandlerWrapper>(handler, out, S_OK);
}

HRESULT ZELSAXDbgErrorHandlerWrapper::Error(ZELError* exception)
{
    return TracedCallback("ZELISAXErrorHandler::Error", client_, &ZELISAXErrorHandler::Error,
                          In(exception, DescribeSAXException));
}

HRESULT ZELSAXDbgErrorHandlerWrapper::FatalError(ZELError* exception)
{
    return TracedCallback("ZELISAXErrorHandler::FatalError", client_, &ZELISAXErrorHandler::FatalError,
                          In(exception, DescribeSAXException));
}

HRESULT ZELSAXDbgErrorHandlerWrapper::Warning(ZELError* exception)
{
    return TracedCallback("ZELISAXErrorHandler::Warning", client_, &ZELISAXErrorHandler::Warning,
                          In(exception, DescribeSAXException));
}

HRESULT ZELSAXDbgErrorHandlerWrapper::GetWrapped(ZELISAXErrorHandler_var& client)
{
    client = client_;
    return S_OK;
}
