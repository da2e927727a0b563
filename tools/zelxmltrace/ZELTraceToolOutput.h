// Where zelxmltrace's output goes, every write of it checked.
//
// - The trace: the module prints it with printf to standard output. For the run,
//   stdout is a stream of this class's own over descriptor 1 (glibc lets a program set
//   stdout), which keeps the reason of the first write that fails, and stops writing
//   there so that what reached the file is a whole prefix of the trace. With
//   --trace-file FILE descriptor 1 is pointed at FILE (as tracers do with their
//   output), so the trace lands there while the tool's own output still reaches the
//   original standard output.
// - The text -o asks for: nowhere without -o; "-o -": the original standard output,
//   after everything traced up to then; "-o FILE": FILE, replaced whole (a failure
//   leaves the old file as it was). Given whole (Write), or piece by piece (Append,
//   then Commit) when it may be large: the pieces go to the temporary file that
//   replaces FILE at the Commit (for "-o -", to an unnamed temporary file copied to
//   standard output at the Commit), so the run's memory does not grow with them; a
//   run that ends without a Commit leaves FILE as it was and writes nothing.
//
// - The trace record --record asks for: the module writes it (ZELXML_TRACE_RECORD) and
//   says nothing when it cannot, so Begin() makes sure beforehand that the file can be
//   made.
//
// A failed or short write, or a failed flush, is reported with the system's reason and
// makes the run exit with status 1.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ZELFileReplacement.h"

struct ZELTraceToolOptions;

class ZELTraceToolOutput {
public:
    // -o, --trace-file and --record of `options` (which are apart: the options say so).
    explicit ZELTraceToolOutput(const ZELTraceToolOptions& options);
    // -o alone (a path, or "-").
    explicit ZELTraceToolOutput(const std::string& destination) : destination_(destination) {}
    ~ZELTraceToolOutput();
    ZELTraceToolOutput(const ZELTraceToolOutput&) = delete;
    ZELTraceToolOutput& operator=(const ZELTraceToolOutput&) = delete;

    // Takes over stdout for the trace, sent to the trace file if one was asked for:
    // call before anything is traced. Returns the exit status, after reporting a
    // failure.
    int Begin();
    // Checks that the whole trace reached its file or standard output, gives stdout
    // back and closes the trace file. Returns the exit status, after reporting a failure.
    int Finish();

    // Whether -o was given.
    bool Wanted() const { return destination_.has_value(); }
    // Whether -o names a file (not "-").
    bool ToFile() const { return destination_ && *destination_ != "-"; }
    // The file -o names ("-" for standard output).
    const std::string& Destination() const { return *destination_; }

    // Writes `text` to the destination of -o (nothing without -o); returns the exit
    // status, after reporting a failure.
    int Write(std::string_view text);
    // The same in pieces: each Append (nothing without -o), then Commit. Each returns
    // the exit status, after reporting the first failure (once).
    int Append(std::string_view bytes);
    int Commit();

private:
    // What the trace stream writes to, and the first failure (an errno value).
    struct TraceSink {
        int fd = 1;
        int error = 0;
    };
    static ssize_t WriteTrace(void* sink, const char* bytes, size_t size);

    // Flushes what the trace has buffered; false after reporting a failure.
    bool FlushTrace();
    void ReportTraceFailure(int error);
    std::string TraceName() const;

    // The record file can be made; the exit status.
    int CheckRecord() const;
    // Reports a failure to write -o's text (once) and keeps its status.
    int ReportOutputFailure(int error);

    std::optional<std::string> destination_;
    std::optional<std::string> traceFile_;
    std::optional<std::string> record_;
    int standardOutput_ = 1;         // the original standard output's descriptor
    TraceSink sink_;
    std::FILE* trace_ = nullptr;     // stdout while the run has it
    std::FILE* stdout_ = nullptr;    // stdout before
    bool traceFailed_ = false;
    std::optional<ZELFileReplacement> pieces_;  // Append's, opened by the first one
    int piecesStatus_ = 0;                      // the exit status of the first failure
};
