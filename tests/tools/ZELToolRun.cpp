// Running zelxmltrace from the tool tests.
#include "ZELToolRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace ZELToolTest {

std::optional<std::string> ReadIfPresent(const fs::path& path)
{
    // A missing file gives nullopt, which a caller can tell apart from an empty file's empty
    // string.
    if (!fs::exists(path)) return std::nullopt;
    return ReadFile(path);
}

// Sorted because directory_iterator promises no order; a test can then compare the result with a
// fixed list.
std::vector<std::string> Entries(const fs::path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// The inherited environment with `extra` (NAME=VALUE) added or put in place.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra)
{
    std::vector<std::string> all;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        // The name keeps its '=', so an extra "AB=1" displaces an inherited "AB=0" but leaves
        // "ABC=0" alone.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(extra.begin(), extra.end(), [&](const std::string& x) { return x.compare(0, name.size(), name) == 0; }))
            all.push_back(entry);
    }
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void StartTool(char* const* argv, char* const* envp, const char* in, const char* out, const char* err,
                            const ToolSetup& setup)
{
    auto redirect = [](const char* path, int fd, int flags) {
        const int opened = ::open(path, flags, 0644);
        // A failed redirection ends the child with 127, as a failed execve does, so RunTool
        // reports either one as status 127.
        if (opened < 0 || ::dup2(opened, fd) < 0) ::_exit(127);
        ::close(opened);
    };
    if (in) redirect(in, 0, O_RDONLY);
    redirect(out, 1, O_WRONLY | O_CREAT | O_TRUNC);
    redirect(err, 2, O_WRONLY | O_CREAT | O_TRUNC);
    if (setup.fileSizeLimit != RLIM_INFINITY) {
        ::signal(SIGXFSZ, SIG_IGN);  // kept across exec
        // Soft and hard limits are set alike, so an unprivileged program cannot raise its own
        // limit again.
        const rlimit size{setup.fileSizeLimit, setup.fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &size);
    }
    if (setup.addressSpaceLimit != RLIM_INFINITY) {
        const rlimit space{setup.addressSpaceLimit, setup.addressSpaceLimit};
        ::setrlimit(RLIMIT_AS, &space);
    }
    ::execve(argv[0], argv, envp);
    ::_exit(127);
}

}  // namespace

ToolRun RunTool(const fs::path& dir, const std::vector<std::string>& arguments, const ToolSetup& setup)
{
    // These names are the same on every call and the files are truncated, so a later run in the
    // same directory replaces the earlier output; runs that overlap need directories of their own.
    const std::string outPath = setup.outputTo.empty() ? (dir / "stdout").string() : setup.outputTo;
    const std::string errPath = (dir / "stderr").string();
    const std::string inPath = (dir / "stdin").string();
    if (setup.input) WriteFile(inPath, *setup.input);
    std::vector<std::string> words{setup.program.empty() ? std::string(ZEL_TOOL_PATH) : setup.program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `words`, which must not change from here until the
    // child has called execve. Both arrays are built before the fork because allocating is not
    // async-signal-safe.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = EnvironmentWith(setup.environment);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    ToolRun run;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
        StartTool(argv.data(), envp.data(), setup.input ? inPath.c_str() : nullptr, outPath.c_str(), errPath.c_str(),
                  setup);
    if (pid < 0) {
        ADD_FAILURE() << "cannot run " << words[0];
        return run;
    }
    int wstatus = 0;
    // A program ended by a signal leaves status at -1, so a crash differs from every real exit
    // status.
    if (::waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
    if (setup.outputTo.empty()) run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    if (setup.input) fs::remove(inPath);
    return run;
}

bool SameTraceButAddresses(const std::string& a, const std::string& b)
{
    static const std::regex address("0x[0-9A-F]{16}");
    // Two maps keep the pairing one-to-one: aToB refuses X, X against P, Q, and bToA refuses X, Y
    // against P, P.
    std::map<std::string, std::string> aToB, bToA;
    auto ia = std::sregex_iterator(a.begin(), a.end(), address);
    auto ib = std::sregex_iterator(b.begin(), b.end(), address);
    size_t lastA = 0, lastB = 0;
    for (const std::sregex_iterator end; ia != end || ib != end; ++ia, ++ib) {
        if (ia == end || ib == end) return false;
        // The text between the previous address and this one must match exactly.
        if (a.compare(lastA, ia->position() - lastA, b, lastB, ib->position() - lastB) != 0) return false;
        const std::string x = ia->str(), y = ib->str();
        // emplace leaves an existing pair untouched, so `second` is the partner met first, and a
        // different one now means the traces differ.
        if (aToB.emplace(x, y).first->second != y || bToA.emplace(y, x).first->second != x) return false;
        lastA = ia->position() + x.size();
        lastB = ib->position() + y.size();
    }
    // Compares what follows the last address, or the whole texts when neither holds one.
    return a.compare(lastA, std::string::npos, b, lastB, std::string::npos) == 0;
}

}  // namespace ZELToolTest
