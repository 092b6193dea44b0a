#pragma once
// The engine's value types. The world is left-handed like most game editors: +X right, +Y up,
// +Z forward; rotations are quaternions, Euler angles are degrees applied Z, then X, then Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in 0..1

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color cyan{0, 1, 1, 1};
}  // namespace colors

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline const Quat kIdentity{1, 0, 0, 0};

// Rotation from Euler angles in degrees (Z first, then X, then Y).
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3{x, y, z});
}
// Euler angles in degrees, each in [0, 360), that Euler() turns back into q.
Vec3 EulerAngles(const Quat& q);
// Rotation whose forward (+Z) looks along `forward` with `up` as close to its up as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat AngleAxis(float degrees, const Vec3& axis);
Quat Slerp(const Quat& a, const Quat& b, float t);  // t limited to 0..1
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);   // t limited to 0..1
float Lerp(float a, float b, float t);              // t limited to 0..1

}  // namespace engine
