// The client's call stack at a traced call: with ZELXML_TRACE_STACK=N, after the error
// dump of a failing call (all:N: after every call), the first N frames of the stack
// that led to the call, each on a line of its own, the first the client's own line:
//
//     > RunCourse() at /home/me/client/main.cpp:42
//     > main at /home/me/client/main.cpp:57
//
// A frame reads "function at file:line" where the debug information has its line,
// "function in module+0xOFFSET" where only the symbol is known, "module+0xOFFSET"
// else (the offset of the return address in the module's file, as addr2line takes it).
// The frames of the module, the toolkit, the runtime and interface libraries and
// libxml2, libxslt and libexslt are left out, and so are those of the C and C++
// runtime that these called (a pthread_once, a qsort in between); the frames from the
// client's first one on are shown as they are. The record carries the same texts on
// the call's event ("stack").
//
// The stack is walked by libunwind, and each address is read once, by libdw (elfutils)
// from the files and their debug information, and kept: a frame seen again costs a
// lookup. The debug information is looked for in the file itself and by build id
// under /usr/lib/debug, never fetched from anywhere. Without the setting, AfterCall()
// is one load of a cached state and nothing else is done.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ZELTypes.h"

struct ZELTraceThread;
class ZELRecordEvent;

class ZELClientStack {
public:
    // After the last line of a call that ended with hr: its stack, when the setting
    // asks for it, printed and handed to the call's event in the record (null: none).
    // The call's parts are passed as they are, none by its address, so that a traced
    // call keeps them in registers.
    static void AfterCall(HRESULT hr, ZELTraceThread& thread, ZELRecordEvent* event)
    {
        if (state_.load(std::memory_order_relaxed) != kNone) [[unlikely]]
            ShowIfWanted(hr, thread, event);
    }

    // The texts of the first `count` frames of the client's stack that led to the
    // calling thread's traced call; they stay valid for the process's life.
    static void Frames(uint32_t count, std::vector<std::string_view>& frames);


private:
    friend struct ZELClientStackTesting;
    static constexpr uint32_t kNone = 0;
    static constexpr uint32_t kUnread = 1;
    static constexpr uint32_t kEveryCall = 2;
    static constexpr unsigned kFramesShift = 2;  // the count of frames above the two flags
    static void ShowIfWanted(HRESULT hr, ZELTraceThread& thread, ZELRecordEvent* event);
    static std::atomic<uint32_t> state_;
};
