// bench/startup [--runs N] -- COMMAND [ARGS...]: runs the command N times (default 5) and prints
//   startup runs=<n> first_ms=<ms> median_ms=<ms> min_ms=<ms> peak_rss_mb=<MB> exit=<code>
// Wall time is the monotonic clock from just before the fork to the child's exit; peak RSS is the
// largest resident set of any run, as the kernel accounted it (wait4). The command's own output
// goes where this program's goes. Exits 1 when a run fails, with that run's exit code.

#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Run {
    double ms = 0;
    long peakKb = 0;
    int exitCode = 0;
};

Run RunOnce(char** argv) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("startup: fork");
        std::exit(2);
    }
    if (child == 0) {
        execvp(argv[0], argv);
        std::fprintf(stderr, "startup: cannot run %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0) {
        std::perror("startup: wait4");
        std::exit(2);
    }
    Run r;
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    r.peakKb = usage.ru_maxrss;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            runs = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: startup [--runs N] -- COMMAND [ARGS...]\n");
            return 2;
        }
    }
    if (i + 1 >= argc) {
        std::fprintf(stderr, "usage: startup [--runs N] -- COMMAND [ARGS...]\n");
        return 2;
    }
    char** command = argv + i + 1;

    std::vector<Run> all;
    for (int k = 0; k < runs; ++k) {
        all.push_back(RunOnce(command));
        if (all.back().exitCode != 0) break;
    }
    std::vector<double> ms;
    long peakKb = 0;
    for (const Run& r : all) {
        ms.push_back(r.ms);
        peakKb = std::max(peakKb, r.peakKb);
    }
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    fmt::print("startup runs={} first_ms={:.1f} median_ms={:.1f} min_ms={:.1f} peak_rss_mb={:.1f} exit={}\n",
               all.size(), first, ms[ms.size() / 2], ms.front(), static_cast<double>(peakKb) / 1024.0,
               all.back().exitCode);
    return all.back().exitCode == 0 ? 0 : 1;
}
