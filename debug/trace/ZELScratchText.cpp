#include "ZELScratchText.h"

namespace {

struct ThreadScratch {
    std::string text;
    bool busy = false;
};

ThreadScratch& TheThreadScratch()
{
    thread_local ThreadScratch scratch;
    return scratch;
}

// A buffer grown by a very large text is given back rather than kept.
constexpr size_t kKeep = 64 * 1024;

}  // namespace

ZELScratchText::ZELScratchText() : text_(&own_), leased_(false)
{
    ThreadScratch& scratch = TheThreadScratch();
    if (scratch.busy) return;
    scratch.busy = true;
    scratch.text.clear();
    text_ = &scratch.text;
    leased_ = true;
}

ZELScratchText::~ZELScratchText()
{
    if (!leased_) return;
    if (text_->capacity() > kKeep) std::string().swap(*text_);
    TheThreadScratch().busy = false;
}
