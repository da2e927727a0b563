// The base object's destructor and the observer it tells of every object destroyed.
//
// A file of its own: Release, which deletes, does not see the destructor's body, so its
// path for a count that does not reach zero stays as short as without an observer.
#include <atomic>

#include "ZELBaseUnknown.h"

namespace {
std::atomic<ZELDestructionObserver> destructionObserver{nullptr};
}  // namespace

void ZELSetDestructionObserver(ZELDestructionObserver observer)
{
    destructionObserver.store(observer, std::memory_order_release);
}

ZELBaseUnknown::~ZELBaseUnknown()
{
    if (const ZELDestructionObserver observer = destructionObserver.load(std::memory_order_acquire)) [[unlikely]]
        observer(this);
}
