// The commands of zelxmltrace: one row each in the table of ZELTraceToolCommands.cpp,
// which the command line, the usage text and the dispatch are all read from.
#pragma once

#include <span>
#include <string_view>

struct ZELTraceToolContext;

struct ZELTraceToolCommand {
    const char* name;      // the word that picks the command
    const char* operands;  // what follows it, in order, e.g. "FILE EXPR"; a FILE or a
                           // STYLESHEET may not be empty
    const char* help;      // what it does, for --help; '\n' starts another line
    // Runs the command; returns the exit status (ZELTraceToolExit).
    int (*run)(const ZELTraceToolContext& context);
};

std::span<const ZELTraceToolCommand> ZELTraceToolCommands();
// The command called `name`, or null.
const ZELTraceToolCommand* ZELFindTraceToolCommand(std::string_view name);
