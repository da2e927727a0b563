// What a command of zelxmltrace is run with: the command line as read and the
// destination of what -o asks for.
#pragma once

#include <string>

#include "ZELTraceToolOptions.h"
#include "ZELTraceToolOutput.h"

struct ZELTraceToolContext {
    const ZELTraceToolOptions& options;
    ZELTraceToolOutput& output;

    // The command's operand i, counted from 0 (the parser has checked the count).
    const std::string& Operand(size_t i) const { return options.operands.at(i); }
};
