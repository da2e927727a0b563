// Runs zel_check_record.py (beside this file) on a trace record: the record read with
// Python's json module and checked against the printed trace of the same run.
#pragma once

#include <string>
#include <vector>

struct ZELRecordCheckResult {
    int status = -1;     // the checker's exit status; -1 when it could not be run
    std::string output;  // what it printed (standard output and error)
};

// zel_check_record.py RECORD ARGUMENTS...
ZELRecordCheckResult CheckRecord(const std::string& record, const std::vector<std::string>& arguments);
