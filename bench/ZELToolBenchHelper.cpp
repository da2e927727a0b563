// The two measurements bench/zelxmltrace-bench.sh cannot make well from the shell.
//
//   ZELToolBenchHelper measure OUT CMD [ARGS...]
//       runs CMD with its standard output sent to OUT (e.g. /dev/null) and prints
//       "<wall seconds> <peak resident KB> <exit status>" on one line: the peak is the
//       child's ru_maxrss from wait4, so it is the child's own, not this program's.
//   ZELToolBenchHelper printf-floor FILE
//       reads FILE into memory, then prints it again line by line, one printf per
//       line, to standard output, and prints "<seconds>" (the printing alone) on
//       standard error: what the same trace bytes cost with no tracing behind them.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int Measure(const char* out, char** command)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 1;
    }
    if (pid == 0) {
        const int fd = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, 1) < 0) _exit(126);
        close(fd);
        execvp(command[0], command);
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) {
        std::perror("wait4");
        return 1;
    }
    const double seconds = Seconds(start);
    std::printf("%.3f %ld %d\n", seconds, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}

int PrintFloor(const char* path)
{
    const int fd = open(path, O_RDONLY);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) {
        std::perror(path);
        return 1;
    }
    const size_t size = static_cast<size_t>(info.st_size);
    if (size == 0) {
        std::fprintf(stderr, "0.000\n");
        return 0;
    }
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    close(fd);
    if (mapped == MAP_FAILED) {
        std::perror("mmap");
        return 1;
    }
    const char* text = static_cast<const char*>(mapped);
    const char* const end = text + size;
    const auto start = std::chrono::steady_clock::now();
    while (text < end) {
        const char* newline = static_cast<const char*>(std::memchr(text, '\n', static_cast<size_t>(end - text)));
        const char* stop = newline ? newline : end;
        std::printf("%.*s\n", static_cast<int>(stop - text), text);
        text = stop + 1;
    }
    std::fflush(stdout);
    std::fprintf(stderr, "%.3f\n", Seconds(start));
    munmap(mapped, size);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "measure") == 0) return Measure(argv[2], argv + 3);
    if (argc == 3 && std::strcmp(argv[1], "printf-floor") == 0) return PrintFloor(argv[2]);
    std::fprintf(stderr, "usage: %s measure OUT CMD [ARGS...] | printf-floor FILE\n", argv[0]);
    return 2;
}
