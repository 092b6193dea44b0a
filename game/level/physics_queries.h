#pragma once
// The few physics questions the runner and the followers ask, behind a header that needs no
// physics types: the object a contact came from, and a ray against layer masks.

#include <cstdint>

#include "engine/core/math.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

engine::GameObject& ContactObject(engine::Collider& other);

// The distance to the nearest non-trigger collider on `mask` within `length`, if any.
bool RayDistance(const engine::Vec3& origin, const engine::Vec3& direction, float length, uint32_t mask,
                 float* distance);

}  // namespace game
