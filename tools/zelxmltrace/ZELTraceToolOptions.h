// The command line of zelxmltrace: the command, its operands and the options.
//
// Options may stand before or after the command and its operands; "--" ends them.
// A value follows its option as the next word or after "=" (--detail=0x03); -o also
// takes it glued on (-oOUT). Anything wrong is reported as a usage error, and the tool
// exits with status 2 without touching the toolkit.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class ZELTraceToolCommand {
    Help,   // --help: print the usage text, exit 0
    Dom,    // dom FILE
    XPath,  // xpath FILE EXPR
    Report, // report RECORD: the file is the record
};

struct ZELTraceToolOptions {
    ZELTraceToolCommand command = ZELTraceToolCommand::Help;
    std::string file;
    std::string expression;       // xpath only
    bool trace = true;            // --trace (default) / --no-trace; the last one counts
    std::optional<unsigned> detail;   // --detail: the XMLPARSER_DEBUG bits, 0 to 0xFF
    std::optional<int> maxList;       // --max-list: XMLPARSER_MAXLISTSIZE
    std::optional<std::string> output;  // -o: a path, or "-" for standard output
    std::optional<std::string> record;  // --record: the trace record of a traced run
    std::optional<std::string> html;    // --html: report's page
};

// Reads argv[1..argc-1]. On a usage error returns false and puts a one-line reason
// (without the program name) in `error`.
bool ZELParseTraceToolOptions(const std::vector<std::string>& arguments, ZELTraceToolOptions& options,
                              std::string& error);

// The text --help prints to standard output.
const char* ZELTraceToolUsage();
// One line pointing at --help, for standard error after a usage error.
const char* ZELTraceToolUsageHint();
