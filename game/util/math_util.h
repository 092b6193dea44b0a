#pragma once
// Range mapping, clamping, stepping and jitter. The Map family does not guard an empty source
// range: callers pass distinct fromMin and fromMax (tuning values, checked on load).

#include <cstdint>
#include <limits>

#include "engine/core/math.h"

namespace game::MathUtil {

// Steps from `from` toward `to` by `amount`, never passing `to`.
float Approach(float from, float to, float amount);

float Map(float x, float fromMin, float fromMax, float toMin, float toMax);
engine::Vec2 Map(engine::Vec2 x, engine::Vec2 fromMin, engine::Vec2 fromMax, engine::Vec2 toMin,
                 engine::Vec2 toMax);
float MapFrom01(float x, float toMin, float toMax);
float MapTo01(float x, float fromMin, float fromMax);
float ClampedMapTo01(float x, float fromMin, float fromMax);
// Map, then limited to the target range whichever way round it is given (10..0 works).
float ClampedMap(float x, float fromMin, float fromMax, float toMin, float toMax);
// A reversed range (min > max) gives one of its ends rather than undefined behaviour.
float Clamp(float x, float min, float max);

// Uniform draw from value - margin to value + margin (both included) with the shared
// generator, then limited to min..max. The int form works in 64 bits, so it never overflows;
// a negative margin counts by its size.
int Around(int value, int margin, int min = std::numeric_limits<int>::min(),
           int max = std::numeric_limits<int>::max());
float Around(float value, float margin, float min = -std::numeric_limits<float>::max(),
             float max = std::numeric_limits<float>::max());

// value + amount, held at the 32-bit limits instead of wrapping, whatever the amount.
int32_t AddSaturated(int32_t value, int64_t amount);

// Nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4), whatever the FPU rounding mode.
float RoundHalfToEven(float f);

// Largest integer not above f, saturated at the int limits (NaN gives 0).
int Floor(float f);

// pivot + spherical interpolation of (a - pivot) toward (b - pivot): the direction follows the
// arc, the length changes linearly; t limited to 0..1.
engine::Vec3 SlerpAroundPivot(engine::Vec3 pivot, engine::Vec3 a, engine::Vec3 b, float t);

}  // namespace game::MathUtil
