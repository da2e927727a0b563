// 16-byte interface and class identifiers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct ZELGuid {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
static_assert(sizeof(ZELGuid) == 16, "no padding: identifiers compare byte by byte");

typedef ZELGuid IID;
typedef ZELGuid CLSID;

// Two identifiers are equal when all 16 bytes are: every query compares a few.
inline bool operator==(const ZELGuid& a, const ZELGuid& b) { return std::memcmp(&a, &b, sizeof(ZELGuid)) == 0; }
inline bool operator!=(const ZELGuid& a, const ZELGuid& b) { return !(a == b); }
bool operator<(const ZELGuid& a, const ZELGuid& b);

// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", upper case; buffer of at least 37 bytes.
void ZELGuidToText(const ZELGuid& guid, char* buffer, size_t size);

// Identifiers of the three base faces every object answers.
extern const IID IID_IUnknown;
extern const IID IID_IDispatch;
extern const IID IID_ZELBaseUnknown;
