// zelxmltrace's options: their table, the command line read against it and the usage text.
#include "ZELTraceToolOptions.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ZELTraceToolCommands.h"
#include "ZELTraceToolReport.h"
#include "builder/ZELXMLBuilderOptions.h"

namespace {

struct OptionRow {
    const char* names;  // "--detail", or "-h, --help": each name picks the option
    const char* value;  // what the value stands for in --help; null: the option takes none
    const char* help;   // for --help; '\n' starts another line
    const char* command;  // the commands that take the option ("dom xpath"), or null: every command
    // Stores the value (empty for an option without one); false with `error` set when
    // the value is not one the option takes.
    bool (*apply)(ZELTraceToolOptions& options, const std::string& value, std::string& error);
};

// Hexadecimal after "0x" (or "0X"), else decimal: "010" is ten, as --help says.
bool ParseDetail(std::string_view text, unsigned& detail)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc() || stop != end || value > 0xFF) return false;
    detail = value;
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

// "NAME=VALUE" split at its first "="; false when there is none or NAME is empty.
bool SplitPair(const std::string& text, std::pair<std::string, std::string>& pair)
{
    const size_t equals = text.find('=');
    if (equals == 0 || equals == std::string::npos) return false;
    pair = {text.substr(0, equals), text.substr(equals + 1)};
    return true;
}

// An XML name without a colon. Beyond ASCII every byte is let through: the toolkit
// checks the prefix once more when it is bound.
bool IsNCName(std::string_view name)
{
    auto letter = [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; };
    auto other = [](unsigned char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; };
    if (name.empty() || !letter(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return letter(static_cast<unsigned char>(c)) || other(static_cast<unsigned char>(c)); });
}

// A file name given to `option`; false for an empty one.
bool StoreFileName(const char* option, const std::string& value, std::optional<std::string>& into,
                   std::string& error)
{
    if (value.empty()) {
        error = std::string(option) + " needs a file name";
        return false;
    }
    into = value;
    return true;
}

bool ApplyBuilderOption(ZELTraceToolOptions& o, const std::string& value, std::string& error)
{
    std::pair<std::string, std::string> option;
    if (!SplitPair(value, option)) {
        error = "--option takes NAME=VALUE, not \"" + value + "\"";
        return false;
    }
    bool forWrite = false;
    const HRESULT hr = ZELXMLBuilderOptions::Check(option.first.c_str(), option.second.c_str(), forWrite);
    if (FAILED(hr)) {
        error = "--option " + value + ": " + ZELLastErrorText(hr);
        return false;
    }
    (forWrite ? o.writeOptions : o.parseOptions).push_back(std::move(option));
    return true;
}

bool ApplyNamespace(ZELTraceToolOptions& o, const std::string& value, std::string& error)
{
    std::pair<std::string, std::string> binding;
    if (!SplitPair(value, binding)) {
        error = "--ns takes PREFIX=URI, not \"" + value + "\"";
        return false;
    }
    if (!IsNCName(binding.first)) {
        error = "--ns " + value + ": \"" + binding.first + "\" cannot be a namespace prefix";
        return false;
    }
    if (binding.second.empty()) {
        error = "--ns " + value + ": the namespace URI is empty";
        return false;
    }
    o.namespaces.push_back(std::move(binding));
    return true;
}

