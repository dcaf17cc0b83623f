// survey_bench_measure OUT COMMAND [ARGS...]: runs COMMAND (its output to /dev/null) and
// writes to OUT what it took: wall microseconds, processor microseconds (user and system,
// with its children's), and its peak resident memory in KiB (the largest of it and its
// children). For tools/bench-readout.sh; a figure, never a pass or fail.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "harness/file_bytes.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: survey_bench_measure OUT COMMAND [ARGS...]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return 1;
    long long wall = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    // The command's children (a pipeline's find, xargs, awk) are counted through it.
    struct rusage children {};
    getrusage(RUSAGE_CHILDREN, &children);
    auto micros = [](const timeval& t) { return t.tv_sec * 1000000LL + t.tv_usec; };
    long long cpu = micros(children.ru_utime) + micros(children.ru_stime);
    UniqueStdioFile out(std::fopen(argv[1], "w"));
    if (!out) return 1;
    std::fprintf(out.get(), "%lld %lld %ld\n", wall, cpu, children.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
