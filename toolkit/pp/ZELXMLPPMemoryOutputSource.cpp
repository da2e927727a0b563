// The memory output source: appends to the client's buffer.
#include "ZELXMLPPMemoryOutputSource.h"

#include <string>

#include "ZELError.h"

// Passes each block of bytes to the client's buffer at once, so nothing is held back for Flush to
// write.
ZEL_DEFINE_CLASS(ZELXMLPPMemoryOutputSource, ZELBaseUnknown::MetaObject(), "ZELnull")

ZELIXMLPPOutputSource_var ZELXMLPPMemoryOutputSource::Create(ZELXMLPPMemoryBuffer& buffer)
{
    ZELBaseUnknown_var object = ZELBaseUnknown_var::Adopt(new ZELXMLPPMemoryOutputSource(buffer));
    return ZELIXMLPPOutputSource_var(object);
}

HRESULT ZELXMLPPMemoryOutputSource::Write(const char* data, uint32_t size)
{
    HRESULT hr = buffer_.Append(data, size);
    if (SUCCEEDED(hr)) return S_OK;
    // Append's code is returned unchanged; only the message is chosen here. Any other failure
    // names the size, so 4096 gives "cannot grow by 4096 bytes".
    if (hr == E_POINTER) return ZELFail(hr, "no bytes given to write");
    if (hr == E_INVALIDARG) return ZELFail(hr, "the bytes to append reach past the end of the buffer they come from");
    return ZELFail(hr, ZELUnicodeString("the memory buffer cannot grow by " + std::to_string(size) + " bytes"));
}

HRESULT ZELXMLPPMemoryOutputSource::Flush() { return S_OK; }
