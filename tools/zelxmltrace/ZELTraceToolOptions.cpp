#include "ZELTraceToolOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

const char kUsage[] =
    "usage: zelxmltrace dom FILE [options]\n"
    "       zelxmltrace xpath FILE EXPR [options]\n"
    "       zelxmltrace report RECORD [--html OUT]\n"
    "\n"
    "Parses FILE through the document builder the toolkit's loader hands out, then\n"
    "  dom    walks the whole document (every node's type, name, value, attributes,\n"
    "         children and siblings) and writes it back through the builder\n"
    "         (Write; with -o OUT, WriteToFile);\n"
    "  xpath  evaluates EXPR as a node list on the document element and walks every\n"
    "         node of the result with its subtree.\n"
    "report reads a trace record (--record) and prints, per operation, its calls,\n"
    "failures, total, mean and longest time and share of the time, then the failures\n"
    "by result and message; --html OUT also writes a page with the call tree.\n"
    "Traced, every call on the builder and on everything reached from it is printed\n"
    "to standard output. Standard output carries the trace and nothing else unless\n"
    "-o - asks for the document there too.\n"
    "\n"
    "options (before or after the command):\n"
    "  --trace          trace the calls (the default)\n"
    "  --no-trace       use the toolkit's own objects, untraced\n"
    "  --detail FLAGS   XMLPARSER_DEBUG for this run, 0x00 to 0xff: 0x01 node type,\n"
    "                   0x02 name and value, 0x04 serialised XML, 0x08/0x10 list\n"
    "                   count/items, 0x20/0x40 SAX attribute count/items\n"
    "  --max-list N     XMLPARSER_MAXLISTSIZE for this run: how many items of a list\n"
    "                   or map are dumped (0 or less: all)\n"
    "  --record FILE    also write every traced call as an event of a trace record\n"
    "                   (Trace Event Format, for zelxmltrace report, Perfetto or\n"
    "                   chrome://tracing) to FILE; sets ZELXML_TRACE_RECORD\n"
    "  --html OUT       report: write the report's page to OUT\n"
    "  -o OUT           write the document (xpath: each result node, one per line)\n"
    "                   to OUT; - is standard output, after the trace. Without -o\n"
    "                   the written text is dropped.\n"
    "  -h, --help       print this text\n"
    "\n"
    "exit status: 0 done; 1 the document or the expression was rejected, or a call\n"
    "failed (the toolkit's message is on standard error); 2 wrong usage\n";

bool ParseDetail(const std::string& text, unsigned& detail)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (errno || *end || text[0] == '-' || text[0] == '+' || value > 0xFF) return false;
    detail = static_cast<unsigned>(value);
    return true;
}

bool ParseCount(const std::string& text, int& count)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || value < INT_MIN || value > INT_MAX) return false;
    count = static_cast<int>(value);
    return true;
}

}  // namespace

const char* ZELTraceToolUsage() { return kUsage; }

const char* ZELTraceToolUsageHint() { return "try 'zelxmltrace --help'"; }

bool ZELParseTraceToolOptions(const std::vector<std::string>& arguments, ZELTraceToolOptions& options,
                              std::string& error)
{
    options = ZELTraceToolOptions();
    std::vector<std::string> operands;
    bool help = false;
    bool optionsEnded = false;

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            operands.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }

        // Split "--name=value" and "-oVALUE"; other values are the next word.
        std::string name = word;
        std::optional<std::string> value;
        if (word.rfind("--", 0) == 0) {
            const size_t equals = word.find('=');
            if (equals != std::string::npos) {
                name = word.substr(0, equals);
                value = word.substr(equals + 1);
            }
        } else if (word.rfind("-o", 0) == 0 && word.size() > 2) {
            name = "-o";
            value = word.substr(2);
        }
        const bool takesValue =
            name == "--detail" || name == "--max-list" || name == "-o" || name == "--record" || name == "--html";
        if (!takesValue && value) {
            error = "option " + name + " takes no value";
            return false;
        }
        if (takesValue && !value) {
            if (i + 1 == arguments.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            value = arguments[++i];
        }

        if (name == "-h" || name == "--help") {
            help = true;
        } else if (name == "--trace") {
            options.trace = true;
        } else if (name == "--no-trace") {
            options.trace = false;
        } else if (name == "--detail") {
            unsigned detail = 0;
            if (!ParseDetail(*value, detail)) {
                error = "--detail takes a number from 0x00 to 0xff, not \"" + *value + "\"";
                return false;
            }
            options.detail = detail;
        } else if (name == "--max-list") {
            int count = 0;
            if (!ParseCount(*value, count)) {
                error = "--max-list takes a whole number, not \"" + *value + "\"";
                return false;
            }
            options.maxList = count;
        } else if (name == "--record" || name == "--html") {
            if (value->empty()) {
                error = name + " needs a file name";
                return false;
            }
            (name == "--record" ? options.record : options.html) = *value;
        } else if (name == "-o") {
            if (value->empty()) {
                error = "-o needs a file name";
                return false;
            }
            options.output = *value;
        } else {
            error = "unknown option " + name;
            return false;
        }
    }

    if (help) {
        options.command = ZELTraceToolCommand::Help;
        return true;
    }
    if (operands.empty()) {
        error = "no command given (dom, xpath or report)";
        return false;
    }
    const std::string& command = operands[0];
    size_t wanted = 0;
    if (command == "dom") {
        options.command = ZELTraceToolCommand::Dom;
        wanted = 2;
    } else if (command == "xpath") {
        options.command = ZELTraceToolCommand::XPath;
        wanted = 3;
    } else if (command == "report") {
        options.command = ZELTraceToolCommand::Report;
        wanted = 2;
    } else {
        error = "unknown command \"" + command + "\" (dom, xpath or report)";
        return false;
    }
    if (operands.size() < wanted) {
        error = command == "dom" ? "dom needs a FILE" : command == "report" ? "report needs a RECORD" : "xpath needs a FILE and an EXPR";
        return false;
    }
    if (operands.size() > wanted) {
        error = "unexpected argument \"" + operands[wanted] + "\"";
        return false;
    }
    options.file = operands[1];
    if (options.file.empty()) {
        error = "the FILE is empty";
        return false;
    }
    if (wanted == 3) options.expression = operands[2];
    const bool report = options.command == ZELTraceToolCommand::Report;
    if (options.html && !report) {
        error = "--html goes with report";
        return false;
    }
    if (options.record && (report || !options.trace)) {
        error = report ? "--record goes with a traced command, not with report" : "--record needs tracing, not --no-trace";
        return false;
    }
    return true;
}
