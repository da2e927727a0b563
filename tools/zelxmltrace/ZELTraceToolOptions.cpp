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
#include "ZELTraceToolExit.h"
#include "ZELTraceToolPaths.h"
#include "ZELTraceToolReport.h"
#include "ZELXMLLoader.h"

namespace {

// The commands that trace and write: every option of the traced run is theirs.
constexpr const char* kTracedCommands = "dom xpath sax pull xslt";

struct OptionRow {
    const char* names;  // "--detail", or "-h, --help": each name picks the option
    const char* value;  // what the value stands for in --help; null: the option takes none
    // Whether the value may be two words (NAME VALUE), or NAME=VALUE in one.
    bool twoWords;
    const char* help;   // for --help; '\n' starts another line. An option for some
                        // commands only has them put before it ("dom and xpath: ").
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

// N or all:N, N from 1 to 256 in decimal digits: what ZELXML_TRACE_STACK takes.
bool IsStackSetting(std::string_view text)
{
    constexpr std::string_view kEveryCall = "all:";
    if (text.substr(0, kEveryCall.size()) == kEveryCall) text.remove_prefix(kEveryCall.size());
    unsigned frames = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, frames);
    return !text.empty() && error == std::errc() && stop == end && frames >= 1 && frames <= 256;
}

// Two words of an option that takes a pair (NAME VALUE) reach its row joined by a NUL,
// which no word of a command line can hold.
constexpr char kPairSeparator = '\0';

// "NAME=VALUE" split at its first "=", or a pair's two words; false when there is no
// "=" or NAME is empty.
bool SplitPair(const std::string& text, std::pair<std::string, std::string>& pair)
{
    size_t at = text.find(kPairSeparator);
    if (at == std::string::npos) at = text.find('=');
    if (at == 0 || at == std::string::npos) return false;
    pair = {text.substr(0, at), text.substr(at + 1)};
    return true;
}

// A value as the user gave it, for a message: a pair's two words with a blank between.
std::string AsGiven(std::string text)
{
    std::replace(text.begin(), text.end(), kPairSeparator, ' ');
    return text;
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

// `value` split as `option` takes it (`form`: "NAME=VALUE", "NAME VALUE"); false with
// the reason in `error`.
bool SplitValue(const char* option, const char* form, const std::string& value,
                std::pair<std::string, std::string>& pair, std::string& error)
{
    if (SplitPair(value, pair)) return true;
    error = std::string(option) + " takes " + form + ", not \"" + AsGiven(value) + "\"";
    return false;
}

// A text given to `option`, `what` it stands for ("a file name"); false for an empty one.
bool StoreGiven(const char* option, const char* what, const std::string& value, std::optional<std::string>& into,
                std::string& error)
{
    if (value.empty()) {
        error = std::string(option) + " needs " + what;
        return false;
    }
    into = value;
    return true;
}

bool StoreFileName(const char* option, const std::string& value, std::optional<std::string>& into,
                   std::string& error)
{
    return StoreGiven(option, "a file name", value, into, error);
}

// --option NAME=VALUE (xslt: also NAME VALUE): kept as given; the objects are asked later.
bool StoreObjectOption(ZELTraceToolOptions& o, const std::string& value, std::string& error)
{
    std::pair<std::string, std::string> option;
    if (!SplitValue("--option", "NAME=VALUE", value, option, error)) return false;
    o.objectOptions.push_back({option.first, option.second, AsGiven(value)});
    return true;
}

// --param NAME EXPR and --stringparam NAME VALUE: NAME is a local name, or {URI}name
// for one in a namespace; the transformer checks it.
bool StoreParameter(ZELTraceToolOptions& o, const std::string& value, bool expression, std::string& error)
{
    const char* option = expression ? "--param" : "--stringparam";
    std::pair<std::string, std::string> pair;
    if (!SplitValue(option, expression ? "NAME EXPR" : "NAME VALUE", value, pair, error)) return false;
    ZELTraceToolParameter parameter{"", pair.first, pair.second, expression, AsGiven(value)};
    if (pair.first[0] == '{') {
        const size_t close = pair.first.find('}');
        if (close == std::string::npos) {
            error = std::string(option) + " " + AsGiven(value) + ": \"" + pair.first +
                    "\" has no \"}\" after its namespace URI";
            return false;
        }
        parameter.namespaceUri = pair.first.substr(1, close - 1);
        parameter.localName = pair.first.substr(close + 1);
    }
    o.parameters.push_back(std::move(parameter));
    return true;
}

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

bool ApplyNamespace(ZELTraceToolOptions& o, const std::string& value, std::string& error)
{
    std::pair<std::string, std::string> binding;
    if (!SplitValue("--ns", "PREFIX=URI", value, binding, error)) return false;
    const auto& [prefix, uri] = binding;
    if (!IsNCName(prefix)) {
        error = "--ns " + value + ": \"" + prefix + "\" cannot be a namespace prefix";
        return false;
    }
    if (uri.empty()) {
        error = "--ns " + value + ": the namespace URI is empty";
        return false;
    }
    // The prefixes xml and xmlns are bound for good, and their namespaces to no other.
    std::string refused;
    if (prefix == "xmlns") refused = "the prefix xmlns is bound for good";
    else if (prefix == "xml" && uri != kXmlNamespace) refused = "the prefix xml is bound to " + std::string(kXmlNamespace) + " for good";
    else if (prefix != "xml" && uri == kXmlNamespace) refused = "\"" + uri + "\" is bound to the prefix xml for good";
    else if (uri == kXmlnsNamespace) refused = "\"" + uri + "\" is bound to the prefix xmlns for good";
    if (!refused.empty()) {
        error = "--ns " + value + ": " + refused;
        return false;
    }
    o.namespaces.push_back(std::move(binding));
    return true;
}

const OptionRow kOptions[] = {
    {"--trace", nullptr, false, "trace the calls (the default)", kTracedCommands,
     [](ZELTraceToolOptions& o, const std::string&, std::string&) {
         o.trace = true;
         return true;
     }},
    {"--no-trace", nullptr, false, "use the toolkit's own objects, untraced", kTracedCommands,
     [](ZELTraceToolOptions& o, const std::string&, std::string&) {
         o.trace = false;
         return true;
     }},
    {"--detail", "FLAGS", false,
     "XMLPARSER_DEBUG for this run: 0x00 to 0xff (hexadecimal "
     "after 0x) or 0 to 255 (decimal: 010 is ten). Bits: 0x01 "
     "node type, 0x02 name and value, 0x04 serialised XML, "
     "0x08/0x10 list count/items, 0x20/0x40 SAX attribute "
     "count/items; 0x00 (the default): bare addresses",
     kTracedCommands,
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         unsigned detail = 0;
         if (!ParseDetail(value, detail)) {
             error = "--detail takes 0x00 to 0xff (hexadecimal) or 0 to 255 (decimal), not \"" + value + "\"";
             return false;
         }
         o.detail = detail;
         return true;
     }},
    {"--max-list", "N", false,
     "XMLPARSER_MAXLISTSIZE for this run: how many items of a "
     "list or map are dumped (default 5; 0 or less: all)",
     kTracedCommands,
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         int count = 0;
         if (!ParseCount(value, count)) {
             error = "--max-list takes a whole number, not \"" + value + "\"";
             return false;
         }
         o.maxList = count;
         return true;
     }},
    {"--trace-file", "FILE", false,
     "print the trace to FILE (created, or emptied) instead of "
     "standard output, which then carries only what -o - asks "
     "for; - is standard output",
     kTracedCommands,
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         if (value.empty()) {
             error = "--trace-file needs a file name";
             return false;
         }
         if (value == "-") o.traceFile.reset();
         else o.traceFile = value;
         return true;
     }},
    {"--record", "FILE", false,
     "also write every traced call as an event of a trace "
     "record to FILE (created, or emptied): the Trace Event "
     "Format, for zelxmltrace report, Perfetto and "
     "chrome://tracing; as ZELXML_TRACE_RECORD does",
     kTracedCommands,
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         return StoreFileName("--record", value, o.record, error);
     }},
    {"--filter", "EXPR", false,
     "show only the calls EXPR picks, as ZELXML_TRACE_FILTER "
     "does (the trace and the record alike): terms parted by "
     "commas, each Interface::Operation (* for any characters; "
     "an interface alone: all its operations), !term to leave "
     "those out, or failed: only calls that fail, each shown "
     "when its result is known after a line naming the calls it "
     "ran inside. The last term that matches a call decides; "
     "with only !terms the rest is shown. Example: --filter "
     "'ZELIDOMElement::*,!*::GetTagName,failed'",
     kTracedCommands,
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         return StoreGiven("--filter", "an expression", value, o.filter, error);
     }},
    {"--threads", nullptr, false,
     "start every line of the trace with the number of the "
     "thread that printed it, [T1] and on in order of first "
     "appearance, and print each call's header and inputs, and "
     "its outputs and dump, each in one piece, as "
     "ZELXML_TRACE_THREADS=1 does",
     kTracedCommands,
     [](ZELTraceToolOptions& o, const std::string&, std::string&) {
         o.threads = true;
         return true;
     }},
    {"--ids", nullptr, false,
     "print every address as its object's number in order of "
     "first appearance (#00000000000000017), so that two runs "
     "of one course print the same trace and diff shows where "
     "they part; as ZELXML_TRACE_IDS=1 does",
     kTracedCommands,
     [](ZELTraceToolOptions& o, const std::string&, std::string&) {
         o.ids = true;
         return true;
     }},
    {"--stack", "N", false,
     "after the error dump of a failing call, the first N "
     "frames (1 to 256) of the stack that led to it, the "
     "first the caller's own line; all:N after every call; as "
     "ZELXML_TRACE_STACK does",
     kTracedCommands,
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         if (!IsStackSetting(value)) {
             error = "--stack takes N or all:N, N a number of frames from 1 to 256, not \"" + value + "\"";
             return false;
         }
         o.stack = value;
         return true;
     }},
    {"--option", "NAME=VALUE", false,
     "a document builder option (repeatable; of one NAME "
     "the last counts). Parse takes, true or false: "
     "ZELNamespaces and ZELKeepWhitespace (default true), "
     "ZELValidate, ZELExpandEntities, ZELCoalescing, "
     "ZELLoadExternalDTD, ZELLoadExternalEntities and "
     "ZELValidateSchema (default false; no schema is preloaded "
     "here, so true fails), and ZELMaxAttributes (the attributes "
     "an element may have, 0 for no limit, default 10000). "
     "Write and WriteToFile take "
     "ZELIndentation (0 to 255, default 0), "
     "ZELIndentationCharacter (one character, default \" \"), "
     "ZELSortAttributes and ZELOmitXMLDeclaration (true or "
     "false, default false)",
     "dom xpath", &StoreObjectOption},
    {"--option", "NAME=VALUE", false,
     "a reader feature, true or false (repeatable; of one "
     "NAME the last counts): http://xml.org/sax/features/ "
     "followed by namespaces (default true), namespace-prefixes, "
     "validation (against a preloaded schema: none is here, so "
     "true fails), external-general-entities or "
     "external-parameter-entities (default false), attribute-limit "
     "(default true: at most 10000 attributes an element). The reader's "
     "properties are its declaration and lexical handlers, which "
     "sax installs itself",
     "sax", &StoreObjectOption},
    {"--option", "NAME=VALUE", false,
     "a pull reader or writer option (repeatable; of one "
     "NAME the last counts). The reader takes, true or false: "
     "ZELNamespaces, ZELExpandEntities and ZELKeepWhitespace "
     "(default true), ZELValidate, ZELLoadExternalDTD and "
     "ZELLoadExternalEntities (default false), ZELMaxAttributes "
     "(the attributes an element may have, 0 for no limit, "
     "default 10000); the writer "
     "ZELIndent (true or false, default false), ZELIndentText "
     "(blanks and tabs, default \" \"), ZELEncoding (UTF-8, "
     "ISO-8859-1, ...; default UTF-8) and ZELXMLDeclaration "
     "(true or false, default true)",
     "pull", &StoreObjectOption},
    {"--option", "NAME=VALUE", true,
     "a transformer option, also NAME VALUE (repeatable; of "
     "one NAME the last counts): ZELMaxTemplateDepth (1 to "
     "10000, default 3000), ZELMaxVariables (1 to 1000000, "
     "default 15000), ZELMaxAttributes (the attributes an element "
     "of a document may have, 0 for no limit, default 10000); "
     "in place of the stylesheet's xsl:output: "
     "ZELOutputMethod (xml, html or text), ZELOutputIndent "
     "and ZELOutputOmitXMLDeclaration (yes or no), "
     "ZELOutputEncoding (UTF-8, ISO-8859-1, ...); true or "
     "false, default false: ZELParametersAreXPath, "
     "ZELLoadExternalDTD, ZELLoadExternalEntities, "
     "ZELAllowFileWrite, ZELAllowNetwork",
     "xslt", &StoreObjectOption},
    {"--param", "NAME EXPR", true,
     "the stylesheet parameter NAME (a local name, or "
     "{URI}name) set to the value of the XPath expression EXPR, "
     "as xsltproc --param does: a text goes in quotes, --param "
     "lang \"'fr'\" (repeatable; of one NAME the last counts)",
     "xslt",
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         return StoreParameter(o, value, true, error);
     }},
    {"--stringparam", "NAME VALUE", true,
     "the stylesheet parameter NAME set to the text VALUE, as "
     "xsltproc --stringparam does (repeatable)",
     "xslt",
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         return StoreParameter(o, value, false, error);
     }},
    {"--ns", "PREFIX=URI", false,
     "bind PREFIX to URI in EXPR (repeatable). The "
     "prefixes the document element declares are bound "
     "without it; --ns wins over them. A default namespace "
     "(xmlns=) is not: XPath 1.0 has none; give it a prefix",
     "xpath", &ApplyNamespace},
    {"--html", "OUT", false, "also write the report as one page to OUT (a file: standard output carries the text)",
     "report",
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         if (value == "-") {
             error = "--html needs a file: standard output carries the text report";
             return false;
         }
         return StoreFileName("--html", value, o.html, error);
     }},
    {"-o", "OUT", false,
     "write the document (xpath: each result node, one per "
     "line, or the value; sax: the event log; xslt: the result) "
     "to OUT, which is replaced only once all of it is "
     "written; - is standard output, after the trace. Without "
     "-o, dom still writes the document with Write (traced, "
     "the text is Write's output line) and drops the text, "
     "pull writes it into memory and drops it, xslt drops the "
     "result; xpath and sax write nothing",
     kTracedCommands,
     [](ZELTraceToolOptions& o, const std::string& value, std::string& error) {
         return StoreFileName("-o", value, o.output, error);
     }},
    {"-h, --help", nullptr, false, "print this text", nullptr,
     [](ZELTraceToolOptions& o, const std::string&, std::string&) {
         o.help = true;
         return true;
     }},
    {"--version", nullptr, false, "print the version, and those of libxml2 and libxslt it runs on", nullptr,
     [](ZELTraceToolOptions& o, const std::string&, std::string&) {
         o.version = true;
         return true;
     }},
};