const OptionRow kOptions[] = {
    {"--trace", nullptr, "trace the calls (the default)", nullptr,
     [](ZELTraceToolOptions& o, const std::string&, std::string&) {
         o.trace = true;
         return true;
     }},
    {"--no-trace", nullptr, "use the toolkit's own objects, untraced", nullptr,
     [](ZELTraceToolOptions& o, const std::string&, std::string&) {
         o.trace = false;
         return true;
     }},
    {"--detail", "FLAGS",
     "XMLPARSER_DEBUG for this run: 0x00 to 0xff (hexadecimal\n"
     "after 0x) or 0 to 255 (decimal: 010 is ten). Bits: 0x01\n"
     "node type, 0x02 name and value, 0x04 serialised XML,\n"
     "0x08/0x10 list count/items, 0x20/0x40 SAX attribute\n"
     "count/items; 0x00 (the default): bare addresses",
     nullptr,
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         unsigned detail = 0;
         if (!ParseDetail(value, detail)) {
             error = "--detail takes 0x00 to 0xff (hexadecimal) or 0 to 255 (decimal), not \"" + value + "\"";
             return false;
         }
         o.detail = detail;
         return true;
     }},
    {"--max-list", "N",
     "XMLPARSER_MAXLISTSIZE for this run: how many items of a\n"
     "list or map are dumped (default 5; 0 or less: all)",
     nullptr,
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         int count = 0;
         if (!ParseCount(value, count)) {
             error = "--max-list takes a whole number, not \"" + value + "\"";
             return false;
         }
         o.maxList = count;
         return true;
     }},
    {"--trace-file", "FILE",
     "print the trace to FILE (created, or emptied) instead of\n"
     "standard output, which then carries only what -o - asks\n"
     "for; - is standard output",
     nullptr,
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         if (value.empty()) {
             error = "--trace-file needs a file name";
             return false;
         }
         if (value == "-") o.traceFile.reset();
         else o.traceFile = value;
         return true;
     }},
    {"--option", "NAME=VALUE",
     "a builder option (repeatable; of one NAME the last\n"
     "counts). Parse takes, true or false: ZELNamespaces and\n"
     "ZELKeepWhitespace (default true), ZELValidate,\n"
     "ZELExpandEntities, ZELCoalescing, ZELLoadExternalDTD,\n"
     "ZELLoadExternalEntities and ZELValidateSchema (default\n"
     "false; no schema is preloaded here, so true fails).\n"
     "Write and WriteToFile take ZELIndentation (0 to 255,\n"
     "default 0), ZELIndentationCharacter (one character,\n"
     "default \" \"), ZELSortAttributes and\n"
     "ZELOmitXMLDeclaration (true or false, default false)",
     "dom xpath", &ApplyBuilderOption},
    {"--ns", "PREFIX=URI",
     "xpath: bind PREFIX to URI in EXPR (repeatable). The\n"
     "prefixes the document element declares are bound\n"
     "without it; --ns wins over them. A default namespace\n"
     "(xmlns=) is not: XPath 1.0 has none; give it a prefix",
     "xpath", &ApplyNamespace},
    {"--record", "FILE",
     "also write every traced call as an event of a trace\n"
     "record to FILE (created, or emptied): the Trace Event\n"
     "Format, for zelxmltrace report, Perfetto and\n"
     "chrome://tracing; as ZELXML_TRACE_RECORD does",
     nullptr,
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         return StoreFileName("--record", value, o.record, error);
     }},
    {"--html", "OUT", "report: also write the report as one page to OUT", "report",
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         return StoreFileName("--html", value, o.html, error);
     }},
    {"-o", "OUT",
     "write the document (xpath: each result node, one per\n"
     "line; sax: the event log) to OUT, which is replaced\n"
     "only once all of it is written; - is standard output,\n"
     "after the trace. Without -o, dom still writes the\n"
     "document with Write (traced, the text is Write's output\n"
     "line) and drops the text, pull writes it into memory and\n"
     "drops it; xpath and sax write nothing",
     nullptr,
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         if (value.empty()) {
             error = "-o needs a file name";
             return false;
         }
         o.output = value;
         return true;
     }},
    {"-h, --help", nullptr, "print this text", nullptr,
     [](ZELTraceToolOptions& o, const std::string&, std::string&) {
         o.help = true;
         return true;
     }},
};

const char kIntro[] =
    "The traced commands parse FILE (- is standard input) through the document\n"
    "builder the toolkit's loader hands out (pull: through its pull-parser factory;\n"
    "sax: through its SAX factory), then\n";

const char kNotes[] =
    "Traced, every call on the builder (or the factory) and on everything reached\n"
    "from it, the handlers' callbacks included, is printed to standard output, or to\n"
    "the --trace-file. Standard output carries the trace and nothing else unless\n"
    "-o - asks for the written text there too.\n";

const char kExitStatus[] =
    "exit status: 0 done; 1 the document or the expression was rejected, a call\n"
    "failed (the toolkit's message is on standard error), or the output could not\n"
    "be written (the system's reason is on standard error); 2 wrong usage\n";

// Whether `name` is one of the row's names.
bool Names(const OptionRow& row, std::string_view name)
{
    std::string_view names = row.names;
    for (;;) {
        const size_t comma = names.find(", ");
        if (names.substr(0, comma) == name) return true;
        if (comma == std::string_view::npos) return false;
        names.remove_prefix(comma + 2);
    }
}

const OptionRow* FindOption(std::string_view name)
{
    for (const OptionRow& row : kOptions)
        if (Names(row, name)) return &row;
    return nullptr;
}

// "dom or xpath", "a, b or c": the command names for a message.
std::string CommandList()
{
    std::string list;
    const auto commands = ZELTraceToolCommands();
    for (size_t i = 0; i < commands.size(); ++i) {
        if (i) list += i + 1 == commands.size() ? " or " : ", ";
        list += commands[i].name;
    }
    return list;
}

std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
        const size_t end = std::min(text.find(' ', at), text.size());
        words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// "dom", "dom and xpath", "a, b and c".
std::string Listed(const std::vector<std::string>& words)
{
    std::string list;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i) list += i + 1 == words.size() ? " and " : ", ";
        list += words[i];
    }
    return list;
}

// "a FILE and an EXPR": what a command needs, for the message when operands are missing.
std::string Needs(const std::vector<std::string>& operands)
{
    std::string needs;
    for (size_t i = 0; i < operands.size(); ++i) {
        if (i) needs += i + 1 == operands.size() ? " and " : ", ";
        needs += std::string_view("AEIOU").find(operands[i][0]) == std::string_view::npos ? "a " : "an ";
        needs += operands[i];
    }
    return needs;
}

