// The command line of zelxmltrace: the command, its operands and the options.
//
// Options may stand before or after the command and its operands; "--" ends them.
// A value follows its option as the next word or after "=" (--detail=0x03); a
// one-letter option also takes it glued on (-oOUT). A value of two words (--param
// NAME VALUE) may also be given as one, NAME=VALUE. Some options are for some commands
// only, and one name may mean another option for another command (--option). Anything wrong is reported as a
// usage error, and the tool exits with status 2 without touching the toolkit.
//
// The options are rows of the table in ZELTraceToolOptions.cpp (names, value, help,
// and how the value is stored here); --help is generated from it and from the
// command table.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ZELTraceToolCommand;

// A stylesheet parameter of --param: its namespace URI (empty for none), local name
// and value.
struct ZELTraceToolParameter {
    std::string namespaceUri;
    std::string localName;
    std::string value;
};

struct ZELTraceToolOptions {
    bool help = false;                          // -h, --help: print the usage text, exit 0
    bool version = false;                       // --version: print the versions, exit 0
    const ZELTraceToolCommand* command = nullptr;  // set unless help or version
    std::vector<std::string> operands;          // the command's, in order
    bool trace = true;                          // --trace (default) / --no-trace; the last one counts
    std::optional<unsigned> detail;             // --detail: the XMLPARSER_DEBUG bits, 0 to 0xFF
    std::optional<int> maxList;                 // --max-list: XMLPARSER_MAXLISTSIZE
    std::optional<std::string> output;          // -o: a path, or "-" for standard output
    std::optional<std::string> traceFile;       // --trace-file: a path; "-" (standard output) is left unset
    // --option NAME=VALUE, in command-line order, split by the operation that takes them.
    std::vector<std::pair<std::string, std::string>> parseOptions;
    std::vector<std::pair<std::string, std::string>> writeOptions;  // Write and WriteToFile
    std::vector<std::pair<std::string, std::string>> namespaces;    // --ns PREFIX=URI (xpath)
    // xslt: --option NAME VALUE (the transformer's options) and --param NAME VALUE, in order.
    std::vector<std::pair<std::string, std::string>> transformOptions;
    std::vector<ZELTraceToolParameter> parameters;
    std::optional<std::string> record;          // --record: the trace record of a traced run
    std::optional<std::string> html;            // --html (report): the report's page
};

// Reads argv[1..argc-1]. On a usage error returns false and puts a one-line reason
// (without the program name) in `error`.
bool ZELParseTraceToolOptions(const std::vector<std::string>& arguments, ZELTraceToolOptions& options,
                              std::string& error);

// The text --help prints to standard output.
std::string ZELTraceToolUsage();

// Sets the trace settings --detail, --max-list and --record ask for. They are read
// once, at their first use: call this before any traced call.
void ZELApplyTraceSettings(const ZELTraceToolOptions& options);
