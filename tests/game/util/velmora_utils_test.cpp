// Tests: game/util/velmora_utils.cpp
#include "game/util/velmora_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game {
namespace {

using namespace VelmoraUtils;
using std::chrono::milliseconds;

// Calls the general helpers with small inputs whose answers can be worked out by hand, from time
// and rounding to projections, mesh area and ballistics. Degenerate geometry has to give a finite
// answer, often zero, while times that aren't finite and broken index lists throw. Two tests touch
// global state: the log test swaps the sink and verbosity and puts both back, and the odds test
// seeds the shared random generator.
TEST(VelmoraUtils, ToTimeSpanSeconds) {
    struct Case {
        float seconds;
        long long ms;
    } cases[] = {{0, 0},
                 {0.5f, 500},
                 {1.5f, 1500},
                 {2.25f, 2250},
                 {0.0015f, 1},
                 {3, 3000},
                 {0.0004f, 0},
                 // Whole milliseconds, rounded towards minus infinity (truncation would give -1).
                 {-0.5f, -500},
                 {-1.5f, -1500},
                 {-0.0015f, -2}};
    for (const Case& c : cases) EXPECT_EQ(ToTimeSpanSeconds(c.seconds), milliseconds(c.ms)) << c.seconds;
    // Neither NaN nor infinity has a millisecond count, and casting one to an integer is
    // undefined, so the check must come before any cast.
    EXPECT_THROW(ToTimeSpanSeconds(std::nanf("")), std::domain_error);
    EXPECT_THROW(ToTimeSpanSeconds(std::numeric_limits<float>::infinity()), std::domain_error);
}

TEST(VelmoraUtils, Distance2DIgnoresHeight) {
    // 3 and 4 along x and z give 5; counting the height gap of 7 would give about 8.6.
    EXPECT_FLOAT_EQ(Distance2D({0, 5, 0}, {3, -2, 4}), 5);
    EXPECT_FLOAT_EQ(Distance2D({1, 0, 1}, {1, 100, 1}), 0);
}

TEST(VelmoraUtils, LogHooksWriteDebugLines) {
    std::vector<std::string> lines;
    // The sink holds a reference to a local vector, so the previous one must be restored before
    // the test ends, or later logging would write to a dead object.
    auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Debug) lines.emplace_back(m);
    });
    const bool wasVerbose = engine::Log::verbose();
    engine::Log::SetVerbose(true);
    Log("profile loaded");
    Log("screen 540x960", engine::colors::cyan);
    LogError("bad profile");
    DrawLine({0, 1, 2}, {3, 4.5f, 5}, engine::colors::red, 0.5f);
    ShowNoAdAvailable();
    engine::Log::SetVerbose(false);
    Log("not shown");
    engine::Log::SetVerbose(wasVerbose);
    engine::Log::SetSink(previous);
    // Errors arrive as debug lines too, with a prefix, and colours leave no trace in the text.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"profile loaded", "screen 540x960", "error: bad profile",
                                        "line (0, 1, 2) to (3, 4.5, 5) for 0.5 s", "no ad available"}));
}

TEST(VelmoraUtils, AnglesAndRotations) {
    EXPECT_EQ(SimplifyAngle(180), 180);
    // Only angles above 180 are folded, by taking off 360; 180 itself and negative angles such as
    // -270 stay as they are.
    EXPECT_EQ(SimplifyAngle(270), -90);
    EXPECT_EQ(SimplifyAngle(-270), -270);
    EXPECT_EQ(SimplifyEuler({190, 10, 359}), engine::Vec3(-170, 10, -1));
    // 350 is first read as -10, then clamped to -5, which reads back as 355. Clamping the raw 350
    // to the limit of 5 would turn the wrong way.
    const engine::Vec3 clamped = engine::EulerAngles(ClampRotation({350, 60, 0}, {5, 30, 0}));
    EXPECT_NEAR(clamped.x, 355, 1e-3f);
    EXPECT_NEAR(clamped.y, 30, 1e-3f);
}

