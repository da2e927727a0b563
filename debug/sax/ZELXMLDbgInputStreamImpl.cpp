// The debug input stream's descriptor, its wrap function and the text of what Read read.
#include "ZELXMLDbgInputStreamImpl.h"

#include <algorithm>

ZEL_DEFINE_CLASS(ZELXMLDbgInputStreamImpl, ZELIXMLInputStream::MetaObject(), "ZELnull")

HRESULT WrapInputStream(const ZELIXMLInputStream_var& stream, ZELIXMLInputStream_var& out)
{
    return ZELXMLDbgInputStreamImpl::WrapInto<ZELXMLDbgInputStreamImpl>(stream, out, ZELWhenNull::GiveNull);
}

ZELUnicodeString ZELXMLDbgInputStreamImpl::DescribeRead(char* buffer, uint32_t size, uint32_t bytesRead)
{
    return DescribeBytes(buffer, std::min(bytesRead, size));
}