// `text` with every line after the first indented to `column`, each line ended.
void AppendIndented(std::string& out, std::string_view text, size_t column)
{
    for (bool first = true;; first = false) {
        if (!first) out.append(column, ' ');
        const size_t end = text.find('\n');
        out += text.substr(0, end);
        out += '\n';
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

// `label` padded to `width`, then `help`.
void AppendEntry(std::string& out, const std::string& label, size_t width, std::string_view help)
{
    out += "  ";
    out += label;
    out.append(width - label.size(), ' ');
    AppendIndented(out, help, 2 + width);
}

std::string OptionLabel(const OptionRow& row)
{
    std::string label = row.names;
    if (row.value) label += std::string(" ") + row.value;
    return label;
}

}  // namespace

std::string ZELTraceToolUsage()
{
    const auto commands = ZELTraceToolCommands();
    std::string text;
    for (size_t i = 0; i < commands.size(); ++i) {
        text += i ? "       zelxmltrace " : "usage: zelxmltrace ";
        text += commands[i].name;
        text += ' ';
        text += commands[i].operands;
        text += " [options]\n";
    }
    text += '\n';
    text += kIntro;
    size_t width = 0;
    for (const ZELTraceToolCommand& command : commands) width = std::max(width, std::string_view(command.name).size());
    for (const ZELTraceToolCommand& command : commands) AppendEntry(text, command.name, width + 2, command.help);
    text += kNotes;
    text += "\noptions (before or after the command):\n";
    width = 0;
    for (const OptionRow& row : kOptions) width = std::max(width, OptionLabel(row).size());
    for (const OptionRow& row : kOptions) AppendEntry(text, OptionLabel(row), width + 3, row.help);
    text += '\n';
    text += kExitStatus;
    return text;
}

bool ZELParseTraceToolOptions(const std::vector<std::string>& arguments, ZELTraceToolOptions& options,
                              std::string& error)
{
    options = ZELTraceToolOptions();
    std::vector<std::string> operands;
    bool optionsEnded = false;
    std::vector<const OptionRow*> restricted;  // options given that only one command takes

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
        } else if (word.size() > 2) {
            const OptionRow* glued = FindOption(word.substr(0, 2));
            if (glued && glued->value) {
                name = word.substr(0, 2);
                value = word.substr(2);
            }
        }
        const OptionRow* row = FindOption(name);
        if (!row) {
            error = "unknown option " + name;
            return false;
        }
        if (!row->value && value) {
            error = "option " + name + " takes no value";
            return false;
        }
        if (row->value && !value) {
            if (i + 1 == arguments.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            value = arguments[++i];
        }
        if (!row->apply(options, value.value_or(std::string()), error)) return false;
        if (row->command) restricted.push_back(row);
    }

    if (options.help) return true;
    if (operands.empty()) {
        error = "no command given (" + CommandList() + ")";
        return false;
    }
    const std::string& name = operands[0];
    options.command = ZELFindTraceToolCommand(name);
    if (!options.command) {
        error = "unknown command \"" + name + "\" (" + CommandList() + ")";
        return false;
    }
    const std::vector<std::string> wanted = Words(options.command->operands);
    options.operands.assign(operands.begin() + 1, operands.end());
    if (options.operands.size() < wanted.size()) {
        error = name + " needs " + Needs(wanted);
        return false;
    }
    if (options.operands.size() > wanted.size()) {
        error = "unexpected argument \"" + options.operands[wanted.size()] + "\"";
        return false;
    }
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i] == "FILE" && options.operands[i].empty()) {
            error = "the FILE is empty";
            return false;
        }
    }
    for (const OptionRow* row : restricted) {
        const std::vector<std::string> takers = Words(row->command);
        if (std::find(takers.begin(), takers.end(), name) == takers.end()) {
            error = "option " + std::string(row->names) + " is for the " + Listed(takers) + " command" +
                    (takers.size() > 1 ? "s" : "") + " only";
            return false;
        }
    }
    if (options.traceFile && options.output == options.traceFile) {
        error = "--trace-file and -o name the same file";
        return false;
    }
    if (options.record && (!options.trace || name == "report")) {
        error = options.trace ? "--record goes with a traced command, not with report"
                              : "--record needs tracing, not --no-trace";
        return false;
    }
    return true;
}

void ZELApplyTraceSettings(const ZELTraceToolOptions& options)
{
    if (options.detail) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02x", *options.detail);
        setenv("XMLPARSER_DEBUG", text, 1);
    }
    if (options.maxList) setenv("XMLPARSER_MAXLISTSIZE", std::to_string(*options.maxList).c_str(), 1);
    if (options.record) setenv("ZELXML_TRACE_RECORD", options.record->c_str(), 1);
}
