#pragma once
// Plain value types shared by the physics world and its components.

#include <cstdint>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace engine {

// A body of the physics world: slot index plus generation, so a stale id never reaches a new body.
struct BodyId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool operator==(const BodyId&) const = default;
};

enum class BodyType {
    Static,     // never moves by itself; follows its Transform when that moves
    Kinematic,  // moved by its owner every step; pushes dynamic bodies, is not pushed
    Dynamic,    // moved by the simulation
};

enum class ForceMode {
    Force,           // mass * distance / time^2, spread over the next step
    Acceleration,    // distance / time^2 regardless of mass, over the next step
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // distance / time regardless of mass, at once
};

// Bit flags; 98 = FreezePositionX | FreezeRotationY | FreezeRotationZ.
enum RigidbodyConstraints : uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Whether a query reports trigger colliders. UseGlobal follows PhysicsManager::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace engine
