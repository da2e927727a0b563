#include "ZELSAXDbgLocatorImpl.h"

#include "ZELSAXWrapping.h"

ZEL_DEFINE_CLASS(ZELSAXDbgLocatorImpl, ZELISAXLocator::MetaObject(), "ZELnull", "Valdrune")

ZELSAXDbgLocatorImpl::~ZELSAXDbgLocatorImpl() = default;

HRESULT WrapLocator(const ZELISAXLocator_var& real, ZELISAXLocator_var& out)
{
    return WrapInto<ZELSAXDbgLocatorImpl>(real, out, E_FAIL);
}

HRESULT ZELSAXDbgLocatorImpl::GetColumnNumber(int32_t& column)
{
    return TracedForward("ZELISAXLocator::GetColumnNumber", real_, &ZELISAXLocator::GetColumnNumber,
                         Out(column, DescribeInt));
}

HRESULT ZELSAXDbgLocatorImpl::GetLineNumber(int32_t& line)
{
    return TracedForward("ZELISAXLocator::GetLineNumber", real_, &ZELISAXLocator::GetLineNumber,
                         Out(line, DescribeInt));
}

HRESULT ZELSAXDbgLocatorImpl::GetPublicId(ZELUnicodeString& publicId)
{
    return TracedForward("ZELISAXLocator::GetPublicId", real_, &ZELISAXLocator::GetPublicId,
                         Out(publicId, QuoteString));
}

HRESULT ZELSAXDbgLocatorImpl::GetSystemId(ZELUnicodeString& systemId)
{
    return TracedForward("ZELISAXLocator::GetSystemId", real_, &ZELISAXLocator::GetSystemId,
                         Out(systemId, QuoteString));
}
