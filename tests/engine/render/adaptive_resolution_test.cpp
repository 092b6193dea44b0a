// Tests: engine/render/adaptive_resolution.cpp
#include "engine/render/adaptive_resolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kDisplayMs = 1000.0 / 60;

// A GPU whose frame at scale 1 costs `costMs`, the cost going with the pixels, on a 60 Hz display:
// a frame is shown at the first refresh after it is done.
double Shown(double costMs, float scale) {
    return std::ceil(costMs * scale * scale / kDisplayMs - 1e-9) * kDisplayMs;
}

struct Played {
    std::vector<double> changesAt;  // ms
    float scale = 1;
    double interval = 0;  // the last frame's
};

// `seconds` of frames on that GPU, the scale each frame chose drawing the next.
Played Play(AdaptiveResolution& resolution, double costMs, double seconds) {
    Played run;
    run.scale = resolution.scale();
    for (double t = 0; t < seconds * 1000;) {
        run.interval = Shown(costMs, run.scale);
        t += run.interval;
        const float next = resolution.Frame(t, run.interval);
        if (next != run.scale) run.changesAt.push_back(t);
        run.scale = next;
    }
    return run;
}

struct Gpu {
    std::string name;
    double costMs;
    float lowest, highest;  // where the scale settles
    double settledMs;       // the frame spacing it settles at
};

class SettlesOnAGpu : public ::testing::TestWithParam<Gpu> {};

TEST_P(SettlesOnAGpu, WithinTheBudgetAtMostTwiceASecondAndThenStays) {
    const Gpu& gpu = GetParam();
    AdaptiveResolution resolution;
    const Played run = Play(resolution, gpu.costMs, 6);
    EXPECT_GE(run.scale, gpu.lowest);
    EXPECT_LE(run.scale, gpu.highest);
    EXPECT_LE(run.interval, gpu.settledMs);
    for (size_t i = 1; i < run.changesAt.size(); ++i)
        EXPECT_GE(run.changesAt[i] - run.changesAt[i - 1], 500 - 1e-6) << "change " << i;
    for (const double at : run.changesAt) EXPECT_LT(at, 3000) << "still changing after 3 s";
}

INSTANTIATE_TEST_SUITE_P(
    Gpus, SettlesOnAGpu,
    ::testing::Values(Gpu{"FastKeepsEveryPixel", 10, 1, 1, kDisplayMs + 0.01},
                      Gpu{"AtTheDisplaysRateKeepsEveryPixel", 16, 1, 1, kDisplayMs + 0.01},
                      Gpu{"JustOverTheBudgetLosesALittle", 45, 0.7f, 0.9f, 2 * kDisplayMs + 0.01},
                      Gpu{"SoftwareDrawingGoesTowardsHalf", 100, 0.5f, 0.6f, 2 * kDisplayMs + 0.01},
                      Gpu{"HopelessStopsAtHalf", 400, 0.5f, 0.5f, 100 + 0.01}),
    [](const auto& info) { return info.param.name; });

TEST(AdaptiveResolution, RisesBackInStepsOfAtMostAFifthWhenTheGpuHasRoomAgain) {
    AdaptiveResolution resolution;
    const Played slow = Play(resolution, 100, 3);
    ASSERT_LT(slow.scale, 0.6f);
    float before = resolution.scale();
    Played fast;
    for (double t = 3000; resolution.scale() < 1 && t < 10000; t += kDisplayMs) {
        const float next = resolution.Frame(t, kDisplayMs);
        if (next != before) {
            EXPECT_LE(next / before, 1.2f + 1e-4f);
            fast.changesAt.push_back(t);
        }
        before = next;
    }
    EXPECT_EQ(resolution.scale(), 1.0f);
    for (size_t i = 1; i < fast.changesAt.size(); ++i)
        EXPECT_GE(fast.changesAt[i] - fast.changesAt[i - 1], 500 - 1e-6);
}

TEST(AdaptiveResolution, OneLongFrameAmongQuickOnesChangesNothing) {
    AdaptiveResolution resolution;
    double t = 0;
    for (int i = 0; i < 120; ++i) {
        const double interval = i == 30 ? 800 : kDisplayMs;
        t += interval;
        EXPECT_EQ(resolution.Frame(t, interval), 1.0f) << "frame " << i;
    }
}

TEST(AdaptiveResolution, FramesBeforeARestartAreNotJudged) {
    AdaptiveResolution resolution;
    double t = 0;
    for (int i = 0; i < 4; ++i) resolution.Frame(t += 100, 100);  // 0.4 s: not yet enough to judge
    resolution.Restart();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(resolution.Frame(t += 100, 100), 1.0f);
    // Without the restart these seven would have been judged; after it, two more are needed.
    EXPECT_EQ(resolution.Frame(t += 100, 100), 1.0f);
    EXPECT_LT(resolution.Frame(t += 100, 100), 1.0f);
}

}  // namespace
}  // namespace engine
