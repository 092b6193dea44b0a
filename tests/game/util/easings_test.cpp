// Tests: game/util/easings.cpp
#include "game/util/easings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

using namespace Easings;

// One easing by name. The name is used in failure messages and to find the curve in the reference
// test.
struct Curve {
    const char* name;
    std::function<float(float)> f;
};

const std::vector<Curve>& AllCurves() {
    // Built once and kept for the whole run, so the iterator the reference test takes from one
    // call can be compared with the end from another.
    static const std::vector<Curve> curves = {
        {"Linear", Linear},
        {"EaseInSine", EaseInSine},
        {"EaseOutSine", EaseOutSine},
        {"EaseInOutSine", EaseInOutSine},
        {"EaseInQuad", EaseInQuad},
        {"EaseOutQuad", EaseOutQuad},
        {"EaseInOutQuad", EaseInOutQuad},
        {"EaseInCubic", EaseInCubic},
        {"EaseOutCubic", EaseOutCubic},
        {"EaseInOutCubic", EaseInOutCubic},
        {"EaseInQuart", EaseInQuart},
        {"EaseOutQuart", EaseOutQuart},
        {"EaseInOutQuart", EaseInOutQuart},
        {"EaseInQuint", EaseInQuint},
        {"EaseOutQuint", EaseOutQuint},
        {"EaseInOutQuint", EaseInOutQuint},
        {"EaseInExpo", EaseInExpo},
        {"EaseOutExpo", EaseOutExpo},
        {"EaseInOutExpo", EaseInOutExpo},
        {"EaseInCirc", EaseInCirc},
        {"EaseOutCirc", EaseOutCirc},
        {"EaseInOutCirc", EaseInOutCirc},
        {"EaseInBack", [](float t) { return EaseInBack(t); }},
        {"EaseOutBack", [](float t) { return EaseOutBack(t); }},
        {"EaseInOutBack", [](float t) { return EaseInOutBack(t); }},
        {"EaseInElastic", [](float t) { return EaseInElastic(t); }},
        {"EaseOutElastic", [](float t) { return EaseOutElastic(t); }},
        {"EaseInOutElastic", [](float t) { return EaseInOutElastic(t); }},
        {"EaseInBounce", EaseInBounce},
        {"EaseOutBounce", EaseOutBounce},
        {"EaseInOutBounce", EaseInOutBounce},
    };
    return curves;
}

TEST(Easings, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Ten families with an in, an out and an in-out form, plus Linear: 10 * 3 + 1 = 31. A new
    // curve has to be added to the list by hand before this test sees it.
    ASSERT_EQ(AllCurves().size(), 31u);
    for (const Curve& c : AllCurves()) {
        // The exponential curves need their ends handled apart: EaseInExpo follows 2^(10 * (t -
        // 1)), which at 0 would give 2^-10, about 0.00098, far beyond the tolerance.
        EXPECT_NEAR(c.f(0.0f), 0.0f, 1e-6f) << c.name;
        EXPECT_NEAR(c.f(1.0f), 1.0f, 1e-6f) << c.name;
    }
}

// A curve, a time and the value expected there. `f` is a plain function pointer, so a curve that
// takes a magnitude does not fit as it is.
struct Sample {
    const char* name;
    float (*f)(float);
    float t;
    float expected;
};

// Default arguments are not part of a function's type, so a pointer to EaseInBack would ask for
// the magnitude too. This wrapper and the three after it call with the default.
float InBackDefault(float t) {
    return EaseInBack(t);
}
float InOutBackDefault(float t) {
    return EaseInOutBack(t);
}
float InElasticDefault(float t) {
    return EaseInElastic(t);
}
float InOutElasticDefault(float t) {
    return EaseInOutElastic(t);
}

