#include "ZELScratchText.h"

#include "ZELTraceThread.h"

namespace {

// A buffer grown by a very large text is given back rather than kept.
constexpr size_t kKeep = 64 * 1024;

}  // namespace

ZELScratchText::ZELScratchText(ZELTraceThread& thread) : leasedFrom_(nullptr), text_(&own_)
{
    if (thread.descriptionBusy) return;
    thread.descriptionBusy = true;
    thread.description.clear();
    leasedFrom_ = &thread;
    text_ = &thread.description;
}

ZELScratchText::~ZELScratchText()
{
    if (!leasedFrom_) return;
    if (text_->capacity() > kKeep) std::string().swap(*text_);
    leasedFrom_->descriptionBusy = false;
}
