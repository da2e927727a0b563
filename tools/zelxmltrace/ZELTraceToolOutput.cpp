// zelxmltrace's -o: the written text to standard output or to a file.
#include "ZELTraceToolOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ZELTraceToolExit.h"

int ZELTraceToolOutput::Write(const std::string& text) const
{
    if (!destination_) return ZELTraceToolExit::Done;
    std::fflush(stdout);
    if (*destination_ == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 ? ZELTraceToolExit::Done : ZELTraceToolExit::Rejected;
    }
    std::FILE* file = std::fopen(destination_->c_str(), "wb");
    bool ok = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int writeError = errno;
    if (file && std::fclose(file) != 0) ok = false;
    if (ok) return ZELTraceToolExit::Done;
    std::fprintf(stderr, "zelxmltrace: cannot write \"%s\": %s\n", destination_->c_str(), std::strerror(writeError));
    return ZELTraceToolExit::Rejected;
}
