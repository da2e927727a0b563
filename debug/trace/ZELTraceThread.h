// What the trace keeps per thread: the buffers in which printed units and the
// descriptions in them are put together, so a traced call costs no allocation once
// they are warm; the piece of lines that thread numbers print at once; and the titles
// of the calls open on the thread that are shown only if they fail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ZELTraceThread {
    std::string unit;         // the unit being put together for its one printf
    std::string description;  // a receiver or argument being described (ZELScratchText)
    bool descriptionBusy = false;
    // With thread numbers (ZELXML_TRACE_THREADS), the lines printed since the piece was
    // last written (each ended by a line feed, without the number), and the thread's
    // number, given when its first piece is written (0 before).
    std::string piece;
    unsigned number = 0;
    // The titles of the open calls that wait for their result to be shown (a filter's
    // `failed`), outermost first: a failing call's block names those it ran inside;
    // and the receivers of those given as their text, kept for their boxes.
    std::vector<std::string_view> waiting;
    std::vector<std::string> waitingReceivers;

    ~ZELTraceThread();
};

// This thread's buffers; one thread-local lookup, no initialisation check once made.
ZELTraceThread& TheTraceThread();
