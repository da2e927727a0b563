// zelxmltrace report --html OUT: the report of a record as one self-contained page
// (ZELReportPage.html, styles and script inline, nothing fetched): the table per
// operation, the failures, the call tree with nested calls folded and unfolded, a
// filter by operation and by receiver or text, failures marked, and the coverage of
// each toolkit interface.
#pragma once

#include <string>
#include <vector>

#include "ZELRecordReader.h"
#include "ZELRecordSummary.h"

// At most this many calls (the first of the record) go into the page's call tree; the
// table and the coverage count every call.
inline constexpr size_t kZELReportPageCalls = 20000;

// The page of the record read from `recordPath`; `calls` are its first calls, in the
// order they were added to `summary`.
std::string ZELReportPageText(const std::string& recordPath, const ZELRecordSummary& summary,
                              const ZELRecordReading& reading, const std::vector<ZELCallEvent>& calls);
