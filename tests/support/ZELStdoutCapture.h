// Captures everything written to standard output (by printf or anything else) while
// the object is alive; Text() stops the capture and returns it.
#pragma once

#include <string>

class ZELStdoutCapture {
public:
    ZELStdoutCapture();
    ~ZELStdoutCapture();
    ZELStdoutCapture(const ZELStdoutCapture&) = delete;
    ZELStdoutCapture& operator=(const ZELStdoutCapture&) = delete;

    // Ends the capture (if still running) and returns what was written.
    std::string Text();

private:
    void Stop();

    int savedFd_ = -1;
    int captureFd_ = -1;
    bool running_ = false;
    std::string text_;
};
