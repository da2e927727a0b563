// zelxmltrace: a whole course of DOM use on one file, through the document builder the
// toolkit's loader hands out: the debug builder when tracing (the default), the
// toolkit's own with --no-trace. The commands are rows of ZELTraceToolCommands.cpp,
// one file each; the usage text (--help) is made from that table and the options'.
//
// Standard output belongs to the trace (unless --trace-file sends it elsewhere); the
// tool's own messages go to standard error, each starting "zelxmltrace: ". The written
// text reaches standard output only when asked for with "-o -", after everything
// traced. Every write is checked, the trace record's too: a failed one is exit status 1.
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "ZELTraceToolCommands.h"
#include "ZELTraceToolContext.h"
#include "ZELTraceToolExit.h"
#include "ZELTraceToolObjectOptions.h"
#include "ZELTraceToolReport.h"
#include "ZELTraceToolVersion.h"
#include "ZELXMLLoader.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    ZELTraceToolOptions options;
    std::string error;
    if (!ZELParseTraceToolOptions(arguments, options, error)) return ZELReportUsage(error);
    if (options.help) return ZELTraceToolOutput("-").Write(ZELTraceToolUsage());
    if (options.version) return ZELTraceToolOutput("-").Write(ZELTraceToolVersion());
    if (const int checked = ZELCheckObjectOptions(options); checked != ZELTraceToolExit::Done) return checked;
    if (const int checked = ZELCheckTraceFilterOption(options); checked != ZELTraceToolExit::Done) return checked;

    ZELApplyTraceSettings(options);
    // The toolkit's calls answer an allocation that failed with E_OUTOFMEMORY; what the
    // tool itself cannot allocate ends the command here, said the same way.
    try {
        ZELTraceToolOutput output(options);
        int status = output.Begin();
        if (status == ZELTraceToolExit::Done) status = options.command->run(ZELTraceToolContext{options, output});
        // Every handle is released by now: all that is traced is printed or buffered, and
        // the record can be ended. Its failure is said by the module; here it is the status.
        const bool recorded = SUCCEEDED(ZELCloseTraceRecord());
        const int finished = output.Finish();
        if (status != ZELTraceToolExit::Done) return status;
        return recorded ? finished : ZELTraceToolExit::Rejected;
    } catch (const std::bad_alloc&) {
        return ZELReportOutOfMemory(options.command->name);
    } catch (const std::length_error&) {
        return ZELReportOutOfMemory(options.command->name);
    }
}
