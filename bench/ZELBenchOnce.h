// The second form of a comparison benchmark: one run of one side, for the instruction
// counts of valgrind's callgrind and for the pinned, interleaved wall times that
// bench/zelxml-issue-table.sh takes from whole processes.
//
//     PROGRAM --zel-once=SIDE --zel-size=MB
//
// makes the program's input of MB megabytes (outside what is counted), runs SIDE once
// over it inside ZELBenchOnceRun and prints "<seconds> <checksum>" on standard output:
// the run's wall time and a count the sides must agree on (events, bytes). Counting
// only the run itself:
//
//     valgrind --tool=callgrind --toggle-collect=ZELBenchOnceRun PROGRAM --zel-once=toolkit --zel-size=10
//
//     int main(int argc, char** argv)
//     {
//         if (const int status = ZELBenchOnceMain(argc, argv, Prepare, {{"toolkit", Toolkit}, {"libxml2", Libxml2}});
//             status >= 0)
//             return status;
//         ...  // the Google Benchmark form
//     }
//
// `prepare(mb)` gives the input (a path, or anything the sides take); a side returns
// its checksum.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

using ZELBenchOnceSide = std::function<uint64_t(const std::string& input)>;

// The one function callgrind is told to count (--toggle-collect): kept out of line.
__attribute__((noinline)) inline uint64_t ZELBenchOnceRun(const ZELBenchOnceSide& side, const std::string& input)
{
    return side(input);
}

// -1 when the command line is not the once form; else the exit status, after the run.
inline int ZELBenchOnceMain(int argc, char** argv, const std::function<std::string(int megabytes)>& prepare,
                            const std::map<std::string, ZELBenchOnceSide>& sides)
{
    const char* side = nullptr;
    int megabytes = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--zel-once=", 11) == 0) side = argv[i] + 11;
        if (std::strncmp(argv[i], "--zel-size=", 11) == 0) megabytes = std::atoi(argv[i] + 11);
    }
    if (!side) return -1;
    const auto found = sides.find(side);
    if (found == sides.end() || megabytes <= 0) {
        std::fprintf(stderr, "usage: %s --zel-once=SIDE --zel-size=MB; the sides:", argv[0]);
        for (const auto& [name, run] : sides) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    const std::string input = prepare(megabytes);
    const auto start = std::chrono::steady_clock::now();
    const uint64_t checksum = ZELBenchOnceRun(found->second, input);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.6f %llu\n", seconds, static_cast<unsigned long long>(checksum));
    return checksum ? 0 : 1;
}
