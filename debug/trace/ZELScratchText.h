// A text put together for one printed unit (a receiver, a described result), in a
// buffer that the thread keeps, so describing the objects of a traced call costs no
// allocation once the buffer is warm.
//
// Describing may itself trace (a debug object described as the real one): the inner
// call then finds the thread's buffer taken and uses one of its own.
#pragma once

#include <string>
#include <string_view>

struct ZELTraceThread;

class ZELScratchText {
public:
    // Takes `thread`'s buffer (TheTraceThread()) when it is free.
    explicit ZELScratchText(ZELTraceThread& thread);
    ~ZELScratchText();
    ZELScratchText(const ZELScratchText&) = delete;
    ZELScratchText& operator=(const ZELScratchText&) = delete;

    std::string& Text() { return *text_; }
    std::string_view View() const { return *text_; }

private:
    ZELTraceThread* leasedFrom_;  // null when the text is the lease's own
    std::string* text_;
    std::string own_;
};