const char kIntro[] =
    "The traced commands parse FILE (- is standard input) through the document\n"
    "builder the toolkit's loader hands out (pull: through its pull-parser factory;\n"
    "sax: through its SAX factory; xslt: transform it with its XSL factory), then\n";

const char kNotes[] =
    "Traced, every call on the builder (or the factories) and on everything reached\n"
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

bool Takes(const OptionRow& row, std::string_view command)
{
    if (!row.command) return true;
    const std::vector<std::string> takers = Words(row.command);
    return std::find(takers.begin(), takers.end(), command) != takers.end();
}

// The row of option `name` for `command`: the one the command takes, else (no such
// row, or no command known) the first of that name; null for an unknown name.
const OptionRow* FindOption(std::string_view name, const ZELTraceToolCommand* command = nullptr)
{
    const OptionRow* first = nullptr;
    for (const OptionRow& row : kOptions) {
        if (!Names(row, name)) continue;
        if (command && Takes(row, command->name)) return &row;
        if (!first) first = &row;
    }
    return first;
}

// The commands that take some option of the row's name, in the command table's order.
std::vector<std::string> Takers(const OptionRow& option)
{
    std::vector<std::string> takers;
    for (const ZELTraceToolCommand& command : ZELTraceToolCommands())
        for (const OptionRow& row : kOptions)
            if (std::string_view(row.names) == option.names && Takes(row, command.name)) {
                takers.emplace_back(command.name);
                break;
            }
    return takers;
}

