// The input stream wrapper's descriptor, its wrap function and the text of what Read read.
#include "ZELXMLDbgInputStreamWrapper.h"

#include <algorithm>

ZEL_DEFINE_CLASS(ZELXMLDbgInputStreamWrapper, ZELIXMLInputStream::MetaObject(), "ZELnull")

HRESULT WrapInputStream(const ZELIXMLInputStream_var& stream, ZELIXMLInputStream_var& out)
{
    return ZELXMLDbgInputStreamWrapper::WrapInto<ZELXMLDbgInputStreamWrapper>(stream, out, ZELWhenNull::GiveNull);
}

ZELUnicodeString ZELXMLDbgInputStreamWrapper::DescribeRead(char* buffer, uint32_t size, uint32_t bytesRead)
{
    return DescribeBytes(buffer, std::min(bytesRead, size));
}
