// Object numbers: with ZELXML_TRACE_IDS on, every address the trace prints is the
// number of what is there, in order of first appearance, written in the width of an
// address ("#00000000000000017" for "0x000055E39C53F370"), so that the header rules
// and folds stay as they are and two runs of one course print the same text.
//
// An object of the runtime keeps its number for its whole life: the runtime tells the
// module of every object it destroys (ZELSetDestructionObserver), and an object made
// at the same address afterwards gets a new number. Other memory (a buffer a parser
// reads into) is numbered by its address the same way, but its end cannot be seen: it
// keeps its number until an object of the runtime that is made there is destroyed.
// The null address stays "0x0000000000000000". Numbering is safe when threads trace
// at once; which thread's object comes first is then the order they got there.
//
// Without the setting, On() is one load of a cached state and nothing else is done:
// no observer is set, nothing is counted.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// What an address printed is of.
enum class ZELAddressKind : uint8_t {
    Object,  // an object of the runtime (a face of it): its end is seen
    Memory,  // anything else: its end is not seen
};

class ZELObjectNumbers {
public:
    // Whether addresses are printed as numbers.
    static bool On()
    {
        const uint8_t state = state_.load(std::memory_order_acquire);
        if (state == kOff) [[likely]]
            return false;
        if (state == kUnread) [[unlikely]]
            return Resolve();
        return true;
    }

    // The number of what is at `address` (not null), "#" and its decimal digits
    // zero-padded to the width of an address, appended to `out`; a new number when
    // nothing of that kind is numbered there.
    static void AppendNumber(const void* address, ZELAddressKind kind, std::string& out);

    // The width of the text: that of an address, "0x" and two digits a byte.
    static constexpr size_t kWidth = 2 + 2 * sizeof(void*);

private:
    friend struct ZELObjectNumbersTesting;
    static constexpr uint8_t kOff = 0;
    static constexpr uint8_t kOn = 1;
    static constexpr uint8_t kUnread = 2;
    // Reads ZELXML_TRACE_IDS (once per process); when it is on, sets the destruction
    // observer before any number is given.
    static bool Resolve();
    static std::atomic<uint8_t> state_;
};