// An option word: "--name=value" and "-oVALUE" carry their value; other values are the
// next words.
struct OptionWord {
    std::string name;
    std::optional<std::string> value;
};

OptionWord SplitOptionWord(const std::string& word)
{
    if (word.rfind("--", 0) == 0) {
        const size_t equals = word.find('=');
        if (equals != std::string::npos) return {word.substr(0, equals), word.substr(equals + 1)};
    } else if (word.size() > 2) {
        const OptionRow* glued = FindOption(word.substr(0, 2));
        if (glued && glued->value) return {word.substr(0, 2), word.substr(2)};
    }
    return {word, std::nullopt};
}

bool IsOptionWord(const std::string& word) { return word.size() >= 2 && word[0] == '-'; }

// How many of the words after option `name` (at `at`) are its value, when none is glued
// on: a pair takes two unless the first is NAME=VALUE.
size_t ValueWords(const OptionRow& row, const std::vector<std::string>& arguments, size_t at)
{
    if (!row.value) return 0;
    if (row.twoWords && at + 1 < arguments.size() && arguments[at + 1].find('=') == std::string::npos) return 2;
    return 1;
}

// The command a command line names, found before its options are read (an option's
// meaning may depend on it): the first operand, the options' values skipped as they
// are taken below, whichever command they turn out to be for. Null when there is none.
const ZELTraceToolCommand* NamedCommand(const std::vector<std::string>& arguments)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--") return i + 1 < arguments.size() ? ZELFindTraceToolCommand(arguments[i + 1]) : nullptr;
        if (!IsOptionWord(word)) return ZELFindTraceToolCommand(word);
        const OptionWord option = SplitOptionWord(word);
        if (option.value) continue;
        size_t skipped = 0;
        for (const OptionRow& row : kOptions)
            if (Names(row, option.name)) skipped = std::max(skipped, ValueWords(row, arguments, i));
        i += skipped;
    }
    return nullptr;
}

