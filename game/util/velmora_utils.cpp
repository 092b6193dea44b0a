/*
 * A collection of mostly independent helpers for time spans, logging, angles, rounding, geometry,
 * chance and projectile motion. They keep no state of their own; the vector versions of rounding
 * and angle functions apply the scalar ones to each component. Divisions by a zero length or step
 * are mostly caught ahead and given a fixed result.
 */
#include "game/util/velmora_utils.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/util/math_util.h"

namespace game::VelmoraUtils {

std::chrono::milliseconds ToTimeSpanSeconds(float seconds) {
    // 1e15 s is far beyond any wait yet still fits a 64-bit millisecond count; also rejects NaN.
    if (!(std::abs(seconds) < 1e15f)) throw std::domain_error("ToTimeSpanSeconds: seconds must be finite");
    // Whole milliseconds, rounded towards minus infinity. Flooring the seconds and the remainder
    // apart would count a negative span's fraction twice (-0.5 s would become -1.5 s).
    return std::chrono::milliseconds(static_cast<int64_t>(std::floor(seconds * 1000.0f)));
}

// Measures on the ground plane, x and z; the height y plays no part.
float Distance2D(engine::Vec3 a, engine::Vec3 b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

void Log(std::string_view message) {
    // The message is an argument, not the format string, so braces in it are printed as they are.
    engine::Log::Debug("{}", message);
}
void Log(std::string_view message, engine::Color) {
    Log(message);
}
void LogError(std::string_view message) {
    engine::Log::Debug("error: {}", message);
}
void ShowMessage(std::string_view title, std::string_view message) {
    engine::Log::Debug("{}: {}", title, message);
}
// Writes the end points to the log and draws nothing; the colour is not used.
void DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color, float duration) {
    engine::Log::Debug("line ({}, {}, {}) to ({}, {}, {}) for {} s", start.x, start.y, start.z, end.x, end.y,
                       end.z, duration);
}
void ShowNoAdAvailable() {
    engine::Log::Debug("no ad available");
}

// Takes off one turn at most, so angles from 0 to 360 come out above -180 and up to 180: 350
// becomes -10, while 180 stays.
float SimplifyAngle(float angle) {
    return angle > 180.0f ? angle - 360.0f : angle;
}

engine::Vec3 SimplifyEuler(engine::Vec3 euler) {
    return {SimplifyAngle(euler.x), SimplifyAngle(euler.y), SimplifyAngle(euler.z)};
}

engine::Quat ClampRotation(engine::Vec3 rot, engine::Vec3 clamp) {
    // Must come before clamping: with a limit of 30, an angle of 350 counts as -10 and is kept,
    // where the raw value would be clamped to 30.
    const engine::Vec3 simple = SimplifyEuler(rot);
    return engine::Euler(MathUtil::Clamp(simple.x, -clamp.x, clamp.x),
                         MathUtil::Clamp(simple.y, -clamp.y, clamp.y),
                         MathUtil::Clamp(simple.z, -clamp.z, clamp.z));
}

engine::Vec2 RoundVector(engine::Vec2 vector) {
    return {MathUtil::RoundHalfToEven(vector.x), MathUtil::RoundHalfToEven(vector.y)};
}

// `decimals` is the scale, not a number of digits: 100 keeps two. Flooring goes down for negative
// values too, so 1.239 gives 1.23 and -1.231 gives -1.24. A scale of 0 gives no finite result.
float RoundFloatDecimals(float r, float decimals) {
    return std::floor(r * decimals) / decimals;
}

engine::Vec2 RoundVector2(engine::Vec2 vector, float decimals) {
    return {RoundFloatDecimals(vector.x, decimals), RoundFloatDecimals(vector.y, decimals)};
}

engine::Vec3 RoundVector3(engine::Vec3 vector, float decimals) {
    return {RoundFloatDecimals(vector.x, decimals), RoundFloatDecimals(vector.y, decimals),
            RoundFloatDecimals(vector.z, decimals)};
}

float FloatDistance(float a, float b) {
    return std::abs(a - b);
}

// How many steps of this size the distance holds, fractions included: 10 apart with step 2.5 gives
// 4.
float DistanceLerp(engine::Vec3 a, engine::Vec3 b, float step) {
    if (step == 0.0f) return 0.0f;
    return glm::distance(a, b) / step;
}

// Projects value onto the line from a to b and returns its share of the way, not limited to 0..1.
// With a at the origin, b (4, 0, 0) and value (5, 3, 0) it is 20 / 16 = 1.25.
float InverseLerp(engine::Vec3 a, engine::Vec3 b, engine::Vec3 value) {
    const engine::Vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared == 0.0f) return 0.0f;
    return glm::dot(value - a, ab) / lengthSquared;
}

