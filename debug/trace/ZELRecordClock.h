// The clock of a trace record: nanoseconds since the record began, monotonic.
//
// Every traced call reads it twice, when it begins and when it ends. Where the kernel
// itself keeps time by the processor's time-stamp counter (x86-64, clock source
// "tsc": a counter at a constant rate, the same on every core), it is read from that
// counter, scaled by its rate against the monotonic clock, measured over a
// millisecond when the record opens; elsewhere through clock_gettime(CLOCK_MONOTONIC).
// One rate serves the whole record, so times never run backwards and a nested call
// always lies inside its caller. A test gives a clock of its own.
#pragma once

#include <cstdint>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

// Reads the monotonic clock in nanoseconds.
int64_t ZELMonotonicNanoseconds();

class ZELRecordClock {
public:
    using Source = int64_t (*)();  // nanoseconds

    // The monotonic clock, read the fastest way the machine allows; starts now.
    static ZELRecordClock Monotonic();
    // `source`, read at each reading; starts at its first reading.
    static ZELRecordClock From(Source source);

    uint64_t Now() const
    {
#if defined(__x86_64__)
        if (!source_) {
            const uint64_t ticks = __rdtsc() - counterOrigin_;
            return static_cast<uint64_t>((static_cast<unsigned __int128>(ticks) * scale_) >> 32);
        }
#endif
        const int64_t elapsed = source_() - origin_;
        return elapsed > 0 ? static_cast<uint64_t>(elapsed) : 0;
    }

private:
    Source source_ = nullptr;  // null: the time-stamp counter
    int64_t origin_ = 0;
    uint64_t counterOrigin_ = 0;
    uint64_t scale_ = 0;  // nanoseconds per 2^32 ticks of the counter
};
