// What the trace keeps per thread: the buffers in which printed units and the
// descriptions in them are put together, so a traced call costs no allocation once
// they are warm.
#pragma once

#include <string>

struct ZELTraceThread {
    std::string unit;         // the unit being put together for its one printf
    std::string description;  // a receiver or argument being described (ZELScratchText)
    bool descriptionBusy = false;
};

// This thread's buffers; one thread-local lookup, no initialisation check once made.
ZELTraceThread& TheTraceThread();
