// Tests: game/util/math_util.cpp
#include "game/util/math_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/random.h"

namespace game {
namespace {

using namespace MathUtil;

// Pins the numeric helpers to hand-worked values, with most weight on the edges: ranges that run
// backwards, sums and floats beyond the integer limits, NaN, and ties in rounding. The random
// draws come from the engine's generator, which is seeded before the first of them, so a run can
// be repeated.
TEST(MathUtil, ApproachStopsAtTarget) {
    struct Case {
        // The amount is a step size, whatever the direction: 5 towards 3 by 1 gives 4, and by 5 it
        // stops at 3 instead of passing to 0.
        float from, to, amount, expected;
    } cases[] = {
        {5, 3, 1, 4}, {5, 3, 5, 3}, {3, 5, 1, 4}, {3, 5, 10, 5}, {2, 2, 1, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Approach(c.from, c.to, c.amount), c.expected) << c.from << "->" << c.to;
}

TEST(MathUtil, MapFamily) {
    EXPECT_FLOAT_EQ(Map(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(Map(15, 0, 10, 100, 200), 250);  // not clamped
    EXPECT_FLOAT_EQ(MapTo01(-5, 0, 10), -0.5f);
    EXPECT_FLOAT_EQ(ClampedMapTo01(-5, 0, 10), 0);
    EXPECT_FLOAT_EQ(ClampedMapTo01(25, 0, 10), 1);
    EXPECT_FLOAT_EQ(MapFrom01(0.25f, 4, 8), 5);
    // Each axis maps on its own: 1 is halfway through 0..2 and gives 5, 30 is halfway through
    // 0..60 and gives 0, the middle of -1..1.
    const engine::Vec2 v = Map(engine::Vec2(1, 30), {0, 0}, {2, 60}, {0, -1}, {10, 1});
    EXPECT_FLOAT_EQ(v.x, 5);
    EXPECT_FLOAT_EQ(v.y, 0);
}

TEST(MathUtil, ClampedMapHandlesFallingTargetRange) {
    EXPECT_FLOAT_EQ(ClampedMap(2, 0, 1, 10, 0), 0);
    EXPECT_FLOAT_EQ(ClampedMap(-1, 0, 1, 10, 0), 10);
    // A quarter of the way from 10 down to 0: 10 - 0.25 * 10 = 7.5.
    EXPECT_FLOAT_EQ(ClampedMap(0.25f, 0, 1, 10, 0), 7.5f);
}

TEST(MathUtil, ClampWithReversedBoundsIsDefined) {
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1, 0, 3), 0);
    // With the bounds reversed the lower one still wins: 5 is not below 3 but is above 0, so 0; 1
    // is below 3, so 3. std::clamp leaves this case undefined.
    EXPECT_EQ(Clamp(5, 3, 0), 0);
    EXPECT_EQ(Clamp(1, 3, 0), 3);
}

TEST(MathUtil, AroundDrawsEveryValueInTheMarginAndNothingElse) {
    engine::Random::Seed(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Around(5, 0), 5);
    std::set<int> seen;
    // Both ends of the margin are included. With 300 even draws over three values, missing one is
    // practically impossible.
    for (int i = 0; i < 300; ++i) seen.insert(Around(5, 1));
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6}));
    // The margin alone would allow -5..15; the limits of 5 and 5 leave a single value.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Around(5, 10, 5, 5), 5);
    // Adding 5 to max - 1 would overflow an int, and a wrapped result would be far below the lower
    // end, max - 1 - 5.
    for (int i = 0; i < 50; ++i)
        EXPECT_GE(Around(std::numeric_limits<int>::max() - 1, 5), std::numeric_limits<int>::max() - 6);
    for (int i = 0; i < 50; ++i) {
        // The margin gives 0.5..1.5 and the limits 0..1.2, so only the top end is cut.
        const float f = Around(1.0f, 0.5f, 0.0f, 1.2f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.2f);
    }
}

TEST(MathUtil, AddSaturatedStopsAtThe32BitLimits) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
    // The last case misses the range by one: 2147483647 - 4294967296 is -2147483649. Cutting its
    // amount to 32 bits first would turn it into 0 and leave kMax.
    struct Case {
        int32_t value;
        int64_t amount;
        int32_t expected;
    } cases[] = {
        {5, -3, 2},       {kMax - 10, 40, kMax}, {kMax, -5, kMax - 5}, {kMin + 5, -10, kMin},
        {0, kHuge, kMax}, {0, -kHuge - 1, kMin}, {kMin, kHuge, kMax},  {kMax, int64_t{kMin} * 2, kMin},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddSaturated(c.value, c.amount), c.expected) << c.value << " + " << c.amount;
}

TEST(MathUtil, FloorAndRoundHalfToEven) {
    EXPECT_EQ(Floor(-0.5f), -1);
    EXPECT_EQ(Floor(2.0f), 2);
    EXPECT_EQ(Floor(2.9f), 2);
    // A plain cast of NaN or of an out-of-range float to int is undefined in C++, so these results
    // have to be chosen explicitly: 0 for NaN, the nearest limit otherwise.
    EXPECT_EQ(Floor(std::nanf("")), 0);
    EXPECT_EQ(Floor(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Floor(-1e20f), std::numeric_limits<int>::min());
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2; 2.4 and 2.6 are no ties and go to
    // the nearest.
    const float in[] = {0.5f, 1.5f, 2.5f, -0.5f, -1.5f, -2.5f, 2.4f, 2.6f};
    const float out[] = {0, 2, 2, 0, -2, -2, 2, 3};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(RoundHalfToEven(in[i]), out[i]) << in[i];
}

TEST(MathUtil, SlerpAroundPivotFollowsTheArc) {
    const engine::Vec3 pivot(1, 1, 0);
    const engine::Vec3 half =
        SlerpAroundPivot(pivot, pivot + engine::Vec3(2, 0, 0), pivot + engine::Vec3(0, 4, 0), 0.5f);
    const float d = 3.0f * std::sqrt(0.5f);  // length halfway between 2 and 4, at 45 degrees
    EXPECT_NEAR(half.x, 1 + d, 1e-5f);
    EXPECT_NEAR(half.y, 1 + d, 1e-5f);
    EXPECT_NEAR(half.z, 0, 1e-5f);

    // A fraction above 1 stops at the end point.
    const engine::Vec3 past =
        SlerpAroundPivot(pivot, pivot + engine::Vec3(2, 0, 0), pivot + engine::Vec3(0, 4, 0), 3.0f);
    EXPECT_NEAR(glm::distance(past, pivot + engine::Vec3(0, 4, 0)), 0, 1e-5f);

    // Opposite directions have no single shortest arc, so only the length and the right angle to
    // the start are checked, not the plane of the turn.
    const engine::Vec3 opposite = SlerpAroundPivot({0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(glm::length(opposite), 1, 1e-5f);
    EXPECT_NEAR(opposite.x, 0, 1e-5f);
}

}  // namespace
}  // namespace game