TEST(VelmoraUtils, Rounding) {
    // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4 and -1.5 to -2.
    EXPECT_EQ(RoundVector({2.5f, -1.5f}), engine::Vec2(2, -2));
    EXPECT_EQ(RoundVector({3.5f, 0.49f}), engine::Vec2(4, 0));
    // The second value is a scale, not a number of digits, and rounding goes down: 1.239 * 100 =
    // 123.9 becomes 123 and so 1.23, while -123.1 becomes -124 and so -1.24.
    struct Case {
        float r, decimals, expected;
    } cases[] = {{1.239f, 100, 1.23f},
                 {-1.231f, 100, -1.24f},
                 {2.0f, 100, 2.0f},
                 {1.26f, 10, 1.2f},
                 {-0.05f, 10, -0.1f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(RoundFloatDecimals(c.r, c.decimals), c.expected) << c.r;
    EXPECT_EQ(RoundVector3({1.239f, -1.231f, 5}, 100), engine::Vec3(1.23f, -1.24f, 5));
    EXPECT_EQ(RoundVector2({1.239f, 7.77f}, 10), engine::Vec2(1.2f, 7.7f));
}

TEST(VelmoraUtils, ProjectionsAndDivisionGuards) {
    // The point is projected onto the line, so its height of 3 drops out and 2.5 / 10 is left. The
    // result isn't clamped, as -0.5 in the next case shows.
    EXPECT_FLOAT_EQ(InverseLerp({0, 0, 0}, {10, 0, 0}, {2.5f, 3, 0}), 0.25f);
    EXPECT_FLOAT_EQ(InverseLerp({0, 0, 0}, {10, 0, 0}, {-5, 0, 0}), -0.5f);
    // The length of 5 divided by the step of 2.
    EXPECT_FLOAT_EQ(DistanceLerp({0, 0, 0}, {0, 3, 4}, 2), 2.5f);
    EXPECT_EQ(GetProjectionPointRay({3, 5}, {0, 0}, {1, 0}), engine::Vec2(3, 0));

    // Coinciding ends and a zero step give finite answers.
    EXPECT_EQ(InverseLerp({1, 1, 1}, {1, 1, 1}, {4, 0, 0}), 0);
    EXPECT_EQ(DistanceLerp({0, 0, 0}, {1, 0, 0}, 0), 0);
    EXPECT_EQ(GetProjectionPointRay({3, 5}, {2, 2}, {2, 2}), engine::Vec2(2, 2));
    EXPECT_EQ(GetProjectionPointSegment({3, 5}, {2, 2}, {2, 2}), engine::Vec2(2, 2));

    // These coordinates have no exact float form, so the exact comparisons below need the clamped
    // result to be the end point itself; origin + (end - origin) could differ in the last bit.
    const engine::Vec2 origin(1, 1), end(4.3f, 2.7f);
    EXPECT_EQ(GetProjectionPointSegment({10, 6}, origin, end), end);
    EXPECT_EQ(GetProjectionPointSegment({-10, -6}, origin, end), origin);
    EXPECT_EQ(GetProjectionPointSegment({2, 3}, {0, 0}, {4, 0}), engine::Vec2(2, 0));
}

TEST(VelmoraUtils, GeometryOddsAndEnds) {
    // The sign of the cross product decides: 1 * 1 - 0 * 0 = 1 is left. Parallel vectors give 0,
    // which doesn't count as left.
    EXPECT_TRUE(IsLeft({1, 0}, {0, 1}));
    EXPECT_FALSE(IsLeft({1, 0}, {0, -1}));
    EXPECT_FALSE(IsLeft({1, 0}, {2, 0}));
    const engine::Vec3 p = FindPointInRadius({1, 2, 3}, 2, 90);
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 4, 1e-5f);
    EXPECT_NEAR(p.z, 3, 1e-5f);
    EXPECT_FLOAT_EQ(FloatDistance(-2, 3), 5);

    engine::Random::Seed(9);
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(Lotery(100));
    int wins = 0;
    for (int i = 0; i < 200; ++i) wins += Lotery(0) ? 1 : 0;
    // One win is tolerated, so zero odds need not lose every single draw.
    EXPECT_LE(wins, 1);
}

TEST(VelmoraUtils, SurfaceArea) {
    const std::vector<engine::Vec3> quad{{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}};
    const std::vector<uint32_t> triangles{0, 1, 2, 0, 2, 3};
    // Two triangles of area 3 each. The lists below fail because two indices make no triangle and
    // index 4 is past the last vertex, 3.
    EXPECT_FLOAT_EQ(CalculateSurfaceArea(quad, triangles), 6);
    EXPECT_THROW(CalculateSurfaceArea(quad, std::vector<uint32_t>{0, 1}), std::invalid_argument);
    EXPECT_THROW(CalculateSurfaceArea(quad, std::vector<uint32_t>{0, 1, 4}), std::invalid_argument);
}

TEST(VelmoraUtils, BallisticsReachTheTarget) {
    // The target is 6 and 8 away on the ground, so 10 in all, the distance used for the flight
    // time below, and 2 higher.
    const engine::Vec3 source(0, 1, 0), target(6, 3, 8);
    const float angle = 0.8f;
    const engine::Vec3 v = CalculateVelocityToPosition(source, target, angle);
    // Flying for the horizontal distance over the horizontal speed lands on the target.
    const float time = 10.0f / glm::length(engine::Vec2(v.x, v.z));
    // The position helper returns the offset from the launch point, so the source has to be added.
    const engine::Vec3 landed = source + CalculatePositionAtTime(v, time);
    EXPECT_NEAR(glm::distance(landed, target), 0, 1e-3f);

    EXPECT_EQ(CalculateVelocityToPosition(source, {0, 5, 0}, 0), engine::Vec3(0));  // straight up, flat: none
    // At 0.1 rad even a straight line rises only about 1 over 10 units, far short of the 49
    // needed, so no speed would do.
    EXPECT_EQ(CalculateVelocityToPosition(source, {10, 50, 0}, 0.1f), engine::Vec3(0));  // too steep to reach
    const engine::Vec3 later = CalculateVelocityAtTime({1, 2, 3}, 2, 0);
    EXPECT_NEAR(later.y, -19.62f, 1e-4f);
    // The last argument is signed gravity: half of -10 times 2 squared is -20.
    EXPECT_EQ(CalculatePositionAtTime({1, 0, 0}, 2, -10), engine::Vec3(2, -20, 0));
}

}  // namespace
}  // namespace game
