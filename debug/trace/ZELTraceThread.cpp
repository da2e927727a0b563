// The trace's per-thread buffers.
#include "ZELTraceThread.h"

#include "ZELTraceOutput.h"

namespace {

// Constant-initialised and trivially destroyed, so reading it is a plain thread-local
// access; the state itself is made on the thread's first trace.
thread_local ZELTraceThread* current = nullptr;

struct Owner {
    ZELTraceThread state;
    ~Owner() { current = nullptr; }
};

}  // namespace

// Lines printed outside any traced call (a unit printed on its own) are not lost.
ZELTraceThread::~ZELTraceThread() { WriteTracePiece(*this); }

ZELTraceThread& TheTraceThread()
{
    if (ZELTraceThread* state = current) [[likely]]
        return *state;
    thread_local Owner owner;
    current = &owner.state;
    return owner.state;
}
