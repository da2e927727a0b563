// A text put together for one printed unit (a receiver, a described result), in a
// buffer that the thread keeps, so describing the objects of a traced call costs no
// allocation once the buffer is warm.
//
// Describing may itself trace (a debug object described as the real one): the inner
// call then finds the thread's buffer taken and uses one of its own.
#pragma once

#include <string>
#include <string_view>

#include "ZELTraceThread.h"

class ZELScratchText {
public:
    // Takes `thread`'s buffer (TheTraceThread()) when it is free. Inline: every traced
    // call leases it once or twice.
    explicit ZELScratchText(ZELTraceThread& thread) : leasedFrom_(nullptr), text_(&own_)
    {
        if (thread.descriptionBusy) [[unlikely]]
            return;
        thread.descriptionBusy = true;
        thread.description.clear();
        leasedFrom_ = &thread;
        text_ = &thread.description;
    }
    ~ZELScratchText()
    {
        if (!leasedFrom_) return;
        if (text_->capacity() > kKeep) [[unlikely]]
            GiveBack();
        leasedFrom_->descriptionBusy = false;
    }
    ZELScratchText(const ZELScratchText&) = delete;
    ZELScratchText& operator=(const ZELScratchText&) = delete;

    std::string& Text() { return *text_; }
    std::string_view View() const { return *text_; }

private:
    // A buffer grown by a very large text is given back rather than kept.
    static constexpr size_t kKeep = 64 * 1024;
    void GiveBack();

    ZELTraceThread* leasedFrom_;  // null when the text is the lease's own
    std::string* text_;
    std::string own_;
};
