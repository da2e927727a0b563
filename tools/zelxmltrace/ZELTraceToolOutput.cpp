// zelxmltrace's output: the trace stream and file, the -o text, and the checks of every write.
#include "ZELTraceToolOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ZELTraceToolExit.h"
#include "ZELTraceToolOptions.h"
#include "ZELTraceToolReport.h"

namespace {

// Large enough that a trace costs few writes.
constexpr size_t kTraceBuffer = 64 * 1024;

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

ZELTraceToolOutput::ZELTraceToolOutput(const ZELTraceToolOptions& options)
    : destination_(options.output), traceFile_(options.traceFile), record_(options.record)
{
}

// Opens the record only to learn whether it can be written. Without O_TRUNC an existing record
// keeps its contents, while a missing one is created empty. No --record counts as Done.
int ZELTraceToolOutput::CheckRecord() const
{
    if (!record_) return ZELTraceToolExit::Done;
    const int fd = ::open(record_->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return ZELReportFailure("cannot write the record \"" + *record_ + "\": " + Reason(errno));
    ::close(fd);
    return ZELTraceToolExit::Done;
}

ZELTraceToolOutput::~ZELTraceToolOutput()
{
    // A caller that wants the exit status must call Finish itself. Here the status is dropped,
    // though a failure is still reported.
    if (trace_) Finish();
    if (standardOutput_ != 1) ::close(standardOutput_);
}

std::string ZELTraceToolOutput::TraceName() const
{
    return traceFile_ ? "\"" + *traceFile_ + "\"" : std::string("standard output");
}

ssize_t ZELTraceToolOutput::WriteTrace(void* sink, const char* bytes, size_t size)
{
    auto* to = static_cast<TraceSink*>(sink);
    // The first error sticks, so once a write fails all later trace text is dropped.
    if (to->error) return 0;  // nothing after a gap
    to->error = ZELWriteFully(to->fd, std::string_view(bytes, size));
    // Returning 0 makes stdio mark the stream as failed; the error number itself survives only in
    // the sink, where FlushTrace looks for it.
    return to->error ? 0 : static_cast<ssize_t>(size);
}

int ZELTraceToolOutput::Begin()
{
    if (const int status = CheckRecord(); status != ZELTraceToolExit::Done) return status;
    // Text already buffered in the real stdout must leave before descriptor 1 is redirected, or it
    // would end up in the trace file.
    std::fflush(stdout);
    if (traceFile_) {
        const int trace = ::open(traceFile_->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (trace < 0) return ZELReportFailure("cannot write the trace to " + TraceName() + ": " + Reason(errno));
        // Keeps the real standard output reachable once descriptor 1 is the trace file. The
        // minimum of 3 keeps the copy off descriptors 0 to 2.
        standardOutput_ = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
        if (standardOutput_ < 0 || ::dup2(trace, 1) < 0) {
            // Saved first, because the close calls below may change errno.
            const int error = errno;
            ::close(trace);
            if (standardOutput_ >= 0) ::close(standardOutput_);
            standardOutput_ = 1;
            return ZELReportFailure("cannot send the trace to " + TraceName() + ": " + Reason(error));
        }
        ::close(trace);
    }
    cookie_io_functions_t functions{};
    functions.write = &ZELTraceToolOutput::WriteTrace;
    trace_ = ::fopencookie(&sink_, "w", functions);
    if (!trace_) return ZELReportFailure("cannot set up the trace output: " + Reason(errno));
    // A terminal sees each line as it comes, as it would from stdout itself.
    std::setvbuf(trace_, nullptr, ::isatty(1) ? _IOLBF : _IOFBF, kTraceBuffer);
    // From here on, whatever prints through stdout goes to the trace stream, until Finish puts the
    // old pointer back.
    stdout_ = stdout;
    stdout = trace_;
    return ZELTraceToolExit::Done;
}

void ZELTraceToolOutput::ReportTraceFailure(int error)
{
    traceFailed_ = true;
    ZELReportFailure("cannot write the trace to " + TraceName() + ": " + Reason(error));
}

bool ZELTraceToolOutput::FlushTrace()
{
    // The failure was already reported, so later calls fail silently.
    if (traceFailed_) return false;
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (sink_.error || !flushed) {
        // The sink's error is the precise one. EIO stands in when errno is 0, so the message still
        // has a reason.
        ReportTraceFailure(sink_.error ? sink_.error : (errno ? errno : EIO));
        return false;
    }
    return true;
}

int ZELTraceToolOutput::Finish()
{
    // A repeated call does no work and gives the outcome of the trace again.
    if (!trace_) return traceFailed_ ? ZELTraceToolExit::Rejected : ZELTraceToolExit::Done;
    bool ok = FlushTrace();
    // Restored before fclose, so that stdout never points at a closed stream.
    stdout = stdout_;
    std::fclose(trace_);
    trace_ = nullptr;
    if (standardOutput_ != 1) {
        // The trace file's last descriptor: closing it is its last chance to fail.
        if (::close(1) != 0 && ok) {
            ReportTraceFailure(errno);
            ok = false;
        }
        ::dup2(standardOutput_, 1);
        ::close(standardOutput_);
        // The value 1 means no copy is held, so the destructor closes nothing and later output
        // goes to descriptor 1.
        standardOutput_ = 1;
    }
    return ok ? ZELTraceToolExit::Done : ZELTraceToolExit::Rejected;
}

int ZELTraceToolOutput::ReportOutputFailure(int error)
{
    // Only the first output failure prints a message; later ones return its status.
    if (piecesStatus_) return piecesStatus_;
    piecesStatus_ = ZELReportFailure(ToFile() ? "cannot write \"" + *destination_ + "\": " + Reason(error)
                                              : "cannot write to standard output: " + Reason(error));
    return piecesStatus_;
}

int ZELTraceToolOutput::Write(std::string_view text)
{
    if (!destination_) return ZELTraceToolExit::Done;
    if (ToFile()) {
        const int error = ZELReplaceFile(*destination_, text);
        return error ? ReportOutputFailure(error) : ZELTraceToolExit::Done;
    }
    // After the trace: what it has buffered goes first.
    if (!FlushTrace()) return ZELTraceToolExit::Rejected;
    // With --trace-file T and -o -, descriptor 1 is T, so the text goes to the saved copy instead.
    const int error = ZELWriteFully(standardOutput_, text);
    return error ? ReportOutputFailure(error) : ZELTraceToolExit::Done;
}

int ZELTraceToolOutput::Append(std::string_view bytes)
{
    if (!destination_ || piecesStatus_) return piecesStatus_;
    // The first piece opens the store: one for the destination path, or an unnamed one for
    // standard output, whose contents stay apart from the trace until Commit.
    if (!pieces_) {
        pieces_.emplace();
        if (const int error = ToFile() ? pieces_->Open(*destination_) : pieces_->OpenUnnamed())
            return ReportOutputFailure(error);
    }
    const int error = pieces_->Write(bytes);
    return error ? ReportOutputFailure(error) : ZELTraceToolExit::Done;
}

int ZELTraceToolOutput::Commit()
{
    if (!destination_ || piecesStatus_) return piecesStatus_;
    // The destination is thus still written, as an empty file, when Append was never called.
    if (!pieces_) return Write(std::string_view());  // no piece: an empty text
    if (ToFile()) {
        const int error = pieces_->Commit();
        pieces_.reset();
        return error ? ReportOutputFailure(error) : ZELTraceToolExit::Done;
    }
    // After the trace: what it has buffered goes first.
    if (!FlushTrace()) return ZELTraceToolExit::Rejected;
    const int error = pieces_->CopyTo(standardOutput_);
    pieces_.reset();
    return error ? ReportOutputFailure(error) : ZELTraceToolExit::Done;
}
