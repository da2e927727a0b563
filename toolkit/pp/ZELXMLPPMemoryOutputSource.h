// An output source that appends to a client's ZELXMLPPMemoryBuffer.
//
// The buffer is the client's: the source keeps a pointer to it, never a copy, and the
// client keeps it alive while the source (or a writer holding it) is in use. Write
// appends (E_OUTOFMEMORY, with a last error, when the buffer cannot grow); Flush has
// nothing to do.
//
// Offered through a tie of ZELIXMLPPOutputSource; made by the pull-parser factory.
#pragma once

#include "ZELClass.h"
#include "ZELPP.h"

class ZELXMLPPMemoryOutputSource : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELXMLPPMemoryOutputSource)

public:
    static ZELIXMLPPOutputSource_var Create(ZELXMLPPMemoryBuffer& buffer);

    // ZELIXMLPPOutputSource
    HRESULT Write(const char* data, uint32_t size);
    HRESULT Flush();

protected:
    explicit ZELXMLPPMemoryOutputSource(ZELXMLPPMemoryBuffer& buffer) : buffer_(buffer) {}
    ~ZELXMLPPMemoryOutputSource() override = default;

private:
    ZELXMLPPMemoryBuffer& buffer_;
};
