// Running the record checker, a Python program, from a test.
#include "ZELRecordCheck.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ZELScratchDir.h"

// Runs the checker script as a child process with this process's environment, collects its output
// in a scratch file, and returns that with the exit status.
extern char** environ;

ZELRecordCheckResult CheckRecord(const std::string& record, const std::vector<std::string>& arguments)
{
    ZELRecordCheckResult result;
    const ZELScratchDir dir;
    if (dir.Path().empty()) return result;
    const std::string outputPath = dir.File("output");
    std::vector<std::string> words{ZEL_PYTHON, ZEL_RECORD_CHECK, record};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers refer into `words`, which must not change until the spawn; the list must end
    // with a null.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the redirection of descriptor 1, so that errors go to the same file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.output = std::string("cannot run ") + ZEL_PYTHON;
        return result;
    }
    int status = 0;
    // A child ended by a signal leaves the status at -1.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.output = ReadWholeFile(outputPath);
    return result;
}
