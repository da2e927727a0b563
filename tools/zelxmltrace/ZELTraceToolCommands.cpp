// The table of zelxmltrace's commands.
#include "ZELTraceToolCommands.h"

// To add a command: write ZEL<Name>Command.cpp (every .cpp of this directory is built)
// defining `int ZELRun<Name>Command(const ZELTraceToolContext&)`, which gets its
// operands from context.Operand(i) and returns an exit status (ZELTraceToolExit),
// reporting failures through ZELTraceToolReport.h and writing what -o asks for through
// context.output; then declare it below and give it a row: its name, its operands and
// its help. Parsing, --help, the operand count and the dispatch follow from the row.
int ZELRunDomCommand(const ZELTraceToolContext& context);
int ZELRunXPathCommand(const ZELTraceToolContext& context);
int ZELRunSaxCommand(const ZELTraceToolContext& context);
int ZELRunPullCommand(const ZELTraceToolContext& context);
int ZELRunXsltCommand(const ZELTraceToolContext& context);
int ZELRunReportCommand(const ZELTraceToolContext& context);

namespace {

const ZELTraceToolCommand kCommands[] = {
    {"dom", "FILE",
     "walks the whole document (every node's type, name, value, attributes,\n"
     "children and siblings) and writes it back with the builder's Write, or\n"
     "with its WriteToFile for -o OUT",
     &ZELRunDomCommand},
    {"xpath", "FILE EXPR",
     "evaluates EXPR on the document element, with the prefixes it\n"
     "declares (and --ns) bound: walks every node of a node-set with its\n"
     "subtree (-o OUT gets them, one per line; an empty one is said on\n"
     "standard error); a number, string or boolean goes to -o as xmllint\n"
     "--xpath prints it",
     &ZELRunXPathCommand},
    {"sax", "FILE",
     "installs every handler (content, DTD, declaration, lexical, error\n"
     "handler, and an entity resolver that supplies no source) on a\n"
     "reader and parses, reading every attribute and the locator's line\n"
     "and column at each start tag; -o OUT gets one line per event\n"
     "received: its name and its strings, quoted (README.md)",
     &ZELRunSaxCommand},
    {"pull", "FILE",
     "reads the document with a pull reader (every event's names,\n"
     "attributes, text, line and column) and writes it back event by\n"
     "event with a streaming writer of the same pull-parser factory",
     &ZELRunPullCommand},
    {"xslt", "STYLESHEET FILE",
     "compiles STYLESHEET with the XSL factory, sets the --option\n"
     "and --param settings on the transformer and transforms\n"
     "FILE into memory; -o OUT gets the result's bytes",
     &ZELRunXsltCommand},
    {"report", "RECORD",
     "traces nothing: reads RECORD, a trace record (--record; - is\n"
     "standard input), once, and prints per operation its calls,\n"
     "failures, total, mean and longest time and share of the time, then\n"
     "the failures by result and message; --html OUT also writes it as a\n"
     "page with the tree of every call and the coverage",
     &ZELRunReportCommand},
};

}  // namespace

std::span<const ZELTraceToolCommand> ZELTraceToolCommands() { return kCommands; }

const ZELTraceToolCommand* ZELFindTraceToolCommand(std::string_view name)
{
    for (const ZELTraceToolCommand& command : kCommands)
        if (name == command.name) return &command;
    return nullptr;
}
