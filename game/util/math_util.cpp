/*
 * Provides stateless scalar and vector arithmetic for mapping, limiting, rounding and
 * interpolation. The clamped mappings run the plain mapping first and then pass the result through
 * Clamp. Only the two Around overloads touch shared state, since each call advances the engine's
 * random generator.
 */
#include "game/util/math_util.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/random.h"

namespace game::MathUtil {

// The amount must not be negative, or the step leads away from the target. From 2 toward 5 by 4,
// the minimum of 6 and 5 stops it at 5.
float Approach(float from, float to, float amount) {
    if (from < to) return std::min(from + amount, to);
    return std::max(from - amount, to);
}

// Inputs outside the source range extrapolate: 15 mapped from 0..10 to 100..200 gives 250.
float Map(float x, float fromMin, float fromMax, float toMin, float toMax) {
    return toMin + (x - fromMin) / (fromMax - fromMin) * (toMax - toMin);
}

engine::Vec2 Map(engine::Vec2 x, engine::Vec2 fromMin, engine::Vec2 fromMax, engine::Vec2 toMin,
                 engine::Vec2 toMax) {
    return {Map(x.x, fromMin.x, fromMax.x, toMin.x, toMax.x),
            Map(x.y, fromMin.y, fromMax.y, toMin.y, toMax.y)};
}

float MapFrom01(float x, float toMin, float toMax) {
    return toMin + (toMax - toMin) * x;
}

float MapTo01(float x, float fromMin, float fromMax) {
    return (x - fromMin) / (fromMax - fromMin);
}

float ClampedMapTo01(float x, float fromMin, float fromMax) {
    return Clamp(MapTo01(x, fromMin, fromMax), 0.0f, 1.0f);
}

float ClampedMap(float x, float fromMin, float fromMax, float toMin, float toMax) {
    // The ends are sorted first because Clamp with a reversed range would return an end even for a
    // value between them.
    return Clamp(Map(x, fromMin, fromMax, toMin, toMax), std::min(toMin, toMax), std::max(toMin, toMax));
}

float Clamp(float x, float min, float max) {
    // NaN fails both comparisons and is returned unchanged.
    if (x < min) return min;
    if (x > max) return max;
    return x;
}

int Around(int value, int margin, int min, int max) {
    // Widened before taking the absolute value, since the most negative int has no positive int
    // counterpart.
    const int64_t lo = int64_t{value} - std::abs(int64_t{margin});
    const int64_t hi = int64_t{value} + std::abs(int64_t{margin});
    const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;  // at most 2^32 + 1
    // For value 10 and margin 2 the span is 5, so remainders 0..4 give 8..12. Draws beyond the
    // limits are pinned to them, not redrawn, so the limits can come up more often.
    const int64_t drawn = lo + static_cast<int64_t>(engine::Random::Generator()() % span);
    if (drawn < min) return min;
    if (drawn > max) return max;
    return static_cast<int>(drawn);
}

float Around(float value, float margin, float min, float max) {
    return Clamp(engine::Random::Range(value - margin, value + margin), min, max);
}

int32_t AddSaturated(int32_t value, int64_t amount) {
    constexpr int64_t kRange = int64_t{1} << 32;  // wider than any int32 difference
    // Limiting the amount first keeps the 64-bit sum from overflowing, and 2^32 is still enough to
    // saturate from any start.
    const int64_t sum = int64_t{value} + std::clamp(amount, -kRange, kRange);
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

float RoundHalfToEven(float f) {
    const float floored = std::floor(f);
    const float fraction = f - floored;  // exact for floats
    if (fraction > 0.5f) return floored + 1.0f;
    if (fraction < 0.5f) return floored;
    return std::fmod(floored, 2.0f) == 0.0f ? floored : floored + 1.0f;
}

int Floor(float f) {
    const float floored = std::floor(f);
    if (std::isnan(floored)) return 0;
    // The int maximum has no exact float, so the test uses 2^31, the first value too large to
    // cast.
    if (floored >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (floored < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(floored);
}

engine::Vec3 SlerpAroundPivot(engine::Vec3 pivot, engine::Vec3 a, engine::Vec3 b, float t) {
    t = Clamp(t, 0.0f, 1.0f);
    const engine::Vec3 from = a - pivot;
    const engine::Vec3 to = b - pivot;
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    const float length = fromLength + (toLength - fromLength) * t;
    // Without two directions there is no arc: fall back to the straight line.
    if (fromLength < 1e-6f || toLength < 1e-6f) return pivot + from + (to - from) * t;

    const engine::Vec3 fromDir = from / fromLength;
    const engine::Vec3 toDir = to / toLength;
    // Rounding can push the dot product slightly past 1, where acos would give NaN.
    const float angle = std::acos(Clamp(glm::dot(fromDir, toDir), -1.0f, 1.0f));
    // Nearly parallel directions have a cross product too short to give a reliable axis.
    if (angle < 1e-5f) return pivot + fromDir * length;

    engine::Vec3 axis = glm::cross(fromDir, toDir);
    // Small angles have already returned, so a vanishing cross product here means opposite
    // directions.
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any perpendicular axis gives a valid half turn.
        axis = glm::cross(fromDir, std::abs(fromDir.y) < 0.99f ? engine::kUp : engine::kRight);
    }
    const engine::Vec3 dir = glm::angleAxis(angle * t, glm::normalize(axis)) * fromDir;
    return pivot + dir * length;
}

}  // namespace game::MathUtil
