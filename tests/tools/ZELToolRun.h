// Running zelxmltrace as a user runs it, from the tool tests: its exit status, standard
// output and standard error, in a scratch directory of the test's own.
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ZELScratchDir.h"

namespace ZELToolTest {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;  // the exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// How the program is started, beyond its arguments.
struct ToolSetup {
    std::optional<std::string> input;   // standard input holds this text (else it is inherited)
    std::string outputTo;               // standard output goes to this file (e.g. /dev/full), not captured
    rlim_t fileSizeLimit = RLIM_INFINITY;  // RLIMIT_FSIZE, with SIGXFSZ ignored: a write past it comes back short
    rlim_t addressSpaceLimit = RLIM_INFINITY;  // RLIMIT_AS (ulimit -v), in bytes
    std::string program;                // the program run: zelxmltrace when empty
    std::vector<std::string> environment;      // NAME=VALUE settings added to (or replacing) the inherited ones
};

// Whether this build runs under AddressSanitizer, whose shadow memory no address space
// limit leaves room for.
constexpr bool kUnderAddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

// A scratch directory for one test, removed with it.
using ScratchDir = ZELScratchDir;

inline std::string ReadFile(const fs::path& path) { return ReadWholeFile(path); }
std::optional<std::string> ReadIfPresent(const fs::path& path);
inline void WriteFile(const fs::path& path, const std::string& text) { WriteWholeFile(path, text); }
// The names in a directory.
std::vector<std::string> Entries(const fs::path& directory);

// Runs zelxmltrace (or setup.program) with `arguments`, its standard output and error
// sent to files of `dir` and read back.
ToolRun RunTool(const fs::path& dir, const std::vector<std::string>& arguments, const ToolSetup& setup = {});

// Whether two traces are the same text but for their addresses, each address of one
// standing for the same address of the other throughout (runs differ in addresses).
bool SameTraceButAddresses(const std::string& a, const std::string& b);

}  // namespace ZELToolTest
