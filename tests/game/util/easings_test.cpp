#include "game/util/easings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

using namespace Easings;

struct Curve {
    const char* name;
    std::function<float(float)> f;
};

const std::vector<Curve>& AllCurves() {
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
    ASSERT_EQ(AllCurves().size(), 31u);
    for (const Curve& c : AllCurves()) {
        EXPECT_NEAR(c.f(0.0f), 0.0f, 1e-6f) << c.name;
        EXPECT_NEAR(c.f(1.0f), 1.0f, 1e-6f) << c.name;
    }
}

struct Sample {
    const char* name;
    float (*f)(float);
    float t;
    float expected;
};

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

// Each in-out curve on both sides of its middle, where the second formula takes over. Expected
// values from Python's math module, evaluating the curves' formulas in double precision.
TEST(Easings, InOutCurvesOnBothHalves) {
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
        float (*f)(float, float);
        float t;
        float magnitude;
        float expected;
    };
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
    EXPECT_LT(EaseInBack(0.3f, 3.0f), EaseInBack(0.3f));
    EXPECT_NEAR(EaseInBack(0.5f, 0.0f), 0.125f, 1e-6f);  // no overshoot is a plain cube
}

TEST(Easings, OutElasticSettlesByHalfTimeAndOscillatesBefore) {
    for (float t = 0.5f; t < 1.0f; t += 0.05f) EXPECT_NEAR(EaseOutElastic(t), 1.0f, 1.0f / 1024.0f) << t;
    bool above = false, below = false;
    for (float t = 0.01f; t < 0.5f; t += 0.01f) {
        above |= EaseOutElastic(t) > 1.0f;
        below |= EaseOutElastic(t) < 1.0f;
    }
    EXPECT_TRUE(above && below);
}

}  // namespace
}  // namespace game
