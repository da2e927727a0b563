// The trace record's clock: the time-stamp counter where the kernel keeps time by it.
#include "ZELRecordClock.h"

#include <cstdio>
#include <cstring>
#include <ctime>

int64_t ZELMonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

namespace {

#if defined(__x86_64__)
// Whether the kernel keeps time by the time-stamp counter, which it does only when the
// counter runs at a constant rate and alike on every core.
bool KernelKeepsTimeByCounter()
{
    std::FILE* file = std::fopen("/sys/devices/system/clocksource/clocksource0/current_clocksource", "re");
    if (!file) return false;
    char name[32] = {};
    const bool read = std::fgets(name, sizeof name, file) != nullptr;
    std::fclose(file);
    return read && std::strcmp(name, "tsc\n") == 0;
}

// The counter at the moment the clock reads `nanoseconds`, the counter read on each
// side of the clock.
void ReadBoth(uint64_t& counter, int64_t& nanoseconds)
{
    const uint64_t before = __rdtsc();
    nanoseconds = ZELMonotonicNanoseconds();
    const uint64_t after = __rdtsc();
    counter = before + (after - before) / 2;
}
#endif

}  // namespace

ZELRecordClock ZELRecordClock::Monotonic()
{
#if defined(__x86_64__)
    if (KernelKeepsTimeByCounter()) {
        uint64_t firstCounter = 0;
        uint64_t lastCounter = 0;
        int64_t first = 0;
        int64_t last = 0;
        ReadBoth(firstCounter, first);
        do {
            ReadBoth(lastCounter, last);
        } while (last - first < 1'000'000);
        if (lastCounter > firstCounter) {
            ZELRecordClock clock;
            clock.counterOrigin_ = lastCounter;
            clock.scale_ = static_cast<uint64_t>((static_cast<unsigned __int128>(last - first) << 32) /
                                                 (lastCounter - firstCounter));
            if (clock.scale_ != 0) return clock;
        }
    }
#endif
    return From(&ZELMonotonicNanoseconds);
}

ZELRecordClock ZELRecordClock::From(Source source)
{
    ZELRecordClock clock;
    clock.source_ = source;
    clock.origin_ = source();
    return clock;
}
