// The debug input stream: wraps an input stream that the client implements, so that
// each Read the parser makes from it is traced with the bytes it gave. BOA: the class
// is its own ZELIXMLInputStream face.
//
// Ownership: holds one counted reference on the client's stream (null only when
// created empty: Read then fails with E_FAIL). Made by WrapInputStream when the client
// hands its stream to the debug SAX factory; the real input source made from it owns it.
#pragma once

#include "ZELClass.h"
#include "ZELSAX.h"
#include "ZELSAXTracedOperations.h"

class ZELXMLDbgInputStreamImpl : public ZELIXMLInputStream {
    ZEL_DECLARE_CLASS(ZELXMLDbgInputStreamImpl)

public:
    explicit ZELXMLDbgInputStreamImpl(const ZELIXMLInputStream_var& stream) : stream_(stream) {}

    // Read's output line shows the bytes read, never more than `size` of them, even
    // when the client's stream reports more.
    HRESULT Read(char* buffer, uint32_t size, uint32_t& bytesRead) override;

protected:
    ~ZELXMLDbgInputStreamImpl() override;

private:
    ZELIXMLInputStream_var stream_;
};

// A new debug stream around the client's `stream` into `out`; a null stream leaves
// `out` null with S_OK. Prints nothing.
HRESULT WrapInputStream(const ZELIXMLInputStream_var& stream, ZELIXMLInputStream_var& out);
