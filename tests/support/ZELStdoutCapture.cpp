// Standard output redirected into an unlinked temporary file while the capture runs.
#include "ZELStdoutCapture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Sends descriptor 1 to a temporary file until Stop restores it and reads the file back.
ZELStdoutCapture::ZELStdoutCapture()
{
    std::fflush(stdout);
    char path[] = "/tmp/zel-capture-XXXXXX";
    captureFd_ = mkstemp(path);
    if (captureFd_ < 0) return;
    unlink(path);
    savedFd_ = dup(STDOUT_FILENO);
    dup2(captureFd_, STDOUT_FILENO);
    running_ = true;
}

ZELStdoutCapture::~ZELStdoutCapture()
{
    Stop();
    if (captureFd_ >= 0) close(captureFd_);
}

void ZELStdoutCapture::Stop()
{
    if (!running_) return;
    running_ = false;
    // Pushes buffered output into the capture before the descriptor is switched back; otherwise it
    // would reach the real output.
    std::fflush(stdout);
    dup2(savedFd_, STDOUT_FILENO);
    close(savedFd_);
    savedFd_ = -1;
    // The shared file offset stands at the end after writing, so reading needs a rewind.
    lseek(captureFd_, 0, SEEK_SET);
    char buffer[65536];
    ssize_t n;
    while ((n = read(captureFd_, buffer, sizeof buffer)) > 0) text_.append(buffer, static_cast<size_t>(n));
}

std::string ZELStdoutCapture::Text()
{
    Stop();
    return text_;
}
