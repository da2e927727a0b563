// The printf floor of a trace, for the benchmarks that measure a traced course against
// the cost of printing its very bytes: capture what a course prints, and cut it into the
// units the trace kernel prints with one printf each.
//
//     ZELPrintedUnits units;
//     std::optional<std::string> text = ZELCaptureStdout([&] { TracedCourse(); });
//     if (text && ZELCutTraceIntoUnits(units.text = std::move(*text), units.starts)) ...
//     ZELPrintFloor(state, &units, error);   // the benchmark's loop: one printf a unit
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Runs `run` with standard output sent to a temporary file, and reads back what it
// printed; nothing when the capture could not be made.
template <class Run>
std::optional<std::string> ZELCaptureStdout(Run&& run)
{
    std::fflush(stdout);
    FILE* capture = std::tmpfile();
    const int saved = dup(STDOUT_FILENO);
    if (!capture || saved < 0 || dup2(fileno(capture), STDOUT_FILENO) < 0) return std::nullopt;
    run();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::string text;
    if (std::fseek(capture, 0, SEEK_END) != 0) return std::nullopt;
    text.resize(static_cast<size_t>(std::ftell(capture)));
    std::rewind(capture);
    const size_t read = std::fread(text.data(), 1, text.size(), capture);
    std::fclose(capture);
    if (read != text.size()) return std::nullopt;
    return text;
}

// Cuts a trace into its printed units. The kernel prints a header box as four units
// (empty line and rule; title; receiver, however many lines it folds into; rule), then
// one unit per argument entry (its first line starts with a digit, the lines it folds
// into with four blanks). Each unit's last line feed becomes a NUL, so a unit is
// printed with printf("%s\n"). An error dump is refused: the traced course measured
// must not fail. False when the text does not read as such a trace.
inline bool ZELCutTraceIntoUnits(std::string& text, std::vector<size_t>& starts)
{
    starts.clear();
    size_t p = 0;
    const size_t size = text.size();
    auto lineEnd = [&](size_t from) {
        const size_t end = text.find('\n', from);
        return end == std::string::npos ? size : end;
    };
    auto endUnit = [&](size_t start, size_t end) {  // `end` is the unit's last line feed
        if (end >= size) return false;
        starts.push_back(start);
        text[end] = '\0';
        p = end + 1;
        return true;
    };
    while (p < size) {
        if (text[p] == '\n') {  // a header box
            const size_t ruleEnd = lineEnd(p + 1);
            const std::string_view rule(text.data() + p + 1, ruleEnd - p - 1);
            if (rule.empty() || rule.find_first_not_of('-') != std::string_view::npos) return false;
            if (!endUnit(p, ruleEnd)) return false;
            if (text.compare(p, 2, "| ") != 0 || !endUnit(p, lineEnd(p))) return false;  // title
            // The receiver runs up to the line that repeats the rule.
            auto ruleFollows = [&](size_t end) {
                return text.compare(end + 1, rule.size(), rule) == 0 && end + 1 + rule.size() < size &&
                       text[end + 1 + rule.size()] == '\n';
            };
            const size_t receiver = p;
            size_t end = lineEnd(p);
            while (end < size && !ruleFollows(end)) end = lineEnd(end + 1);
            if (text.compare(receiver, 1, "|") != 0 || !endUnit(receiver, end)) return false;
            if (!endUnit(p, lineEnd(p))) return false;  // closing rule
        } else if (text[p] >= '0' && text[p] <= '9') {  // an argument entry
            const size_t start = p;
            size_t end = lineEnd(p);
            while (end + 1 < size && text.compare(end + 1, 4, "    ") == 0) end = lineEnd(end + 1);
            if (!endUnit(start, end)) return false;
        } else {
            return false;  // an error dump, or not a trace at all
        }
    }
    return true;
}

// A captured trace cut into its units: each starts at one of `starts` in `text` and ends
// with a NUL where its printed line feed was.
struct ZELPrintedUnits {
    std::string text;
    std::vector<size_t> starts;
};

// The body of a print-floor benchmark: every unit printed with printf("%s\n"), the
// cheapest printf of a whole line (the compiler makes it a puts), as the trace kernel
// prints its own units. Without units, the benchmark is skipped with `error`.
inline void ZELPrintFloor(benchmark::State& state, const ZELPrintedUnits* units, const std::string& error)
{
    if (!units) {
        state.SkipWithError(error.c_str());
        for (auto _ : state) {
        }
        return;
    }
    const char* const text = units->text.data();
    for (auto _ : state) {
        for (const size_t start : units->starts) std::printf("%s\n", text + start);
    }
    std::fflush(stdout);
    state.counters["units"] = static_cast<double>(units->starts.size());
    state.counters["trace_MB"] = static_cast<double>(units->text.size()) / (1 << 20);
}
