#pragma once
// Private to engine/physics: Bullet shapes for shape definitions.

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <memory>

#include "engine/physics/physics_world.h"

namespace engine::bullet {

// Throws std::invalid_argument on dimensions that make no shape (negative, not finite, no points).
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDef& def);

}  // namespace engine::bullet
