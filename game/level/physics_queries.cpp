/*
 * Reduces a collider to its owning object and a raycast hit to a plain distance, keeping no state
 * between calls.
 */
#include "game/level/physics_queries.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_manager.h"

namespace game {

engine::GameObject& ContactObject(engine::Collider& other) {
    return other.gameObject();
}

bool RayDistance(const engine::Vec3& origin, const engine::Vec3& direction, float length, uint32_t mask,
                 float* distance) {
    engine::RaycastHit hit;
    // A miss returns before the write, so `*distance` keeps whatever value the caller had in it.
    if (!engine::Engine::current().service<engine::PhysicsManager>().Raycast(
            origin, direction, hit, length, mask, engine::QueryTriggerInteraction::Ignore))
        return false;
    *distance = hit.distance;
    return true;
}

}  // namespace game
