#pragma once
// Game-facing physics queries and settings of the current Engine's physics world.

#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Ref<Collider> collider;
};

class Physics {
  public:
    // The nearest collider on the layers of `layerMask` that the ray from `origin` along
    // `direction` meets within `maxDistance`. Triggers count only when asked for (or, with
    // UseGlobal, when queriesHitTriggers() is on). A ray starting inside a collider passes it.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = INFINITY,
                        uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = INFINITY, uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The current physics world's layer collision matrix: ignored pairs neither collide nor trigger.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        LayerCollision::SetIgnore(a, b, ignore);
    }
    static bool GetIgnoreLayerCollision(int a, int b) { return LayerCollision::Ignored(a, b); }

    static Vec3 gravity();  // (0, -9.81, 0) unless set
    static void SetGravity(const Vec3& g);
    static bool queriesHitTriggers();  // off unless set
    static void SetQueriesHitTriggers(bool hit);

    // Brings every collider up to its Transform now, for a query right after moving things.
    static void SyncTransforms();
};

}  // namespace engine
