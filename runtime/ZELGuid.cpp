// Identifiers compared field by field.
#include "ZELGuid.h"

#include <cstdio>

// Orders identifiers field by field for use as std::map keys, formats them as text and defines the
// three base identifiers. Fields compare as numbers, so on a little-endian machine the order can
// differ from that of memcmp.
bool operator<(const ZELGuid& a, const ZELGuid& b)
{
    if (a.Data1 != b.Data1) return a.Data1 < b.Data1;
    if (a.Data2 != b.Data2) return a.Data2 < b.Data2;
    if (a.Data3 != b.Data3) return a.Data3 < b.Data3;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return a.Data4[i] < b.Data4[i];
    return false;
}

void ZELGuidToText(const ZELGuid& g, char* buffer, size_t size)
{
    // 32 digits and four hyphens make 36 characters, 37 bytes with the terminator; snprintf
    // truncates in a smaller buffer.
    std::snprintf(buffer, size, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1],
                  g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
}

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_ZELBaseUnknown = {0x5A454C00, 0x0B5E, 0x4E1A, {0x9C, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
