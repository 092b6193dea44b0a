/*
 * Evaluates easing curves as pure functions of t, with no stored state and no required call order.
 * No curve clamps t, so a value outside 0..1 simply runs on through the formula. The in-out forms
 * switch formulas at t = 0.5, except the sine, which needs only one. The exponential and elastic
 * curves share the power-of-two helper, and the other two bounce forms are built from
 * EaseOutBounce.
 */
#include "game/util/easings.h"

#include <cmath>

namespace game::Easings {

namespace {
// The single-precision values the curves were tuned with.
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

float Exp2(float x) {
    return std::pow(2.0f, x);
}

// Phase shift of the elastic curves, computed in this order to match the tuned values.
float ElasticShift(float period) {
    // This comes to a quarter of the period, so a period of 0.3 gives 0.075. It puts the sine at
    // -1 where the decay factor is 1, which makes the elastic curves meet their end value.
    return period / kTwoPi * kHalfPi;
}
}  // namespace

float Linear(float t) {
    return t;
}

float EaseInSine(float t) {
    return 1.0f - std::cos(t * kHalfPi);
}
float EaseOutSine(float t) {
    return std::sin(t * kHalfPi);
}
float EaseInOutSine(float t) {
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

float EaseInQuad(float t) {
    return t * t;
}
float EaseOutQuad(float t) {
    return t * (2.0f - t);
}
float EaseInOutQuad(float t) {
    // Both branches give 0.5 at t = 0.5 (2 * 0.25 and 3 * 0.5 - 1), so the halves join without a
    // jump.
    return t < 0.5f ? 2.0f * t * t : (4.0f - 2.0f * t) * t - 1.0f;
}

float EaseInCubic(float t) {
    return t * t * t;
}
float EaseOutCubic(float t) {
    const float s = t - 1.0f;
    return s * s * s + 1.0f;
}
float EaseInOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    const float a = 2.0f * t - 2.0f;
    return (t - 1.0f) * a * a + 1.0f;
}

float EaseInQuart(float t) {
    return t * t * t * t;
}
float EaseOutQuart(float t) {
    const float s = t - 1.0f;
    // An even power of the negative s is positive, so it is subtracted from 1; the cubic and quint
    // forms add theirs.
    return 1.0f - s * s * s * s;
}
float EaseInOutQuart(float t) {
    if (t < 0.5f) return 8.0f * t * t * t * t;
    const float s = t - 1.0f;
    return 1.0f - 8.0f * s * s * s * s;
}

float EaseInQuint(float t) {
    return t * t * t * t * t;
}
float EaseOutQuint(float t) {
    const float s = t - 1.0f;
    return s * s * s * s * s + 1.0f;
}
float EaseInOutQuint(float t) {
    if (t < 0.5f) return 16.0f * t * t * t * t * t;
    const float s = t - 1.0f;
    return 16.0f * s * s * s * s * s + 1.0f;
}

float EaseInExpo(float t) {
    // The power alone would start at 2^-10, about 0.001, so t = 0 is answered exactly.
    return t == 0.0f ? 0.0f : Exp2(10.0f * (t - 1.0f));
}
float EaseOutExpo(float t) {
    return t == 1.0f ? 1.0f : 1.0f - Exp2(-10.0f * t);
}
float EaseInOutExpo(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * Exp2(10.0f * (u - 1.0f));
    return 0.5f * (2.0f - Exp2(-10.0f * (u - 1.0f)));
}

float EaseInCirc(float t) {
    // Needs t within -1..1; beyond that the square root has a negative argument and gives NaN.
    return -(std::sqrt(1.0f - t * t) - 1.0f);
}
float EaseOutCirc(float t) {
    const float s = t - 1.0f;
    return std::sqrt(1.0f - s * s);
}
float EaseInOutCirc(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
    const float v = u - 2.0f;
    return 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
}

float EaseInBack(float t, float magnitude) {
    const float m = magnitude;
    // Negative until t reaches m / (m + 1), about 0.63 for the default magnitude, then climbs to
    // 1.
    return t * t * ((m + 1.0f) * t - m);
}
float EaseOutBack(float t, float magnitude) {
    const float m = magnitude;
    const float s = t - 1.0f;
    return s * s * ((m + 1.0f) * s + m) + 1.0f;
}
float EaseInOutBack(float t, float magnitude) {
    const float m = magnitude * 1.525f;
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * u * u * ((m + 1.0f) * u - m);
    const float v = u - 2.0f;
    return 0.5f * (v * v * ((m + 1.0f) * v + m) + 2.0f);
}

float EaseInElastic(float t, float magnitude) {
    if (t == 0.0f || t == 1.0f) return t;
    // The magnitude must not be 1: the period would be zero, and it is a divisor below.
    const float p = 1.0f - magnitude;
    const float s = ElasticShift(p);
    const float w = t - 1.0f;
    return -(Exp2(10.0f * w) * std::sin((w - s) * kTwoPi / p));
}
float EaseOutElastic(float t, float magnitude) {
    if (t == 0.0f || t == 1.0f) return t;
    const float p = 1.0f - magnitude;
    const float s = ElasticShift(p);
    const float u = 2.0f * t;
    return Exp2(-10.0f * u) * std::sin((u - s) * kTwoPi / p) + 1.0f;
}
float EaseInOutElastic(float t, float magnitude) {
    if (t == 0.0f || t == 1.0f) return t;
    const float p = 1.0f - magnitude;
    const float s = ElasticShift(p);
    const float u = 2.0f * t;
    const float w = u - 1.0f;
    // At the midpoint w is 0 and the wave is -1, so both branches below give 0.5.
    const float wave = std::sin((w - s) * kTwoPi / p);
    if (u < 1.0f) return -0.5f * Exp2(10.0f * w) * wave;
    return 0.5f * Exp2(-10.0f * w) * wave + 1.0f;
}

float EaseOutBounce(float t) {
    // Equal to 2.75 squared, so the first parabola reaches 1 exactly at t = 1 / 2.75. Each later
    // arc is centred between its limits and lifted to touch 1 at both ends: in the second, s is
    // 0.5 / 2.75 at the edges, giving 0.25 + 0.75.
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        const float s = t - 1.5f / 2.75f;
        return k * s * s + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        const float s = t - 2.25f / 2.75f;
        return k * s * s + 0.9375f;
    }
    const float s = t - 2.625f / 2.75f;
    return k * s * s + 0.984375f;
}
float EaseInBounce(float t) {
    // Mirrored in both time and value, so the small bounces come first.
    return 1.0f - EaseOutBounce(1.0f - t);
}
float EaseInOutBounce(float t) {
    if (t < 0.5f) return 0.5f * (1.0f - EaseOutBounce(1.0f - 2.0f * t));
    return 0.5f + 0.5f * EaseOutBounce(2.0f * t - 1.0f);
}

}  // namespace game::Easings
