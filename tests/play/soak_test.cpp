// Tests: bench/workloads/soak_workload.cpp, content/headless_session.cpp
// A hundred levels in one session (thirty under the sanitizers), played as `--autoplay --levels`
// plays them: no warning or error may be logged, and what the process holds must not grow from
// level to level.

#include <gtest/gtest.h>

#include <algorithm>

#include "bench/workloads/soak_workload.h"
#include "support/temp_dir.h"

namespace {

#ifdef HOPLINE_SANITIZE
constexpr int kLevels = 30;  // the instrumented build plays five times slower; memory errors show early
#else
constexpr int kLevels = 100;
#endif

TEST(Soak, LevelAfterLevelLogsNothingAndHoldsFlatMemory) {
    game::TempDir data;
    workloads::SoakSettings settings;
    settings.levels = kLevels;
    settings.dataDir = data.path();
    const workloads::SoakResult r = workloads::RunSoak(settings);
    ASSERT_EQ(r.samples.size(), static_cast<size_t>(kLevels));
    for (const std::string& line : r.logged) ADD_FAILURE() << "logged: " << line;
    EXPECT_EQ(r.samples.back().warnings, 0);

    // Each level slot keeps its last course, and courses differ in size: what lies outside them
    // (bodies, panels, effects, managers) stays within a few dozen objects of the early levels.
    // A leak of one object a level would add 80 to 90 over a hundred levels.
    auto highest = [&](size_t from) {
        size_t most = 0;
        for (size_t i = from; i < from + 10; ++i)
            most = std::max(most, r.samples[i].liveObjects - r.samples[i].courseObjects);
        return most;
    };
    EXPECT_LE(highest(kLevels - 10), highest(0) + 20)
        << "objects outside the courses grew from the first ten levels to the last ten";
#ifndef HOPLINE_SANITIZE
    // The sanitizers keep freed memory in quarantine, so only a plain build can judge the RSS.
    const double at10 = static_cast<double>(r.samples[9].residentBytes);
    const double at100 = static_cast<double>(r.samples.back().residentBytes);
    EXPECT_LE(at100, at10 * 1.10) << "resident set at level 10: " << at10 / 1e6
                                  << " MB, at 100: " << at100 / 1e6;
#endif
}

}  // namespace
