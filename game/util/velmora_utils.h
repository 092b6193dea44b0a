#pragma once
// The shared library's stateless helpers: time spans for the game's waits, distances, logging
// hooks, and the numeric, geometric and ballistic operations. Angles are degrees unless a
// parameter says radians.

#include <chrono>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/math.h"

namespace game::VelmoraUtils {

inline constexpr std::string_view newLine = "\n";
// Vertical gravity of the physics world (negative, downward) unless a caller passes its own.
inline constexpr float kGravity = -9.81f;

// ⌊seconds⌋ whole seconds plus ⌊fmod(seconds × 1000, 1000)⌋ milliseconds, in single precision:
// 2.25 -> 2 s 250 ms, 0.0015 -> 1 ms. Throws std::domain_error for a non-finite or absurdly
// large value instead of overflowing.
std::chrono::milliseconds ToTimeSpanSeconds(float seconds);

// Distance in the ground plane: heights are ignored.
float Distance2D(engine::Vec3 a, engine::Vec3 b);

// The game's logging hooks: debug lines, shown with --verbose. There is no editor to draw
// DrawLine's line in or ad service to show ShowNoAdAvailable's notice, so they log too.
void Log(std::string_view message);
void Log(std::string_view message, engine::Color color);
void LogError(std::string_view message);
void ShowMessage(std::string_view title, std::string_view message);
void DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color, float duration);
void ShowNoAdAvailable();

// angle - 360 above 180, else angle unchanged (negative angles stay as they are).
float SimplifyAngle(float angle);
engine::Vec3 SimplifyEuler(engine::Vec3 euler);
// Each simplified Euler component limited to ±clamp of the same component.
engine::Quat ClampRotation(engine::Vec3 rot, engine::Vec3 clamp);

// Nearest integer per component, halves to the even one.
engine::Vec2 RoundVector(engine::Vec2 vector);
// ⌊r × decimals⌋ / decimals: `decimals` is a scale (100 keeps two places), and the value is
// floored, not rounded (-1.231 -> -1.24).
float RoundFloatDecimals(float r, float decimals = 100);
engine::Vec2 RoundVector2(engine::Vec2 vector, float decimals = 100);
engine::Vec3 RoundVector3(engine::Vec3 vector, float decimals = 100);

float FloatDistance(float a, float b);
// Distance a..b divided by step; 0 for a zero step rather than infinity.
float DistanceLerp(engine::Vec3 a, engine::Vec3 b, float step);
// Position of value's projection along a -> b (0 at a, 1 at b, unclamped); 0 when a == b.
float InverseLerp(engine::Vec3 a, engine::Vec3 b, engine::Vec3 value);
// Projection onto the infinite line through origin and end; origin when they coincide.
engine::Vec2 GetProjectionPointRay(engine::Vec2 point, engine::Vec2 origin, engine::Vec2 end);
// Projection onto the segment: exactly origin or end when it falls outside.
engine::Vec2 GetProjectionPointSegment(engine::Vec2 point, engine::Vec2 origin, engine::Vec2 end);
// True when b turns counter-clockwise from a.
bool IsLeft(engine::Vec2 a, engine::Vec2 b);
// center + (radius, 0, 0) turned by t degrees about +Z: a point on a circle in the x-y plane.
engine::Vec3 FindPointInRadius(engine::Vec3 center, float radius, float t);
// True when a uniform draw from 0..100 (both included) is at most percentage.
bool Lotery(float percentage);

// Surface of a triangle list (three indices per triangle), summed in double precision.
// Throws std::invalid_argument for a count that is not a multiple of 3 or an index out of range.
float CalculateSurfaceArea(std::span<const engine::Vec3> vertices, std::span<const uint32_t> indices);

// Launch velocity from source that reaches target at elevation angle (radians). An unreachable
// target gives the zero vector rather than NaN.
engine::Vec3 CalculateVelocityToPosition(engine::Vec3 source, engine::Vec3 target, float angle,
                                         float gravity = kGravity);
engine::Vec3 CalculatePositionAtTime(engine::Vec3 initialVelocity, float time, float gravity = kGravity);
engine::Vec3 CalculateVelocityAtTime(engine::Vec3 initialVelocity, float time, float angle,
                                     float gravity = kGravity);

}  // namespace game::VelmoraUtils
