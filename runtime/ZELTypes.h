// Result codes and the small scalar types every component shares.
#pragma once

#include <cstdint>

// Always 32 bits: a 64-bit long would make 0x80004005 a positive number.
typedef int32_t HRESULT;
typedef uint32_t ULONG;
typedef int32_t BOOL;
// The one-byte boolean of interface operations: 0 is false, anything else true.
typedef uint8_t ZELBoolean;

#define ZEL_HR(value) (static_cast<HRESULT>(static_cast<uint32_t>(value)))

#define S_OK ZEL_HR(0x00000000u)
#define S_FALSE ZEL_HR(0x00000001u)
#define E_NOTIMPL ZEL_HR(0x80004001u)
#define E_NOINTERFACE ZEL_HR(0x80004002u)
#define E_POINTER ZEL_HR(0x80004003u)
#define E_FAIL ZEL_HR(0x80004005u)
#define E_UNEXPECTED ZEL_HR(0x8000FFFFu)
#define E_OUTOFMEMORY ZEL_HR(0x8007000Eu)
#define E_INVALIDARG ZEL_HR(0x80070057u)
#define CLASS_E_NOAGGREGATION ZEL_HR(0x80040110u)
#define REGDB_E_CLASSNOTREG ZEL_HR(0x80040154u)

#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