// Works on the endless line, so the result may lie beyond either end: origin (0, 0), end (4, 0)
// and point (6, 3) give (6, 0).
engine::Vec2 GetProjectionPointRay(engine::Vec2 point, engine::Vec2 origin, engine::Vec2 end) {
    const engine::Vec2 line = end - origin;
    const float lengthSquared = glm::dot(line, line);
    if (lengthSquared == 0.0f) return origin;
    return origin + line * (glm::dot(point - origin, line) / lengthSquared);
}

engine::Vec2 GetProjectionPointSegment(engine::Vec2 point, engine::Vec2 origin, engine::Vec2 end) {
    const engine::Vec2 line = end - origin;
    const float s = glm::dot(point - origin, line);
    // Also handles a segment of zero length, where s is 0, so the division below never sees a
    // zero.
    if (s <= 0.0f) return origin;
    const float lengthSquared = glm::dot(line, line);
    if (s >= lengthSquared) return end;
    return origin + line * (s / lengthSquared);
}

// The sign of the cross product: true when b points counter-clockwise of a with y up, as for a (1,
// 0) and b (0, 1). Parallel vectors give false.
bool IsLeft(engine::Vec2 a, engine::Vec2 b) {
    return a.y * b.x - a.x * b.y < 0.0f;
}

// The point lies on the circle, at the full radius from center, not somewhere inside; t is the
// angle of turn, and 0 gives center + (radius, 0, 0).
engine::Vec3 FindPointInRadius(engine::Vec3 center, float radius, float t) {
    return center + engine::AngleAxis(t, engine::kForward) * engine::Vec3(radius, 0.0f, 0.0f);
}

// 100 or more always wins; 0 wins only if the draw is exactly 0.
bool Lotery(float percentage) {
    return engine::Random::Range(0.0f, 100.0f) <= percentage;
}

float CalculateSurfaceArea(std::span<const engine::Vec3> vertices, std::span<const uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        throw std::invalid_argument("CalculateSurfaceArea: index count is not a multiple of 3");
    }
    // Summed in double so that many small triangles do not vanish beside a large total. No indices
    // give 0.
    double sum = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size()) {
            throw std::invalid_argument("CalculateSurfaceArea: index out of range");
        }
        const glm::dvec3 p(vertices[indices[i]]), q(vertices[indices[i + 1]]), r(vertices[indices[i + 2]]);
        // The cross product's length is twice the triangle's area; the halving is done once, at
        // the end.
        sum += glm::length(glm::cross(q - p, r - p));
    }
    return static_cast<float>(sum * 0.5);
}

// Finds the launch velocity that reaches target at the given angle in radians. gravity is the
// signed acceleration along y, so negative pulls down. Over level ground with distance 10, an
// angle of 45 degrees and gravity -10, the squared speed is -1000 / (-2 * 0.5 * 10) = 100, a speed
// of 10.
engine::Vec3 CalculateVelocityToPosition(engine::Vec3 source, engine::Vec3 target, float angle,
                                         float gravity) {
    const engine::Vec3 d(target.x - source.x, 0.0f, target.z - source.z);
    const float distance = glm::length(d);
    const float height = target.y - source.y;
    const float cosine = std::cos(angle);
    const float rise = distance * std::tan(angle);
    float speedSquared = distance * distance * gravity / (-2.0f * cosine * cosine * (rise - height));
    // 0/0 (target straight above or below at a flat angle) has no launch speed.
    if (std::isnan(speedSquared)) speedSquared = 0.0f;
    // A target above the line of aim gives a negative square under downward gravity, which becomes
    // 0 and so a zero velocity. An infinite one becomes the largest float, keeping the root
    // finite.
    speedSquared = MathUtil::Clamp(speedSquared, 0.0f, std::numeric_limits<float>::max());
    // rise is distance times the tangent, so this vector already slopes at the launch angle and
    // only needs its length set.
    const engine::Vec3 direction(d.x, rise, d.z);
    const float directionLength = glm::length(direction);
    if (speedSquared == 0.0f || !(directionLength > 0.0f) || !std::isfinite(directionLength))
        return engine::Vec3{0.0f};
    return std::sqrt(speedSquared) * (direction / directionLength);
}

// The displacement since launch; the caller adds the starting point. Velocity (3, 10, 0) with
// gravity -10 gives (3, 5, 0) after 1 s.
engine::Vec3 CalculatePositionAtTime(engine::Vec3 initialVelocity, float time, float gravity) {
    const engine::Vec3& v = initialVelocity;
    return {v.x * time, v.y * time + gravity * time * time / 2.0f, v.z * time};
}

engine::Vec3 CalculateVelocityAtTime(engine::Vec3 initialVelocity, float time, float angle, float gravity) {
    const engine::Vec3& v = initialVelocity;
    return {std::cos(angle) * v.x, gravity * time + std::sin(angle) * v.y, std::cos(angle) * v.z};
}

}  // namespace game::VelmoraUtils
