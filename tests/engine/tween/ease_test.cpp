// Tests: engine/tween/ease.cpp
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Checks easing curves in three ways: end points and finiteness for every `Ease` value, symmetry
// within each family, and fixed sample values. The family table steers the symmetry test, its
// flags switching off relations that a curve doesn't obey. The fixed values are needed as well,
// because a wrong in curve with a matching out curve would still pass the symmetry checks.
struct Family {
    const char* name;
    Ease in, out, inOut;
    bool inOutFromIn;  // the in-out form is the in form squeezed into each half
    bool monotonic;
};

const Family kFamilies[] = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, true, true},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true, true},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true, true},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true, true},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true, true},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true, true},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true, true},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, false, false},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false, false},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true, false},
};

TEST(EaseTest, EveryCurveRunsFromZeroToOneContinuously) {
    // The cast relies on the enumerators being numbered from 0 to `kEaseCount - 1` without gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0), 0) << i;
        EXPECT_EQ(Evaluate(e, 1), 1) << i;
        // Input outside 0 to 1 is held at the nearer end, even for curves that overshoot in
        // between.
        EXPECT_EQ(Evaluate(e, -3), 0) << i;
        EXPECT_EQ(Evaluate(e, 7), 1) << i;
        // Pinned ends must not hide a jump next to them.
        EXPECT_NEAR(Evaluate(e, 1e-6f), 0, 2e-3) << i;
        EXPECT_NEAR(Evaluate(e, 1 - 1e-6f), 1, 2e-3) << i;
        for (float t = 0; t <= 1; t += 0.01f) EXPECT_TRUE(std::isfinite(Evaluate(e, t))) << i << " at " << t;
    }
}

TEST(EaseTest, FormsOfOneFamilyMirrorEachOther) {
    for (const Family& f : kFamilies) {
        float previous = 0;
        // Starting at 0.005 puts the samples on either side of 0.5, where the in-out form changes
        // halves, rather than on it.
        for (float t = 0.005f; t < 1; t += 0.01f) {
            EXPECT_NEAR(Evaluate(f.out, t), 1 - Evaluate(f.in, 1 - t), 2e-5) << f.name << " at " << t;
            if (f.inOutFromIn) {
                // For Quad at 0.25 this gives in(0.5) / 2 = 0.125, and at 0.75 it gives (1 +
                // out(0.5)) / 2 = 0.875.
                float expected = t < 0.5f ? Evaluate(f.in, 2 * t) / 2 : (1 + Evaluate(f.out, 2 * t - 1)) / 2;
                EXPECT_NEAR(Evaluate(f.inOut, t), expected, 2e-5) << f.name << " at " << t;
            }
            // Testing the in curve alone is enough: the out curve is its mirror image, and so
            // rises wherever the in curve does.
            if (f.monotonic) {
                EXPECT_GE(Evaluate(f.in, t), previous) << f.name << " at " << t;
                previous = Evaluate(f.in, t);
            }
        }
    }
}

// Back and Elastic leave the 0 to 1 range on purpose, hence the expected values below 0 and above
// 1. InOutBack at 0.25 is about -0.0997, not half of InBack at 0.5 (about -0.0438), which is why
// the table exempts Back from the squeezed-halves check.
TEST(EaseTest, ReferenceValues) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease) << " at " << c.t;
    }
}

}  // namespace
}  // namespace engine
