// bench/soak [--levels N] [--data-dir DIR]: plays N levels (default 1000) in one headless session
// of the real game and reports what the process holds. Every 100 levels, and at the end:
//   soak level=<k> rss_mb=<MB> live_objects=<n> warnings=<w>
//   soak levels=<N> rss_mb_100=<MB> rss_mb_<N>=<MB> growth_percent=<%> live_objects_100=<n>
//        live_objects_<N>=<n> ms_per_level=<ms> warnings=<w>
// Without --data-dir the profile and analytics go to a fresh temporary folder, removed at the end.

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/workloads/soak_workload.h"

int main(int argc, char** argv) {
    int levels = 1000;
    std::filesystem::path dataDir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--levels") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) >= 100) {
            levels = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
            dataDir = argv[++i];
        } else {
            fmt::print(stderr, "usage: soak [--levels N (at least 100)] [--data-dir DIR]\n");
            return 2;
        }
    }
    const bool temporary = dataDir.empty();
    if (temporary) {
        char pattern[] = "/tmp/hopline-soak-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("soak: mkdtemp");
            return 2;
        }
        dataDir = pattern;
    }
    auto mb = [](size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
    workloads::SoakResult r;
    try {
        r = workloads::RunSoak(
            {.levels = levels, .dataDir = dataDir, .onLevel = [&](const workloads::SoakSample& s) {
                 if (s.index % 100 != 0) return;
                 fmt::print("soak level={} rss_mb={:.1f} live_objects={} warnings={}\n", s.index,
                            mb(s.residentBytes), s.liveObjects, s.warnings);
                 std::fflush(stdout);
             }});
    } catch (const std::exception& e) {
        fmt::print(stderr, "soak: {}\n", e.what());
        return 1;
    }
    if (temporary) std::filesystem::remove_all(dataDir);
    for (const std::string& line : r.logged) fmt::print(stderr, "soak: logged: {}\n", line);
    if (static_cast<int>(r.samples.size()) < levels) {
        fmt::print(stderr, "soak: only {} of {} levels ended\n", r.samples.size(), levels);
        return 1;
    }
    const workloads::SoakSample& at100 = r.samples[99];
    const workloads::SoakSample& last = r.samples.back();
    fmt::print(
        "soak levels={} rss_mb_100={:.1f} rss_mb_{}={:.1f} growth_percent={:.1f} live_objects_100={} "
        "live_objects_{}={} ms_per_level={:.1f} warnings={}\n",
        levels, mb(at100.residentBytes), levels, mb(last.residentBytes),
        100.0 * (static_cast<double>(last.residentBytes) / static_cast<double>(at100.residentBytes) - 1.0),
        at100.liveObjects, levels, last.liveObjects, 1000.0 * r.seconds / levels, last.warnings);
    return last.warnings == 0 ? 0 : 1;
}
