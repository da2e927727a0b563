#include "ZELXMLDbgInputStreamImpl.h"

#include <algorithm>

#include "ZELSAXWrapping.h"

ZEL_DEFINE_CLASS(ZELXMLDbgInputStreamImpl, ZELIXMLInputStream::MetaObject(), "ZELnull", "Valdrune")

ZELXMLDbgInputStreamImpl::~ZELXMLDbgInputStreamImpl() = default;

HRESULT WrapInputStream(const ZELIXMLInputStream_var& stream, ZELIXMLInputStream_var& out)
{
    return WrapInto<ZELXMLDbgInputStreamImpl>(stream, out, S_OK);
}

HRESULT ZELXMLDbgInputStreamImpl::Read(char* buffer, uint32_t size, uint32_t& bytesRead)
{
    const auto bytes = [buffer, size](uint32_t count) { return DescribeBytes(buffer, std::min(count, size)); };
    return TracedForward("ZELIXMLInputStream::Read", stream_, &ZELIXMLInputStream::Read, In(buffer, DescribePointer),
                         In(size, DescribeUnsigned), Out(bytesRead, bytes));
}
