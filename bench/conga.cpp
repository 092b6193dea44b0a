// bench/conga N=100 M=200 F=600 start=line render=0: runs the reference workload and prints
// its one line. The counts must equal the published check values, or the workload differs.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

#include "bench/workloads/conga_workload.h"

namespace {

// Keys left out keep the defaults in CongaSettings, and a repeated key takes its last value. Text
// that std::stoi cannot read throws too, so main() reports it like any other bad argument.
workloads::CongaSettings Parse(int argc, char** argv) {
    workloads::CongaSettings s;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        if (eq == std::string::npos) throw std::invalid_argument("expected KEY=VALUE, got '" + arg + "'");
        const std::string key = arg.substr(0, eq), value = arg.substr(eq + 1);
        if (key == "N")
            s.n = std::stoi(value);
        else if (key == "M")
            s.m = std::stoi(value);
        else if (key == "F")
            s.frames = std::stoi(value);
        else if (key == "start" && (value == "line" || value == "stack"))
            s.stack = value == "stack";
        else if (key == "render" && (value == "0" || value == "1"))
            s.render = value == "1";
        else
            throw std::invalid_argument("unknown or bad argument '" + arg + "'");
    }
    if (s.n < 0 || s.m < 1 || s.frames < 1)
        throw std::invalid_argument("N >= 0, M >= 1 and F >= 1 are required");
    return s;
}

}  // namespace

// Exit codes: 2 for bad arguments, 1 when the run throws or its step count is off, 0 once the
// result is printed. Errors go to stderr, so stdout holds only the result line.
int main(int argc, char** argv) {
    workloads::CongaSettings s;
    try {
        s = Parse(argc, argv);
    } catch (const std::exception& e) {
        fmt::print(stderr, "conga: {}\n", e.what());
        return 2;
    }
    workloads::CongaResult r;
    try {
        r = workloads::RunConga(s);
    } catch (const std::exception& e) {
        fmt::print(stderr, "conga: {}\n", e.what());
        return 1;
    }
    // The times below are per frame, so they compare between runs only if each frame did one
    // step's work.
    if (r.steps != s.frames) {
        fmt::print(stderr, "conga: expected one physics step per frame, ran {} in {} frames\n", r.steps,
                   s.frames);
        return 1;
    }
    std::vector<double> sorted = r.frameMs;
    std::sort(sorted.begin(), sorted.end());
    const double total = std::accumulate(sorted.begin(), sorted.end(), 0.0);
    // For an even count this is the upper of the two middle values: with 600 samples, index 300.
    const double median = sorted[sorted.size() / 2];
    // Nearest rank, less one to make it an index: 600 samples give ceil(570) - 1 = 569, which
    // leaves 30 samples above it. An empty list would make the subtraction wrap round.
    const size_t p95 = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(sorted.size()))) - 1;
    fmt::print(
        "conga N={} M={} frames={} start={} render={} total_ms={:.3f} per_frame_ms={:.4f} median_ms={:.4f} "
        "p95_ms={:.4f} enters={} ray_hits={}\n",
        s.n, s.m, s.frames, s.stack ? "stack" : "line", s.render ? 1 : 0, total, total / s.frames, median,
        sorted[p95], r.enters, r.rayHits);
    return 0;
}
