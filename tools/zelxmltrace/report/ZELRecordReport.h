// zelxmltrace report RECORD: the figures of a trace record as a table per operation,
// sorted by total time, then the failures grouped by result code and message
// (ZELReportFormat.h says how figures are written):
//
//     rec.json: 149 calls on 1 thread, 1 failed; 2.018 ms in traced calls
//
//      % time        total         mean          max      calls  failures  operation
//     ------- ------------ ------------ ------------ ---------- ---------  ---------
//       61.18     1.235 ms     1.234 µs    12.345 µs        100         0  ZELIDOMNode::GetNodeName
//     ...
#pragma once

#include <string>
#include <vector>

#include "ZELRecordReader.h"
#include "ZELRecordSummary.h"

// The report's text for the record called `name`.
std::string ZELRecordReportText(const std::string& name, const ZELRecordSummary& summary,
                                const ZELRecordReading& reading);

// The notes on what the record lacked and what the figures lumped together, as
// sentences, in the order the report gives them.
std::vector<std::string> ZELRecordNotes(const ZELRecordSummary& summary, const ZELRecordReading& reading);

// The figures of the whole record in a line, as the report opens with them: "149 calls
// on 1 thread, 1 failed; 2.018 ms in traced calls".
std::string ZELRecordHeadline(const ZELRecordSummary& summary);