TEST(Easings, KnownValues) {
    // Worked by hand: EaseInOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and at 0.75 it is 1 - 4 *
    // 0.25^3 = 0.9375. EaseOutBounce at 0.2 is still on its first arc, 7.5625 * 0.2^2; at 0.85 it
    // is on the third, measured from that arc's lowest point at 9 / 11 = 0.8181818, which leaves
    // 0.0318182.
    const Sample samples[] = {
        {"EaseInOutCubic", EaseInOutCubic, 0.25f, 0.0625f},
        {"EaseInOutCubic", EaseInOutCubic, 0.5f, 0.5f},
        {"EaseInOutCubic", EaseInOutCubic, 0.75f, 0.9375f},
        {"EaseInSine", EaseInSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {"EaseOutSine", EaseOutSine, 0.5f, std::sqrt(0.5f)},
        {"EaseInOutSine", EaseInOutSine, 0.25f, 0.5f - 0.5f * std::sqrt(0.5f)},
        {"EaseOutQuad", EaseOutQuad, 0.5f, 0.75f},
        {"EaseInOutQuad", EaseInOutQuad, 0.75f, 0.875f},
        {"EaseOutCubic", EaseOutCubic, 0.5f, 0.875f},
        {"EaseInOutQuart", EaseInOutQuart, 0.75f, 1.0f - 8.0f / 256.0f},
        {"EaseOutQuint", EaseOutQuint, 0.5f, 0.96875f},
        {"EaseInOutQuint", EaseInOutQuint, 0.25f, 16.0f / 1024.0f},
        {"EaseInExpo", EaseInExpo, 0.5f, 0.03125f},
        {"EaseOutExpo", EaseOutExpo, 0.5f, 0.96875f},
        {"EaseInOutExpo", EaseInOutExpo, 0.25f, 0.015625f},
        {"EaseInOutExpo", EaseInOutExpo, 0.75f, 0.984375f},
        {"EaseInCirc", EaseInCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {"EaseInOutCirc", EaseInOutCirc, 0.75f, 0.5f * (std::sqrt(0.75f) + 1.0f)},
        {"EaseInBack", InBackDefault, 0.5f, -0.0876975f},
        {"EaseInOutBack", InOutBackDefault, 0.5f, 0.5f},
        {"EaseInElastic", InElasticDefault, 0.5f, -0.015625f},
        {"EaseInOutElastic", InOutElasticDefault, 0.5f, 0.5f},
        {"EaseOutBounce", EaseOutBounce, 0.5f, 0.765625f},
        {"EaseOutBounce", EaseOutBounce, 0.2f, 7.5625f * 0.04f},
        {"EaseOutBounce", EaseOutBounce, 0.85f, 7.5625f * 0.0318182f * 0.0318182f + 0.9375f},
        {"EaseInBounce", EaseInBounce, 0.5f, 1.0f - 0.765625f},
        {"EaseInOutBounce", EaseInOutBounce, 0.25f, 0.5f * (1.0f - 0.765625f)},
    };
    for (const Sample& s : samples) EXPECT_NEAR(s.f(s.t), s.expected, 1e-5f) << s.name << " at " << s.t;
}

// Reference: npm's eases 1.0.8 for the sine to back families (their default magnitude) and
// @tweenjs/tween.js 25.0.0 for bounce, whose arcs are the ones used here. Elastic curves have
// no counterpart there: their out-form runs on doubled time.
TEST(Easings, MatchTheReferenceCurves) {
    // The times lie on both sides of the middle and reach all four arcs of EaseOutBounce, which
    // meet at 4/11, 8/11 and 10/11: 0.15 and 0.3 on the first, 0.45 and 0.6 on the second, then
    // 0.8 and 0.97.
    const float ts[] = {0.15f, 0.3f, 0.45f, 0.6f, 0.8f, 0.97f};
    struct Reference {
        const char* name;
        // One value per entry of `ts`, in the same order.
        double values[6];
    } references[] = {
        {"EaseInSine", {0.0276300796, 0.108993476, 0.239594034, 0.412214748, 0.690983006, 0.952893549}},
        {"EaseOutSine", {0.233445364, 0.4539905, 0.649448048, 0.809016994, 0.951056516, 0.998889875}},
        {"EaseInOutSine", {0.0544967379, 0.206107374, 0.421782767, 0.654508497, 0.904508497, 0.997780982}},
        {"EaseInQuad", {0.0225, 0.09, 0.2025, 0.36, 0.64, 0.9409}},
        {"EaseOutQuad", {0.2775, 0.51, 0.6975, 0.84, 0.96, 0.9991}},
        {"EaseInOutQuad", {0.045, 0.18, 0.405, 0.68, 0.92, 0.9982}},
        {"EaseInCubic", {0.003375, 0.027, 0.091125, 0.216, 0.512, 0.912673}},
        {"EaseOutCubic", {0.385875, 0.657, 0.833625, 0.936, 0.992, 0.999973}},
        {"EaseInOutCubic", {0.0135, 0.108, 0.3645, 0.744, 0.968, 0.999892}},
        {"EaseInQuart", {0.00050625, 0.0081, 0.04100625, 0.1296, 0.4096, 0.88529281}},
        {"EaseOutQuart", {0.47799375, 0.7599, 0.90849375, 0.9744, 0.9984, 0.99999919}},
        {"EaseInOutQuart", {0.00405, 0.0648, 0.32805, 0.7952, 0.9872, 0.99999352}},
        {"EaseInQuint", {0.0000759375, 0.00243, 0.0184528125, 0.07776, 0.32768, 0.858734026}},
        {"EaseOutQuint", {0.556294688, 0.83193, 0.949671562, 0.98976, 0.99968, 0.999999976}},
        {"EaseInOutQuint", {0.001215, 0.03888, 0.295245, 0.83616, 0.99488, 0.999999611}},
        {"EaseInExpo", {0.00276213586, 0.0078125, 0.0220970869, 0.0625, 0.25, 0.812252396}},
        {"EaseOutExpo", {0.646446609, 0.875, 0.955805826, 0.984375, 0.99609375, 0.998797711}},
        {"EaseInOutExpo", {0.00390625, 0.03125, 0.25, 0.875, 0.9921875, 0.999259904}},
        {"EaseInCirc", {0.0113140033, 0.0460607986, 0.106971445, 0.2, 0.4, 0.756895084}},
        {"EaseOutCirc", {0.526782688, 0.714142843, 0.835164654, 0.916515139, 0.979795897, 0.999549899}},
        {"EaseInOutCirc", {0.0230303993, 0.1, 0.282055053, 0.8, 0.958257569, 0.999099189}},
        {"EaseInBack", {-0.0291677175, -0.08019954, -0.0983884725, -0.02902752, 0.29419776, 0.864642501}},
        {"EaseOutBack", {0.570283733, 0.90713226, 1.06525258, 1.09935168, 1.04645056, 1.00145848}},
        {"EaseInOutBack", {-0.0682396492, -0.078833484, 0.259406165, 0.910074208, 1.09255566, 1.00428259}},
        {"EaseInBounce", {0.05484375, 0.069375, 0.24984375, 0.09, 0.6975, 0.99319375}},
        {"EaseOutBounce", {0.17015625, 0.680625, 0.81890625, 0.7725, 0.94, 0.98618125}},
        {"EaseInOutBounce", {0.0346875, 0.045, 0.4621875, 0.65125, 0.88625, 0.9929875}},
    };
    for (const Reference& r : references) {
        const auto curve =
            std::ranges::find_if(AllCurves(), [&](const Curve& c) { return std::string(c.name) == r.name; });
        // A name that is not in the list stops the test here, before the end iterator is
        // dereferenced.
        ASSERT_NE(curve, AllCurves().end()) << r.name;
        // The curves return float, whose steps just below 1 are about 6e-8, so 1e-6 leaves room
        // for several roundings.
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(curve->f(ts[i]), r.values[i], 1e-6) << r.name << " at " << ts[i];
    }
}

// Each in-out curve on both sides of its middle, where the second formula takes over. Expected
// values from Python's math module, evaluating the curves' formulas in double precision.
TEST(Easings, InOutCurvesOnBothHalves) {
    // 0.3 and 0.8 are not mirror images around 0.5, so each half is checked by a value of its own.
    // EaseInOutQuad gives 2 * 0.3^2 = 0.18 on the first and 1 - 2 * 0.2^2 = 0.92 on the second.
    const Sample samples[] = {
        {"EaseInOutSine", EaseInOutSine, 0.3f, 0.2061074f},
        {"EaseInOutSine", EaseInOutSine, 0.8f, 0.9045085f},
        {"EaseInOutQuad", EaseInOutQuad, 0.3f, 0.18f},
        {"EaseInOutQuad", EaseInOutQuad, 0.8f, 0.92f},
        {"EaseInOutCubic", EaseInOutCubic, 0.3f, 0.108f},
        {"EaseInOutCubic", EaseInOutCubic, 0.8f, 0.968f},
        {"EaseInOutQuart", EaseInOutQuart, 0.3f, 0.0648f},
        {"EaseInOutQuart", EaseInOutQuart, 0.8f, 0.9872f},
        {"EaseInOutQuint", EaseInOutQuint, 0.3f, 0.03888f},
        {"EaseInOutQuint", EaseInOutQuint, 0.8f, 0.99488f},
        {"EaseInOutExpo", EaseInOutExpo, 0.3f, 0.03125f},
        {"EaseInOutExpo", EaseInOutExpo, 0.8f, 0.9921875f},
        {"EaseInOutCirc", EaseInOutCirc, 0.3f, 0.1f},
        {"EaseInOutCirc", EaseInOutCirc, 0.8f, 0.9582576f},
        {"EaseInOutBack", InOutBackDefault, 0.3f, -0.0788335f},
        {"EaseInOutBack", InOutBackDefault, 0.8f, 1.0925557f},
        {"EaseInOutElastic", InOutElasticDefault, 0.3f, 0.0194841f},
        {"EaseInOutElastic", InOutElasticDefault, 0.8f, 1.0017384f},
        {"EaseInOutBounce", EaseInOutBounce, 0.3f, 0.045f},
        {"EaseInOutBounce", EaseInOutBounce, 0.8f, 0.88625f},
    };
    for (const Sample& s : samples) EXPECT_NEAR(s.f(s.t), s.expected, 2e-5f) << s.name << " at " << s.t;
}

// The magnitude given is the one used, by every curve that takes one. Expected values from
// Python's math module, as above.
TEST(Easings, MagnitudeShapesBackAndElasticCurves) {
    struct Case {
        const char* name;
        // With both arguments in the pointer type the curves fit here without wrappers.
        float (*f)(float, float);
        float t;
        float magnitude;
        float expected;
    };
    // EaseInBack at 0.3 with magnitude 3 is 4 * 0.3^3 - 3 * 0.3^2 = 0.108 - 0.27 = -0.162. The
    // in-out form widens the magnitude first, to 3 * 1.525 = 4.575: 0.6^2 * (5.575 * 0.6 - 4.575)
    // / 2 = -0.2214. The out and in elastic rows show one point twice: doubled time puts out at
    // 0.1 where in stands at 1 - 0.2 = 0.8, and 1 - 1.2022542 = -0.2022542.
    const Case cases[] = {
        {"EaseOutBack", EaseOutBack, 0.5f, 0.0f, 0.875f},  // no overshoot: a plain cubic out
        {"EaseOutBack", EaseOutBack, 0.3f, 3.0f, 1.098f},
        {"EaseInBack", EaseInBack, 0.3f, 3.0f, -0.162f},
        {"EaseInOutBack", EaseInOutBack, 0.3f, 3.0f, -0.2214f},
        {"EaseInOutBack", EaseInOutBack, 0.8f, 3.0f, 1.1876f},
        {"EaseOutElastic", EaseOutElastic, 0.1f, 0.5f, 1.2022542f},
        {"EaseInElastic", EaseInElastic, 0.8f, 0.5f, -0.2022542f},
        {"EaseInOutElastic", EaseInOutElastic, 0.3f, 0.5f, 0.0096568f},
        {"EaseInOutElastic", EaseInOutElastic, 0.8f, 0.5f, 0.9975858f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.f(c.t, c.magnitude), c.expected, 2e-5f)
            << c.name << " at " << c.t << ", magnitude " << c.magnitude;
}

TEST(Easings, BackCurvesOvershootAndMagnitudeScalesIt) {
    EXPECT_GT(EaseOutBack(0.7f), 1.0f);
    EXPECT_LT(EaseInBack(0.3f), 0.0f);
    // A larger magnitude dips deeper: at 0.3 the default gives about -0.0802 and 3.0 gives -0.162.
    EXPECT_LT(EaseInBack(0.3f, 3.0f), EaseInBack(0.3f));
    EXPECT_NEAR(EaseInBack(0.5f, 0.0f), 0.125f, 1e-6f);  // no overshoot is a plain cube
}

TEST(Easings, OutElasticSettlesByHalfTimeAndOscillatesBefore) {
    // The swing shrinks as 2^(-10 * 2t) because time is doubled. At t = 0.5 that is 2^-10 = 1 /
    // 1024, the tolerance used here, and it keeps falling afterwards.
    for (float t = 0.5f; t < 1.0f; t += 0.05f) EXPECT_NEAR(EaseOutElastic(t), 1.0f, 1.0f / 1024.0f) << t;
    bool above = false, below = false;
    for (float t = 0.01f; t < 0.5f; t += 0.01f) {
        // The flags gather over the whole loop, so one sample on each side is enough. A curve that
        // only crept up to 1 would settle as well, but never set `above`.
        above |= EaseOutElastic(t) > 1.0f;
        below |= EaseOutElastic(t) < 1.0f;
    }
    EXPECT_TRUE(above && below);
}

}  // namespace
}  // namespace game