// "dom", "dom and xpath", "a, b and c" (`last`: " or " for a choice).
std::string Listed(const std::vector<std::string>& words, const char* last = " and ")
{
    std::string list;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i) list += i + 1 == words.size() ? last : ", ";
        list += words[i];
    }
    return list;
}

// "dom, xpath, ... or report": the command names for a message.
std::string CommandList()
{
    std::vector<std::string> names;
    for (const ZELTraceToolCommand& command : ZELTraceToolCommands()) names.emplace_back(command.name);
    return Listed(names, " or ");
}

// "a FILE and an EXPR": what a command needs, for the message when operands are missing.
std::string Needs(const std::vector<std::string>& operands)
{
    std::vector<std::string> needs;
    for (const std::string& operand : operands)
        needs.push_back((std::string_view("AEIOU").find(operand[0]) == std::string_view::npos ? "a " : "an ") + operand);
    return Listed(needs);
}

constexpr size_t kUsageWidth = 80;

// `text` with every line after the first indented to `column`, each line ended: its
// own line breaks kept, and a line too long for the rest of the width broken between
// words.
void AppendIndented(std::string& out, std::string_view text, size_t column)
{
    const size_t room = kUsageWidth > column + 20 ? kUsageWidth - column : 20;
    bool first = true;
    auto line = [&](std::string_view words) {
        if (!first) out.append(column, ' ');
        first = false;
        out += words;
        out += '\n';
    };
    for (;;) {
        const size_t end = text.find('\n');
        std::string_view rest = text.substr(0, end);
        while (rest.size() > room) {
            size_t cut = rest.rfind(' ', room);
            if (cut == std::string_view::npos || cut == 0) cut = rest.find(' ');
            if (cut == std::string_view::npos) break;
            line(rest.substr(0, cut));
            rest.remove_prefix(cut + 1);
        }
        line(rest);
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

// The row's help, after the commands that take it when only some do.
std::string OptionHelp(const OptionRow& row)
{
    if (!row.command) return row.help;
    const std::vector<std::string> takers = Words(row.command);
    if (takers.size() == ZELTraceToolCommands().size()) return row.help;
    if (row.command == std::string_view(kTracedCommands)) return row.help;  // the heading says so
    return Listed(takers) + ": " + row.help;
}

// The files the run writes, each with the option that names it.
struct NamedFile {
    const char* option;
    std::string path;
};

// Two outputs that are one file, or an output that is one of the inputs it would
// empty before they are read: a usage error.
bool FilesApart(const ZELTraceToolOptions& options, std::string& error)
{
    std::vector<NamedFile> outputs;
    if (options.output && *options.output != "-") outputs.push_back({"-o", *options.output});
    if (options.traceFile) outputs.push_back({"--trace-file", *options.traceFile});
    if (options.record) outputs.push_back({"--record", *options.record});
    if (options.html) outputs.push_back({"--html", *options.html});
    for (size_t i = 0; i < outputs.size(); ++i)
        for (size_t j = i + 1; j < outputs.size(); ++j)
            if (ZELSameFile(outputs[i].path, outputs[j].path)) {
                error = std::string(outputs[j].option) + " and " + outputs[i].option + " name the same file";
                return false;
            }
    // -o replaces its file once everything is read, so it may be the input; the others
    // are made when the run begins.
    for (const NamedFile& output : outputs) {
        if (std::string_view(output.option) == "-o") continue;
        for (const std::string& input : options.operands)
            if (input != "-" && ZELSameFile(output.path, input)) {
                error = std::string(output.option) + " \"" + output.path + "\" is the same file as \"" + input + "\"";
                return false;
            }
    }
    return true;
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
    text += "\noptions (before or after the command), for the traced commands (all but\nreport) where they name no others:\n";
    width = 0;
    for (const OptionRow& row : kOptions) width = std::max(width, OptionLabel(row).size());
    for (const OptionRow& row : kOptions) AppendEntry(text, OptionLabel(row), width + 3, OptionHelp(row));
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
    std::vector<const OptionRow*> given;  // every option given, to be checked against the command
    const ZELTraceToolCommand* named = NamedCommand(arguments);

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (optionsEnded || !IsOptionWord(word)) {
            operands.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }

        const auto [name, glued] = SplitOptionWord(word);
        std::optional<std::string> value = glued;
        const OptionRow* row = FindOption(name, named);
        if (!row) {
            error = "unknown option " + name;
            return false;
        }
        if (!row->value && value) {
            error = "option " + name + " takes no value";
            return false;
        }
        if (row->value && !value) {
            const size_t words = ValueWords(*row, arguments, i);
            if (i + words >= arguments.size()) {
                error = "option " + name + (words == 1 ? " needs a value" : std::string(" needs ") + row->value);
                return false;
            }
            value = arguments[++i];
            if (words == 2) *value += kPairSeparator + arguments[++i];
        }
        if (!row->apply(options, value.value_or(std::string()), error)) return false;
        given.push_back(row);
    }

    if (options.help || options.version) return true;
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
        if ((wanted[i] == "FILE" || wanted[i] == "STYLESHEET" || wanted[i] == "RECORD") && options.operands[i].empty()) {
            error = "the " + wanted[i] + " is empty";
            return false;
        }
    }
    for (const OptionRow* row : given) {
        if (!Takes(*row, name)) {
            const std::vector<std::string> takers = Takers(*row);
            error = "option " + std::string(row->names) + " is for the " + Listed(takers) + " command" +
                    (takers.size() > 1 ? "s" : "") + " only";
            return false;
        }
    }
    for (const auto& [given, name] : {std::pair{bool(options.record), "--record"}, std::pair{bool(options.filter), "--filter"},
                                      std::pair{options.threads, "--threads"}, std::pair{bool(options.stack), "--stack"},
                                      std::pair{options.ids, "--ids"}}) {
        if (given && !options.trace) {
            error = std::string(name) + " needs tracing, not --no-trace";
            return false;
        }
    }
    return FilesApart(options, error);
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
    if (options.ids) setenv("ZELXML_TRACE_IDS", "1", 1);
    if (options.stack) setenv("ZELXML_TRACE_STACK", options.stack->c_str(), 1);
    if (options.filter) setenv("ZELXML_TRACE_FILTER", options.filter->c_str(), 1);
    if (options.threads) setenv("ZELXML_TRACE_THREADS", "1", 1);
}

bool ZELHasExpressionParameter(const ZELTraceToolOptions& options)
{
    return std::any_of(options.parameters.begin(), options.parameters.end(),
                       [](const ZELTraceToolParameter& parameter) { return parameter.expression; });
}

int ZELCheckTraceFilterOption(const ZELTraceToolOptions& options)
{
    if (!options.filter) return ZELTraceToolExit::Done;
    const HRESULT hr = ZELCheckTraceFilter(options.filter->c_str());
    if (hr == E_INVALIDARG) return ZELReportUsage("--filter \"" + *options.filter + "\": " + ZELLastErrorText(hr));
    if (FAILED(hr)) return ZELReportRejected(hr, "loading the debug module");
    return ZELTraceToolExit::Done;
}
