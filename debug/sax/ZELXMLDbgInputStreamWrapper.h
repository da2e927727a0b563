// The wrapper of the client's input stream: wraps an input stream that the client
// implements, so that each Read the parser makes from it is traced with the bytes it
// gave. BOA: the class is its own ZELIXMLInputStream face.
//
// Ownership: holds one counted reference on the client's stream (null only when
// created empty: Read then fails with E_FAIL). Made by WrapInputStream when the client
// hands its stream to the debug SAX factory; the real input source made from it owns it.
#pragma once

#include <cstdint>

#include "ZELSAX.h"
#include "ZELSAXHandles.h"

class ZELXMLDbgInputStreamWrapper
    : public ZELDbgObject<ZELXMLDbgInputStreamWrapper, ZELForwarding<ZELIXMLInputStream>, ZELBoa<ZELIXMLInputStream>> {
    ZEL_DBG_CLASS(ZELXMLDbgInputStreamWrapper)

public:
    // Read's output line: the bytes read, never more than `size` of them, even when
    // the client's stream reports more.
    static ZELUnicodeString DescribeRead(char* buffer, uint32_t size, uint32_t bytesRead);
};

ZEL_DBG_ROW(ZELXMLDbgInputStreamWrapper, Read, ZELDescribed<2, &ZELXMLDbgInputStreamWrapper::DescribeRead>)
