#pragma once
// Easing curves: progress t in 0..1 to eased progress. Single precision throughout, so the
// tween library and the camera blend see the same values on every platform.

namespace game::Easings {

inline constexpr float kBackMagnitude = 1.70158f;
inline constexpr float kElasticMagnitude = 0.7f;
inline constexpr float kElasticInOutMagnitude = 0.65f;

float Linear(float t);

float EaseInSine(float t);
float EaseOutSine(float t);
float EaseInOutSine(float t);

float EaseInQuad(float t);
float EaseOutQuad(float t);
float EaseInOutQuad(float t);

float EaseInCubic(float t);
float EaseOutCubic(float t);
float EaseInOutCubic(float t);

float EaseInQuart(float t);
float EaseOutQuart(float t);
float EaseInOutQuart(float t);

float EaseInQuint(float t);
float EaseOutQuint(float t);
float EaseInOutQuint(float t);

float EaseInExpo(float t);
float EaseOutExpo(float t);
float EaseInOutExpo(float t);

float EaseInCirc(float t);
float EaseOutCirc(float t);
float EaseInOutCirc(float t);

// Back curves overshoot by an amount that grows with magnitude.
float EaseInBack(float t, float magnitude = kBackMagnitude);
float EaseOutBack(float t, float magnitude = kBackMagnitude);
float EaseInOutBack(float t, float magnitude = kBackMagnitude);

// Elastic curves: the period is 1 - magnitude. The out form runs on doubled time, so it has
// settled (within 2^-10 of 1) by t = 0.5.
float EaseInElastic(float t, float magnitude = kElasticMagnitude);
float EaseOutElastic(float t, float magnitude = kElasticMagnitude);
float EaseInOutElastic(float t, float magnitude = kElasticInOutMagnitude);

float EaseInBounce(float t);
float EaseOutBounce(float t);
float EaseInOutBounce(float t);

}  // namespace game::Easings
