// zelxmltrace report RECORD: the figures of a trace record as a table per operation,
// sorted by total time, then the failures grouped by result code and message.
//
//      % time     total us      mean us       max us      calls  failures  operation
//     ------- ------------ ------------ ------------ ---------- ---------  ---------
//       61.18     1234.567        1.234       12.345        100         0  ZELIDOMNode::GetNodeName
//     ...
//     ------- ------------ ------------ ------------ ---------- ---------  ---------
//      100.00     2018.112                                  149         1  total
#pragma once

#include <string>

#include "ZELRecordReader.h"
#include "ZELRecordSummary.h"

// The report's text for the record read from `path`.
std::string ZELRecordReportText(const std::string& path, const ZELRecordSummary& summary,
                                const ZELRecordReading& reading);

// A text on one line: line breaks, tabs and other control characters as C escapes.
std::string ZELOneLine(const std::string& text);
// Nanoseconds as microseconds with three decimals.
std::string ZELMicroseconds(int64_t nanoseconds);
// "0x80004005".
std::string ZELResultText(uint32_t result);
