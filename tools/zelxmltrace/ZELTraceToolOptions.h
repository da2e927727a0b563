// The command line of zelxmltrace: the command, its operands and the options.
//
// Options may stand before or after the command and its operands; "--" ends them.
// A value follows its option as the next word or after "=" (--detail=0x03); a
// one-letter option also takes it glued on (-oOUT). A value of two words (--param
// NAME EXPR) may also be given as one, NAME=EXPR. Each option is for the commands its
// row names, and one name may mean another option for another command (--option is
// each command's objects' options). Anything wrong is reported as a usage error, and
// the tool exits with status 2 without running anything.
//
// --option NAME=VALUE is checked by asking the objects the command drives, as the
// toolkit's loader hands them out untraced, whether they take it (ZELTraceToolObjectOptions.h);
// the command then gives it to the operation that does.
//
// The options are rows of the table in ZELTraceToolOptions.cpp (names, value, help,
// commands, and how the value is stored here); --help is generated from it and from the
// command table.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ZELTraceToolCommand;

using ZELTraceToolPairs = std::vector<std::pair<std::string, std::string>>;

// A stylesheet parameter: its namespace URI (empty for none), local name and value,
// an XPath expression (--param) or a text (--stringparam).
struct ZELTraceToolParameter {
    std::string namespaceUri;
    std::string localName;
    std::string value;
    bool expression = false;
    std::string given;  // as written, for messages: "NAME VALUE" or "NAME=VALUE"
};

// --option as given: its name and value, and how it was written ("NAME=VALUE", or the
// two words "NAME VALUE"), for messages.
struct ZELTraceToolObjectOption {
    std::string name;
    std::string value;
    std::string given;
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
    std::optional<std::string> record;          // --record: the trace record of a traced run
    bool ids = false;                           // --ids: ZELXML_TRACE_IDS=1
    std::optional<std::string> stack;           // --stack: ZELXML_TRACE_STACK, N or all:N
    std::optional<std::string> filter;          // --filter: ZELXML_TRACE_FILTER, the calls shown
    bool threads = false;                       // --threads: ZELXML_TRACE_THREADS=1
    std::optional<std::string> html;            // --html (report): the report's page
    ZELTraceToolPairs namespaces;               // --ns PREFIX=URI (xpath)
    std::vector<ZELTraceToolParameter> parameters;  // --param and --stringparam (xslt), in order

    // --option NAME=VALUE, in command-line order, as given ...
    std::vector<ZELTraceToolObjectOption> objectOptions;
    // ... and split by the operation that takes them once the objects were asked:
    ZELTraceToolPairs parseOptions;      // dom, xpath: the builder's Parse
    ZELTraceToolPairs writeOptions;      // dom, xpath: its Write and WriteToFile
    ZELTraceToolPairs features;          // sax: the reader's SetFeature ("true" or "false")
    ZELTraceToolPairs readerOptions;     // pull: the factory's CreateReader
    ZELTraceToolPairs writerOptions;     // pull: its CreateXMLWriter
    ZELTraceToolPairs transformOptions;  // xslt: the transformer's SetOption
};

// The transformer option under which parameter values are XPath expressions.
inline constexpr const char kZELParametersAreXPath[] = "ZELParametersAreXPath";

// Whether some parameter is an XPath expression (a --param, not a --stringparam).
bool ZELHasExpressionParameter(const ZELTraceToolOptions& options);

// Reads argv[1..argc-1]. On a usage error returns false and puts a one-line reason
// (without the program name) in `error`.
bool ZELParseTraceToolOptions(const std::vector<std::string>& arguments, ZELTraceToolOptions& options,
                              std::string& error);

// The text --help prints to standard output.
std::string ZELTraceToolUsage();

// --filter checked by the debug module, which reads it: the exit status, Done, or
// Usage (the expression cannot be read: where and why) or Rejected (no module) after
// saying why.
int ZELCheckTraceFilterOption(const ZELTraceToolOptions& options);

// Sets the trace settings --detail, --max-list, --record, --filter, --threads, --ids
// and --stack ask for. They are read once, at their first use: call this before any
// traced call.
void ZELApplyTraceSettings(const ZELTraceToolOptions& options);
