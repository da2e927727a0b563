// Times of a trace record: each call's start and duration are nanoseconds that fit a
// signed 64-bit count (ZELRecordReader.h bounds them); sums of them are kept in 128
// bits, so no record, however long or hostile, can make one overflow.
#pragma once

#include <cstdint>
#include <string>

using ZELTimeSum = unsigned __int128;

// `sum` in decimal.
std::string ZELDecimalText(ZELTimeSum sum);
