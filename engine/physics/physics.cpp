/*
 * Forwards static physics calls to the PhysicsManager service of the current Engine, so nothing is
 * stored here and a call acts on whichever Engine is current. Rays run against the poses the world
 * holds at that moment: after moving objects, SyncTransforms() has to come first, or the ray meets
 * them where they were at the last catch-up.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_manager.h"

namespace engine {

namespace {
PhysicsManager& Manager() {
    return Engine::current().service<PhysicsManager>();
}

bool HitTriggers(QueryTriggerInteraction triggers) {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    return Manager().queriesHitTriggers;
}
}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Manager().world().Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers),
                                     nullptr);
}

// On a miss `hit` keeps whatever it held before.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    RayHit found;
    if (!Manager().world().Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), &found))
        return false;
    hit.point = found.point;
    hit.normal = found.normal;
    hit.distance = found.distance;
    // The world knows its bodies' owners by id only; the cast gives null for an object that is not
    // a Collider.
    hit.collider = dynamic_cast<Collider*>(Object::Resolve(found.owner));
    return true;
}

Vec3 Physics::gravity() {
    return Manager().world().gravity();
}
void Physics::SetGravity(const Vec3& g) {
    Manager().world().SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    return Manager().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    Manager().queriesHitTriggers = hit;
}
void Physics::SyncTransforms() {
    Manager().SyncTransforms();
}

}  // namespace engine
