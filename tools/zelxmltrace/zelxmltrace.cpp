// zelxmltrace: a whole course of DOM use on one file, through the document builder the
// toolkit's loader hands out: the debug builder when tracing (the default), the
// toolkit's own with --no-trace. The commands are rows of ZELTraceToolCommands.cpp,
// one file each; the usage text (--help) is made from that table and the options'.
//
// Standard output belongs to the trace; the tool's own messages go to standard error,
// each starting "zelxmltrace: ". The document text reaches standard output only when
// asked for with "-o -", after everything traced.
#include <cstdio>
#include <string>
#include <vector>

#include "ZELTraceToolCommands.h"
#include "ZELTraceToolContext.h"
#include "ZELTraceToolExit.h"
#include "ZELTraceToolReport.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    ZELTraceToolOptions options;
    std::string error;
    if (!ZELParseTraceToolOptions(arguments, options, error)) return ZELReportUsage(error);
    if (options.help) {
        std::fputs(ZELTraceToolUsage().c_str(), stdout);
        return ZELTraceToolExit::Done;
    }
    ZELApplyTraceSettings(options);
    ZELTraceToolOutput output(options.output);
    const int status = options.command->run(ZELTraceToolContext{options, output});
    // Every handle is released by now; flush what the trace buffered before leaving.
    if (std::fflush(stdout) != 0 && status == ZELTraceToolExit::Done) return ZELTraceToolExit::Rejected;
    return status;
}
